/*
 * Builds a wedge's axis from its direction and turns that axis both ways by the half angle, giving
 * the wedge's two edges, low_ and high_.
 */
#include "simulation/ConeWedge.h"


// low_ and high_ come from Turned, which reads axis_; this works only because axis_ is declared,
// and so initialised, before them.
Wedge::Wedge(Geometry::PointF apex, float direction, const Angle& halfAngle)
    : apex_(apex),
      usable_(std::fabs(direction) < 100.0f),
      axis_{std::cos(static_cast<double>(direction)), std::sin(static_cast<double>(direction))},
      tangent_(halfAngle.tangent),
      low_(Turned(halfAngle, -1.0)),
      high_(Turned(halfAngle, 1.0)) {}

Turn Wedge::Turned(const Angle& angle, double sign) const {
  const double s = sign * angle.s;
  // Angle-sum rotation: for axis (1, 0), a 30° angle and sign -1, this gives (cos 30°, -sin 30°).
  return {axis_.c * angle.c - axis_.s * s, axis_.c * s + axis_.s * angle.c};
}
