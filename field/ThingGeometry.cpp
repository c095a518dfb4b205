/*
 * Answers geometric questions about one field object: whether it contains a point, whether it
 * touches a robot's circle, its bounding box, and whether a selection rectangle holds it. The
 * point, box and selection tests defer to the shape object when there is one, then switch on the
 * kind and read the geometry from the numbers laid out in Thing.h. Rectangle and curved kinds use
 * the cached outline from CThing::Outline, and CurvedThingTouchesCircle writes the index of the
 * last touching edge back into that cache. Angles run in [0, 2*pi) from the positive x axis, with
 * y up.
 */
#include "field/ThingGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "field/CurvedBand.h"
#include "field/IntConvert.h"
#include "field/KindThing.h"
#include "field/SegmentTests.h"
#include "field/ThingOutline.h"

namespace {

using Geometry::PointF;

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kVerticalTolerance = 0.001f;
constexpr float kTouchOverlap = 0.001f;
constexpr float kSelectionMargin = 0.001f;

float SquaredDistance(float x1, float y1, float x2, float y2) {
  const float dx = x1 - x2;
  const float dy = y1 - y2;
  return dx * dx + dy * dy;
}

// The curved kinds keep their second and third points in the size and angle fields.
struct CurvedPoints {
  float x1, y1, x2, y2, x3, y3, width;
};
CurvedPoints CurvedPointsOf(const CThing& t) {
  return {t.m_x, t.m_y, t.m_size1, t.m_size2, t.m_angle1, t.m_angle2, t.m_width};
}

bool IsCurvedKind(std::int32_t kind) { return kind == THING_CURVED_WALL || kind == THING_CURVED_BAND; }
bool IsRectKind(std::int32_t kind) { return kind == THING_RECT_WALL || kind == THING_RECT_BAND; }

bool IsOnCurvedBand(const CThing& t, float px, float py) {
  // Curved kinds use the spline cached with their outline; any other kind passed here rebuilds the
  // band from its raw points on every call.
  if (IsCurvedKind(t.m_kind)) return Geometry::IsPointOnCurvedBand(px, py, t.Outline().spline, t.m_width);
  const CurvedPoints c = CurvedPointsOf(t);
  return Geometry::IsPointOnCurvedBand(px, py, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.width);
}

// A curved band's outline built afresh.
ClosedOutline BuildClosedCurvedOutline(const CThing& t) {
  const CurvedPoints c = CurvedPointsOf(t);
  std::vector<float> xs;
  std::vector<float> ys;
  Geometry::BuildCurvedBandOutline(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.width, xs, ys);
  std::vector<PointF> points;
  for (std::size_t i = 0; i < xs.size(); ++i) points.push_back({xs[i], ys[i]});
  return ClosedOutline(std::move(points));
}

// The corners of a rectangle object, and the first again.
std::array<PointF, 5> ClosedRectCorners(const CThing& t) {
  if (IsRectKind(t.m_kind)) {
    // The cached closed outline repeats the first corner as its fifth point, as the computed
    // branch below does.
    const std::span<const PointF> closed = t.Outline().closed.Points();
    return {closed[0], closed[1], closed[2], closed[3], closed[4]};
  }
  const auto q = GetThingRectCorners(t);
  return {q[0], q[1], q[2], q[3], q[0]};
}

bool SegmentReachesCircle(PointF a, PointF b, float cx, float cy, float r) {
  return Geometry::SegmentMeetsCircle(a.x, a.y, b.x, b.y, cx, cy, r);
}

// Direction d lies strictly between an arc's start and end.
bool ArcCovers(float start, float end, float d) { return start <= end ? start < d && d < end : d > start || d < end; }

bool IsCircleKind(std::int32_t kind) {
  // Kind 1 and the source kinds 5-15, all tested as a disc of radius m_size1.
  return kind == THING_CIRCLE_WALL || (kind >= THING_LIGHT && kind <= THING_BUMP);
}

bool InRing(const CThing& t, float px, float py) {
  const float d2 = SquaredDistance(px, py, t.m_x, t.m_y);
  // Compares squares to avoid a square root, and both rims count. Example: with outer radius 10
  // and inner 5, a point 5 away gives 25 <= 25 <= 100, so it is inside.
  return t.m_size2 * t.m_size2 <= d2 && d2 <= t.m_size1 * t.m_size1;
}

FieldBox CircleBox(const CThing& t) { return {t.m_x - t.m_size1, t.m_x + t.m_size1, t.m_y - t.m_size1, t.m_y + t.m_size1}; }

// When TruncateToInt32 yields no value, the offset becomes 0.
std::int32_t Trunc(float value) { return Geometry::TruncateToInt32(value).value_or(0); }

std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
  // Summed in 64 bits and clamped, so INT32_MAX + 1 gives INT32_MAX instead of wrapping.
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::array<PointF, 4> GetThingRectCorners(const CThing& t) {
  const float c = std::cos(t.m_angle1);
  const float s = std::sin(t.m_angle1);
  const PointF p0{t.m_x, t.m_y};
  const PointF p1{p0.x + t.m_size1 * c, p0.y + t.m_size1 * s};
  // The width direction turned a quarter turn counter-clockwise. Example: start (0,0), angle 0,
  // width 4 and height 2 give (0,0), (4,0), (4,2), (0,2).
  const PointF across{t.m_size2 * -s, t.m_size2 * c};
  return {p0, p1, PointF{p1.x + across.x, p1.y + across.y}, PointF{p0.x + across.x, p0.y + across.y}};
}

std::array<DevicePoint, 4> GetRotatedRectDeviceCorners(DevicePoint origin, float width, float height, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const auto offset = [](DevicePoint p, float dx, float dy) {
    return DevicePoint{AddSaturated(p.x, Trunc(dx)), AddSaturated(p.y, Trunc(dy))};
  };
  const DevicePoint p1 = offset(origin, width * c, width * s);
  // Both far corners add the same truncated across offset, so opposite edges stay equal in device
  // units.
  return {origin, p1, offset(p1, height * -s, height * c), offset(origin, height * -s, height * c)};
}

bool PointInDeviceRect(std::int32_t px, std::int32_t py, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
  // Half-open on each axis. Example: with left 0, right 10, bottom 0 and top 10, x = 10 and y = 0
  // fall outside while x = 0 and y = 10 are inside.
  return left <= px && px < right && bottom < py && py <= top;
}

float DirectionAngle(float x1, float y1, float x2, float y2) {
  // Near-vertical pairs skip the division; this also sends two equal points to pi/2.
  if (std::fabs(x1 - x2) < kVerticalTolerance) return y2 < y1 ? kThreeHalfPi : kHalfPi;
  // atan gives (-pi/2, pi/2). Adding pi for leftward directions and 2*pi for negative results maps
  // it to [0, 2*pi). Example: from the origin to (1,-1) gives -pi/4, then 7*pi/4; to (-1,-1) gives
  // pi/4 + pi = 5*pi/4.
  float angle = static_cast<float>(std::atan(static_cast<double>((y2 - y1) / (x2 - x1))));
  if (x1 > x2) angle += kPi;
  if (angle < 0.0f) angle += kTwoPi;
  return angle;
}

float AngleDifference(float cx, float cy, float x1, float y1, float x2, float y2) {
  float difference = DirectionAngle(cx, cy, x2, y2) - DirectionAngle(cx, cy, x1, y1);
  // One turn is added or taken away so the result takes the shorter way round. Example: directions
  // 6.0 then 0.2 give -5.8, plus 2*pi, about 0.48.
  if (difference > kPi) {
    difference -= kTwoPi;
  } else if (difference < -kPi) {
    difference += kTwoPi;
  }
  return difference;
}

bool AngleInOpenInterval(float angle, float low, float high) {
  const auto inside = [&](float a) { return low < a && a < high; };
  // Shifting the angle a turn each way lets intervals that reach outside [0, 2*pi) still match.
  // Example: low -0.5, high 0.5 and angle 6.1 give 6.1 - 2*pi, about -0.18, which is inside.
  return inside(angle) || inside(angle - kTwoPi) || inside(angle + kTwoPi);
}

bool PointWithinArcAngles(const CThing& t, float px, float py) {
  return ArcCovers(t.m_angle1, t.m_angle2, DirectionAngle(t.m_x, t.m_y, px, py));
}

bool PointInThing(const CThing& t, float px, float py) {
  if (t.m_pShape) return t.m_pShape->HitTest(px, py);
  switch (t.m_kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND: {
      const auto q = ClosedRectCorners(t);
      return Geometry::PointInQuad(px, py, q[0], q[1], q[2], q[3]);
    }
    case THING_RING_BAND: return InRing(t, px, py);
    case THING_ARC_BAND: return PointWithinArcAngles(t, px, py) && InRing(t, px, py);
    case THING_CURVED_WALL:
    case THING_CURVED_BAND: return IsOnCurvedBand(t, px, py);
    default: break;
  }
  // Kinds not handled above count only when they are circle kinds; reserved and unknown kinds
  // return false here.
  return IsCircleKind(t.m_kind) && SquaredDistance(px, py, t.m_x, t.m_y) <= t.m_size1 * t.m_size1;
}

bool CirclesTouch(float x1, float y1, float r1, float x2, float y2, float r2) {
  // Overlap is required, not mere contact. Example: two radius-1 circles 2 apart give 0, which is
  // above -0.001, so they do not touch.
  return std::sqrt(SquaredDistance(x1, y1, x2, y2)) - r1 - r2 <= -kTouchOverlap;
}

bool RectThingTouchesCircle(const CThing& t, float cx, float cy, float r) {
  const auto q = ClosedRectCorners(t);
  // A circle lying wholly inside the rectangle crosses no edge, so the centre test is what catches
  // it.
  if (Geometry::PointInQuad(cx, cy, q[0], q[1], q[2], q[3])) return true;
  for (std::size_t i = 0; i + 1 < q.size(); ++i) {
    if (SegmentReachesCircle(q[i], q[i + 1], cx, cy, r)) return true;
  }
  return false;
}

bool CurvedThingTouchesCircle(const CThing& t, float cx, float cy, float r) {
  // The edge that last touched first: any order gives the same answer.
  const ThingOutline* kept = IsCurvedKind(t.m_kind) ? &t.Outline() : nullptr;
  if (kept) {
    const std::span<const PointF> points = kept->closed.Points();
    const std::size_t i = kept->lastTouch;
    if (i < points.size() && SegmentReachesCircle(points[i - 1], points[i], cx, cy, r)) return true;
  }
  // A circle whose centre lies on the band may meet no edge, so this is checked before the edge
  // walk.
  if (IsOnCurvedBand(t, cx, cy)) return true;
  const auto reaches = [&](const ClosedOutline& closed) {
    const std::span<const PointF> points = closed.Points();
    for (std::size_t run = 0; run < closed.RunCount(); ++run) {
      // Skips a whole run whose box lies too far from the circle for any of its edges to reach it.
      if (Geometry::BoxBeyondCircle(closed.RunBox(run), cx, cy, r)) continue;
      // Starts at index 1 at the least, since each edge joins points i-1 and i.
      for (std::size_t i = std::max<std::size_t>(closed.RunBegin(run), 1); i < closed.RunEnd(run); ++i) {
        if (SegmentReachesCircle(points[i - 1], points[i], cx, cy, r)) {
          // Remembered so that the next call tries this edge first.
          if (kept) kept->lastTouch = i;
          return true;
        }
      }
    }
    return false;
  };
  // Other kinds get a freshly built outline on each call, and nothing is cached.
  return kept ? reaches(kept->closed) : reaches(BuildClosedCurvedOutline(t));
}

std::optional<FieldBox> ThingBox(const CThing& t) {
  if (t.m_pShape) return t.m_pShape->Bounds();
  return t.Outline().box;
}

bool BoxInsideRect(const FieldBox& box, float left, float top, float right, float bottom) {
  // Each side must be strictly inside by the margin; with y up, top is the larger y.
  return left + kSelectionMargin < box.minX && box.maxX < right - kSelectionMargin &&
         bottom + kSelectionMargin < box.minY && box.maxY < top - kSelectionMargin;
}

bool CircleBoxInsideRect(const CThing& t, float left, float top, float right, float bottom) {
  return BoxInsideRect(CircleBox(t), left, top, right, bottom);
}

FieldBox ArcSectorBoundingBox(const CThing& t) {
  const auto at = [&](float radius, float angle) {
    return PointF{t.m_x + radius * std::cos(angle), t.m_y + radius * std::sin(angle)};
  };
  const PointF corners[] = {at(t.m_size2, t.m_angle1), at(t.m_size1, t.m_angle1), at(t.m_size2, t.m_angle2),
                            at(t.m_size1, t.m_angle2)};
  FieldBox box = BoxOfPoints(corners);
  const float outer = t.m_size1;
  // The outer arc bulges past the four corners at each axis direction it strictly covers. Example:
  // start 5.5 and end 0.5 cover 0, so maxX reaches m_x + m_size1.
  if (ArcCovers(t.m_angle1, t.m_angle2, 0.0f)) box.maxX = std::max(box.maxX, t.m_x + outer);
  if (ArcCovers(t.m_angle1, t.m_angle2, kHalfPi)) box.maxY = std::max(box.maxY, t.m_y + outer);
  if (ArcCovers(t.m_angle1, t.m_angle2, kPi)) box.minX = std::min(box.minX, t.m_x - outer);
  if (ArcCovers(t.m_angle1, t.m_angle2, kThreeHalfPi)) box.minY = std::min(box.minY, t.m_y - outer);
  return box;
}

bool ThingInsideRect(const CThing& t, float left, float top, float right, float bottom) {
  if (t.m_pShape) return t.m_pShape->IsInsideRect(left, top, right, bottom);
  switch (t.m_kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND: return BoxInsideRect(BoxOfPoints(GetThingRectCorners(t)), left, top, right, bottom);
    case THING_ARC_BAND: return BoxInsideRect(ArcSectorBoundingBox(t), left, top, right, bottom);
    case THING_CURVED_WALL:
    case THING_CURVED_BAND: {
      const CurvedPoints c = CurvedPointsOf(t);
      // The bounding box comes back as minX, maxY, maxX, minY and is reordered into FieldBox's
      // minX, maxX, minY, maxY.
      const auto [minX, maxY, maxX, minY] = Geometry::CurvedBandBoundingBox(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.width);
      return BoxInsideRect({minX, maxX, minY, maxY}, left, top, right, bottom);
    }
    default: break;
  }
  // Ring bands and circle kinds share the centre-plus-radius box; any other kind without a shape
  // object is never selected.
  return (IsCircleKind(t.m_kind) || t.m_kind == THING_RING_BAND) && CircleBoxInsideRect(t, left, top, right, bottom);
}
