#include "platform/FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

// Qt's font database may be used from any thread: its functions take one
// lock of the process, and the database it fills is the process's. Without
// a thread to spare, the main thread fills it when it first needs it.
FontDatabaseWarmUp::FontDatabaseWarmUp() {
  try {
    thread_ = std::thread([] { static_cast<void>(QFontDatabase::families()); });
  } catch (const std::system_error&) {
  }
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() { Finish(); }

void FontDatabaseWarmUp::Finish() {
  if (thread_.joinable()) thread_.join();
}
