#pragma once

#include <cstddef>
#include <cstdint>

#include "program/Block.h"

// The flow of a consistent program (IsConsistentProgram): its blocks stand
// in flow order, so a structure is a contiguous stretch of the list from
// its opening block (if, loop) to its closing block (join, loop end).

bool IsOpeningBlock(const CBlock& block);  // if, while, for, forever, do
bool IsClosingBlock(const CBlock& block);  // join, loop end, do end
bool IsLoopBlock(const CBlock& block);

// Position of a block in its program; the list size when it is not there.
std::size_t IndexOf(const BlockList& program, const CBlock* block);

// The closing block of the opening block at `index`, and the reverse.
std::size_t ClosingIndex(const BlockList& program, std::size_t opening);
std::size_t OpeningIndex(const BlockList& program, std::size_t closing);
// The opening block of the innermost structure that holds the block at
// `index`; the list size on the main line.
std::size_t EnclosingOpeningIndex(const BlockList& program, std::size_t index);

// The closing block of an opening block, following the flow.
CBlock* ClosingBlock(const CBlock& opening);
// The last block of the chain (main line, branch, loop body) that `head`
// belongs to: structures on the chain are passed whole.
CBlock* ChainTail(CBlock* head);
// The block whose next or else link leads to `block` (not for a join).
CBlock* FlowPredecessor(const CBlock& block);

// Puts the linked run head..tail between `before` and `after`, where a link
// of `before` (next, or else for an else-branch head) leads to `after`.
void SpliceRun(CBlock& before, CBlock& after, CBlock& head, CBlock& tail);
// The predecessor link of `after` that named `oldTail` names `newTail`.
void RelinkPredecessor(CBlock& after, const CBlock& oldTail, CBlock& newTail);
// The link of `before` that led to `oldHead` leads to `newHead`.
void RelinkSuccessor(CBlock& before, const CBlock& oldHead, CBlock& newHead);

// Branch codes of the then- and else-branch of a block with code `code`.
// Codes of very deep nesting wrap around rather than overflow.
std::int32_t ThenBranchCode(std::int32_t code);
std::int32_t ElseBranchCode(std::int32_t code);
// Grid arithmetic on stored values, which may be anything a file held.
std::int32_t WrappingAdd(std::int32_t value, std::int64_t amount);

// Copies of the blocks [first, end) of a program, linked among themselves
// as the originals are; links that leave the run are empty.
BlockList CopyBlockRun(const BlockList& program, std::size_t first, std::size_t end);
