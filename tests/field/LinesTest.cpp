/*
 * Tests the matrix and line helpers: rotations turn counter-clockwise in a y-up plane, directed
 * lines carry angles in [0, 2π), and plain lines are stored either as slope and intercept or as
 * vertical with their x. It also covers intersections, turning points and lines about a centre,
 * offsetting segments along their normal and the box of three points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "field/Lines.h"
#include "field/Matrix.h"

namespace {

using namespace Geometry;
using std::numbers::pi;

TEST(Matrix, RotationAboutACentreTurnsCounterClockwise) {
  // A quarter turn about (1, 1) takes (2, 1), one unit right of the centre, to one unit above it.
  const Matrix m = Matrix::RotationAbout(1, 1, pi / 2);
  const PointD p = m.Transform(2, 1);
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 2, 1e-12);
}

TEST(Matrix, MultiplyIsTheOrdinaryProductAndMayAliasItsArguments) {
  Matrix a;
  a.Translate(3, 4);
  Matrix b;
  b.Rotate(pi);
  Matrix ab;
  // The point (1, 0) is moved to (4, 4) and then turned half a turn to (-4, -4).
  ab.Multiply(a, b);  // translate, then turn by half a turn
  const PointD p = ab.Transform(1, 0);
  EXPECT_NEAR(p.x, -4, 1e-12);
  EXPECT_NEAR(p.y, -4, 1e-12);
  // The result is written into `a` while `a` is also an input, and it must still match the product
  // computed into a separate matrix.
  a.Multiply(a, b);
  EXPECT_EQ(a.Transform(1, 0), p);
}

TEST(Lines, DirectedLineAngles) {
  struct Case {
    double x2, y2, angle;
  };
  // Angles measured counter-clockwise from +x, from 0 up to 7π/4, one case for each octant.
  const Case cases[] = {
      {1, 0, 0},          {1, 1, pi / 4},      {0, 1, pi / 2},  {-1, 1, 3 * pi / 4},
      {-1, 0, pi},        {-1, -1, 5 * pi / 4}, {0, -1, 3 * pi / 2}, {1, -1, 7 * pi / 4},
      {0.000001, 5, pi / 2},  // within the tolerance: vertical
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DirectedLineAngle(MakeDirectedLine(0, 0, c.x2, c.y2)), c.angle, 1e-12) << c.x2 << "," << c.y2;
  }
}

TEST(Lines, AngleQuadrants) {
  struct Case {
    double angle;
    int quadrant;
  };
  // Angles outside [0, 2π) are wrapped first: 7.0 - 2π ≈ 0.72 lies in quadrant 1, -7.0 + 4π ≈ 5.57
  // in quadrant 4, and -π + 2π = π in quadrant 3.
  const Case cases[] = {{0, 1}, {1.6, 2}, {3.2, 3}, {5, 4}, {-0.1, 4}, {7.0, 1}, {-7.0, 4}, {-pi, 3}};
  for (const auto& c : cases) EXPECT_EQ(AngleQuadrant(c.angle), c.quadrant) << c.angle;
}

TEST(Lines, MakeLineHasSlopeFormOrIsVertical) {
  // Through (1, 3) and (3, 7) the slope is 4 / 2 = 2, and the intercept is 3 - 2 * 1 = 1.
  const GeomLine l = MakeLine(1, 3, 3, 7);
  EXPECT_FALSE(l.vertical);
  EXPECT_DOUBLE_EQ(l.slope, 2);
  EXPECT_DOUBLE_EQ(l.intercept, 1);
  // A change in x of 0.000005 is within the tolerance, so the line counts as vertical and its
  // intercept holds x = 2.
  const GeomLine v = MakeLine(2, 0, 2.000005, 9);
  EXPECT_TRUE(v.vertical);
  EXPECT_EQ(v.intercept, 2);
}

TEST(Lines, IntersectLines) {
  // The vertical line x = 2 meets y = x at (2, 2); two vertical lines or two equal slopes give no
  // point.
  const auto meet = IntersectLines(MakeLine(2, 0, 2, 1), MakeLine(0, 0, 1, 1));
  ASSERT_TRUE(meet);
  EXPECT_DOUBLE_EQ(meet->x, 2);
  EXPECT_DOUBLE_EQ(meet->y, 2);
  EXPECT_FALSE(IntersectLines(MakeLine(2, 0, 2, 1), MakeLine(3, 0, 3, 1)));
  EXPECT_FALSE(IntersectLines(MakeLine(0, 0, 1, 1), MakeLine(0, 1, 1, 2)));  // parallel
  const auto cross = IntersectLines(MakeLine(0, 0, 1, 1), MakeLine(0, 2, 2, 0));
  ASSERT_TRUE(cross);
  EXPECT_DOUBLE_EQ(cross->x, 1);
  EXPECT_DOUBLE_EQ(cross->y, 1);
}

TEST(Lines, RotatePointAboutCentre) {
  struct Case {
    double px, py, angle, x, y;
  };
  // Each case turns about (1, 1). (2, 2) is √2 from the centre at 45°, so a turn of -π/4 puts it
  // at (1 + √2, 1).
  const Case cases[] = {
      {3, 1, pi / 2, 1, 3},  // centre (1, 1)
      {3, 1, pi, -1, 1},
      {3, 1, 2 * pi, 3, 1},  // a whole turn, and half a turn, exactly
      {1, 3, pi, 1, -1},
      {1, 1, 1.0, 1, 1},  // the centre itself stays
      {2, 2, -pi / 4, 1 + std::sqrt(2.0), 1},
  };
  for (const auto& c : cases) {
    const PointD p = RotatePointAboutCentre(c.px, c.py, 1, 1, c.angle);
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.px << "," << c.py << " by " << c.angle;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.px << "," << c.py << " by " << c.angle;
  }
}

TEST(Lines, RotateDirectedLineKeepsTheOriginAndTurns) {
  // The line from (1, 1) towards (2, 1) is turned by 3π/4, and √2 along it from (1, 1) gives (1 -
  // 1, 1 + 1) = (0, 2).
  const DirectedLine turned = RotateDirectedLine(MakeDirectedLine(1, 1, 2, 1), 3 * pi / 4);
  EXPECT_NEAR(DirectedLineAngle(turned), 3 * pi / 4, 1e-9);
  const PointD p = PointAlongDirectedLine(std::sqrt(2.0), turned);
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, 2, 1e-9);
}

TEST(Lines, CompareRayAngles) {
  // The cases show true when the first ray lies at the same angle as, or counter-clockwise of, the
  // second one, both measured about the same origin.
  EXPECT_TRUE(CompareRayAngles({0, 0}, {0, 1}, {1, 0}));
  EXPECT_FALSE(CompareRayAngles({0, 0}, {1, 0}, {0, 1}));
  EXPECT_TRUE(CompareRayAngles({0, 0}, {1, 1}, {2, 2}));
}

TEST(Lines, OffsetSegmentMovesAlongTheLeftNormal) {
  // The left normal of (0, 0)→(10, 0) is +y, so a distance of 2 lifts both ends; a negative
  // distance moves to the right of the direction of travel.
  const auto moved = OffsetSegment(2, 0, 0, 10, 0);
  EXPECT_EQ(moved[0], (PointD{0, 2}));
  EXPECT_EQ(moved[1], (PointD{10, 2}));
  const auto right = OffsetSegment(-1, 0, 0, 0, 5);
  EXPECT_EQ(right[0], (PointD{1, 0}));
  EXPECT_EQ(right[1], (PointD{1, 5}));
}

TEST(Lines, OffsetSegmentOfNoLengthStaysFinite) {
  // A segment of no length has no normal, and its ends come back as they were instead of as NaN.
  const auto moved = OffsetSegment(3, 4, 5, 4, 5);
  EXPECT_EQ(moved[0], (PointD{4, 5}));
  EXPECT_EQ(moved[1], (PointD{4, 5}));
}

TEST(Lines, BoundingBoxGivesHeightBeforeWidth) {
  // From (1, 2), (11, 4) and (5, 7): the minimum corner is (1, 2), the height is 7 - 2 = 5 and the
  // width is 11 - 1 = 10.
  const auto [minX, minY, third, fourth] = BoundingBoxOf3Points({1, 2}, {11, 4}, {5, 7});
  EXPECT_EQ(minX, 1);
  EXPECT_EQ(minY, 2);
  EXPECT_EQ(third, 5);    // height
  EXPECT_EQ(fourth, 10);  // width
}

}  // namespace
