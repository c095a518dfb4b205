#pragma once

#include <vector>

namespace Geometry {

struct PointF {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct PointD {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const PointD&, const PointD&) = default;
};

// Outlines handed to the sensor models and the three-dimensional scene.
using PointList = std::vector<PointD>;

}  // namespace Geometry
