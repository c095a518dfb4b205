#include "field/ClosedOutline.h"

ClosedOutline::ClosedOutline(std::vector<Geometry::PointF> points) : points_(std::move(points)) {
  if (points_.empty()) return;
  points_.push_back(points_.front());
  for (std::size_t begin = 0; begin < points_.size(); begin += kRun) {
    const std::size_t first = begin == 0 ? 0 : begin - 1;
    const std::size_t end = std::min(begin + kRun, points_.size());
    const std::span<const Geometry::PointF> run(points_.data() + first, end - first);
    runBoxes_.push_back(AllFinite(run) ? BoxOfPoints(run) : kWholePlane);
    box_ = begin == 0 ? runBoxes_.back() : Union(box_, runBoxes_.back());
  }
}
