/*
 * Computes and adjusts the grid coordinates of a program's blocks: rows, columns and the extent
 * they cover. Row shifts walk the linked flow from a starting block. An if together with its
 * branches and join moves as one list range, found with ClosingIndex. At each join the walk meets,
 * the amount is recomputed, so the shift stops once that join already sits one below its tails.
 * Column layout resets every column, then visits each if in list order and offsets its then- and
 * else-ranges by what MeasureBranch reports. Because an outer if precedes its nested ifs in the
 * list, the inner offsets add onto the outer ones. All sums are taken in 64 bits and clamped back
 * to 32.
 */
#include "program/BlockGrid.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "program/BlockGraph.h"

namespace {

// Clamps a 64-bit sum into the int32 range before it is stored, so 3000000000 becomes 2147483647
// instead of wrapping.
std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Shifts list positions [from, to), with `to` clipped to the list size, so a `from` at or past the
// end moves nothing.
void ShiftRows(BlockList& program, std::size_t from, std::size_t to, std::int64_t amount) {
  for (std::size_t i = from; i < to && i < program.size(); ++i) program[i]->m_nRow = WrappingAdd(program[i]->m_nRow, amount);
}

// The row a join should have: one below the lower of its two branch tails.
std::int64_t JoinRowFromTails(const CBlock& join) {
  // A join with no tails gets int32 min + 1; the 64-bit type keeps that + 1 from overflowing. With
  // tails at rows 7 and 9 the result is 10.
  std::int64_t row = std::numeric_limits<std::int32_t>::min();
  if (join.m_pPrev != nullptr) row = join.m_pPrev->m_nRow;
  if (join.m_pPrev2 != nullptr) row = std::max<std::int64_t>(row, join.m_pPrev2->m_nRow);
  return row + 1;
}

void ShiftRowsFrom(BlockList& program, CBlock* block, std::int64_t amount) {
  const bool down = amount > 0;
  while (block != nullptr && amount != 0) {
    if (block->m_nKind == BLOCK_JOIN) {  // every join met here closes an if the walk did not open
      // The amount becomes what this join still has to move: a join at row 10 whose tails are now
      // at 12 and 9 gives 13 - 10 = 3. When shifting down, the walk stops if nothing is left to
      // move in that direction; when shifting up, likewise.
      amount = JoinRowFromTails(*block) - block->m_nRow;
      if (down ? amount <= 0 : amount >= 0) return;
    }
    if (block->m_nBranch == 0) {
      // On the main line (branch code 0), every block from this one's list position to the end
      // moves, and the walk ends.
      ShiftRows(program, IndexOf(program, block), program.size(), amount);
      return;
    }
    if (block->m_nKind == BLOCK_IF) {
      // A nested if moves together with its branches and its join (positions first..join), and the
      // walk resumes after the join; a join not found in the list ends the walk.
      const std::size_t first = IndexOf(program, block);
      const std::size_t join = ClosingIndex(program, first);
      if (join >= program.size()) return;
      ShiftRows(program, first, join + 1, amount);
      block = program[join]->m_pNext;
      continue;
    }
    // Any other branch block moves alone, and the walk follows m_pNext.
    block->m_nRow = WrappingAdd(block->m_nRow, amount);
    block = block->m_pNext;
  }
}

// One branch being measured; nested ifs stack their own.
struct BranchRoom {
  // The default argument gives the outermost room of a measurement, which belongs to no if.
  explicit BranchRoom(const CBlock* ifBlock = nullptr) : ifBlock(ifBlock) {}
  // Resets the spans to their starting values but keeps the if this room belongs to; used when the
  // else-branch begins.
  void Restart() { *this = BranchRoom(ifBlock); }

  // min and max are the widest extents seen so far. left and right are the current bounds after
  // loop widening, and loopDepth counts the loops still open in this branch.
  std::int64_t min = -4, max = 4, left = -4, right = 4, loopDepth = 0;
  const CBlock* ifBlock;  // the nested if whose branch this is
  bool elseBranch = false;
  // The then-branch's span, saved when the else head is reached so that it can be combined at the
  // join.
  std::int64_t thenMin = 0, thenMax = 0;
};

}  // namespace

void ShiftRowsDown(std::int32_t amount, BlockList& program, const CBlock& lastNew) {
  // The walk starts after the last new block, so lastNew itself keeps its row.
  ShiftRowsFrom(program, lastNew.m_pNext, amount);
}

void ShiftRowsUp(std::int32_t amount, BlockList& program, const CBlock& block, bool thenSide) {
  // Negated in 64 bits, so an amount of int32 min still gives a positive shift without overflow.
  ShiftRowsFrom(program, thenSide ? block.m_pNext : block.m_pElse, -static_cast<std::int64_t>(amount));
}

ColumnSpan MeasureBranch(const BlockList& program, std::size_t from, std::size_t to) {
  // One room for the measured range itself; each nested if pushes its own room and its join pops
  // it.
  std::vector<BranchRoom> open(1);
  for (std::size_t i = from; i < to && i < program.size(); ++i) {
    const CBlock& block = *program[i];
    BranchRoom* room = &open.back();
    // Reaching the else head of the innermost if saves the then-branch span and restarts the room
    // for the else-branch.
    if (room->ifBlock != nullptr && !room->elseBranch && &block == room->ifBlock->m_pElse) {
      const std::int64_t thenMin = room->min, thenMax = room->max;
      room->Restart();
      room->elseBranch = true;
      room->thenMin = thenMin;
      room->thenMax = thenMax;
    }
    // A join of an if whose else-branch has been measured folds both branch widths into the
    // parent. For example, with a then span of -4..4, an else span of -5..4 and a parent loop
    // depth of 1, the parent's min reaches -4-4-1 = -9 and its max reaches 4+5+1 = 10.
    if (block.m_nKind == BLOCK_JOIN && room->ifBlock != nullptr && room->elseBranch) {
      const BranchRoom nested = *room;
      open.pop_back();
      room = &open.back();
      room->min = std::min(room->min, nested.thenMin - nested.thenMax - room->loopDepth);
      room->max = std::max(room->max, nested.max - nested.min + room->loopDepth);
    } else if (block.m_nKind == BLOCK_IF) {
      open.emplace_back(&block);
    } else if (IsLoopBlock(block)) {
      --room->left;
      ++room->right;
      ++room->loopDepth;
      room->min = std::min(room->min, room->left);
      room->max = std::max(room->max, room->right);
    } else if (IsClosingBlock(block) && block.m_nKind != BLOCK_JOIN) {
      ++room->left;
      --room->right;
      --room->loopDepth;
    }
  }
  // Only the outermost room is the result; nested rooms have already been folded into it at their
  // joins.
  return {Saturated(open.front().min), Saturated(open.front().max)};
}

void LayoutIfColumns(BlockList& program) {
  // Columns start from 0, so repeated layouts give the same result instead of adding offsets on
  // top of old ones.
  for (auto& block : program) block->m_nColumn = 0;
  const std::size_t count = program.size();
  for (std::size_t i = 0; i < count; ++i) {
    const CBlock& ifBlock = *program[i];
    if (ifBlock.m_nKind != BLOCK_IF) continue;
    const std::size_t join = ClosingIndex(program, i);
    const std::size_t elseHead = IndexOf(program, ifBlock.m_pElse);
    // Skips an if whose join or else head is missing or out of order; an else head equal to the
    // join gives an empty else range.
    if (join >= count || elseHead <= i || elseHead > join) continue;
    const ColumnSpan thenRoom = MeasureBranch(program, i + 1, elseHead);
    // The then-branch moves left by the room it needs on its right: a max of 4 puts its column at
    // -4.
    for (std::size_t k = i + 1; k < elseHead; ++k) program[k]->m_nColumn = WrappingAdd(program[k]->m_nColumn, -std::int64_t{thenRoom.max});
    const ColumnSpan elseRoom = MeasureBranch(program, elseHead, join);
    // The else-branch moves right by the room it needs on its left: a min of -4 adds 4.
    for (std::size_t k = elseHead; k < join; ++k) program[k]->m_nColumn = WrappingAdd(program[k]->m_nColumn, -std::int64_t{elseRoom.min});
  }
}

void WidenForStructure(BlockList& program, const CBlock& block) {
  // The branches are laid out afresh; that gives every branch exactly the
  // room it needs, which is never less than it had.
  if (block.m_nBranch != 0) LayoutIfColumns(program);
}

GridExtent GetBlockRangeGridRect(const BlockList& program, std::size_t first, std::size_t end) {
  GridExtent extent;
  std::int64_t minColumn = std::numeric_limits<std::int64_t>::max();
  std::int64_t maxColumn = std::numeric_limits<std::int64_t>::min();
  std::int64_t maxRow = std::numeric_limits<std::int64_t>::min();
  // Counts open loops so that each block's column is widened by its loop level.
  std::int64_t loopDepth = 0;
  for (std::size_t i = first; i < end && i < program.size(); ++i) {
    const CBlock& block = *program[i];
    // Incremented before widening, so a loop block spans its own level: a while at column 0 with
    // no outer loop covers -1..1.
    if (IsLoopBlock(block)) ++loopDepth;
    const std::int64_t width = std::max<std::int64_t>(loopDepth, 0);
    minColumn = std::min(minColumn, block.m_nColumn - width);
    maxColumn = std::max(maxColumn, block.m_nColumn + width);
    maxRow = std::max<std::int64_t>(maxRow, block.m_nRow);
    // Decremented after widening, so the closing block is as wide as its loop.
    if (IsClosingBlock(block) && block.m_nKind != BLOCK_JOIN) --loopDepth;
  }
  // An empty range, or a `first` past the list end, returns the all-zero extent.
  if (maxRow == std::numeric_limits<std::int64_t>::min()) return extent;
  extent.minColumn = Saturated(minColumn);
  extent.maxRow = Saturated(maxRow);
  extent.maxColumn = Saturated(maxColumn);
  return extent;
}

// The extent of the whole list.
GridExtent GetProgramGridExtent(const BlockList& program) { return GetBlockRangeGridRect(program, 0, program.size()); }
