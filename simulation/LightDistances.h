#pragma once

#include <vector>

#include "field/Points.h"

// The centres of the lit lights of a field, in list order.
struct LightCentres {
  std::vector<float> x;
  std::vector<float> y;
};

// Whether the distances from `first` to the lights, added up one light
// after another in list order in single precision, come to more than those
// from `second` added up the same way: the light-direction sensor's
// comparison, bit for bit. Most answers are sure from an estimate and its
// bound on how far rounding could take the two sums; the others add them up.
bool FartherFromLights(Geometry::PointF first, Geometry::PointF second, const LightCentres& lights);
