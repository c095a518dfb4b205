#include "platform/HeapWarmUp.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <system_error>

namespace {

// The address sanitizer's allocator keeps no heap of this kind.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcHeap = false;
#elif defined(__has_feature)
constexpr bool kGlibcHeap = !__has_feature(address_sanitizer);
#else
constexpr bool kGlibcHeap = true;
#endif

// A little more than the main thread fills before its window shows; more
// costs the thread time the main thread does not save.
constexpr std::size_t kHeapAhead = std::size_t{3} << 20;
// Large enough that no small free chunk left lower in the heap takes it:
// it comes from the top, just above the run.
constexpr std::size_t kGuardBytes = 64 * 1024;
// The pages one call makes: some tens of microseconds of work.
constexpr std::size_t kPopulateSlice = 128 * 1024;

bool Between(const void* at, const void* begin, const void* end) {
  return std::less_equal<>()(begin, at) && std::less<>()(at, end);
}

}  // namespace

HeapWarmUp::HeapWarmUp() {
  if (!kGlibcHeap) return;
  // A block this large is first mapped on its own; freeing it teaches the
  // allocator to take blocks of its size from the heap, as it does after
  // any program frees one. The second block then grows the heap by the run.
  // (Held in a volatile so that the compiler keeps the pair.)
  void* volatile first = std::malloc(kHeapAhead);
  std::free(first);
  const void* heapBegin = sbrk(0);
  char* run = static_cast<char*>(std::malloc(kHeapAhead));
  guard_ = std::malloc(kGuardBytes);
  const void* heapEnd = sbrk(0);
  // The run is warmed only where it ends in what the heap just grew by,
  // below the guard: the heap is given back to the system only from its
  // top, above the guard, so the run stays mapped while the thread reads it.
  if (run != nullptr && guard_ != nullptr && Between(run + kHeapAhead - 1, heapBegin, heapEnd) &&
      Between(guard_, run + kHeapAhead, heapEnd)) {
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(run) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(run) + kHeapAhead) & ~(pageSize - 1);
    pages_ = reinterpret_cast<char*>(begin);
    bytes_ = end - begin;
  }
  // Freed, the run is where the main thread's next allocations come from.
  std::free(run);
  if (pages_ == nullptr) return;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
  }
}

HeapWarmUp::~HeapWarmUp() { Finish(); }

void HeapWarmUp::Run() {
  // The system makes and zeroes the pages, a slice per call; a system
  // without the call leaves them to be made as they are first written.
  // A call holds the process's memory-map lock while it makes its pages:
  // a map or unmap of another thread (the main thread loading its locale
  // and Qt's libraries meanwhile) waits for the whole call, and so do that
  // thread's page faults once such a map is waiting. A slice keeps each
  // wait short.
  for (std::size_t at = 0; at < bytes_; at += kPopulateSlice) {
    if (stop_.load(std::memory_order_relaxed)) return;
    if (madvise(pages_ + at, std::min(kPopulateSlice, bytes_ - at), MADV_POPULATE_WRITE) != 0) return;
  }
  // Made, a page still costs its first touch: one read of each from here
  // pays it. The main thread may meanwhile be writing to the same page;
  // the value read is thrown away.
  const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (std::size_t at = 0; at < bytes_; at += pageSize) {
    if (stop_.load(std::memory_order_relaxed)) return;
    static_cast<void>(*static_cast<const volatile char*>(pages_ + at));
  }
}

void HeapWarmUp::Finish() {
  if (thread_.joinable()) {
    stop_.store(true, std::memory_order_relaxed);
    thread_.join();
  }
  std::free(guard_);
  guard_ = nullptr;
}
