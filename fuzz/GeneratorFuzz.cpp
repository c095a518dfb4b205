// Generates C from block graphs with arbitrary kinds, parameters, texts and
// links, as a damaged or hand-edited program file may hold them.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "program/Block.h"
#include "program/Gbk.h"
#include "program/Generator.h"
#include "program/Ports.h"

namespace {

// Picks a link target from the data. The range -1 to size-1 gives null for -1 and any block, the
// linking one included, otherwise; with 3 blocks the choices are null, 0, 1 and 2. The loop at 187
// runs at least once, so the range is never empty.
CBlock* LinkAt(FuzzedDataProvider& data, BlockList& blocks) {
  const int index = data.ConsumeIntegralInRange<int>(-1, static_cast<int>(blocks.size()) - 1);
  return index < 0 ? nullptr : blocks[static_cast<std::size_t>(index)].get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  // Fixed pieces mixed into block names with random strings, so that names hold these texts and
  // separators as well as arbitrary bytes.
  static constexpr std::array<const char*, 6> kTextPieces{"主程序", "通用变量1", "0|", "|", ",", "\r\n"};
  FuzzedDataProvider data(bytes, size);
  BlockList blocks;
  const int count = data.ConsumeIntegralInRange<int>(1, 64);
  for (int i = 0; i < count; ++i) {
    auto block = std::make_unique<CBlock>();
    // Half the time the kind is in 0 to kTableKindCount, the other half any 32-bit value, so kinds
    // outside the table are reached too.
    block->m_nKind = data.ConsumeBool() ? data.ConsumeIntegralInRange<std::int32_t>(0, kTableKindCount)
                                        : data.ConsumeIntegral<std::int32_t>();
    // The one value just past the table is turned into a call block, so the in-range choice also
    // covers calls.
    if (block->m_nKind == kTableKindCount) block->m_nKind = BLOCK_CALL;
    block->m_nParam = data.ConsumeIntegral<std::int32_t>();
    block->m_fParam = data.ConsumeFloatingPoint<float>();
    block->m_nVarFlags = data.ConsumeIntegral<std::int32_t>();
    // The port range reaches below zero and past the ports a device has, as a damaged file may
    // hold.
    block->m_nPort = data.ConsumeIntegralInRange<std::int32_t>(-2, 60);
    for (int piece = data.ConsumeIntegralInRange<int>(0, 4); piece > 0; --piece) {
      block->m_strName += data.ConsumeBool() ? kTextPieces[data.ConsumeIntegralInRange<std::size_t>(0, 5)]
                                             : data.ConsumeRandomLengthString(8);
    }
    blocks.push_back(std::move(block));
  }
  // Links are set only once every block exists, so any block can point at any other or at itself,
  // and graphs may hold cycles.
  for (auto& block : blocks) {
    block->m_pNext = LinkAt(data, blocks);
    block->m_pElse = LinkAt(data, blocks);
    block->m_pPrev = LinkAt(data, blocks);
    block->m_pPrev2 = LinkAt(data, blocks);
  }
  // Covers one model below and one above the models 0 to 2 that ProgramFileFuzz loops over.
  g_deviceType = data.ConsumeIntegralInRange<int>(-1, 3);
  const int mainPrograms = data.ConsumeIntegral<int>();
  const int subNumber = data.ConsumeIntegral<int>();
  const CBlock* markedBlock = LinkAt(data, blocks);
  // Both ends start at -1; a generator that marks the block sets them, and then they must lie in
  // order within the text's UTF-16 length.
  int markStart = -1;
  int markEnd = -1;
  const std::string text = GenerateProgramC(blocks, mainPrograms, subNumber, markedBlock, markStart, markEnd);
  const bool marked = markStart >= 0 || markEnd >= 0;
  if (marked && (markStart < 0 || markStart > markEnd || static_cast<std::size_t>(markEnd) > CountUtf16Units(text))) {
    __builtin_trap();
  }
  return 0;
}
