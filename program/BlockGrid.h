#pragma once

#include <cstddef>
#include <cstdint>

#include "program/Block.h"

// The grid coordinates of a program's blocks (row, column, branch code),
// which the printed grid and the grid lookup of the chart use:
//  - a block's row is one more than its predecessor's, a join's one more
//    than the larger row of its two branch tails, the start block's 0;
//  - the then-branch of an if lies left of the if's column, its else-branch
//    right of it, as offsets that add up over nested ifs;
//  - the main line has branch code 0; the branches of a block with code b
//    have 2b+1 (then) and 2b+2 (else); joins, loops and loop ends share the
//    code of their chain.

// Walks the flow from the block after `lastNew` (depth first, an if and its
// branches as one piece) adding `amount` to every row it passes. At the
// join of an if it did not open itself the amount becomes what that join
// still has to move; once that is nothing the walk stops. On reaching the
// main line, that block and every block after it in the list move.
void ShiftRowsDown(std::int32_t amount, BlockList& program, const CBlock& lastNew);
// The same walk, subtracting, from the block that `block` leads to: its
// next block (then-side) or the head of its else-branch.
void ShiftRowsUp(std::int32_t amount, BlockList& program, const CBlock& block, bool thenSide);

// The columns a branch needs on either side of its own column.
struct ColumnSpan {
  std::int32_t min;
  std::int32_t max;
};
// Every column from scratch: each if moves its then-branch left by the
// room the branch needs on its right, its else-branch right by the room it
// needs on its left.
void LayoutIfColumns(BlockList& program);
// The room of the blocks [from, to) of a branch: 4 columns each side, one
// more for each loop level, and nested ifs with their own branches.
ColumnSpan MeasureBranch(const BlockList& program, std::size_t from, std::size_t to);
// After a new if or loop went into a branch: moves the branches apart
// until every branch has the room it needs.
void WidenForStructure(BlockList& program, const CBlock& block);

struct GridExtent {
  std::int32_t minColumn = 0;
  std::int32_t maxRow = 0;
  std::int32_t maxColumn = 0;
};
// Smallest column, largest row and largest column over the blocks, each
// loop level widening by one column.
GridExtent GetProgramGridExtent(const BlockList& program);
GridExtent GetBlockRangeGridRect(const BlockList& program, std::size_t first, std::size_t end);
