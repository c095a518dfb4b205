#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "ShapeFixtures.h"
#include "field/SegmentTests.h"

namespace {

using namespace Thing;
using Geometry::PointF;
constexpr float kPi = std::numbers::pi_v<float>;

struct PointCase {
  float x, y;
  bool inside;
};

void ExpectHits(const CKindThing& shape, std::initializer_list<PointCase> cases, const char* what) {
  for (const auto& c : cases) EXPECT_EQ(shape.HitTest(c.x, c.y), c.inside) << what << " at " << c.x << "," << c.y;
}

TEST(ShapeHitTest, Ellipse) {
  ExpectHits(*MakeEllipse(20, 10, 8, 4), {{20, 10, true}, {27, 10, true}, {12, 10, true}, {20, 13, true},
                                          {29, 10, false}, {20, 15, false}, {26, 13, false}},
             "ellipse");
  // Turned upright: long along y.
  ExpectHits(*MakeEllipse(20, 10, 8, 4, kPi / 2), {{20, 17, true}, {27, 10, false}}, "turned ellipse");
}

TEST(ShapeHitTest, RingHasAHole) {
  ExpectHits(*MakeRing(20, 10, 4, 2, 12, 6),
             {{20, 10, false}, {22, 10, false}, {28, 10, true}, {12, 10, true}, {20, 14, true}, {33, 10, false}},
             "ring");
}

TEST(ShapeHitTest, TriangleCountsItsEdges) {
  ExpectHits(*MakeTriangle({10, 0}, {30, 0}, {20, 20}),
             {{20, 5, true}, {20, 0, true}, {15, 10, true}, {10.5f, 0.5f, true}, {12, 10, false}, {20, 21, false}},
             "triangle");
}

TEST(ShapeHitTest, TriangleNarrowerThanATenthOfAMillimetreIsNeverHit) {
  struct Case {
    const char* what;
    PointF a, b, c;
    PointF probe;  // inside the sliver by the plain side test
  };
  const Case cases[] = {
      {"on one vertical line", {0, 0}, {0, 5}, {0, 10}, {0, 5}},
      {"sliver in x", {0, 0}, {0.0005f, 5}, {0, 10}, {0.0002f, 5}},
      {"sliver in y", {0, 0}, {10, 0.0005f}, {20, 0}, {10, 0.0002f}},
  };
  for (const Case& c : cases) {
    const auto t = MakeTriangle(c.a, c.b, c.c);
    for (const PointF p : {c.probe, c.a, c.b, c.c}) EXPECT_FALSE(t->HitTest(p.x, p.y)) << c.what;
  }
  // The slivers do hold their probe; only the extent check keeps them out.
  EXPECT_TRUE(Geometry::PointInTriangle(0.0002f, 5, {0, 0}, {0.0005f, 5}, {0, 10}));
  EXPECT_TRUE(Geometry::PointInTriangle(10, 0.0002f, {0, 0}, {10, 0.0005f}, {20, 0}));
}

TEST(ShapeHitTest, RoundedRectangleCutsItsCorners) {
  ExpectHits(*MakeRoundedRect(20, 10, 20, 10, 1.0f),
             {{20, 10, true}, {11, 10, true}, {20, 6, true}, {10.5f, 5.5f, false}, {29, 14, false}, {31, 10, false}},
             "round");
  ExpectHits(*MakeRoundedRect(20, 10, 20, 10, 0.0f), {{10.5f, 5.5f, true}, {29, 14, true}}, "square");
  ExpectHits(*MakeRoundedRect(20, 10, 20, 4, 0.0f, kPi / 2), {{20, 19, true}, {29, 10, false}}, "turned");
}

TEST(ShapeHitTest, BezierBand) {
  // The arch through (0, 10), (20, 30), (40, 10) peaks at (20, 20); the band is 6 cm wide.
  ExpectHits(*MakeBezier(),
             {{20, 20, true}, {20, 21.5f, true}, {20, 18, true}, {20, 24, false}, {20, 15, false}, {1, 11, true},
              {39, 11, true}, {-5, 10, false}},
             "Bezier");
}

TEST(ShapeHitTest, TestsSeeWholeCentimetres) {
  // The region is the outline truncated to whole centimetres, and the point too.
  const auto square = MakeRoundedRect(5.5f, 5.5f, 9, 9, 0);  // 1 .. 10
  ExpectHits(*square, {{1, 1, true}, {0.9f, 5, false}, {9.9f, 5, true}, {10, 5, false}, {5, 10.5f, false}},
             "square");
}

TEST(ShapeHitTest, EditsDropTheCachedOutline) {
  const auto e = MakeEllipse(20, 10, 8, 4);
  EXPECT_TRUE(e->HitTest(20, 10));
  e->Offset(100, 0);
  EXPECT_FALSE(e->HitTest(20, 10));
  EXPECT_TRUE(e->HitTest(120, 10));
  e->MoveHandle(7, 140, 10);
  EXPECT_TRUE(e->HitTest(138, 10));
  const auto t = MakeTriangle();
  EXPECT_TRUE(t->IntersectsCircle(20, -3, 5));
  t->Offset(0, 50);
  EXPECT_FALSE(t->IntersectsCircle(20, -3, 5));
  const auto b = MakeBezier();
  EXPECT_TRUE(b->HitTest(20, 20));
  b->SetBandWidth(1);
  EXPECT_FALSE(b->HitTest(20, 22));
}

TEST(ShapeCircle, RobotsTouchWallsButNeverRings) {
  struct Case {
    const char* what;
    std::unique_ptr<CKindThing> shape;
    float x, y, r;
    bool touches;
  };
  std::vector<Case> cases;
  cases.push_back({"ellipse, overlapping", MakeEllipse(20, 10, 8, 4), 32, 10, 6, true});
  cases.push_back({"ellipse, apart", MakeEllipse(20, 10, 8, 4), 40, 10, 6, false});
  cases.push_back({"triangle, overlapping", MakeTriangle(), 20, -4, 5, true});
  cases.push_back({"triangle, apart", MakeTriangle(), 20, -8, 5, false});
  cases.push_back({"rounded rectangle", MakeRoundedRect(), 35, 10, 6, true});
  cases.push_back({"rounded rectangle, apart", MakeRoundedRect(), 45, 10, 6, false});
  cases.push_back({"Bezier", MakeBezier(), 20, 28, 6, true});
  cases.push_back({"Bezier, apart", MakeBezier(), 20, 40, 6, false});
  cases.push_back({"ring", MakeRing(), 32, 10, 6, false});
  for (const auto& c : cases) EXPECT_EQ(c.shape->IntersectsCircle(c.x, c.y, c.r), c.touches) << c.what;
}

// The circle test answers as sampling the rim in the 91 directions i /
// 6.2831855 (i = 0..90), four points each, would; a circle of radius 0 is
// the test of the one point its samples all truncate to. Circles all about
// shapes of every kind that walls take, small and large, touching and not,
// near the origin and far out, and many whose rim passes within a
// centimetre of the outline, where a robot pressed against a wall has it.
TEST(ShapeCircle, AnswersAsSamplingTheRim) {
  std::mt19937 random(9);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  const auto sampledTouch = [](const CKindThing& shape, float x, float y, float r) {
    for (int i = 0; i <= 90; ++i) {
      const float theta = static_cast<float>(i) / 6.2831855f;
      const float c = r * std::cos(theta);
      const float s = r * std::sin(theta);
      if (shape.IntersectsCircle(x + c, y + s, 0) || shape.IntersectsCircle(x + c, y - s, 0) ||
          shape.IntersectsCircle(x - c, y + s, 0) || shape.IntersectsCircle(x - c, y - s, 0))
        return true;
    }
    return false;
  };
  for (int round = 0; round < 80; ++round) {
    // Every tenth round far out, where samples are not cut to rows first.
    const float far = round % 10 == 9 ? 2.0e5f : 0.0f;
    const float cx = far + between(-300, 300), cy = far + between(-300, 300);
    const auto corner = [&] { return PointF{cx + between(-30, 30), cy + between(-30, 30)}; };
    std::unique_ptr<CKindThing> shape;
    switch (round % 4) {
      case 0: shape = MakeEllipse(cx, cy, between(1, 40), between(1, 40), between(0, 6.3f)); break;
      case 1: shape = MakeRoundedRect(cx, cy, between(1, 60), between(1, 60), between(0, 1), between(0, 6.3f)); break;
      case 2: shape = MakeTriangle(corner(), corner(), corner()); break;
      default: {
        const PointF a = corner(), b = corner(), c = corner();
        shape = MakeBezier({a.x, b.x, c.x}, {a.y, b.y, c.y}, between(1, 15));
        break;
      }
    }
    Geometry::PointList outline;
    shape->GetOutlinePolygon(outline);
    ASSERT_FALSE(outline.empty());
    for (int probe = 0; probe < 150; ++probe) {
      float x, y, r;
      if (probe % 2 == 0) {
        x = cx + between(-70, 70), y = cy + between(-70, 70), r = between(0.5f, 25);
      } else {
        // The rim through a point of the outline, give or take a centimetre.
        const Geometry::PointD& on = outline[std::uniform_int_distribution<std::size_t>(0, outline.size() - 1)(random)];
        const float turn = between(0, 6.3f);
        r = between(1, 25);
        x = static_cast<float>(on.x) + (r + between(-1, 1)) * std::cos(turn);
        y = static_cast<float>(on.y) + (r + between(-1, 1)) * std::sin(turn);
      }
      // A negative radius samples the same points.
      if (probe % 13 == 0) r = -r;
      ASSERT_EQ(shape->IntersectsCircle(x, y, r), sampledTouch(*shape, x, y, r))
          << "round " << round << " at " << x << "," << y << " r " << r;
    }
  }
}

TEST(ShapeOutline, PolygonsForTheSensors) {
  Geometry::PointList points;
  MakeEllipse(20, 10, 8, 4)->GetOutlinePolygon(points);
  EXPECT_EQ(points.size(), 240u);
  points.clear();
  MakeTriangle()->GetOutlinePolygon(points);
  EXPECT_EQ(points, (Geometry::PointList{{10, 0}, {30, 0}, {20, 20}}));
  points.clear();
  MakeRing()->GetOutlinePolygon(points);
  EXPECT_TRUE(points.empty());
  points.clear();
  MakeBezier()->GetOutlinePolygon(points);
  ASSERT_GE(points.size(), 4u);
  // The left side first, starting beside the first control point (the
  // curve leaves it at about 45 degrees); the right side, reversed, ends there.
  EXPECT_NEAR(points.front().x, -3 / std::sqrt(2.0), 0.05);
  EXPECT_NEAR(points.front().y, 10 + 3 / std::sqrt(2.0), 0.05);
  EXPECT_NEAR(points.back().x, 3 / std::sqrt(2.0), 0.05);
  EXPECT_NEAR(points.back().y, 10 - 3 / std::sqrt(2.0), 0.05);
}

TEST(ShapeOutline, OnlyTheRoundedRectangleHasAFloorOutline) {
  for (const auto& shape : EveryShape()) {
    Geometry::PointList floor;
    shape.make()->GetOutline3D(floor);
    EXPECT_EQ(floor.empty(), shape.name != "rounded rectangle") << shape.name;
  }
}

TEST(ShapeOutline, RoundedRectangleOutline) {
  const auto r = MakeRoundedRect(20, 10, 20, 10, 1.0f);  // radius 5
  Geometry::PointList floor, polygon;
  r->GetOutline3D(floor);
  r->GetOutlinePolygon(polygon);
  ASSERT_EQ(floor.size(), 40u);
  EXPECT_EQ(floor, polygon);
  EXPECT_EQ(floor[0], (Geometry::PointD{15, 5}));
  EXPECT_EQ(floor[1], (Geometry::PointD{25, 5}));
  EXPECT_NEAR(floor[2].x, 25, 1e-9);  // the arc starts straight below its centre
  EXPECT_NEAR(floor[2].y, 5, 1e-9);
  EXPECT_NEAR(floor[3].x, 25 + 5 * std::sin(0.2), 1e-6);
  EXPECT_EQ(floor[10], (Geometry::PointD{30, 10}));
  EXPECT_EQ(floor[20], (Geometry::PointD{25, 15}));
  for (int i = 2; i < 10; ++i) EXPECT_NEAR(std::hypot(floor[i].x - 25, floor[i].y - 10), 5, 1e-9) << i;
}

TEST(ShapeOutline, SharpCornersStillGiveFortyPoints) {
  Geometry::PointList floor;
  MakeRoundedRect(20, 10, 20, 10, 0.0f, kPi / 2)->GetOutline3D(floor);
  ASSERT_EQ(floor.size(), 40u);
  for (int i = 2; i < 10; ++i) {
    // The first corner (right, bottom) turned a quarter about the centre.
    EXPECT_NEAR(floor[i].x, 25, 1e-5) << i;
    EXPECT_NEAR(floor[i].y, 20, 1e-5) << i;
  }
}

}  // namespace
