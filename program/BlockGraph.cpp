/*
 * Answers structural questions about a program in two ways. One scans the block list, where a
 * structure runs from its opening block to its matching closing block; the other walks the pointer
 * links. Matching counts depth: each opening block deepens it, and each closing block ends the
 * innermost open structure. The splice and relink helpers rewrite only the links they name, and
 * CopyBlockRun makes a copy whose links point only into itself.
 */
#include "program/BlockGraph.h"

#include <unordered_map>

bool IsOpeningBlock(const CBlock& block) { return block.m_nKind == BLOCK_IF || IsLoopBlock(block); }

bool IsClosingBlock(const CBlock& block) {
  return block.m_nKind == BLOCK_JOIN || GetBlockCategory(block.m_nKind) == BLOCK_LOOP_END;
}

bool IsLoopBlock(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BCAT_LOOP; }

std::size_t IndexOf(const BlockList& program, const CBlock* block) {
  for (std::size_t i = 0; i < program.size(); ++i) {
    if (program[i].get() == block) return i;
  }
  return program.size();
}

std::size_t ClosingIndex(const BlockList& program, std::size_t opening) {
  int depth = 0;
  // Example: an if at 2, a loop at 3, its end at 5 and a join at 6. The loop raises the depth to
  // 1, and its end lowers it to 0 without matching, so 6 is returned. With no match, the result is
  // the list size.
  for (std::size_t i = opening + 1; i < program.size(); ++i) {
    if (IsOpeningBlock(*program[i])) {
      ++depth;
    } else if (IsClosingBlock(*program[i]) && depth-- == 0) {
      return i;
    }
  }
  return program.size();
}

std::size_t OpeningIndex(const BlockList& program, std::size_t closing) {
  int depth = 0;
  // Scans backward from the block before `closing`, with the roles of opening and closing blocks
  // swapped.
  for (std::size_t i = closing; i-- > 0;) {
    if (IsClosingBlock(*program[i])) {
      ++depth;
    } else if (IsOpeningBlock(*program[i]) && depth-- == 0) {
      return i;
    }
  }
  return program.size();
}

std::size_t EnclosingOpeningIndex(const BlockList& program, std::size_t index) {
  return index < program.size() ? OpeningIndex(program, index) : program.size();
}

CBlock* ClosingBlock(const CBlock& opening) {
  int depth = 0;
  for (CBlock* block = opening.m_pNext; block != nullptr; block = block->m_pNext) {
    if (IsOpeningBlock(*block)) {
      ++depth;
    } else if (IsClosingBlock(*block) && depth-- == 0) {
      return block;
    }
  }
  return nullptr;
}

CBlock* ChainTail(CBlock* head) {
  int depth = 0;
  for (CBlock* block = head;;) {
    if (IsOpeningBlock(*block)) {
      ++depth;
    } else if (IsClosingBlock(*block) && block != head) {
      --depth;
    }
    CBlock* next = block->m_pNext;
    // Stops before a closing block met at depth 0, which ends the structure around the chain, or
    // at the last link. `head` must not be null.
    if (next == nullptr || (depth == 0 && IsClosingBlock(*next))) return block;
    block = next;
  }
}

CBlock* FlowPredecessor(const CBlock& block) {
  CBlock* prev = block.m_pPrev;
  // A loop's closing block names its loop; the flow reaches it from the
  // end of the body.
  if (prev != nullptr && IsClosingBlock(block) && prev->m_pNext != &block) return ChainTail(prev->m_pNext);
  return prev;
}

void RelinkSuccessor(CBlock& before, const CBlock& oldHead, CBlock& newHead) {
  if (before.m_pNext == &oldHead) {
    before.m_pNext = &newHead;
  } else if (before.m_pElse == &oldHead) {
    before.m_pElse = &newHead;
  }
}

void RelinkPredecessor(CBlock& after, const CBlock& oldTail, CBlock& newTail) {
  if (GetBlockCategory(after.m_nKind) == BLOCK_LOOP_END) return;  // it always names its loop
  if (after.m_nKind == BLOCK_JOIN && after.m_pPrev2 == &oldTail) {
    after.m_pPrev2 = &newTail;
  } else if (after.m_pPrev == &oldTail) {
    after.m_pPrev = &newTail;
  }
}

// The link into `after` is redirected first, while `before` still names `after`, and `after`'s
// back link is redirected last.
void SpliceRun(CBlock& before, CBlock& after, CBlock& head, CBlock& tail) {
  RelinkSuccessor(before, after, head);
  head.m_pPrev = &before;
  tail.m_pNext = &after;
  RelinkPredecessor(after, before, tail);
}

std::int32_t WrappingAdd(std::int32_t value, std::int64_t amount) {
  // Adding through uint32_t wraps modulo 2^32 instead of overflowing a signed int; only the low 32
  // bits of `amount` count.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(amount));
}

// Then is 2*code+1 and else is 2*code+2: code 1 gives 3 and 4, and code 3 gives 7 and 8.
std::int32_t ThenBranchCode(std::int32_t code) { return WrappingAdd(WrappingAdd(code, code), 1); }

std::int32_t ElseBranchCode(std::int32_t code) { return WrappingAdd(WrappingAdd(code, code), 2); }

BlockList CopyBlockRun(const BlockList& program, std::size_t first, std::size_t end) {
  std::unordered_map<const CBlock*, CBlock*> copyOf;
  BlockList copies;
  for (std::size_t i = first; i < end && i < program.size(); ++i) {
    copies.push_back(std::make_unique<CBlock>(*program[i]));
    copyOf.emplace(program[i].get(), copies.back().get());
  }
  const auto inRun = [&copyOf](const CBlock* link) {
    const auto found = copyOf.find(link);
    return found == copyOf.end() ? nullptr : found->second;
  };
  // A second pass is needed because a link may point forward to a block copied later. The stored
  // link indices are copied unchanged.
  for (auto& copy : copies) {
    copy->m_pNext = inRun(copy->m_pNext);
    copy->m_pElse = inRun(copy->m_pElse);
    copy->m_pPrev = inRun(copy->m_pPrev);
    copy->m_pPrev2 = inRun(copy->m_pPrev2);
  }
  return copies;
}
