#include "tools/corvan-tool/HeapReserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kStep = 64 << 20;
constexpr int kLargestFromHeap = 32 << 20;  // the most the allocator allows
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void ReserveHeapInLargeSteps() {
  // Large blocks (a file's bytes) come from the heap too, and the heap keeps
  // what is freed instead of giving it back page by page.
  mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
  mallopt(M_TRIM_THRESHOLD, kStep);
  mallopt(M_TOP_PAD, kStep);
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // One allocation past the heap's top makes it grow by a whole step now
  // (volatile, so that the compiler keeps the pair).
  void* volatile probe = std::malloc(std::size_t{1} << 20);
  std::free(probe);
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = after & ~(kHugePage - 1);
  // Only advice: where the kernel has no huge pages the heap stays as it is.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
