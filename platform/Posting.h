#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <utility>

// Posted messages: the call runs from the event loop after the current
// handler has returned, and not at all once `context` is gone.
template <class F>
void PostCall(QObject* context, F&& call) {
  QMetaObject::invokeMethod(context, std::forward<F>(call), Qt::QueuedConnection);
}

// A one-shot timer: the call runs once after `ms` milliseconds.
template <class F>
void CallAfter(QObject* context, int ms, F&& call) {
  QTimer::singleShot(ms, context, std::forward<F>(call));
}

// One turn of a loop that a handler runs itself (the run loop, the pause
// loop): every posted event, then what the window system and the timers
// have ready, without waiting.
//
// The posted events are sent here, not left to the event dispatcher. A
// handler that is itself a posted call runs inside the dispatcher's pass
// over the posted events, and the GLib dispatcher takes the events that
// pass was started for as handled: a nested processEvents() looks only for
// events posted since. So an event posted before the call but sorted after
// it (a repaint request, which is posted at low priority) would wait until
// somebody posts something new; and while it waits, update() posts no
// other request, so the window would not be painted again.
inline void PumpPendingEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
