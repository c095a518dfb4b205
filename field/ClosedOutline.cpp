/*
 * Closes the polygon by repeating its first point, then walks it in runs of kRun points, keeping
 * each run's box and shortest edge, a box per kSpan runs, and one box for the whole outline.
 */
#include "field/ClosedOutline.h"

#include <cmath>
#include <limits>

ClosedOutline::ClosedOutline(std::vector<Geometry::PointF> points) : points_(std::move(points)) {
  if (points_.empty()) return;
  points_.push_back(points_.front());
  for (std::size_t begin = 0; begin < points_.size(); begin += kRun) {
    // Later runs also take the point before them, so their box covers the edge entering the run.
    const std::size_t first = begin == 0 ? 0 : begin - 1;
    const std::size_t end = std::min(begin + kRun, points_.size());
    const std::span<const Geometry::PointF> run(points_.data() + first, end - first);
    runBoxes_.push_back(AllFinite(run) ? BoxOfPoints(run) : kWholePlane);
    float shortest = std::numeric_limits<float>::infinity();
    // Point 0 has no edge ending at it, so the first run's edges start at point 1.
    for (std::size_t i = std::max<std::size_t>(begin, 1); i < end; ++i) {
      const double length = std::hypot(static_cast<double>(points_[i].x) - points_[i - 1].x,
                                       static_cast<double>(points_[i].y) - points_[i - 1].y);
      shortest = std::isfinite(length) ? std::min(shortest, static_cast<float>(length)) : 0.0f;
    }
    runShortestEdges_.push_back(shortest);
    box_ = begin == 0 ? runBoxes_.back() : Union(box_, runBoxes_.back());
    // Spans start at runs 0, 4, 8 and so on; every other run widens the last span's box.
    if ((runBoxes_.size() - 1) % kSpan == 0) {
      spanBoxes_.push_back(runBoxes_.back());
    } else {
      spanBoxes_.back() = Union(spanBoxes_.back(), runBoxes_.back());
    }
  }
}
