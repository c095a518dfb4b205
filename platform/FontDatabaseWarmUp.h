#pragma once

#include <thread>

// Has Qt fill its font database (every installed font, with the writing
// systems each covers) on a thread of its own, once a process: Qt fills it
// before the first text is measured, and that is most of a millisecond of
// fontconfig's listing. Made as soon as the application object exists, it
// overlaps the rest of the way to the window, while the main thread builds
// the widgets; the main thread's first text then finds the database
// filled, or waits under Qt's own lock for the little that is left.
// Finish() waits for the thread; call it before the application object
// goes.
class FontDatabaseWarmUp {
 public:
  FontDatabaseWarmUp();
  ~FontDatabaseWarmUp();
  FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
  FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

  void Finish();

 private:
  std::thread thread_;
};
