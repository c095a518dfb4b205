#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "field/Points.h"

// Extremes of an object's outline, field centimetres (y up).
struct FieldBox {
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;
};

// The smallest box holding both.
inline FieldBox Union(const FieldBox& a, const FieldBox& b) {
  return {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY), std::max(a.maxY, b.maxY)};
}

// The box moved out by `by` on every side.
inline FieldBox Grown(const FieldBox& box, float by) {
  return {box.minX - by, box.maxX + by, box.minY - by, box.maxY + by};
}

// The box of the points; there must be at least one.
inline FieldBox BoxOfPoints(std::span<const Geometry::PointF> points) {
  FieldBox box{points[0].x, points[0].x, points[0].y, points[0].y};
  for (const Geometry::PointF& p : points) {
    box.minX = std::min(box.minX, p.x);
    box.maxX = std::max(box.maxX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

// The box of an object whose numbers are not all finite: nothing can be
// said about where its tests may answer yes.
inline constexpr FieldBox kWholePlane{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};

inline bool IsFinite(const FieldBox& box) {
  return std::isfinite(box.minX) && std::isfinite(box.maxX) && std::isfinite(box.minY) && std::isfinite(box.maxY);
}

inline bool AllFinite(std::span<const Geometry::PointF> points) {
  return std::all_of(points.begin(), points.end(),
                     [](const Geometry::PointF& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}
