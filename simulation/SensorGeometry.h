#pragma once

#include <optional>

#include "field/ClosedOutline.h"
#include "field/Points.h"
#include "field/SegmentTests.h"
#include "field/SensorLayout.h"
#include "simulation/ConeWedge.h"

// The geometry behind the sensor models, in single-precision field
// centimetres and radians.

// Where a sensor sits and which way it looks: its layout slot's mounting
// point on the robot, turned with the robot's heading.
struct SensorMount {
  float x = 0.0f;
  float y = 0.0f;
  float direction = 0.0f;  // robot heading plus the sensor's own heading
};
SensorMount MountOf(const CSensorCollectInfo& layout, int slot, float robotX, float robotY, float robotHeading);

// The two probe points of a sensor that compares its left and right: the
// mount moved `offset` across its direction to the left, and to the right.
struct ProbePair {
  Geometry::PointF left;
  Geometry::PointF right;
};
ProbePair ProbesAcross(const SensorMount& mount, float offset);

// An interval of directions, lower to upper; the upper end lies below
// 2*pi, the lower one may lie below 0.
struct AngleInterval {
  float lower = 0.0f;
  float upper = 0.0f;
};

// The obstacle sensor's 30-degree cone either side of the direction.
AngleInterval ObstacleCone(float direction);
// The directions, seen from p, of the tangent points of the circle
// (centre c, radius r), when those lie within the range.
std::optional<AngleInterval> CircleTangentAngles(Geometry::PointF p, float range, Geometry::PointF c, float r);
// The directions, seen from p, of the points where the range circle cuts
// the circle (centre c, radius r).
std::optional<AngleInterval> CircleOverlapAngles(Geometry::PointF p, float range, Geometry::PointF c, float r);
// The cone and the interval share directions (either end of one strictly
// inside the other, a turn up or down).
bool AngleIntervalsOverlap(AngleInterval cone, AngleInterval interval);
// A circle lies partly in the range circle within the cone.
bool ConeSeesCircle(Geometry::PointF p, float range, AngleInterval cone, Geometry::PointF c, float r);
// Some edge of the closed outline lies partly in the range circle within the cone.
bool ConeSeesOutline(Geometry::PointF p, float range, AngleInterval cone, const ClosedOutline& outline);

// The ultrasonic sensor's nothing-in-range value and its cone's half angle.
inline constexpr float kNoEcho = 99999.0f;
inline constexpr float kEchoHalfAngle = 0.2617994f;

// Distance from p along the ray at `angle` to the circle; -1 when the ray
// points away from it or misses it.
float RayToCircleDistance(Geometry::PointF p, float angle, Geometry::PointF c, float r);

// The ultrasonic sensor's 15-degree cone from a sensor point about its
// direction, worked out once for everything a reading looks at: the
// nearest echo from a circle (its near side when its centre lies strictly
// inside the cone; its crossings with either cone edge), or from a closed
// outline (its points strictly inside the cone; its edges' crossings with
// either cone edge), when nearer than `nearest`; else `nearest`. With the
// nearest echo found so far as `nearest`, the parts of a wall that lie
// beyond it are passed over.
class EchoCone {
 public:
  EchoCone(Geometry::PointF from, float direction);
  // The same cone from another point: its edges and turns depend on its
  // direction alone.
  void MoveTo(Geometry::PointF from) {
    from_ = from;
    wedge_.MoveApex(from);
  }
  float FromCircle(Geometry::PointF c, float r, float nearest = kNoEcho) const;
  float FromOutline(const ClosedOutline& outline, float nearest = kNoEcho) const;

 private:
  float SideOfRay(const Geometry::RayTurn& turn, Geometry::PointF point) const;

  Geometry::PointF from_;
  float lowEdge_;
  float highEdge_;
  Geometry::RayTurn lowTurn_;
  Geometry::RayTurn highTurn_;
  Wedge wedge_;
  Turn lowRay_;
  Turn highRay_;
  // Points well inside the cone, told without their atan (0: none).
  double insideTangent_;
};
