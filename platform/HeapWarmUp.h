#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

// On a virtual machine the first touch of each fresh page of memory costs
// the process many microseconds, and the main thread fills some megabytes
// of new heap on its way to the first window: widgets, fonts, the document.
// This grows the heap by that much at once and has a thread of its own
// make and touch those pages, alongside the main thread, which then finds
// them ready: the page tables are the process's, shared by its threads.
//
// Make it once, on the main thread, early in main and after anything that
// forks (a fork copies or marks every page already written). Finish() ends
// the thread once the window is up; until then the run of heap stays the
// process's, whatever the main thread frees.
class HeapWarmUp {
 public:
  HeapWarmUp();
  ~HeapWarmUp();
  HeapWarmUp(const HeapWarmUp&) = delete;
  HeapWarmUp& operator=(const HeapWarmUp&) = delete;

  void Finish();

 private:
  void Run();

  std::thread thread_;
  std::atomic<bool> stop_{false};
  void* guard_ = nullptr;  // held above the run until Finish()
  char* pages_ = nullptr;  // the run's whole pages, or null
  std::size_t bytes_ = 0;
};
