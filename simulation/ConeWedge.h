#pragma once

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
  SeenBox(Geometry::PointF from, const FieldBox& box);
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
  // The axis turned by the angle, counter-clockwise (sign 1) or clockwise (-1).
  Turn Turned(const Angle& angle, double sign) const;

  // False only for a point that cannot pass.
  bool MayHold(Geometry::PointF a) const;
  // No point of the box can pass.
  bool Excludes(const SeenBox& box) const;
  // No edge within the box crosses the ray from the apex along `ray`: the
  // box lies wholly to one side of the ray's line, or behind the apex.
  static bool RayMisses(const SeenBox& box, const Turn& ray);

 private:
  Geometry::PointF apex_;
  bool usable_;
  Turn axis_;
  double tangent_;
  Turn low_;
  Turn high_;
};
