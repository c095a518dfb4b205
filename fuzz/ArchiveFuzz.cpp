// Reads arbitrary bytes as a block list, as a program file's body holds it.
#include <cstddef>
#include <cstdint>

#include "program/Archive.h"
#include "program/Block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ArchiveReader ar({data, size}, {&CBlock::kArchiveClass});
  try {
    while (ar.Remaining() > 0) {
      BlockList blocks = ReadObjectList<CBlock>(ar);
      ArchiveWriter out;
      WriteObjectList(out, blocks);
    }
  } catch (const ArchiveError&) {
  }
  return 0;
}
