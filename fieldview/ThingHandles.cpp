/*
 * Places the edit handles of a field object without a shape object and finds which handle a point
 * hits, in field centimetres. ThingHandleCodes gives a kind's codes, and ThingHandlePos turns each
 * code into a point by the kind's geometry: rectangle corners and edge midpoints, circle edges, an
 * arc's radii and end angles, or a curve's three points. GetThingHandleBox puts a square of 2 cm
 * reach around that point. FindThingHandle tries the codes in order against those boxes, or hands
 * the test to the shape object when there is one.
 */
#include "fieldview/ThingHandles.h"

#include <cmath>

#include "field/KindThing.h"
#include "field/ThingGeometry.h"

namespace {

constexpr float kHandleReach = 2.0f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kTiny = 0.001f;

// The four edges come first, then the four corners, then the centre, so where boxes overlap in a
// small rectangle the earlier code wins.
constexpr int kRectHandles[] = {1, 2, 4, 8, 3, 9, 12, 6, 16};
constexpr int kEdgeHandles[] = {1, 2, 4, 8};
// The outer-edge codes come first, then the inner ones, each inner code being 16 plus its edge
// code.
constexpr int kRingHandles[] = {1, 2, 4, 8, 17, 18, 20, 24};

Geometry::PointF Mid(Geometry::PointF a, Geometry::PointF b) { return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}; }

// The four edge handles of a circle of radius r about (x, y).
std::optional<Geometry::PointF> CircleHandle(float x, float y, float r, int code) {
  switch (code) {
    case HANDLE_LEFT:
      return Geometry::PointF{x - r, y};
    case HANDLE_TOP:
      return Geometry::PointF{x, y + r};
    case HANDLE_RIGHT:
      return Geometry::PointF{x + r, y};
    case HANDLE_BOTTOM:
      return Geometry::PointF{x, y - r};
    default:
      return std::nullopt;
  }
}

std::optional<Geometry::PointF> RectHandle(const CThing& thing, int code) {
  const auto c = GetThingRectCorners(thing);
  switch (code) {
    case HANDLE_LEFT:
      return Mid(c[0], c[3]);
    case HANDLE_TOP:
      return Mid(c[2], c[3]);
    case HANDLE_RIGHT:
      return Mid(c[1], c[2]);
    case HANDLE_BOTTOM:
      return Mid(c[0], c[1]);
    case HANDLE_LEFT_TOP:
      return c[3];
    case HANDLE_TOP_RIGHT:
      return c[2];
    case HANDLE_LEFT_BOTTOM:
      return c[0];
    case HANDLE_RIGHT_BOTTOM:
      return c[1];
    case HANDLE_CENTRE:
      return Mid(c[0], c[2]);
    default:
      return std::nullopt;
  }
}

std::optional<Geometry::PointF> ArcHandle(const CThing& thing, int code) {
  const float outer = thing.m_size1;
  const float inner = thing.m_size2;
  const float a1 = thing.m_angle1;
  // When the arc crosses angle 0, angle2 is moved one turn on so the middle lies inside the arc.
  // For example, 5.5 to 0.5 rad gives a2 = 6.78 and a middle of 6.14, rather than 3.0.
  const float a2 = thing.m_angle1 > thing.m_angle2 ? thing.m_angle2 + kTwoPi : thing.m_angle2;
  const float middleRadius = (outer + inner) / 2.0f;
  const float middleAngle = (a1 + a2) / 2.0f;
  const auto at = [&](float r, float a) { return Geometry::PointF{thing.m_x + r * std::cos(a), thing.m_y + r * std::sin(a)}; };
  switch (code) {
    // The left and right handles sit at the middle radius on the two end angles; the top and
    // bottom handles sit on the outer and inner radii at the middle angle.
    case HANDLE_LEFT:
      return at(middleRadius, a1);
    case HANDLE_TOP:
      return at(outer, middleAngle);
    case HANDLE_RIGHT:
      return at(middleRadius, a2);
    case HANDLE_BOTTOM:
      return at(inner, middleAngle);
    default:
      return std::nullopt;
  }
}

// Point 2 moved by the width away from the chord from point 1 to point 3.
Geometry::PointF CurvedWidthHandle(const CThing& thing) {
  const float x1 = thing.m_x, y1 = thing.m_y;
  const float x2 = thing.m_size1, y2 = thing.m_size2;
  const float x3 = thing.m_angle1, y3 = thing.m_angle2;
  const float w = thing.m_width;
  // For a vertical or horizontal chord the push is along one axis, away from point 1. Otherwise
  // point 2 moves by w along the line from the chord's midpoint. For example, points (0,0), (5,4),
  // (10,2) with w = 2 give a midpoint of (5,1) and d = 3, so the handle is (5,6).
  if (std::fabs(x1 - x3) < kTiny) return {x1 < x2 ? x2 + w : x2 - w, y2};
  if (std::fabs(y1 - y3) < kTiny) return {x2, y1 < y2 ? y2 + w : y2 - w};
  const float mx = (x1 + x3) / 2.0f;
  const float my = (y1 + y3) / 2.0f;
  const float d = std::sqrt((x2 - mx) * (x2 - mx) + (y2 - my) * (y2 - my));
  return {x2 + (x2 - mx) * w / d, y2 + (y2 - my) * w / d};
}

std::optional<Geometry::PointF> CurvedHandle(const CThing& thing, int code) {
  switch (code) {
    case HANDLE_LEFT:
      // A curve keeps point 1 in m_x/m_y, point 2 in m_size1/m_size2 and point 3 in
      // m_angle1/m_angle2.
      return Geometry::PointF{thing.m_x, thing.m_y};
    case HANDLE_TOP:
      return Geometry::PointF{thing.m_size1, thing.m_size2};
    case HANDLE_RIGHT:
      return Geometry::PointF{thing.m_angle1, thing.m_angle2};
    case HANDLE_BOTTOM:
      return CurvedWidthHandle(thing);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::span<const int> ThingHandleCodes(std::int32_t kind) {
  switch (kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND:
      return kRectHandles;
    case THING_RING_BAND:
      return kRingHandles;
    case THING_CIRCLE_WALL:
    case THING_ARC_BAND:
    case THING_CURVED_WALL:
    case THING_CURVED_BAND:
      return kEdgeHandles;
    default:
      // Sensor source kinds get the four circle-edge handles.
      if (kind >= THING_LIGHT && kind <= THING_BUMP) return kEdgeHandles;
      return {};
  }
}

std::optional<Geometry::PointF> ThingHandlePos(const CThing& thing, int code) {
  switch (thing.m_kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND:
      return RectHandle(thing, code);
    case THING_RING_BAND:
      // Subtracting 16 turns an inner code into its edge code on the inner radius m_size2. For
      // example, code 20 becomes 4, the right handle at x + m_size2.
      if (code > HANDLE_CENTRE) return CircleHandle(thing.m_x, thing.m_y, thing.m_size2, code - HANDLE_CENTRE);
      return CircleHandle(thing.m_x, thing.m_y, thing.m_size1, code);
    case THING_ARC_BAND:
      return ArcHandle(thing, code);
    case THING_CURVED_WALL:
    case THING_CURVED_BAND:
      return CurvedHandle(thing, code);
    default:
      if (thing.m_kind == THING_CIRCLE_WALL || (thing.m_kind >= THING_LIGHT && thing.m_kind <= THING_BUMP)) {
        return CircleHandle(thing.m_x, thing.m_y, thing.m_size1, code);
      }
      return std::nullopt;
  }
}

FieldRect GetThingHandleBox(const CThing& thing, int code) {
  const Geometry::PointF p = ThingHandlePos(thing, code).value_or(Geometry::PointF{});
  // With y pointing up, top is y + reach and bottom is y − reach.
  return {p.x - kHandleReach, p.y + kHandleReach, p.x + kHandleReach, p.y - kHandleReach};
}

int FindThingHandle(const CThing& thing, float x, float y) {
  // A shape object's own hit test replaces the code list entirely.
  if (thing.m_pShape) return thing.m_pShape->HitHandle(x, y);
  for (const int code : ThingHandleCodes(thing.m_kind)) {
    const FieldRect box = GetThingHandleBox(thing, code);
    // Half-open bounds mean a point on the shared edge of two touching boxes falls in only one of
    // them. Among overlapping boxes, the first code in list order wins.
    if (box.left <= x && x < box.right && box.bottom < y && y <= box.top) return code;
  }
  return 0;
}
