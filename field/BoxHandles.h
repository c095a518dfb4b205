#pragma once

#include <optional>

#include "field/KindThing.h"
#include "field/RotatedBox.h"

// The eight handles on a turned box shared by the ellipse and the ring's
// outer ellipse: four corners, then the middles of the left, lower, right
// and upper edges.
namespace Thing {

inline constexpr int kBoxHandleCount = 8;

// Handle n (1..8) of the box, turned by `angle`; none for other n.
std::optional<Geometry::PointF> BoxHandlePos(const RotatedBox& box, float angle, int n);
HandleCursor BoxHandleCursor(int n);
// The box with handle n (1..8) dragged to (x, y).
RotatedBox MoveBoxHandle(const RotatedBox& box, float angle, int n, float x, float y);
// The ellipse spanned by a drag from the press point: half the drag, radii at least 1 cm.
RotatedBox BoxFromDrag(float anchorX, float anchorY, float x, float y);
// The angle of the direction from the centre to (x, y), for a rotation handle.
float AngleTowards(float cx, float cy, float x, float y);

}  // namespace Thing
