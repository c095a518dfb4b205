#include "platform/XlibLocaleWarmUp.h"

#include <X11/Xlib.h>

#include <clocale>
#include <system_error>

// The locale is the one the application object would take a moment later
// (the environment's): Xlib keeps its data by the locale's name, so the
// data read ahead is the data the display connection then asks for. Xlib
// makes its locks when it is loaded, before any thread of ours runs.
// Without a thread to spare, Xlib reads the data when first asked.
XlibLocaleWarmUp::XlibLocaleWarmUp() {
  std::setlocale(LC_ALL, "");
  try {
    thread_ = std::thread([] { static_cast<void>(XSupportsLocale()); });
  } catch (const std::system_error&) {
  }
}

XlibLocaleWarmUp::~XlibLocaleWarmUp() { Finish(); }

void XlibLocaleWarmUp::Finish() {
  if (thread_.joinable()) thread_.join();
}
