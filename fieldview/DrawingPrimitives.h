#pragma once

#include <cstdint>

#include "field/Painter.h"

// The field drawing's curves, in logical units. Arcs and circles are
// polylines of fixed angular steps, so that a band's whole outline is one
// path that is stroked and filled in one call.

// The point at `radius` from the centre in the direction `angle` (radians),
// each coordinate truncated.
DevicePoint PointOnCircle(DevicePoint centre, double radius, double angle);

enum class ArcDirection { Forwards, Backwards };

// The arc from a1 to a2 (an a2 below a1 runs through angle 0) in steps of
// about 0.05 rad. Forwards starts a new figure at a1 and ends at a2;
// backwards goes on from the current point to a2 and back to a1.
void ArcPolyline(Painter& painter, std::int32_t radius, float a1, float a2, ArcDirection direction,
                 DevicePoint centre);
// A closed figure through every 5 degrees, starting at angle 0.
void CirclePolyline(Painter& painter, std::int32_t radius, DevicePoint centre);

// The ring sector between two radii, stroked and filled; with no inner
// radius, a pie.
void DrawArcBand(Painter& painter, std::int32_t outer, std::int32_t inner, float a1, float a2, DevicePoint centre);
// The ring between two circles; the alternate fill rule leaves the inner disc empty.
void DrawRingBand(Painter& painter, std::int32_t r1, std::int32_t r2, DevicePoint centre);
// The rectangle from `corner`, `width` along `angle` and `height` across it.
void DrawRotatedRect(Painter& painter, std::int32_t width, std::int32_t height, float angle, DevicePoint corner);
void DrawSplineThroughThreePoints(Painter& painter, DevicePoint p1, DevicePoint p2, DevicePoint p3);
// The curved band's closed outline as one polygon.
void DrawCurvedBand(Painter& painter, std::int32_t width, DevicePoint p1, DevicePoint p2, DevicePoint p3);
