/*
 * Converts the four pointer links of every block to list positions before writing, and back to
 * pointers after reading. Positions are found by address through a BlockPositions map built once
 * per encode. Decoding checks every stored index before it rewrites any pointer, so a rejected
 * list keeps its links as they were.
 */
#include "program/BlockLinks.h"

BlockPositions::BlockPositions(const BlockList& blocks) : index_(blocks.size()) {
  // Each block is stored with its list position; the index is sized for the list up front.
  for (std::size_t i = 0; i < blocks.size(); ++i) index_.Insert(blocks[i].get(), static_cast<std::uint32_t>(i));
}

std::int32_t BlockPositions::Of(const CBlock* block) const {
  const std::optional<std::uint32_t> position = index_.Find(block);
  // An address not found in the index, null included, gives -1.
  return position ? static_cast<std::int32_t>(*position) : -1;
}

void EncodeBlockLinks(BlockList& blocks) {
  const BlockPositions position(blocks);
  for (auto& block : blocks) {
    block->m_nNextIndex = position.Of(block->m_pNext);
    block->m_nElseIndex = position.Of(block->m_pElse);
    block->m_nPrevIndex = position.Of(block->m_pPrev);
    block->m_nPrev2Index = position.Of(block->m_pPrev2);
  }
}

bool DecodeBlockLinks(BlockList& blocks) {
  const auto size = static_cast<std::int64_t>(blocks.size());
  // Valid indices run from -1 through size - 1; the comparison is made in 64 bits against the list
  // size.
  const auto valid = [size](std::int32_t index) { return index >= -1 && index < size; };
  for (const auto& block : blocks) {
    if (!valid(block->m_nNextIndex) || !valid(block->m_nElseIndex) || !valid(block->m_nPrevIndex) ||
        !valid(block->m_nPrev2Index)) {
      return false;
    }
  }
  // A negative index means no link.
  const auto at = [&](std::int32_t index) { return index < 0 ? nullptr : blocks[static_cast<std::size_t>(index)].get(); };
  for (auto& block : blocks) {
    block->m_pNext = at(block->m_nNextIndex);
    block->m_pElse = at(block->m_nElseIndex);
    block->m_pPrev = at(block->m_nPrevIndex);
    block->m_pPrev2 = at(block->m_nPrev2Index);
  }
  return true;
}
