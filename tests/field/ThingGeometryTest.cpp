/*
 * Tests the free functions that answer point, selection-rectangle and robot-circle questions for
 * CThing objects of every kind. Simple fills a CThing's fields directly. Shaped reads a hand-built
 * stored form, for kinds whose geometry comes from a shape form. One table of cases per kind
 * drives the shared point and selection checks. Further tests pin down device-corner truncation,
 * angle helpers, the rules for rims and touching, and selection margins. The curved-wall test
 * compares against a reference built from the band outline, using a fixed seed so that any failure
 * repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "field/CurvedBand.h"
#include "field/SegmentTests.h"
#include "field/Thing.h"
#include "field/ThingGeometry.h"
#include "tests/field/FieldBytes.h"

namespace {

constexpr float kPi = 3.1415927f;

std::unique_ptr<CThing> Simple(std::int32_t kind, float x, float y, float size1, float size2 = 0, float angle1 = 0,
                               float angle2 = 0, float width = 0) {
  auto t = std::make_unique<CThing>();
  t->m_kind = kind;
  t->m_x = x;
  t->m_y = y;
  t->m_size1 = size1;
  t->m_size2 = size2;
  t->m_angle1 = angle1;
  t->m_angle2 = angle2;
  t->m_width = width;
  return t;
}

// An object of a shape kind read from its stored form (kind, nine values,
// then the shape's form).
std::unique_ptr<CThing> Shaped(std::int32_t kind, std::initializer_list<float> form) {
  // Writes the kind, nine head values, then the shape form starting with the int 1. For Bezier
  // kinds the first value is the band width and the rest are point pairs, so {4, 0, 0, 10, 10, 20,
  // 0} gives width 4 and a count of (7 - 1) / 2 = 3. The form must not be empty in that case.
  FieldBytes b;
  b.ThingHead(kind, 0, 0, 0, 0, 1, 0, 0, 0).Int(1);
  if (ShapeClassForKind(kind) == ThingShapeClass::Bezier) {
    auto it = form.begin();
    b.Float(*it++).Int(static_cast<std::int32_t>((form.size() - 1) / 2));
    for (; it != form.end(); ++it) b.Float(*it);
  } else {
    b.Floats(form);
  }
  ArchiveReader ar(b.bytes(), {&CThing::kArchiveClass});
  auto t = std::make_unique<CThing>();
  t->Serialize(ar);
  return t;
}

// Here y grows upward and top is the larger y, as in {-1, 6, 11, -1} around the 10 by 5 rectangle.
struct Rect {
  float left, top, right, bottom;
};

struct KindCase {
  const char* what;
  std::function<std::unique_ptr<CThing>()> make;
  Geometry::PointF inside;   // ignored when the kind has no area
  Geometry::PointF outside;
  Rect around;               // holds the whole object
  Rect cutting;              // misses part of it
  bool hasArea = true;
};

// For kinds with an area, cutting pulls some edge of around inside the object: for the rectangle,
// the top drops from 6 to 4, below its height of 5.
std::vector<KindCase> EveryKind() {
  std::vector<KindCase> cases;
  for (std::int32_t kind : {THING_RECT_WALL, THING_RECT_BAND}) {
    cases.push_back({"rectangle", [=] { return Simple(kind, 0, 0, 10, 5); }, {5, 2.5f}, {11, 2},
                     {-1, 6, 11, -1}, {-1, 4, 11, -1}});
  }
  // Every kind numbered from THING_CIRCLE_WALL to THING_BUMP, except the band range skipped next,
  // is expected to act as a circle of radius 3 at (10, 10). A box edge exactly at 7 or 13 touches
  // the rim, so it does not select it.
  for (std::int32_t kind = THING_CIRCLE_WALL; kind <= THING_BUMP; ++kind) {
    if (kind >= THING_RECT_BAND && kind <= THING_ARC_BAND) continue;
    cases.push_back({"circle or source", [=] { return Simple(kind, 10, 10, 3); }, {12, 10}, {13.5f, 10},
                     {6.9f, 13.1f, 13.1f, 6.9f}, {7, 13, 13, 7}});
  }
  cases.push_back({"ring", [] { return Simple(THING_RING_BAND, 0, 0, 10, 5); }, {7, 0}, {3, 0},
                   {-10.5f, 10.5f, 10.5f, -10.5f}, {-10.5f, 9.9f, 10.5f, -10.5f}});
  // Radii 10 and 5 between angles 0.5 and 2.0. The inside point is at radius 7 and angle 1, while
  // (7, 0) lies at angle 0, outside the span.
  cases.push_back({"arc band", [] { return Simple(THING_ARC_BAND, 0, 0, 10, 5, 0.5f, 2.0f); },
                   {7 * std::cos(1.0f), 7 * std::sin(1.0f)}, {7, 0}, {-4.5f, 10.5f, 9, 2}, {-4.5f, 9.9f, 9, 2}});
  for (std::int32_t kind : {THING_CURVED_WALL, THING_CURVED_BAND}) {
    cases.push_back({"curved", [=] { return Simple(kind, 0, 0, 10, 5, 20, 0, 3); }, {10, 6.5f}, {10, 4},
                     {-10, 20, 30, -10}, {-10, 6, 30, -10}});
  }
  for (std::int32_t kind : {THING_BEZIER_WALL, THING_BEZIER_BAND}) {
    cases.push_back({"Bezier", [=] { return Shaped(kind, {4, 0, 0, 10, 10, 20, 0}); }, {10, 5}, {10, -3},
                     {-10, 20, 30, -10}, {-10, 20, 15, -10}});
  }
  for (std::int32_t kind : {THING_ELLIPSE_WALL, THING_ELLIPSE_BAND}) {
    cases.push_back({"ellipse", [=] { return Shaped(kind, {50, 50, 10, 5, 0}); }, {58, 50}, {50, 57},
                     {39, 56, 61, 44}, {41, 56, 61, 44}});
  }
  for (std::int32_t kind : {THING_TRIANGLE_WALL, THING_TRIANGLE_BAND}) {
    cases.push_back({"triangle", [=] { return Shaped(kind, {0, 0, 10, 0, 0, 10}); }, {2, 2}, {8, 8},
                     {-1, 11, 11, -1}, {-1, 9, 11, -1}});
  }
  cases.push_back({"elliptical ring", [] { return Shaped(THING_ELLIPTICAL_RING_BAND, {0, 0, 4, 3, 10, 8, 0}); },
                   {7, 0}, {11, 0}, {-11, 9, 11, -9}, {-9, 9, 11, -9}});
  for (std::int32_t kind : {THING_ROUNDED_RECT_WALL, THING_ROUNDED_RECT_BAND}) {
    cases.push_back({"rounded rectangle", [=] { return Shaped(kind, {0, 0, 20, 10, 0.2f, 0}); }, {0, 0}, {0, 20},
                     {-21, 11, 21, -11}, {-5, 11, 21, -11}});
  }
  // These kinds, and -1, have no area: no point is inside them, and not even the 200-wide box
  // selects them.
  for (std::int32_t kind : {18, 19, 26, 27, 28, 32, -1}) {
    cases.push_back({"no area", [=] { return Simple(kind, 0, 0, 10, 5); }, {}, {0, 0}, {-100, 100, 100, -100},
                     {-100, 100, 100, -100}, false});
  }
  for (std::int32_t kind : {20, 22, 24, 29, 31}) {
    cases.push_back({"shape kind without its shape", [=] { return Simple(kind, 0, 0, 10, 5); }, {}, {0, 0},
                     {-100, 100, 100, -100}, {-100, 100, 100, -100}, false});
  }
  return cases;
}

TEST(ThingGeometry, EveryKindAnswersPointAndSelectionTests) {
  for (const KindCase& c : EveryKind()) {
    const auto thing = c.make();
    SCOPED_TRACE(std::string(c.what) + " kind " + std::to_string(thing->m_kind));
    if (c.hasArea) {
      EXPECT_TRUE(PointInThing(*thing, c.inside.x, c.inside.y));
    }
    EXPECT_FALSE(PointInThing(*thing, c.outside.x, c.outside.y));
    EXPECT_EQ(ThingInsideRect(*thing, c.around.left, c.around.top, c.around.right, c.around.bottom), c.hasArea);
    EXPECT_FALSE(ThingInsideRect(*thing, c.cutting.left, c.cutting.top, c.cutting.right, c.cutting.bottom));
  }
}

TEST(ThingGeometry, RectangleCorners) {
  const auto t = Simple(THING_RECT_WALL, 1, 2, 4, 2, kPi / 2);
  // Corner 0 is the object's position. The next corner lies size1 along angle1, then size2 to its
  // left: from (1, 2) at a quarter turn, 4 up to (1, 6), then 2 across to (-1, 6).
  const auto q = GetThingRectCorners(*t);
  const float expected[4][2] = {{1, 2}, {1, 6}, {-1, 6}, {-1, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q[i].x, expected[i][0], 1e-5) << i;
    EXPECT_NEAR(q[i].y, expected[i][1], 1e-5) << i;
  }
}

TEST(ThingGeometry, DeviceCornersTruncateEachOffset) {
  // Each rotated offset is truncated toward zero before it is added, so 10.9 and 5.9 move the
  // corners by 10 and 5.
  const auto q = GetRotatedRectDeviceCorners({100, 50}, 10.9f, 5.9f, 0.0f);
  EXPECT_EQ(q[0], (DevicePoint{100, 50}));
  EXPECT_EQ(q[1], (DevicePoint{110, 50}));
  EXPECT_EQ(q[2], (DevicePoint{110, 55}));
  EXPECT_EQ(q[3], (DevicePoint{100, 55}));
  const auto turned = GetRotatedRectDeviceCorners({0, 0}, 10, 10, kPi / 4);  // offsets 7.07 each
  EXPECT_EQ(turned[1], (DevicePoint{7, 7}));
  // Corner 2 adds two truncated offsets of 7: x is 7 - 7 = 0 and y is 7 + 7 = 14.
  EXPECT_EQ(turned[2], (DevicePoint{0, 14}));
  EXPECT_EQ(turned[3], (DevicePoint{-7, 7}));
  // 2e9 plus 1e10 is past the int range, and the corner is clamped to the largest int instead of
  // wrapping.
  const auto huge = GetRotatedRectDeviceCorners({2'000'000'000, 0}, 1e10f, NAN, 0.0f);
  EXPECT_EQ(huge[1].x, 2'147'483'647);
}

TEST(ThingGeometry, PointInDeviceRectEdges) {
  struct Case {
    int x, y;
    bool inside;
  };
  // The left and top edges count but the right and bottom do not: x runs from 0 up to but not
  // including 10, and y from above 0 up to 10.
  const Case cases[] = {{0, 10, true}, {9, 1, true}, {10, 5, false}, {5, 0, false}, {-1, 5, false}, {5, 11, false}};
  for (const Case& c : cases) EXPECT_EQ(PointInDeviceRect(c.x, c.y, 0, 10, 10, 0), c.inside) << c.x << ',' << c.y;
}

TEST(ThingGeometry, Directions) {
  struct Case {
    float x2, y2;
    float angle;
  };
  // Angles run from 0 to under 2π, so (1, -1) gives 7π/4. A run of 0.0005 counts as vertical and
  // gives exactly π/2, where the arctangent would be about 0.0001 less. The zero vector also gives
  // π/2.
  const Case cases[] = {
      {0.0005f, 5, 1.5707964f}, {0.0005f, -5, 4.712389f}, {0, 0, 1.5707964f}, {1, 0, 0.0f},
      {-1, 0, kPi},             {1, 1, kPi / 4},           {-1, -1, 5 * kPi / 4}, {1, -1, 7 * kPi / 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(DirectionAngle(0, 0, c.x2, c.y2), c.angle, 1e-6) << c.x2 << ',' << c.y2;

  // The result is the signed counterclockwise turn from the direction of the second point to that
  // of the third, seen from the first. Swapping them flips the sign, and 2 atan(0.1) ≈ 0.1993 is
  // returned, not nearly a full turn.
  EXPECT_NEAR(AngleDifference(0, 0, 1, 0, 0, 1), kPi / 2, 1e-6);
  EXPECT_NEAR(AngleDifference(0, 0, 1, -0.1f, 1, 0.1f), 0.19933743f, 1e-5);   // across angle 0
  EXPECT_NEAR(AngleDifference(0, 0, 1, 0.1f, 1, -0.1f), -0.19933743f, 1e-5);
}

TEST(ThingGeometry, AngleIntervals) {
  // Both ends are excluded, and the angle moves by at most one turn: 7 - 2π ≈ 0.72 falls inside,
  // but 14 - 2π ≈ 7.72 does not, although two turns would give 1.43.
  EXPECT_TRUE(AngleInOpenInterval(1, 0.5f, 1.5f));
  EXPECT_FALSE(AngleInOpenInterval(0.5f, 0.5f, 1.5f));
  EXPECT_TRUE(AngleInOpenInterval(7, 0.5f, 1.5f));   // one turn down
  EXPECT_TRUE(AngleInOpenInterval(-5.5f, 0.5f, 1.5f));  // one turn up
  EXPECT_FALSE(AngleInOpenInterval(14, 0.5f, 1.5f));

  // This arc wraps through 0, so angle 0 at (7, 0) is within it and angle π at (-7, 0) is not.
  // Because it contains angle 0, its box reaches radius 10 on the right, and its end angles set
  // the top and bottom.
  const auto arc = Simple(THING_ARC_BAND, 0, 0, 10, 5, 5.5f, 0.5f);  // crosses angle 0
  EXPECT_TRUE(PointWithinArcAngles(*arc, 7, 0));
  EXPECT_TRUE(PointInThing(*arc, 7, 0));
  EXPECT_FALSE(PointWithinArcAngles(*arc, -7, 0));
  const auto box = ArcSectorBoundingBox(*arc);
  EXPECT_FLOAT_EQ(box.maxX, 10);  // pushed out at angle 0
  EXPECT_NEAR(box.maxY, 10 * std::sin(0.5f), 1e-5);
  EXPECT_NEAR(box.minY, 10 * std::sin(5.5f), 1e-5);
}

TEST(ThingGeometry, RimsAndTouching) {
  const auto circle = Simple(THING_CIRCLE_WALL, 0, 0, 5);
  // Rims count as inside: (5, 0) on the circle of radius 5, and both ring rims at 5 and 10.
  EXPECT_TRUE(PointInThing(*circle, 5, 0));
  EXPECT_TRUE(PointInThing(*circle, 0, -5));
  const auto ring = Simple(THING_RING_BAND, 0, 0, 10, 5);
  EXPECT_TRUE(PointInThing(*ring, 5, 0));
  EXPECT_TRUE(PointInThing(*ring, 10, 0));

  // Circles touch only when they overlap by a margin. Centres 9.998 apart overlap by 0.002 and
  // touch, while 9.9995 apart overlap by only 0.0005 and do not.
  EXPECT_FALSE(CirclesTouch(0, 0, 5, 10, 0, 5));  // exactly touching
  EXPECT_TRUE(CirclesTouch(0, 0, 5, 9.998f, 0, 5));
  EXPECT_FALSE(CirclesTouch(0, 0, 5, 9.9995f, 0, 5));
}

TEST(ThingGeometry, RobotCircleAgainstRectangleAndCurvedWalls) {
  const auto wall = Simple(THING_RECT_WALL, 0, 0, 20, 10, 0.3f);
  struct Case {
    float x, y, r;
    bool touches;
  };
  const Case rectCases[] = {{5, 3, 1, true},   // centre inside
                            {8, 0, 3, true},   // reaches the bottom edge from outside
                            {8, -5, 3, false}, {40, 0, 10, false}};
  for (const Case& c : rectCases) EXPECT_EQ(RectThingTouchesCircle(*wall, c.x, c.y, c.r), c.touches) << c.x << ',' << c.y;

  const auto curved = Simple(THING_CURVED_WALL, 0, 0, 10, 5, 20, 0, 3);
  const Case curvedCases[] = {{10, 6.5f, 0.5f, true},  // centre on the band
                              {10, 10, 3, true},       // reaches its outer side
                              {10, 15, 3, false}, {10, -10, 3, false}};
  for (const Case& c : curvedCases) EXPECT_EQ(CurvedThingTouchesCircle(*curved, c.x, c.y, c.r), c.touches) << c.x << ',' << c.y;
}

// A robot's circle touches a curved wall when its centre is on the band or
// some edge of the band's outline reaches into it: every edge looked at.
TEST(ThingGeometry, CurvedWallCircleLooksAtEveryEdgeItNeeds) {
  std::mt19937 random(29);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int wall = 0; wall < 200; ++wall) {
    CThing t;
    t.m_kind = THING_CURVED_WALL;
    t.m_x = between(-100, 100);
    t.m_y = between(-100, 100);
    // These four fields are set as coordinates within 60 of (m_x, m_y), and BuildCurvedBandOutline
    // takes them alongside the width.
    t.m_size1 = t.m_x + between(-60, 60);
    t.m_size2 = t.m_y + between(-60, 60);
    t.m_angle1 = t.m_x + between(-60, 60);
    t.m_angle2 = t.m_y + between(-60, 60);
    t.m_width = between(0.5f, 10);
    std::vector<float> xs, ys;
    Geometry::BuildCurvedBandOutline(t.m_x, t.m_y, t.m_size1, t.m_size2, t.m_angle1, t.m_angle2, t.m_width, xs, ys);
    // Repeating the first point closes the outline, so the edge from the last point back to the
    // first is tested too.
    xs.push_back(xs.front());
    ys.push_back(ys.front());
    for (int probe = 0; probe < 100; ++probe) {
      const std::size_t near = std::uniform_int_distribution<std::size_t>(0, xs.size() - 1)(random);
      // Each probe is centred near a random outline vertex, so many circles fall close to the
      // band's edge, where a skipped edge would change the answer.
      const float cx = xs[near] + between(-20, 20), cy = ys[near] + between(-20, 20), r = between(0.5f, 15);
      bool touches = Geometry::IsPointOnCurvedBand(cx, cy, t.m_x, t.m_y, t.m_size1, t.m_size2, t.m_angle1, t.m_angle2,
                                                   t.m_width);
      for (std::size_t i = 0; i + 1 < xs.size() && !touches; ++i) {
        float first = 0, second = 0;
        touches = Geometry::SegmentAnglesInCircle(xs[i], ys[i], xs[i + 1], ys[i + 1], cx, cy, r, first, second) != 0;
      }
      ASSERT_EQ(CurvedThingTouchesCircle(t, cx, cy, r), touches) << "wall " << wall << " probe " << probe;
    }
  }
}

TEST(ThingGeometry, SelectionMargins) {
  const auto circle = Simple(THING_LIGHT, 0, 0, 5);
  // A selection box that touches the edge does not hold the object, but one reaching 0.01 beyond
  // it does.
  EXPECT_FALSE(ThingInsideRect(*circle, -5, 5, 5, -5));  // box on the edge
  EXPECT_TRUE(ThingInsideRect(*circle, -5.01f, 5.01f, 5.01f, -5.01f));
  EXPECT_TRUE(BoxInsideRect({0, 1, 0, 1}, -1, 2, 2, -1));
  // The same holds for a bare box: a gap of 0.0005 on the left is too small, while a gap of 1 is
  // enough.
  EXPECT_FALSE(BoxInsideRect({0, 1, 0, 1}, -0.0005f, 2, 2, -1));

  // A square of 10 turned by 45 degrees spans 14.14 across its corners.
  const auto turned = Simple(THING_RECT_WALL, 0, 0, 10, 10, kPi / 4);
  // The corners lie at (0, 0), (±7.07, 7.07) and (0, 14.14), so a left edge at -7.0 cuts one off.
  EXPECT_TRUE(ThingInsideRect(*turned, -7.2f, 14.2f, 7.2f, -0.1f));
  EXPECT_FALSE(ThingInsideRect(*turned, -7.0f, 14.2f, 7.2f, -0.1f));
}

}  // namespace
