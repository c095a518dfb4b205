/*
 * Turns the row and column each block keeps into logical pixel positions for a displayed group of
 * programs at one zoom. The constructor reads each program's grid extent once and fixes one column
 * origin per program, left to right; X, Y and the CellRect overloads then map columns and rows
 * through those origins, LoopFrameRect builds on the range CellRect, and Picture bounds the whole
 * group. Grid values are widened to 64 bits before any multiplication.
 */
#include "editor/GridGeometry.h"

#include <algorithm>

#include "program/BlockGraph.h"
#include "program/BlockKinds.h"

GridBoxSize BoxSizeOf(GridBoxShape shape) {
  // Sizes are at zoom 10 and callers scale them by zoom / 10: at zoom 20 an if box is 200 by 100.
  return shape == GridBoxShape::IfLoop ? GridBoxSize{100, 50} : GridBoxSize{100, 40};
}

GridBoxShape BoxShapeOf(std::int32_t kind) {
  switch (kind) {
    case BLOCK_START:
    case BLOCK_END:
      return GridBoxShape::StartEnd;
    case BLOCK_IF:
    case BLOCK_JOIN:
    case BLOCK_WHILE:
    case BLOCK_FOR:
    case BLOCK_FOREVER:
    case BLOCK_DO:
    case BLOCK_LOOP_END:
    case BLOCK_DO_END:
      return GridBoxShape::IfLoop;
    default:
      break;
  }
  // Kinds not listed above are shaped by their category alone.
  const std::int32_t category = GetBlockCategory(kind);
  return category == BCAT_SENSOR || category == BCAT_ASSIGN ? GridBoxShape::Sensor : GridBoxShape::Plain;
}

GridGeometry::GridGeometry(std::span<const BlockList* const> group, int zoom)
    : group_(group.begin(), group.end()), zoom_(zoom) {
  std::int64_t origin = 0;
  for (std::size_t p = 0; p < group_.size(); ++p) {
    const GridExtent extent = GetProgramGridExtent(*group_[p]);
    if (p == 0) {
      // The first program's leftmost column lands (2 + 1) column units right of its origin.
      origin = std::int64_t{extent.minColumn} - 2;
    } else {
      // Reads the previous program's extent before this one is pushed. With the first program over
      // columns 0 to 3, its origin is -2 and column 3 sits at 6 units; a second program starting
      // at column 0 gets origin -2 - 5 - 2 = -9, so its column 0 sits at 10 units, four columns
      // further right.
      origin = origin - (std::int64_t{extents_.back().maxColumn} + 2) + (std::int64_t{extent.minColumn} - 2);
    }
    extents_.push_back(extent);
    origins_.push_back(origin);
  }
}

std::size_t GridGeometry::IndexOf(const BlockList* program) const {
  // std::find gives the end when the program is absent, so the result is then group_.size().
  return static_cast<std::size_t>(std::find(group_.begin(), group_.end(), program) - group_.begin());
}

std::int64_t GridGeometry::X(std::size_t program, std::int64_t column) const {
  // The division by 4 comes after the multiplication, so fractions of a unit are not lost per
  // column: at zoom 10, column origin + 2 gives 3 × 100 / 4 = 75.
  return (column - origins_[program] + 1) * (std::int64_t{zoom_} * 100 / 10) / 4;
}

GridRect GridGeometry::CellRect(std::size_t program, const CBlock& block) const {
  const GridBoxSize size = BoxSizeOf(BoxShapeOf(block.m_nKind));
  const std::int64_t x = X(program, block.m_nColumn);
  const std::int64_t y = Y(block.m_nRow);
  // Half the box width: 10 × 100 / 20 = 50 at zoom 10, so the box spans x - 50 to x + 50 below the
  // row's top.
  const std::int64_t half = std::int64_t{zoom_} * size.width / 20;
  return {x - half, y, x + half, y + std::int64_t{zoom_} * size.height / 10};
}

GridRect GridGeometry::CellRect(std::size_t program, std::int64_t firstRow, const GridExtent& extent) const {
  return {X(program, extent.minColumn) - BoxHalfWidth(), firstRow * RowHeight(),
          X(program, extent.maxColumn) + BoxHalfWidth(), (std::int64_t{extent.maxRow} + 1) * RowHeight()};
}

std::optional<GridRect> GridGeometry::LoopFrameRect(std::size_t program, std::size_t loopIndex) const {
  const BlockList& blocks = *group_[program];
  const std::size_t end = ClosingIndex(blocks, loopIndex);
  if (loopIndex >= blocks.size() || end >= blocks.size()) return std::nullopt;
  GridRect frame = CellRect(program, blocks[loopIndex]->m_nRow, GetBlockRangeGridRect(blocks, loopIndex, end + 1));
  // At zoom 10 the frame grows by 12 pixels on each side.
  const std::int64_t widen = std::int64_t{zoom_} * 100 / 80;
  frame.left -= widen;
  frame.right += widen;
  frame.top -= 5;
  return frame;
}

GridRect GridGeometry::Picture() const {
  // At least six column units wide and one row tall, so a group with no blocks still has a
  // picture.
  GridRect picture{0, 0, 6 * (std::int64_t{zoom_} * 100 / 10) / 4, RowHeight()};
  for (std::size_t p = 0; p < group_.size(); ++p) {
    picture.right = std::max(picture.right, X(p, std::int64_t{extents_[p].maxColumn} + 3));
    const auto blocks = static_cast<std::int64_t>(group_[p]->size());
    // The row count is capped by the block count, so a damaged maxRow cannot stretch the picture.
    picture.bottom = std::max(picture.bottom, (std::min<std::int64_t>(extents_[p].maxRow, blocks) + 1) * RowHeight());
  }
  picture.right = std::min(picture.right, kMaxGridPictureWidth);
  return picture;
}
