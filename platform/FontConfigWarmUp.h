#pragma once

#include <thread>

// Starts reading the system's font configuration (its files and the font
// caches) on a thread of its own, so that it overlaps the rest of the
// start-up: connecting to the display, loading plugins, building widgets.
// The configuration is process-wide: when Qt first asks for a font it
// finds it read already. Finish() waits for the thread; call it before
// the first font is used, so that Qt's own request never reads the
// configuration a second time alongside it.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  void Finish();

 private:
  std::thread thread_;
};
