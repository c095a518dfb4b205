/*
 * Turns the 240 samples of a rotated ellipse into a device path or a region figure, and draws the
 * axis-aligned rubber-band ellipse shown while a new ellipse is dragged out.
 */
#include "field/EllipsePath.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "field/Conics.h"
#include "field/DeviceMapping.h"
#include "field/IntConvert.h"

namespace Thing {

void DrawRotatedEllipsePath(Painter& painter, double cx, double cy, double rx, double ry, double angle) {
  constexpr std::size_t kPoints = Geometry::kRotatedEllipsePoints;
  std::array<float, kPoints> x;
  std::array<float, kPoints> y;
  Geometry::SampleRotatedEllipse(cx, cy, rx, ry, angle, x, y);
  std::array<DevicePoint, kPoints> points;
  for (std::size_t i = 0; i < kPoints; ++i) {
    const auto px = Geometry::RoundToInt32(x[i]);
    const auto py = Geometry::RoundToInt32(y[i]);
    // A sample that does not fit an int32 ends the call before MoveTo, so no partial figure enters
    // the path.
    if (!px || !py) return;
    points[i] = {*px, *py};
  }
  painter.MoveTo(points.front());
  for (std::size_t i = 1; i < kPoints; ++i) painter.LineTo(points[i]);
}

void TraceRotatedEllipse(Geometry::RegionTracer& tracer, double cx, double cy, double rx, double ry, double angle) {
  std::vector<float> x, y;
  Geometry::SampleRotatedEllipse(cx, cy, rx, ry, angle, x, y);
  tracer.AddFigure(x.data(), y.data(), x.size());
}

void DrawRubberBandEllipse(Painter& painter, float anchorX, float anchorY, float x, float y, float scale) {
  DeviceMapper map(scale);
  const DevicePoint a = map.Point(anchorX, anchorY);
  const DevicePoint b = map.Point(x, y);
  // The 2 cm least size is mapped with the same mapper, so a failure in it or either point skips
  // drawing.
  const std::int32_t least = map.Length(2.0f);
  if (map.Failed()) return;
  // The rectangle is left, top, right, bottom, with top the larger y.
  DeviceRect box{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
  const auto widen = [least](std::int32_t low, std::int32_t& high) {
    // The sum is taken in 64 bits and clamped: left 10, least 8 and right 12 make right 18.
    const std::int64_t wanted = static_cast<std::int64_t>(low) + least;
    if (high < wanted) high = static_cast<std::int32_t>(std::min<std::int64_t>(wanted, INT32_MAX));
  };
  widen(box.left, box.right);
  widen(box.bottom, box.top);
  painter.Ellipse(box);
}

}  // namespace Thing
