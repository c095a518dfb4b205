#include "platform/SessionBusFirst.h"

#include <QDBusConnection>

void ConnectSessionBusFirst() {
  // Made before the application object, the connection hands on its
  // messages as they come rather than from the first turn of the event
  // loop; those for objects of the main thread still wait for that loop.
  QDBusConnection::sessionBus();
}
