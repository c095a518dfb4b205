#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "field/ClosedOutline.h"
#include "field/CurvedBand.h"
#include "field/FieldBox.h"
#include "field/Points.h"

class CThing;

// What the geometric tests on an object of the simple kinds build from its
// own numbers: the rectangle's corners, the curved band's spline and
// outline. Each object keeps one (CThing::Outline) and builds it again when
// one of its numbers has changed, so that a test on an unchanged object
// costs no trigonometry and no allocation.
struct ThingOutline {
  // The kind and the geometry numbers it was built from, bit for bit.
  std::array<std::uint32_t, 8> source{};
  // Rectangles (kinds 0, 2): the four corners of GetThingRectCorners.
  // Curved kinds: BuildCurvedBandOutline's points. None for the others.
  ClosedOutline closed;
  // Curved kinds: the spline every test on the band starts from.
  Geometry::CurvedBandSpline spline{};
  // Holds every point PointInThing accepts by the object's own numbers
  // (shape objects aside) and every outline point, up to rounding; none
  // for the kinds that contain no point.
  std::optional<FieldBox> box;
  // The edge of `closed` that last found a circle touching (a hint: the
  // circle tests look there first, as a robot pressed against the object
  // touches it there again).
  mutable std::size_t lastTouch = 1;
};
