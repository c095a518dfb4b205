/*
 * Maps each of the eight handle numbers of a turned box to a side offset, an edge mask and a
 * cursor through one table, so position, cursor and drag all read the same entry. Numbers outside
 * 1..8 give no position, the arrow cursor or the box unchanged.
 */
#include "field/BoxHandles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "field/Lines.h"

namespace Thing {

namespace {

struct BoxHandle {
  float sideX;  // -1 left, 0 middle, +1 right
  float sideY;  // -1 bottom, 0 middle, +1 top
  unsigned edges;
  HandleCursor cursor;
};

// Entry n - 1 is handle n, in the corners-then-middles order the header promises.
constexpr std::array<BoxHandle, kBoxHandleCount> kBoxHandles{{
    {-1, -1, kLeftEdge | kBottomEdge, HandleCursor::SizeNESW},
    {-1, +1, kLeftEdge | kTopEdge, HandleCursor::SizeNWSE},
    {+1, +1, kRightEdge | kTopEdge, HandleCursor::SizeNESW},
    {+1, -1, kRightEdge | kBottomEdge, HandleCursor::SizeNWSE},
    {-1, 0, kLeftEdge, HandleCursor::SizeWE},
    {0, -1, kBottomEdge, HandleCursor::SizeNS},
    {+1, 0, kRightEdge, HandleCursor::SizeWE},
    {0, +1, kTopEdge, HandleCursor::SizeNS},
}};

}  // namespace

std::optional<Geometry::PointF> BoxHandlePos(const RotatedBox& box, float angle, int n) {
  if (n < 1 || n > kBoxHandleCount) return std::nullopt;
  const BoxHandle& h = kBoxHandles[n - 1];
  // Before the turn a handle sits at centre plus side times half-size: handle 3 of a box at (0, 0)
  // with half-sizes 4 and 2 is (4, 2).
  return TurnAbout(box.cx + h.sideX * box.halfWidth, box.cy + h.sideY * box.halfHeight, box.cx, box.cy, angle);
}

HandleCursor BoxHandleCursor(int n) {
  if (n < 1 || n > kBoxHandleCount) return HandleCursor::Arrow;
  return kBoxHandles[n - 1].cursor;
}

RotatedBox MoveBoxHandle(const RotatedBox& box, float angle, int n, float x, float y) {
  if (n < 1 || n > kBoxHandleCount) return box;
  return MoveBoxEdges(box, angle, kBoxHandles[n - 1].edges, x, y);
}

RotatedBox BoxFromDrag(float anchorX, float anchorY, float x, float y) {
  const float hx = (x - anchorX) / 2;
  const float hy = (y - anchorY) / 2;
  // From (0, 0) to (10, -4) gives centre (5, -2) and radii 5 and 2; a drag to (1, 0) still gets
  // radius 1 in x.
  return {anchorX + hx, anchorY + hy, std::max(std::abs(hx), 1.0f), std::max(std::abs(hy), 1.0f)};
}

float AngleTowards(float cx, float cy, float x, float y) {
  return static_cast<float>(Geometry::DirectedLineAngle(Geometry::MakeDirectedLine(cx, cy, x, y)));
}

}  // namespace Thing
