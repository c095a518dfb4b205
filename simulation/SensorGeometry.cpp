#include "simulation/SensorGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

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

// Distance(from, to) is at least `distance`, told without its square root:
// the square of the distance is larger by far more than the rounding of
// either.
bool ClearlyFarther(Geometry::PointF from, Geometry::PointF to, float distance) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  return dx * dx + dy * dy >= static_cast<double>(distance) * distance * (1.0 + 1.0e-5);
}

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

float RayToCircleDistance(Geometry::PointF p, float angle, Geometry::PointF c, float r) {
  const float g = std::remainder(angle - Direction(p, c), kTwoPi);
  if (std::fabs(g) >= kHalfPi) return -1.0f;
  const float l = Distance(p, c);
  const float k = l * std::sin(g);
  if (std::fabs(k) > r) return -1.0f;
  return l * std::cos(g) - std::sqrt(r * r - k * k);
}

namespace {

// The cones' half angles, and those widened by 0.01 rad for the wedges
// that rule out what lies clearly outside them.
const Angle& EchoHalfAngle() {
  static const Angle angle(kEchoHalfAngle);
  return angle;
}
const Angle& WidenedEchoHalfAngle() {
  static const Angle angle(kEchoHalfAngle + 0.01);
  return angle;
}
const Angle& WidenedObstacleHalfAngle() {
  static const Angle angle(kObstacleHalfAngle + 0.01);
  return angle;
}

// Whether the segment test may take one of the run's edges for a dot: an
// edge it finds shorter than kFloatTolerance, once its ends are taken
// relative to p (which rounds them), spans the directions from its first
// end round to its second, which can be almost the whole turn. Such an
// edge can be seen from outside the cone's directions.
bool MayHaveDotEdge(const ClosedOutline& outline, std::size_t run, Geometry::PointF p, float range) {
  const FieldBox& box = outline.RunBox(run);
  const float far = std::max(std::abs(box.minX - p.x), std::abs(box.maxX - p.x)) +
                    std::max(std::abs(box.minY - p.y), std::abs(box.maxY - p.y));
  const float slack = 1e-6f * (std::abs(range) + far) + 1e-6f;
  return !(outline.RunShortestEdge(run) > Geometry::kFloatTolerance * 1.01f + slack);
}

}  // namespace

bool ConeSeesOutline(Geometry::PointF p, float range, AngleInterval cone, const ClosedOutline& outline) {
  const std::span<const Geometry::PointF> points = outline.Points();
  if (outline.Empty() || Geometry::BoxBeyondCircle(outline.Box(), p.x, p.y, range)) return false;
  // The cone's axis, from its (perhaps turned back) upper end.
  const Wedge wedge(p, cone.upper - kObstacleHalfAngle, WidenedObstacleHalfAngle());
  for (std::size_t run = 0; run < outline.RunCount(); ++run) {
    // Edges out of range find no part of themselves within it, edges
    // wholly outside the cone no directions in it.
    const FieldBox& box = outline.RunBox(run);
    if (Geometry::BoxBeyondCircle(box, p.x, p.y, range)) continue;
    if (IsFinite(box) && !MayHaveDotEdge(outline, run, p, range) && wedge.Excludes(SeenBox(p, box))) continue;
    for (std::size_t i = std::max<std::size_t>(outline.RunBegin(run), 1); i < outline.RunEnd(run); ++i) {
      const Geometry::PointF a = points[i - 1];
      const Geometry::PointF b = points[i];
      AngleInterval interval;
      if (Geometry::SegmentAnglesInCircle(a.x, a.y, b.x, b.y, p.x, p.y, range, interval.upper, interval.lower) != 0 &&
          AngleIntervalsOverlap(cone, interval)) {
        return true;
      }
    }
  }
  return false;
}

EchoCone::EchoCone(Geometry::PointF from, float direction)
    : from_(from),
      lowEdge_(direction - kEchoHalfAngle),
      highEdge_(direction + kEchoHalfAngle),
      lowTurn_(lowEdge_),
      highTurn_(highEdge_),
      wedge_(from, direction, WidenedEchoHalfAngle()),
      lowRay_(wedge_.Turned(EchoHalfAngle(), -1.0)),
      highRay_(wedge_.Turned(EchoHalfAngle(), 1.0)) {}

float EchoCone::FromCircle(Geometry::PointF c, float r, float nearest) const {
  // A circle wholly outside the wedge and to one side of (or behind) each
  // cone edge gives no echo: its centre lies outside the cone, and
  // neither edge's ray meets it. Nor does one beyond the nearest echo. Its
  // box is grown by far more than the rounding of its sides.
  const float reach = std::fabs(r);
  const float grow = (std::fabs(c.x) + std::fabs(c.y) + reach) * 1.0e-6f;
  const FieldBox box{c.x - reach - grow, c.x + reach + grow, c.y - reach - grow, c.y + reach + grow};
  if (wedge_.usable() && IsFinite(box)) {
    const SeenBox seen(from_, box);
    if (seen.NoNearerThan(nearest)) return nearest;
    if (wedge_.Excludes(seen) && Wedge::RayMisses(seen, lowRay_) && Wedge::RayMisses(seen, highRay_)) return nearest;
  }
  if (AngleInOpenInterval(Direction(from_, c), lowEdge_, highEdge_)) TakeNearer(Distance(from_, c) - r, nearest);
  TakeNearer(RayToCircleDistance(from_, lowEdge_, c, r), nearest);
  TakeNearer(RayToCircleDistance(from_, highEdge_, c, r), nearest);
  return nearest;
}

float EchoCone::FromOutline(const ClosedOutline& outline, float nearest) const {
  const std::span<const Geometry::PointF> points = outline.Points();
  if (outline.Empty()) return nearest;
  // A box as the wedge's tests see it; none when they cannot judge it.
  const bool usable = wedge_.usable();
  const auto seen = [&](const FieldBox& box) {
    return usable && IsFinite(box) ? std::optional<SeenBox>(SeenBox(from_, box)) : std::nullopt;
  };
  // Every echo of a box lies at least as far as the box.
  const auto beyond = [&](const std::optional<SeenBox>& box) { return box && box->NoNearerThan(nearest); };
  // Which of the cone's edges the edges within a box may cross.
  struct Crossings {
    bool low = true, high = true;
    bool Any() const { return low || high; }
  };
  const auto crossings = [&](const std::optional<SeenBox>& box, Crossings within) {
    if (box) {
      within.low = within.low && !Wedge::RayMisses(*box, lowRay_);
      within.high = within.high && !Wedge::RayMisses(*box, highRay_);
    }
    return within;
  };
  // No point of a box can lie inside the cone.
  const auto outside = [&](const std::optional<SeenBox>& box) { return box && wedge_.Excludes(*box); };
  if (const std::optional<SeenBox> whole = seen(outline.Box()); outside(whole) && !crossings(whole, {}).Any()) {
    return nearest;
  }
  // The nearest echo is the same in any order: the cheap crossings of the
  // edges with the cone's edges first, then the points that are nearer
  // still, a run's nearest first: the first of them inside the cone is the
  // run's nearest (their directions take an atan). Spans and runs of edges
  // wholly to one side of a cone edge's line cannot cross it; spans and
  // runs of points outside the wedge cannot lie inside the cone.
  for (std::size_t span = 0; span < outline.SpanCount(); ++span) {
    const std::optional<SeenBox> spanSeen = seen(outline.SpanBox(span));
    if (beyond(spanSeen)) continue;
    const Crossings spanCrossings = crossings(spanSeen, {});
    if (!spanCrossings.Any()) continue;
    for (std::size_t run = outline.SpanBegin(span); run < outline.SpanEnd(span); ++run) {
      const std::optional<SeenBox> runSeen = seen(outline.RunBox(run));
      if (beyond(runSeen)) continue;
      const Crossings cross = crossings(runSeen, spanCrossings);
      if (!cross.Any()) continue;
      for (std::size_t i = std::max<std::size_t>(outline.RunBegin(run), 1); i < outline.RunEnd(run); ++i) {
        const Geometry::PointF a = points[i];
        const Geometry::PointF b = points[i - 1];
        if (cross.low) TakeNearer(Geometry::RayToSegmentDistance(from_.x, from_.y, lowTurn_, b.x, b.y, a.x, a.y), nearest);
        if (cross.high) {
          TakeNearer(Geometry::RayToSegmentDistance(from_.x, from_.y, highTurn_, b.x, b.y, a.x, a.y), nearest);
        }
      }
    }
  }
  std::array<std::pair<float, std::size_t>, ClosedOutline::kRun> nearer;
  for (std::size_t span = 0; span < outline.SpanCount(); ++span) {
    const std::optional<SeenBox> spanSeen = seen(outline.SpanBox(span));
    if (beyond(spanSeen) || outside(spanSeen)) continue;
    for (std::size_t run = outline.SpanBegin(span); run < outline.SpanEnd(span); ++run) {
      const std::optional<SeenBox> runSeen = seen(outline.RunBox(run));
      if (beyond(runSeen) || outside(runSeen)) continue;
      std::size_t count = 0;
      for (std::size_t i = outline.RunBegin(run); i < outline.RunEnd(run); ++i) {
        if (ClearlyFarther(from_, points[i], nearest)) continue;
        const float distance = Distance(from_, points[i]);
        if (distance > 0.0f && distance < nearest) nearer[count++] = {distance, i};
      }
      while (count > 0) {
        const auto nearestPoint = std::min_element(nearer.begin(), nearer.begin() + static_cast<std::ptrdiff_t>(count));
        const Geometry::PointF a = points[nearestPoint->second];
        if (wedge_.MayHold(a) && AngleInOpenInterval(Direction(from_, a), lowEdge_, highEdge_)) {
          nearest = nearestPoint->first;
          break;
        }
        *nearestPoint = nearer[--count];
      }
    }
  }
  return nearest;
}
