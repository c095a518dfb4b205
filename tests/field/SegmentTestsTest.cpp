/*
 * Tests the float segment helpers used for hit tests: the distance along a ray to where it crosses
 * a segment, the angle of a vector in [0, 2π), the angles a segment covers inside a circle, and
 * segment crossings. It also covers points in triangles, quads and sectors, and the reordering of
 * three points for a clockwise turn. The randomised test holds SegmentMeetsCircle to the same yes
 * or no answer as SegmentAnglesInCircle, including segments that are points, segments grazing the
 * circle's bounding square, and a NaN radius.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "field/SegmentTests.h"

namespace {

using namespace Geometry;
constexpr float kPi = std::numbers::pi_v<float>;

TEST(SegmentTests, RayToSegmentDistance) {
  struct Case {
    const char* what;
    float heading, x1, y1, x2, y2, distance;
  };
  // A crossing behind the origin comes back as a negative distance (-5), while no crossing at all,
  // or a segment lying along the ray, gives -1.
  const Case cases[] = {
      {"crossing 10 cm ahead", 0, 10, -5, 10, 5, 10},
      {"crossing ahead, ends swapped", 0, 10, 5, 10, -5, 10},
      {"obliquely", 0, 4, -2, 8, 2, 6},
      {"heading up", kPi / 2, -5, 10, 5, 10, 10},
      {"behind the origin", 0, -5, -5, -5, 5, -5},
      {"entirely on one side", 0, 10, 1, 10, 5, -1},
      {"parallel beside the ray", 0, 0, 1, 10, 1, -1},
      {"along the ray itself", 0, 1, 0, 5, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(RayToSegmentDistance(0, 0, c.heading, c.x1, c.y1, c.x2, c.y2), c.distance, 1e-4) << c.what;
  }
}

TEST(SegmentTests, VectorAngle) {
  struct Case {
    float dx, dy, angle;
  };
  const Case cases[] = {
      {1, 0, 0}, {0, 1, 1.5707963f}, {0.00005f, -1, 4.712389f}, {-1, 0, 3.1415925f}, {1, -1, 5.497787f},
      {-1, -1, 3.9269907f},
  };
  for (const auto& c : cases) EXPECT_NEAR(VectorAngle(c.dx, c.dy), c.angle, 1e-5) << c.dx << "," << c.dy;
}

TEST(SegmentTests, SegmentAnglesInCircle) {
  float first = 0, second = 0;
  // Wholly inside: the directions of its two ends.
  ASSERT_EQ(SegmentAnglesInCircle(1, 1, 2, 1, 0, 0, 10, first, second), 1);
  EXPECT_NEAR(first, std::atan(1.0f), 1e-5);
  EXPECT_NEAR(second, std::atan(0.5f), 1e-5);
  // Passing outside.
  EXPECT_EQ(SegmentAnglesInCircle(20, -5, 20, 5, 0, 0, 10, first, second), 0);
  // Crossing the circle: clamped to the rim, the arc across angle 0.
  ASSERT_EQ(SegmentAnglesInCircle(5, -20, 5, 20, 0, 0, 10, first, second), 1);
  EXPECT_NEAR(first, kPi / 3, 1e-4);
  EXPECT_NEAR(second, -kPi / 3, 1e-4);
  // Beyond both ends of the segment's reach.
  EXPECT_EQ(SegmentAnglesInCircle(15, 0, 25, 0, 0, 0, 10, first, second), 0);
  // A point-like segment inside and outside.
  EXPECT_EQ(SegmentAnglesInCircle(3, 4, 3, 4, 0, 0, 10, first, second), 1);
  EXPECT_EQ(SegmentAnglesInCircle(30, 4, 30, 4, 0, 0, 10, first, second), 0);
}

// The test without the angles answers as the one with them, on segments
// near and far, short and not finite.
TEST(SegmentTests, SegmentMeetsCircleAsTheAnglesDo) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(-20.0f, 20.0f);
  std::uniform_real_distribution<float> tiny(-0.0001f, 0.0001f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 20000; ++i) {
    // Every 97th radius is NaN, and the rest run from 0 to 10.
    const float r = i % 97 == 0 ? nan : std::abs(coordinate(random)) / 2;
    // Every third segment grazes the circle's square from outside or in.
    const bool grazing = i % 3 == 0;
    // Grazing segments stand almost upright at about x = 1 + r, the right edge of the square
    // around the circle centred at (1, -1).
    const float x1 = grazing ? 1 + r * (1 + tiny(random)) : coordinate(random), y1 = coordinate(random);
    const bool point = i % 7 == 0;
    const float x2 = point || grazing ? x1 + tiny(random) : coordinate(random);
    const float y2 = point ? y1 + tiny(random) : coordinate(random);
    float first = 0, second = 0;
    // Only whether SegmentAnglesInCircle returned non-zero is compared; the angles themselves are
    // not checked.
    ASSERT_EQ(SegmentMeetsCircle(x1, y1, x2, y2, 1, -1, r), SegmentAnglesInCircle(x1, y1, x2, y2, 1, -1, r, first, second) != 0)
        << x1 << "," << y1 << " " << x2 << "," << y2 << " r " << r;
  }
}

TEST(SegmentTests, SegmentsIntersect) {
  EXPECT_TRUE(SegmentsIntersect(0, 0, 10, 10, 0, 10, 10, 0));
  EXPECT_TRUE(SegmentsIntersect(5, 0, 5, 10, 0, 5, 10, 5));  // vertical and horizontal
  EXPECT_FALSE(SegmentsIntersect(0, 0, 10, 10, 20, 0, 30, -10));  // lines meet beyond the segments
  EXPECT_FALSE(SegmentsIntersect(0, 0, 10, 0, 0, 1, 10, 1));      // parallel
  // Meeting only at a shared end point does not count as a crossing.
  EXPECT_FALSE(SegmentsIntersect(0, 0, 10, 0, 10, 0, 10, 10));    // touching at an end only
}

TEST(SegmentTests, PointInTriangleCountsEdgesAsInside) {
  const PointF a{0, 0}, b{10, 0}, c{0, 10};
  EXPECT_TRUE(PointInTriangle(2, 2, a, b, c));
  // Points on an edge, (5, 0) on the base and (5, 5) on the slanted side, count as inside.
  EXPECT_TRUE(PointInTriangle(5, 0, a, b, c));
  EXPECT_TRUE(PointInTriangle(5, 5, a, b, c));
  EXPECT_TRUE(PointInTriangle(2, 2, a, c, b));  // either winding
  EXPECT_FALSE(PointInTriangle(6, 6, a, b, c));
  EXPECT_FALSE(PointInTriangle(-0.1f, 5, a, b, c));
}

TEST(SegmentTests, FlatTriangleAndQuadHoldNothing) {
  // The points include some that lie on the flat shapes, such as (0, 0) and (2, 0), and even those
  // are outside.
  const float points[][2] = {{5, 5}, {100, -3}, {0, 0}, {2, 0}, {-7, 40}};
  for (const auto& p : points) {
    EXPECT_FALSE(PointInTriangle(p[0], p[1], {0, 0}, {10, 0}, {4, 0})) << p[0] << "," << p[1];
    EXPECT_FALSE(PointInTriangle(p[0], p[1], {1, 1}, {1, 1}, {1, 1})) << p[0] << "," << p[1];
    // A rectangle of no width.
    EXPECT_FALSE(PointInQuad(p[0], p[1], {0, 0}, {10, 0}, {10, 0}, {0, 0})) << p[0] << "," << p[1];
  }
}

TEST(SegmentTests, PointInQuad) {
  const PointF a{0, 0}, b{10, 0}, c{10, 5}, d{0, 5};
  EXPECT_TRUE(PointInQuad(9, 1, a, b, c, d));
  EXPECT_TRUE(PointInQuad(1, 4, a, b, c, d));
  EXPECT_FALSE(PointInQuad(11, 1, a, b, c, d));
}

TEST(SegmentTests, OrderForClockwiseTurn) {
  PointF first{0, 0}, third{10, 0};
  // Seen in a y-up plane, (0, 0) → (5, -5) → (10, 0) turns counter-clockwise, so first and third
  // are swapped and true is returned.
  EXPECT_TRUE(OrderForClockwiseTurn(first, {5, -5}, third));  // counter-clockwise: swapped
  EXPECT_EQ(first, (PointF{10, 0}));
  // After the swap the order already turns clockwise, so nothing changes and the result is false.
  EXPECT_FALSE(OrderForClockwiseTurn(first, {5, -5}, third));
  PointF a{0, 0}, c{10, 0};
  // Three points on one line are left alone.
  EXPECT_FALSE(OrderForClockwiseTurn(a, {5, 0}, c));  // straight
}

TEST(SegmentTests, PointInSector) {
  // The sector's radius is the distance from the centre to its first edge point, 10 here, and the
  // two edges may be given in either order.
  const PointF centre{0, 0}, a{10, 0}, b{0, 10};
  EXPECT_TRUE(PointInSector({5, 5}, a, centre, b));
  EXPECT_TRUE(PointInSector({5, 5}, b, centre, a));
  EXPECT_TRUE(PointInSector({10, 0}, a, centre, b));
  // (8, 8) lies about 11.3 from the centre.
  EXPECT_FALSE(PointInSector({8, 8}, a, centre, b));   // beyond the radius
  EXPECT_FALSE(PointInSector({5, -1}, a, centre, b));  // outside the angle
  // A sector whose points all coincide holds nothing.
  EXPECT_FALSE(PointInSector({3, 3}, centre, centre, centre));
}

}  // namespace
