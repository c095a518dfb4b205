#pragma once

#include "field/Painter.h"
#include "field/PolygonRegion.h"

// Drawing and tracing of the ellipses of the ellipse and ring shapes.
namespace Thing {

// The 240-point rotated ellipse as one figure of the current path, each
// point rounded to the nearest device unit.
void DrawRotatedEllipsePath(Painter& painter, double cx, double cy, double rx, double ry, double angle);

// The same figure in field units, as point tests see it.
void TraceRotatedEllipse(Geometry::RegionTracer& tracer, double cx, double cy, double rx, double ry, double angle);

// The axis-aligned rubber-band ellipse spanned by the press point and the
// mouse, at least 2 cm in each direction.
void DrawRubberBandEllipse(Painter& painter, float anchorX, float anchorY, float x, float y, float scale);

}  // namespace Thing
