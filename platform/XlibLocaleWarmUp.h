#pragma once

#include <thread>

// Xlib reads its data for the process's locale (the character sets and
// converters of the locale's files) the first time a text is converted for
// the display: Qt converts the title of a hidden window of its own while it
// connects to the display, inside the application object's constructor, and
// that first read is a millisecond or more of the main thread's way to the
// window. Made early in main, this takes the environment's locale for the
// process, as the application object does first, and has a thread of its
// own read Xlib's data for it meanwhile. Xlib keeps that data for the
// process under its own lock: the main thread's first conversion finds it
// read, or waits for the rest of the one read. Make it once, on the main
// thread, before the application object and after anything that forks;
// Finish() waits for the thread.
class XlibLocaleWarmUp {
 public:
  XlibLocaleWarmUp();
  ~XlibLocaleWarmUp();
  XlibLocaleWarmUp(const XlibLocaleWarmUp&) = delete;
  XlibLocaleWarmUp& operator=(const XlibLocaleWarmUp&) = delete;

  void Finish();

 private:
  std::thread thread_;
};
