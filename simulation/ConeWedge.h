#pragma once

#include <algorithm>
#include <cmath>

#include "field/FieldBox.h"
#include "field/Points.h"

// What a sensor test that judges directions by their atan (DirectionAngle,
// VectorAngle) can rule out before it works them out: a wedge of
// directions about an axis, from an apex, a little wider than the test's
// cone. A point at least a centimetre from the apex whose direction lies
// outside the wedge cannot pass the test, rounding and all; nearer points,
// and wedges turned beyond a hundred radians, are never ruled out. In
// double precision throughout.

// A box seen from a point: its centre relative to the point and its half
// sides, and how far the single-precision sums of the exact tests could
// stray over it.
struct SeenBox {
  SeenBox(Geometry::PointF from, const FieldBox& box) : SeenBox(from, box, NearestSquared(from, box)) {}
  // The same, with NearestSquared(from, box) already at hand.
  SeenBox(Geometry::PointF from, const FieldBox& box, double nearestSquaredOfBox) : nearestSquared(nearestSquaredOfBox) {
    const double left = box.minX - static_cast<double>(from.x), right = box.maxX - static_cast<double>(from.x);
    const double below = box.minY - static_cast<double>(from.y), above = box.maxY - static_cast<double>(from.y);
    centreX = (left + right) / 2;
    centreY = (below + above) / 2;
    halfWidth = (right - left) / 2;
    halfHeight = (above - below) / 2;
    const double farthest = std::fabs(centreX) + halfWidth + std::fabs(centreY) + halfHeight;
    slack = 0.01 + 1.0e-4 * farthest;
  }
  // How far the box's nearest point lies from the point, squared (0 when
  // the box holds it).
  static double NearestSquared(Geometry::PointF from, const FieldBox& box) {
    const double dx = std::max({box.minX - static_cast<double>(from.x), 0.0, static_cast<double>(from.x) - box.maxX});
    const double dy = std::max({box.minY - static_cast<double>(from.y), 0.0, static_cast<double>(from.y) - box.maxY});
    return dx * dx + dy * dy;
  }
  // Every distance a test works out from the point to a point of the box
  // is at least `distance`.
  bool NoNearerThan(float distance) const { return NoNearerThan(nearestSquared, slack, distance); }
  // The same for a box whose nearest point lies that far (squared), with
  // that slack or less: it lies at least `distance` and the slack away,
  // told by squares.
  static bool NoNearerThan(double nearestSquared, double slack, float distance) {
    const double least = static_cast<double>(distance) + slack;
    return nearestSquared > 0.0 && (least <= 0.0 || nearestSquared >= least * least);
  }

  double centreX, centreY;
  double halfWidth, halfHeight;
  double nearestSquared;  // of the box's nearest point
  double slack;
};

// A direction as its cosine and sine.
struct Turn {
  double c, s;
};

// An angle worked out once: its cosine, sine and tangent.
struct Angle {
  explicit Angle(double radians) : c(std::cos(radians)), s(std::sin(radians)), tangent(std::tan(radians)) {}
  double c, s, tangent;
};

class Wedge {
 public:
  Wedge(Geometry::PointF apex, float direction, const Angle& halfAngle);

  bool usable() const { return usable_; }
  Geometry::PointF apex() const { return apex_; }
  // The same wedge from another apex: its turns depend on the direction alone.
  void MoveApex(Geometry::PointF apex) { apex_ = apex; }
  // The axis turned by the angle, counter-clockwise (sign 1) or clockwise (-1).
  Turn Turned(const Angle& angle, double sign) const;

  // False only for a point that cannot pass.
  bool MayHold(Geometry::PointF a) const {
    const double vx = static_cast<double>(a.x) - apex_.x;
    const double vy = static_cast<double>(a.y) - apex_.y;
    if (!usable_ || !(vx * vx + vy * vy >= 1.0)) return true;
    const double along = vx * axis_.c + vy * axis_.s;
    const double across = std::fabs(vx * axis_.s - vy * axis_.c);
    return along > 0.0 && across <= along * tangent_;
  }
  // MayHold worked out without a branch on the point: which points of a
  // run lie within the wedge follows no pattern a guess could learn.
  bool MayHoldEvenly(Geometry::PointF a) const {
    const double vx = static_cast<double>(a.x) - apex_.x;
    const double vy = static_cast<double>(a.y) - apex_.y;
    const double along = vx * axis_.c + vy * axis_.s;
    const double across = std::fabs(vx * axis_.s - vy * axis_.c);
    const int near = !usable_ | !(vx * vx + vy * vy >= 1.0);
    return near | (static_cast<int>(along > 0.0) & static_cast<int>(across <= along * tangent_));
  }
  // The point lies a centimetre or more from the apex and strictly within
  // `tangent` of the axis: for a tangent well inside the test's cone,
  // such a point passes, rounding and all.
  bool SurelyHolds(Geometry::PointF a, double tangent) const {
    const double vx = static_cast<double>(a.x) - apex_.x;
    const double vy = static_cast<double>(a.y) - apex_.y;
    if (!usable_ || !(vx * vx + vy * vy >= 1.0)) return false;
    const double along = vx * axis_.c + vy * axis_.s;
    const double across = std::fabs(vx * axis_.s - vy * axis_.c);
    return along > 0.0 && across < along * tangent;
  }
  // No point of the box can pass.
  bool Excludes(const SeenBox& box) const {
    if (!usable_ || !(box.nearestSquared > 1.01)) return false;
    return Side(low_, box).high < -box.slack || Side(high_, box).low > box.slack ||
           Ahead(axis_, box).high < -box.slack;
  }
  // No edge within the box crosses the ray from the apex along `ray`: the
  // box lies wholly to one side of the ray's line, or behind the apex.
  static bool RayMisses(const SeenBox& box, const Turn& ray) {
    const Range side = Side(ray, box);
    return side.low > box.slack || side.high < -box.slack || Ahead(ray, box).high < -box.slack;
  }

 private:
  // The least and the greatest value over a box of a linear function of the
  // point: at its centre, less and plus its spread over the half sides.
  struct Range {
    double low, high;
  };
  // How far left of the line along e (> 0: left), over the box.
  static Range Side(const Turn& e, const SeenBox& box) {
    const double centre = e.c * box.centreY - e.s * box.centreX;
    const double spread = std::fabs(e.s) * box.halfWidth + std::fabs(e.c) * box.halfHeight;
    return {centre - spread, centre + spread};
  }
  // How far ahead along e, over the box.
  static Range Ahead(const Turn& e, const SeenBox& box) {
    const double centre = e.c * box.centreX + e.s * box.centreY;
    const double spread = std::fabs(e.c) * box.halfWidth + std::fabs(e.s) * box.halfHeight;
    return {centre - spread, centre + spread};
  }

  Geometry::PointF apex_;
  bool usable_;
  Turn axis_;
  double tangent_;
  Turn low_;
  Turn high_;
};
