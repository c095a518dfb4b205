// Reads arbitrary bytes as a recent-file list (".lls") and writes it back.
#include <cstddef>
#include <cstdint>

#include "program/RecentFileList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ArchiveReader ar({data, size}, {});
  RecentFileList list;
  try {
    SerializeRecentFileList(list, ar);
  } catch (const ArchiveError&) {
    return 0;
  }
  if (list.Size() > RecentFileList::kMaxEntries) __builtin_trap();
  ArchiveWriter out;
  SerializeRecentFileList(list, out);
  return 0;
}
