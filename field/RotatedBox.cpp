/*
 * Turns points about a centre through the double-precision rotation helper, then builds two box
 * operations on it. Both work in the box's unturned frame, where the edges are plain coordinates,
 * and turn their results back by the angle.
 */
#include "field/RotatedBox.h"

#include "field/Lines.h"

namespace Thing {

Geometry::PointF TurnAbout(float px, float py, float cx, float cy, float angle) {
  const Geometry::PointD p = Geometry::RotatePointAboutCentre(px, py, cx, cy, angle);
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

RotatedBox MoveBoxEdges(const RotatedBox& box, float angle, unsigned edges, float x, float y) {
  // Turning by minus the angle brings the cursor into the frame where each edge is one coordinate.
  const Geometry::PointF u = TurnAbout(x, y, box.cx, box.cy, -angle);
  float left = box.cx - box.halfWidth;
  float right = box.cx + box.halfWidth;
  float bottom = box.cy - box.halfHeight;
  float top = box.cy + box.halfHeight;
  if (edges & kLeftEdge) left = u.x;
  if (edges & kRightEdge) right = u.x;
  if (edges & kBottomEdge) bottom = u.y;
  if (edges & kTopEdge) top = u.y;
  RotatedBox moved;
  // An edge dragged past its opposite gives a negative half size here, kept rather than swapped.
  moved.halfWidth = (right - left) / 2;
  moved.halfHeight = (top - bottom) / 2;
  // The centre is found in the unturned frame and turned about the old centre, so the undragged
  // edges keep their place on screen.
  const Geometry::PointF centre = TurnAbout(left + moved.halfWidth, bottom + moved.halfHeight, box.cx, box.cy, angle);
  moved.cx = centre.x;
  moved.cy = centre.y;
  return moved;
}

Geometry::PointList TurnedCorners(const RotatedBox& box, float angle) {
  const float left = box.cx - box.halfWidth;
  const float right = box.cx + box.halfWidth;
  const float bottom = box.cy - box.halfHeight;
  const float top = box.cy + box.halfHeight;
  Geometry::PointList corners;
  for (const auto& [x, y] : {std::pair{left, bottom}, {left, top}, {right, top}, {right, bottom}})
    corners.push_back(Geometry::RotatePointAboutCentre(x, y, box.cx, box.cy, angle));
  return corners;
}

}  // namespace Thing
