#pragma once

#include "field/FieldBox.h"
#include "field/Points.h"

// Ray casts, segment, circle and polygon tests run for every sensor of
// every robot on every step: single precision throughout, no allocation.
namespace Geometry {

inline constexpr float kFloatTolerance = 0.0001f;

// Signed distance along `heading` from (ox, oy) to where the segment
// crosses the ray's line; -1 when it does not cross or runs parallel.
float RayToSegmentDistance(float ox, float oy, float heading, float x1, float y1, float x2, float y2);

// The same for many segments along one ray: the ray's turn worked out once.
struct RayTurn {
  explicit RayTurn(float heading);
  float s;  // sin(-heading)
  float c;  // cos(-heading)
};
float RayToSegmentDistance(float ox, float oy, const RayTurn& turn, float x1, float y1, float x2, float y2);

// The direction of (dx, dy) in [0, 2*pi).
float VectorAngle(float dx, float dy);

// The arc of directions, seen from the centre, covered by the part of the
// segment inside the circle: [second, first]. 0 when the segment stays
// outside, else 1.
int SegmentAnglesInCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r, float& first,
                          float& second);
// Whether SegmentAnglesInCircle finds part of the segment inside the
// circle, without working out the angles.
bool SegmentMeetsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r);
// True when every segment with both ends in the box stays outside the
// circle as SegmentAnglesInCircle judges it: the box lies to one side of
// the circle's square, farther than rounding could carry a segment.
bool BoxBeyondCircle(const FieldBox& box, float cx, float cy, float r);

bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// Points on an edge count as inside. A triangle without area (its corners
// on one line) contains no point.
bool PointInTriangle(float px, float py, PointF a, PointF b, PointF c);
bool PointInQuad(float px, float py, PointF a, PointF b, PointF c, PointF d);

// Swaps first and third so that first -> middle -> third turns clockwise
// (or runs straight); returns whether it swapped.
bool OrderForClockwiseTurn(PointF& first, PointF middle, PointF& third);

// The circular sector about c between the rays through a and b, of radius |a - c|.
bool PointInSector(PointF p, PointF a, PointF c, PointF b);

}  // namespace Geometry
