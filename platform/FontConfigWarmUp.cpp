#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

// Reading the configuration twice is harmless, only slower: fontconfig
// keeps whichever copy is published first and drops the other. Without a
// thread to spare, Qt reads it itself when it first needs it.
FontConfigWarmUp::FontConfigWarmUp() {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

FontConfigWarmUp::~FontConfigWarmUp() { Finish(); }

void FontConfigWarmUp::Finish() {
  if (thread_.joinable()) thread_.join();
}
