#include "simulation/ConeWedge.h"

#include <algorithm>

namespace {

// The least and the greatest value over a box of a linear function of the
// point: at its centre, less and plus its spread over the half sides.
struct Range {
  double low, high;
};

// How far left of the line along e (> 0: left), over the box.
Range Side(const Turn& e, const SeenBox& box) {
  const double centre = e.c * box.centreY - e.s * box.centreX;
  const double spread = std::fabs(e.s) * box.halfWidth + std::fabs(e.c) * box.halfHeight;
  return {centre - spread, centre + spread};
}

// How far ahead along e, over the box.
Range Ahead(const Turn& e, const SeenBox& box) {
  const double centre = e.c * box.centreX + e.s * box.centreY;
  const double spread = std::fabs(e.c) * box.halfWidth + std::fabs(e.s) * box.halfHeight;
  return {centre - spread, centre + spread};
}

}  // namespace

SeenBox::SeenBox(Geometry::PointF from, const FieldBox& box) {
  const double left = box.minX - static_cast<double>(from.x), right = box.maxX - static_cast<double>(from.x);
  const double below = box.minY - static_cast<double>(from.y), above = box.maxY - static_cast<double>(from.y);
  centreX = (left + right) / 2;
  centreY = (below + above) / 2;
  halfWidth = (right - left) / 2;
  halfHeight = (above - below) / 2;
  const double dx = std::max({left, 0.0, -right});
  const double dy = std::max({below, 0.0, -above});
  nearestSquared = dx * dx + dy * dy;
  const double farthest = std::fabs(centreX) + halfWidth + std::fabs(centreY) + halfHeight;
  slack = 0.01 + 1.0e-4 * farthest;
}

Wedge::Wedge(Geometry::PointF apex, float direction, const Angle& halfAngle)
    : apex_(apex),
      usable_(std::fabs(direction) < 100.0f),
      axis_{std::cos(static_cast<double>(direction)), std::sin(static_cast<double>(direction))},
      tangent_(halfAngle.tangent),
      low_(Turned(halfAngle, -1.0)),
      high_(Turned(halfAngle, 1.0)) {}

Turn Wedge::Turned(const Angle& angle, double sign) const {
  const double s = sign * angle.s;
  return {axis_.c * angle.c - axis_.s * s, axis_.c * s + axis_.s * angle.c};
}

bool Wedge::MayHold(Geometry::PointF a) const {
  const double vx = static_cast<double>(a.x) - apex_.x;
  const double vy = static_cast<double>(a.y) - apex_.y;
  if (!usable_ || !(vx * vx + vy * vy >= 1.0)) return true;
  const double along = vx * axis_.c + vy * axis_.s;
  const double across = std::fabs(vx * axis_.s - vy * axis_.c);
  return along > 0.0 && across <= along * tangent_;
}

bool Wedge::Excludes(const SeenBox& box) const {
  if (!usable_ || !(box.nearestSquared > 1.01)) return false;
  return Side(low_, box).high < -box.slack || Side(high_, box).low > box.slack || Ahead(axis_, box).high < -box.slack;
}

bool Wedge::RayMisses(const SeenBox& box, const Turn& ray) {
  const Range side = Side(ray, box);
  return side.low > box.slack || side.high < -box.slack || Ahead(ray, box).high < -box.slack;
}
