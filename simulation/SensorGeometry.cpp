#include "simulation/SensorGeometry.h"

#include <cmath>

#include "field/SegmentTests.h"
#include "field/ThingGeometry.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kObstacleHalfAngle = 0.5235988f;
constexpr float kTolerance = 0.001f;

float Distance(Geometry::PointF a, Geometry::PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

float Direction(Geometry::PointF from, Geometry::PointF to) { return DirectionAngle(from.x, from.y, to.x, to.y); }

// An interval about a direction, its upper end brought below 2*pi.
AngleInterval IntervalAbout(float centre, float halfWidth) {
  AngleInterval interval{centre - halfWidth, centre + halfWidth};
  if (interval.upper >= kTwoPi) interval.upper -= kTwoPi;
  if (interval.lower > interval.upper) interval.lower -= kTwoPi;
  return interval;
}

bool StrictlyInside(float angle, AngleInterval interval) { return interval.lower < angle && angle < interval.upper; }

// A candidate echo counts when it lies ahead and is nearer than the best so far.
void TakeNearer(float candidate, float& nearest) {
  if (candidate > 0.0f && candidate < nearest) nearest = candidate;
}

}  // namespace

SensorMount MountOf(const CSensorCollectInfo& layout, int slot, float robotX, float robotY, float robotHeading) {
  const auto s = static_cast<std::size_t>(slot);
  const float distance = layout.m_distance[s];
  const float angle = robotHeading + layout.m_angle[s];
  return {robotX + distance * std::cos(angle), robotY + distance * std::sin(angle), robotHeading + layout.m_heading[s]};
}

ProbePair ProbesAcross(const SensorMount& mount, float offset) {
  const float across = mount.direction + kHalfPi;
  const float dx = offset * std::cos(across);
  const float dy = offset * std::sin(across);
  return {{mount.x + dx, mount.y + dy}, {mount.x - dx, mount.y - dy}};
}

AngleInterval ObstacleCone(float direction) {
  AngleInterval cone{direction - kObstacleHalfAngle, direction + kObstacleHalfAngle};
  if (cone.upper > kTwoPi) {
    cone.upper -= kTwoPi;
    if (cone.lower > cone.upper) cone.lower -= kTwoPi;
  }
  return cone;
}

std::optional<AngleInterval> CircleTangentAngles(Geometry::PointF p, float range, Geometry::PointF c, float r) {
  const float d = Distance(p, c);
  if (range - d > -kTolerance && r - d > -kTolerance) return std::nullopt;
  if (range * range - kTolerance < d * d - r * r) return std::nullopt;
  return IntervalAbout(Direction(p, c), std::asin(r / d));
}

std::optional<AngleInterval> CircleOverlapAngles(Geometry::PointF p, float range, Geometry::PointF c, float r) {
  const float d = Distance(p, c);
  if (d - range - r > -kTolerance) return std::nullopt;
  if (range - r - d > -kTolerance || r - range - d > -kTolerance) return std::nullopt;
  return IntervalAbout(Direction(p, c), std::acos((range * range + d * d - r * r) / (2.0f * range * d)));
}

bool AngleIntervalsOverlap(AngleInterval cone, AngleInterval interval) {
  return StrictlyInside(cone.upper, interval) || StrictlyInside(cone.upper - kTwoPi, interval) ||
         StrictlyInside(cone.lower, interval) || StrictlyInside(cone.lower + kTwoPi, interval) ||
         StrictlyInside(interval.upper, cone) || StrictlyInside(interval.upper - kTwoPi, cone);
}

bool ConeSeesCircle(Geometry::PointF p, float range, AngleInterval cone, Geometry::PointF c, float r) {
  if (const auto tangents = CircleTangentAngles(p, range, c, r); tangents && AngleIntervalsOverlap(cone, *tangents)) {
    return true;
  }
  const auto overlap = CircleOverlapAngles(p, range, c, r);
  return overlap && AngleIntervalsOverlap(cone, *overlap);
}

bool ConeSeesOutline(Geometry::PointF p, float range, AngleInterval cone, std::span<const Geometry::PointF> outline) {
  for (std::size_t i = 1; i < outline.size(); ++i) {
    const Geometry::PointF a = outline[i - 1];
    const Geometry::PointF b = outline[i];
    AngleInterval interval;
    if (Geometry::SegmentAnglesInCircle(a.x, a.y, b.x, b.y, p.x, p.y, range, interval.upper, interval.lower) != 0 &&
        AngleIntervalsOverlap(cone, interval)) {
      return true;
    }
  }
  return false;
}

float RayToCircleDistance(Geometry::PointF p, float angle, Geometry::PointF c, float r) {
  const float g = std::remainder(angle - Direction(p, c), kTwoPi);
  if (std::fabs(g) >= kHalfPi) return -1.0f;
  const float l = Distance(p, c);
  const float k = l * std::sin(g);
  if (std::fabs(k) > r) return -1.0f;
  return l * std::cos(g) - std::sqrt(r * r - k * k);
}

float RangeToCircle(Geometry::PointF p, float direction, Geometry::PointF c, float r) {
  float nearest = kNoEcho;
  if (AngleInOpenInterval(Direction(p, c), direction - kEchoHalfAngle, direction + kEchoHalfAngle)) {
    TakeNearer(Distance(p, c) - r, nearest);
  }
  TakeNearer(RayToCircleDistance(p, direction - kEchoHalfAngle, c, r), nearest);
  TakeNearer(RayToCircleDistance(p, direction + kEchoHalfAngle, c, r), nearest);
  return nearest;
}

float RangeToOutline(Geometry::PointF p, float direction, std::span<const Geometry::PointF> outline) {
  const float lowEdge = direction - kEchoHalfAngle;
  const float highEdge = direction + kEchoHalfAngle;
  float nearest = kNoEcho;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Geometry::PointF a = outline[i];
    if (AngleInOpenInterval(Direction(p, a), lowEdge, highEdge)) TakeNearer(Distance(p, a), nearest);
    if (i == 0) continue;
    const Geometry::PointF b = outline[i - 1];
    TakeNearer(Geometry::RayToSegmentDistance(p.x, p.y, lowEdge, b.x, b.y, a.x, a.y), nearest);
    TakeNearer(Geometry::RayToSegmentDistance(p.x, p.y, highEdge, b.x, b.y, a.x, a.y), nearest);
  }
  return nearest;
}
