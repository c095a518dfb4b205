#include "simulation/SensorGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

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

// The square of Distance(from, to) before its root: the very sum the
// distance is the (single-precision) root of, so that a larger square never
// gives a smaller distance.
double DistanceSquared(Geometry::PointF from, Geometry::PointF to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  return dx * dx + dy * dy;
}

// A point that far (squared) lies at least `distance` away, told without
// the square root: its square is larger by far more than the rounding of
// either.
bool ClearlyFarther(double distanceSquared, float distance) {
  return distanceSquared >= static_cast<double>(distance) * distance * (1.0 + 1.0e-5);
}

// A part of an outline (a span of runs, a run of points) and how far its
// box lies from the sensor, squared.
struct Part {
  double distanceSquared;
  std::size_t which;
};

// Calls `visit(part)` for the parts nearest first, until the nearest of
// those left lies `beyond`. Most walks stop after a part or two: each
// picks the nearest of those left.
template <class Beyond, class Visit>
void NearestFirst(std::span<Part> parts, const Beyond& beyond, const Visit& visit) {
  const auto nearer = [](const Part& a, const Part& b) { return a.distanceSquared < b.distanceSquared; };
  std::size_t count = parts.size();
  while (count > 0) {
    const auto next = std::min_element(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count), nearer);
    if (beyond(*next)) return;
    const Part part = *next;
    *next = parts[--count];
    visit(part);
  }
}

// A point of an outline and how far it lies from the sensor, squared.
struct NearPoint {
  double distanceSquared;
  std::size_t index;
};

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
// The echo cone's half angle narrowed by 0.01 rad: a point within it,
// a centimetre or more from the sensor, has a direction inside the cone
// however its atan rounds (by far less than that), when the cone's edges
// lie within a turn of [0, 2*pi) either way.
const Angle& NarrowedEchoHalfAngle() {
  static const Angle angle(kEchoHalfAngle - 0.01);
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
      highRay_(wedge_.Turned(EchoHalfAngle(), 1.0)),
      insideTangent_(lowEdge_ > -6.0f && highEdge_ < 12.0f ? NarrowedEchoHalfAngle().tangent : 0.0) {}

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

// Which side of the ray's line the point lies on, in the very steps
// Geometry::RayToSegmentDistance takes for a segment's ends.
float EchoCone::SideOfRay(const Geometry::RayTurn& turn, Geometry::PointF point) const {
  return turn.s * (point.x - from_.x) + turn.c * (point.y - from_.y);
}

float EchoCone::FromOutline(const ClosedOutline& outline, float nearest) const {
  const std::span<const Geometry::PointF> points = outline.Points();
  if (outline.Empty()) return nearest;
  // The wedge's tests judge boxes when it is usable and the outline's box
  // is finite (it holds every point, so its spans' and runs' boxes are
  // finite too); else every part of the outline is looked at.
  const bool judged = wedge_.usable() && IsFinite(outline.Box());
  // Which of the cone's edges the edges within a box may cross, and
  // whether a point within it may lie inside the cone.
  struct Reach {
    bool low = true, high = true, inside = true;
    bool Crosses() const { return low || high; }
    bool Any() const { return Crosses() || inside; }
  };
  // Worked into each place that asks: a call would cost about as much as
  // the tests.
  const auto reach = [&](const SeenBox& box, Reach within) __attribute__((always_inline)) {
    within.low = within.low && !Wedge::RayMisses(box, lowRay_);
    within.high = within.high && !Wedge::RayMisses(box, highRay_);
    within.inside = within.inside && !wedge_.Excludes(box);
    return within;
  };
  Reach whole;
  double slack = 0.0;
  if (judged) {
    const SeenBox seen(from_, outline.Box());
    if (seen.NoNearerThan(nearest)) return nearest;
    whole = reach(seen, {});
    if (!whole.Any()) return nearest;
    // No part of the outline lies farther from the sensor, so no part's
    // slack is larger.
    slack = seen.slack;
  }
  // Every echo of a box lies at least as far as the box, and the nearest
  // echo is the same in any order: the spans nearest first, and within a
  // span its runs nearest first, until the next lies beyond the nearest
  // echo so far. Of a run, the cheap crossings of its edges with the
  // cone's edges first, then its points that are nearer still and may lie
  // within the wedge (only those are measured), nearest first: the first
  // of them inside the cone is the run's nearest (their directions take an
  // atan). Boxes of edges wholly to one side of a cone edge's line cannot
  // cross it; boxes of points outside the wedge cannot lie inside the cone.
  const auto partOf = [&](const FieldBox& box, std::size_t which) {
    return Part{judged ? SeenBox::NearestSquared(from_, box) : 0.0, which};
  };
  const auto beyond = [&](const Part& part) {
    return judged && SeenBox::NoNearerThan(part.distanceSquared, slack, nearest);
  };
  std::array<NearPoint, ClosedOutline::kRun> nearer;
  // A part whose box is the very box of the part holding it (a lone run of
  // a span, a lone span of the outline) is not judged again: it would be
  // judged the same.
  const auto run = [&](const Part& part, Reach within, bool boxJudged) {
    const std::size_t k = part.which;
    if (judged && !boxJudged) {
      within = reach(SeenBox(from_, outline.RunBox(k), part.distanceSquared), within);
      if (!within.Any()) return;
    }
    if (within.Crosses()) {
      // The distance along a cone edge first asks which side of the edge's
      // line each end lies on, and finds none when both lie strictly on
      // one side: each point's side is worked out once here, for both of
      // its edges, and only the edges it leaves open are measured.
      const std::size_t first = std::max<std::size_t>(outline.RunBegin(k), 1);
      float lowBefore = SideOfRay(lowTurn_, points[first - 1]);
      float highBefore = SideOfRay(highTurn_, points[first - 1]);
      for (std::size_t i = first; i < outline.RunEnd(k); ++i) {
        const Geometry::PointF a = points[i];
        const Geometry::PointF b = points[i - 1];
        const float lowHere = SideOfRay(lowTurn_, a);
        const float highHere = SideOfRay(highTurn_, a);
        if (within.low && !(lowBefore * lowHere > 0.0f)) {
          TakeNearer(Geometry::RayToSegmentDistance(from_.x, from_.y, lowTurn_, b.x, b.y, a.x, a.y), nearest);
        }
        if (within.high && !(highBefore * highHere > 0.0f)) {
          TakeNearer(Geometry::RayToSegmentDistance(from_.x, from_.y, highTurn_, b.x, b.y, a.x, a.y), nearest);
        }
        lowBefore = lowHere;
        highBefore = highHere;
      }
    }
    if (!within.inside) return;
    // Of the points that may lie inside the cone and are not clearly
    // beyond the nearest echo, nearest first: the first that is nearer
    // than the nearest echo and inside the cone is the run's nearest. Only
    // those taken are measured: the distances rise with their squares, so
    // once one is not nearer, none after it is. (A square that is no
    // number or infinite measures no nearer; one of 0 measures 0.)
    // Whether a point that is not clearly farther may lie within the
    // wedge is counted, not branched on.
    std::size_t count = 0;
    for (std::size_t i = outline.RunBegin(k); i < outline.RunEnd(k); ++i) {
      const double distanceSquared = DistanceSquared(from_, points[i]);
      if (ClearlyFarther(distanceSquared, nearest)) continue;
      nearer[count] = {distanceSquared, i};
      count += static_cast<std::size_t>(static_cast<int>(distanceSquared > 0.0) &
                                        static_cast<int>(distanceSquared < std::numeric_limits<double>::infinity()) &
                                        static_cast<int>(wedge_.MayHoldEvenly(points[i])));
    }
    while (count > 0) {
      const auto nearestPoint = std::min_element(
          nearer.begin(), nearer.begin() + static_cast<std::ptrdiff_t>(count),
          [](const NearPoint& a, const NearPoint& b) { return a.distanceSquared < b.distanceSquared; });
      const Geometry::PointF a = points[nearestPoint->index];
      const float distance = Distance(from_, a);
      if (!(distance < nearest)) break;
      if (wedge_.SurelyHolds(a, insideTangent_) || AngleInOpenInterval(Direction(from_, a), lowEdge_, highEdge_)) {
        nearest = distance;
        break;
      }
      *nearestPoint = nearer[--count];
    }
  };
  const bool loneSpan = outline.SpanCount() == 1;
  const auto span = [&](const Part& part) {
    const std::size_t k = part.which;
    Reach within = whole;
    if (judged && !loneSpan) {
      within = reach(SeenBox(from_, outline.SpanBox(k), part.distanceSquared), within);
      if (!within.Any()) return;
    }
    std::array<Part, ClosedOutline::kSpan> runs;
    const std::size_t begin = outline.SpanBegin(k);
    const std::size_t count = outline.SpanEnd(k) - begin;
    for (std::size_t r = 0; r < count; ++r) runs[r] = partOf(outline.RunBox(begin + r), begin + r);
    NearestFirst(std::span(runs.data(), count), beyond, [&](const Part& r) { run(r, within, count == 1); });
  };
  // The spans a batch at a time, each batch nearest first.
  constexpr std::size_t kBatch = 32;
  std::array<Part, kBatch> spans;
  for (std::size_t first = 0; first < outline.SpanCount(); first += kBatch) {
    const std::size_t count = std::min(kBatch, outline.SpanCount() - first);
    for (std::size_t k = 0; k < count; ++k) spans[k] = partOf(outline.SpanBox(first + k), first + k);
    NearestFirst(std::span(spans.data(), count), beyond, span);
  }
  return nearest;
}
