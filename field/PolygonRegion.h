#pragma once

#include <cstdint>
#include <climits>
#include <vector>

#include "field/Painter.h"

namespace Geometry {

// A region made of closed integer polygons, as point tests on the field see
// a shape: its outline in whole centimetres. A point is inside when it lies
// in the half-open interior (the left and lower edges belong to the region,
// the right and upper ones do not) under the given fill rule.
class PolygonRegion {
 public:
  // The smallest box holding every point of every figure.
  struct Bounds {
    std::int32_t minX, minY, maxX, maxY;
  };

  // A figure's last point joins its first.
  void AddFigure(std::vector<DevicePoint> figure);
  bool Contains(std::int32_t x, std::int32_t y, FillRule rule) const;
  bool Empty() const { return figures_.empty(); }
  // Meaningful only for a region that is not empty.
  const Bounds& Box() const { return bounds_; }
  const std::vector<std::vector<DevicePoint>>& Figures() const { return figures_; }

 private:
  std::vector<std::vector<DevicePoint>> figures_;
  Bounds bounds_{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

// Collects figures from float points, truncated or rounded to integers.
// One point that has no integer value (NaN) leaves the whole region empty.
class RegionTracer {
 public:
  enum class Rounding { Truncate, Nearest };
  explicit RegionTracer(Rounding rounding = Rounding::Truncate) : rounding_(rounding) {}

  void AddFigure(const float* x, const float* y, std::size_t count);
  PolygonRegion Take() const;

 private:
  Rounding rounding_;
  bool failed_ = false;
  PolygonRegion region_;
};

}  // namespace Geometry
