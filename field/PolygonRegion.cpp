#include "field/PolygonRegion.h"

#include <algorithm>
#include <cmath>

#include "field/IntConvert.h"

namespace Geometry {

void PolygonRegion::AddFigure(std::vector<DevicePoint> figure) {
  for (const DevicePoint& p : figure) {
    bounds_.minX = std::min(bounds_.minX, p.x);
    bounds_.minY = std::min(bounds_.minY, p.y);
    bounds_.maxX = std::max(bounds_.maxX, p.x);
    bounds_.maxY = std::max(bounds_.maxY, p.y);
  }
  figures_.push_back(std::move(figure));
}

bool PolygonRegion::Contains(std::int32_t x, std::int32_t y, FillRule rule) const {
  // Outside the box no edge crosses the row to the point's right an odd
  // number of times (or with a winding): the walk below would say no too.
  if (x < bounds_.minX || x > bounds_.maxX || y < bounds_.minY || y > bounds_.maxY) return false;
  int winding = 0;
  int crossings = 0;
  for (const auto& figure : figures_) {
    const std::size_t n = figure.size();
    for (std::size_t i = 0; i < n; ++i) {
      const DevicePoint a = figure[i];
      const DevicePoint b = figure[(i + 1) % n];
      const bool up = a.y <= y && y < b.y;
      const bool down = b.y <= y && y < a.y;
      if (!up && !down) continue;
      // Does the edge cross the row y to the right of x? Compare
      // (x - a.x) / (b.x - a.x) with (y - a.y) / (b.y - a.y) without dividing.
      const double across = (static_cast<double>(x) - a.x) * (static_cast<double>(b.y) - a.y);
      const double along = (static_cast<double>(y) - a.y) * (static_cast<double>(b.x) - a.x);
      const bool rightOfPoint = up ? across < along : across > along;
      if (!rightOfPoint) continue;
      ++crossings;
      winding += up ? 1 : -1;
    }
  }
  return rule == FillRule::Winding ? winding != 0 : (crossings % 2) == 1;
}

void RegionTracer::AddFigure(const float* x, const float* y, std::size_t count) {
  std::vector<DevicePoint> figure;
  figure.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto convert = [this](float v) {
      return rounding_ == Rounding::Nearest ? RoundToInt32(v) : TruncateToInt32(v);
    };
    const auto px = convert(x[i]);
    const auto py = convert(y[i]);
    if (!px || !py) {
      failed_ = true;
      return;
    }
    figure.push_back({*px, *py});
  }
  if (!figure.empty()) region_.AddFigure(std::move(figure));
}

PolygonRegion RegionTracer::Take() const { return failed_ ? PolygonRegion{} : region_; }

}  // namespace Geometry
