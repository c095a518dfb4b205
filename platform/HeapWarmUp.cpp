#include "platform/HeapWarmUp.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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
// The allocator's own defaults, put back when the start is over.
constexpr int kDefaultMmapThreshold = 128 * 1024;
constexpr int kDefaultTrimThreshold = 128 * 1024;

}  // namespace

HeapWarmUp::HeapWarmUp() {
  if (!kGlibcHeap) return;
  // One block as large as the run is taken from the heap, rather than
  // mapped on its own, and freed again: it stays at the top of the heap,
  // which gives nothing back to the system until Finish(). The main
  // thread's next allocations, large ones too, are carved from it.
  tuned_ = true;
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kHeapAhead)) != 1 ||
      mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * kHeapAhead)) != 1) {
    return;
  }
  char* block = static_cast<char*>(std::malloc(kHeapAhead));
  const char* heapEnd = static_cast<const char*>(sbrk(0));
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // Only a block below the heap's end stays mapped once freed.
  if (block != nullptr && block < heapEnd && block + kHeapAhead <= heapEnd) {
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + kHeapAhead) & ~(pageSize - 1);
    pages_ = reinterpret_cast<char*>(begin);
    bytes_ = end - begin;
  }
  std::free(block);
  if (pages_ == nullptr) return;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
  }
}

HeapWarmUp::~HeapWarmUp() { Finish(); }

void HeapWarmUp::Run() {
  // The system makes and zeroes the pages in one call; a system without
  // the call leaves them to be made as they are first written.
  if (madvise(pages_, bytes_, MADV_POPULATE_WRITE) != 0) return;
  // Made is not yet mapped for the process here: one read of each page
  // maps it. The main thread may meanwhile be writing to the same page;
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
  if (tuned_) {
    mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    tuned_ = false;
  }
}
