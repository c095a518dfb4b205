#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "program/Block.h"
#include "program/BlockGrid.h"

// The printed grid: the displayed group of programs drawn as flow charts on
// rows and columns, from the grid coordinates every block keeps. Positions
// are logical pixels, 64-bit, because rows and columns come from the files
// and may be anything a file held.

struct GridPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

struct GridRect {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  std::int64_t Width() const { return right - left; }
  std::int64_t Height() const { return bottom - top; }
  friend bool operator==(const GridRect&, const GridRect&) = default;
};

// The four box pictures, one per shape, and their sizes at zoom 10.
enum class GridBoxShape { StartEnd, Plain, IfLoop, Sensor };
struct GridBoxSize {
  int width;
  int height;
};
GridBoxSize BoxSizeOf(GridBoxShape shape);
// Start and end; if, join, loop and loop-end kinds; sensors and
// assignments; every other kind.
GridBoxShape BoxShapeOf(std::int32_t kind);

// The picture of a group is never wider than this many logical pixels:
// hundreds of nested branches fit, and only a damaged file has columns
// beyond. Its height has no such bound: a program's rows never outnumber
// its blocks, however long it is, so only rows a damaged file holds past
// its block count are left out.
inline constexpr std::int64_t kMaxGridPictureWidth = std::int64_t{1} << 18;

// Where the programs of a displayed group stand at a zoom (in tenths):
// left to right, each program's leftmost column three columns right of its
// column origin, four columns between neighbours; a column unit is
// z x 100 / 10 / 4 pixels, a row z x 60 / 10 pixels.
class GridGeometry {
 public:
  GridGeometry(std::span<const BlockList* const> group, int zoom);

  int Zoom() const { return zoom_; }
  std::size_t ProgramCount() const { return group_.size(); }
  const BlockList& Program(std::size_t index) const { return *group_[index]; }
  // The group position of a program; ProgramCount() when it is not shown.
  std::size_t IndexOf(const BlockList* program) const;

  std::int64_t RowHeight() const { return std::int64_t{zoom_} * 60 / 10; }
  // Half the width of every box: z x 100 / 20.
  std::int64_t BoxHalfWidth() const { return std::int64_t{zoom_} * 100 / 20; }
  std::int64_t ColumnOrigin(std::size_t program) const { return origins_[program]; }
  // The centre x of a column of a program, and the top of a row.
  std::int64_t X(std::size_t program, std::int64_t column) const;
  std::int64_t Y(std::int64_t row) const { return row * RowHeight(); }

  // The box of a block by its kind's shape.
  GridRect CellRect(std::size_t program, const CBlock& block) const;
  // Grid cells in pixels: from the first row and the extent's smallest
  // column to its largest row and column.
  GridRect CellRect(std::size_t program, std::int64_t firstRow, const GridExtent& extent) const;
  // The frame of the loop at `loopIndex`: the cells from the loop block to
  // its matching loop end, widened by z x 100 / 80 on both sides and raised
  // by 5 at the top. None when the loop has no matching end.
  std::optional<GridRect> LoopFrameRect(std::size_t program, std::size_t loopIndex) const;

  // The picture that holds the whole group: three columns of margin on
  // either side, down to the bottom of the lowest row.
  GridRect Picture() const;

 private:
  std::vector<const BlockList*> group_;
  std::vector<GridExtent> extents_;
  std::vector<std::int64_t> origins_;
  int zoom_;
};
