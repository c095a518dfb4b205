#include "program/BlockLinks.h"

#include <unordered_map>

void EncodeBlockLinks(BlockList& blocks) {
  std::unordered_map<const CBlock*, std::int32_t> position;
  position.reserve(blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) position.emplace(blocks[i].get(), static_cast<std::int32_t>(i));
  const auto indexOf = [&](const CBlock* link) {
    const auto found = link ? position.find(link) : position.end();
    return found == position.end() ? -1 : found->second;
  };
  for (auto& block : blocks) {
    block->m_nNextIndex = indexOf(block->m_pNext);
    block->m_nElseIndex = indexOf(block->m_pElse);
    block->m_nPrevIndex = indexOf(block->m_pPrev);
    block->m_nPrev2Index = indexOf(block->m_pPrev2);
  }
}

bool DecodeBlockLinks(BlockList& blocks) {
  const auto size = static_cast<std::int64_t>(blocks.size());
  const auto valid = [size](std::int32_t index) { return index >= -1 && index < size; };
  for (const auto& block : blocks) {
    if (!valid(block->m_nNextIndex) || !valid(block->m_nElseIndex) || !valid(block->m_nPrevIndex) ||
        !valid(block->m_nPrev2Index)) {
      return false;
    }
  }
  const auto at = [&](std::int32_t index) { return index < 0 ? nullptr : blocks[static_cast<std::size_t>(index)].get(); };
  for (auto& block : blocks) {
    block->m_pNext = at(block->m_nNextIndex);
    block->m_pElse = at(block->m_nElseIndex);
    block->m_pPrev = at(block->m_nPrevIndex);
    block->m_pPrev2 = at(block->m_nPrev2Index);
  }
  return true;
}
