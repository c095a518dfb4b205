#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "field/FieldBox.h"
#include "field/Painter.h"
#include "field/Points.h"
#include "field/Thing.h"

// The questions the engine, the field editor and the three-dimensional
// view ask of one field object, in field centimetres (y up) and radians.
// Objects with a shape object answer through it.

// Corners of a rectangle object: the start corner, then along the width
// at its angle, then across by the height, then back.
std::array<Geometry::PointF, 4> GetThingRectCorners(const CThing& thing);

// The same corners for a rectangle whose origin and sizes are in device
// units; every offset is truncated to an integer before it is added.
std::array<DevicePoint, 4> GetRotatedRectDeviceCorners(DevicePoint origin, float width, float height, float angle);

// A device rectangle whose y axis points up: left <= x < right, bottom < y <= top.
bool PointInDeviceRect(std::int32_t px, std::int32_t py, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom);

// Direction from the first point to the second, in [0, 2*pi).
float DirectionAngle(float x1, float y1, float x2, float y2);
// How far the direction from the centre turns from p1 to p2, in [-pi, pi].
float AngleDifference(float cx, float cy, float x1, float y1, float x2, float y2);
// low < angle < high, also one turn up or down.
bool AngleInOpenInterval(float angle, float low, float high);
// The direction from an arc band's centre to the point lies strictly
// between its start and end angles (an arc whose end is below its start
// crosses angle 0).
bool PointWithinArcAngles(const CThing& thing, float px, float py);

// The point lies in the object (rims count). Kinds without an area
// (reserved ones, unknown ones) contain no point.
bool PointInThing(const CThing& thing, float px, float py);

// The circles overlap by at least 0.001.
bool CirclesTouch(float x1, float y1, float r1, float x2, float y2, float r2);
// A robot's circle touches a rectangle object, or a curved one.
bool RectThingTouchesCircle(const CThing& thing, float cx, float cy, float r);
bool CurvedThingTouchesCircle(const CThing& thing, float cx, float cy, float r);

// Holds every point PointInThing accepts and the outline the tests on the
// object walk, up to rounding: the shape object's bounds, or those of the
// object's own numbers; the whole plane when they are not all finite; none
// for an object that contains no point and has no outline.
std::optional<FieldBox> ThingBox(const CThing& thing);

// The box lies in the rectangle (top > bottom) with a margin of 0.001 on every side.
bool BoxInsideRect(const FieldBox& box, float left, float top, float right, float bottom);
// A circle or source object's box (centre +- radius) lies in the rectangle.
bool CircleBoxInsideRect(const CThing& thing, float left, float top, float right, float bottom);
// An arc band: its four corners, pushed out to the outer radius in each of
// the directions 0, pi/2, pi, 3*pi/2 that it covers.
FieldBox ArcSectorBoundingBox(const CThing& thing);
// The whole object lies in the rectangle (rubber-band selection).
bool ThingInsideRect(const CThing& thing, float left, float top, float right, float bottom);
