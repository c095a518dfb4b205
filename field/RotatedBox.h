#pragma once

#include "field/Points.h"

// A box given by its centre and half sizes and turned about its centre:
// the frame of the ellipse, the elliptical ring and the rounded rectangle.
namespace Thing {

struct RotatedBox {
  float cx = 0.0f;
  float cy = 0.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
};

enum BoxEdge : unsigned { kLeftEdge = 1, kRightEdge = 2, kBottomEdge = 4, kTopEdge = 8 };

// Drags the given edges of a box turned by `angle` to the point (x, y):
// the point is turned back into the box's frame, the edges take its
// coordinates, and the new centre is turned about the old one.
RotatedBox MoveBoxEdges(const RotatedBox& box, float angle, unsigned edges, float x, float y);

// (px, py) turned counter-clockwise by `angle` about (cx, cy).
Geometry::PointF TurnAbout(float px, float py, float cx, float cy, float angle);

// The corners left-bottom, left-top, right-top, right-bottom, turned by `angle`.
Geometry::PointList TurnedCorners(const RotatedBox& box, float angle);

}  // namespace Thing
