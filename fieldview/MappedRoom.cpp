#include "fieldview/MappedRoom.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Fewer pages than this are not worth the call.
constexpr std::uintptr_t kFewestPages = 16;

}  // namespace

void MapForWriting(void* begin, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  // Only pages that lie wholly within: the bytes around belong to others.
  const std::uintptr_t from = (start + page - 1) & ~(page - 1);
  const std::uintptr_t to = (start + bytes) & ~(page - 1);
  if (to <= from || to - from < kFewestPages * page) return;
  // Only advice: an older kernel refuses it, and the pages come one by one.
  (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)begin;
  (void)bytes;
#endif
}
