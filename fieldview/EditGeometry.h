#pragma once

#include <cstdint>

#include "field/Painter.h"
#include "field/Points.h"
#include "field/Thing.h"

// The geometry of mouse editing: the rules that keep sizes at least 2 cm
// and reshape rectangles, rings, arcs and curved bands by their handles.

// A rectangle object: start corner, width along `angle`, height across it.
struct RectGeometry {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float angle = 0.0f;
};

// The rectangle with the handle `code` dragged to `p`: the centre handle
// turns it about its centre towards p, the others move their edges (a
// size dragged past zero flips the edge over).
RectGeometry ResizeOrRotateRect(RectGeometry r, Geometry::PointF p, int code);

// A point less than 2 cm from `other` is moved out along the ray to 2 cm;
// one on top of it gets only its x set to 2 cm to the right.
Geometry::PointF ClampMinFieldDistance(Geometry::PointF p, Geometry::PointF other);

// The box spanned by two logical points with its sides ordered (top the
// larger y) and each extent at least `minimum`, widened to the right and
// downwards.
DeviceRect NormalizeDragRect(DevicePoint a, DevicePoint b, std::int32_t minimum);

// A ring's handle released at distance `d` from the centre; `inner` says
// whether it was one of the inner-radius handles.
void ReleaseRingHandle(CThing& ring, float d, bool inner);
// An arc band's handle (code bits 1 start angle, 2 outer radius, 4 end
// angle, 8 inner radius) released at p.
void ReleaseArcHandle(CThing& arc, int code, Geometry::PointF p);
// A curved object's handle (bits 1, 2, 4 its points, 8 its width) released at p.
void ReleaseCurvedHandle(CThing& curved, int code, Geometry::PointF p);

// The rectangle's anchor angle for a drag from a to p: the anchor stays
// the start corner and the rectangle covers the dragged box.
float RectangleAngleForDrag(DevicePoint a, DevicePoint p);
