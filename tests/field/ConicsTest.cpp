/*
 * Checks the diameter helpers for circles and ellipses, and the sampling of a turned ellipse into
 * 240 points. The circle and ellipse tests fix which end of a diameter comes first and where a
 * shape of no size lands. The sampling tests check that the points trace the ellipse exactly once.
 * They also rebuild every sample from EllipseDiameterAtAngle plus a Matrix rotation about the
 * centre and compare it bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "field/Conics.h"
#include "field/Matrix.h"

namespace {

using namespace Geometry;
using std::numbers::pi;

TEST(Conics, CircleDiameterPutsTheForwardEndFirst) {
  struct Case {
    double angle;
  };
  // The angles cover all four quadrants and go past pi, so the first end must follow centre plus
  // r(cos a, sin a) at every angle. For example, a = 0 gives (7, 3) first and (-3, 3) second.
  const double angles[] = {-pi / 2, -1.0, 0, 0.3, pi / 2, 2.0, pi, pi + 0.3, 4.5};
  for (const double a : angles) {
    const auto ends = CircleDiameterAtAngle(2, 3, 5, a);
    EXPECT_NEAR(ends[0].x, 2 + 5 * std::cos(a), 1e-9) << a;
    EXPECT_NEAR(ends[0].y, 3 + 5 * std::sin(a), 1e-9) << a;
    EXPECT_NEAR(ends[1].x, 2 - 5 * std::cos(a), 1e-9) << a;
    EXPECT_NEAR(ends[1].y, 3 - 5 * std::sin(a), 1e-9) << a;
  }
}

TEST(Conics, CircleOfNoRadiusIsItsCentre) {
  for (const double a : {0.0, 0.7, pi / 2, 3.0}) {
    const auto ends = CircleDiameterAtAngle(2, 3, 0, a);
    for (const auto& p : ends) {
      EXPECT_NEAR(p.x, 2, 1e-6) << a;
      EXPECT_NEAR(p.y, 3, 1e-6) << a;
    }
  }
}

TEST(Conics, EllipseDiameterPutsTheLargerXFirst) {
  PointD first, second;
  // At angle 0 with x radius 4, the ends are 1 + 4 = 5 and 1 - 4 = -3.
  EllipseDiameterAtAngle(1, 1, 4, 2, 0, first, second);
  EXPECT_NEAR(first.x, 5, 1e-9);
  EXPECT_NEAR(first.y, 1, 1e-9);
  EXPECT_NEAR(second.x, -3, 1e-9);
  // When both ends share x, the angle's direction decides the order: pi/2 puts (1, 3) first even
  // with a y radius of -2, and -pi/2 puts (1, -1) first.
  EllipseDiameterAtAngle(1, 1, 4, -2, pi / 2, first, second);
  EXPECT_EQ(first, (PointD{1, 3}));
  EXPECT_EQ(second, (PointD{1, -1}));
  EllipseDiameterAtAngle(1, 1, 4, 2, -pi / 2, first, second);
  EXPECT_EQ(first, (PointD{1, -1}));
  EllipseDiameterAtAngle(0, 0, 4, 2, 3 * pi / 4, first, second);  // the line y = -x
  EXPECT_GT(first.x, second.x);
  // The first end must also satisfy x²/16 + y²/4 = 1, so it lies on the unturned ellipse.
  EXPECT_NEAR(first.x * first.x / 16 + first.y * first.y / 4, 1, 1e-9);
}

TEST(Conics, RotatedEllipseRunsOnceAroundOnTheEllipse) {
  std::vector<float> x, y;
  const double angle = 0.5;
  SampleRotatedEllipse(10, -20, 8, 3, angle, x, y);
  ASSERT_EQ(x.size(), 240u);
  ASSERT_EQ(y.size(), 240u);
  double turned = 0;
  // Starting from the last sample makes the first step close the loop, so the summed turning
  // covers the whole path.
  double previous = std::atan2(y.back() + 20, x.back() - 10);
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Back into the ellipse's own frame.
    const double dx = x[i] - 10, dy = y[i] + 20;
    // Rotates by minus the angle, which undoes the sampler's turn about the centre.
    const double u = dx * std::cos(angle) + dy * std::sin(angle);
    const double v = -dx * std::sin(angle) + dy * std::cos(angle);
    EXPECT_NEAR(u * u / 64 + v * v / 9, 1, 1e-4) << i;
    const double direction = std::atan2(dy, dx);
    double step = direction - previous;
    // Wraps each step into (-pi, pi], so crossing the atan2 seam does not add a false lap. A total
    // of 2pi in either direction means exactly one lap.
    if (step > pi) step -= 2 * pi;
    if (step < -pi) step += 2 * pi;
    turned += step;
    previous = direction;
  }
  EXPECT_NEAR(std::abs(turned), 2 * pi, 1e-6);
  // It starts at the bottom of the unturned ellipse.
  EXPECT_NEAR(x[0], 10 + 3 * std::sin(angle), 1e-4);
  EXPECT_NEAR(y[0], -20 - 3 * std::cos(angle), 1e-4);
}

// Each sample is the diameter at its step of 1.5 degrees from straight
// down, turned, to the last bit: the picture of an ellipse depends on it.
TEST(Conics, RotatedEllipseSamplesAreTheTurnedDiametersAtEachStep) {
  struct Case {
    double cx, cy, rx, ry, angle;
  };
  // Unturned ones too, about device points and the origin.
  const Case cases[] = {{10, -20, 8, 3, 0.5},   {-417, 2291, 37, 120, 2.9}, {3, 4, 0, 0, 1.0},
                        {0.5, 0.25, 6, 6, 0},   {1207, -933, 13, 7, 0},     {-58, 17, 29, 3, -0.0},
                        {0, 0, 5, 3, 0},        {2147483, -2147483, 900, 40, 0}};
  for (const Case& c : cases) {
    std::vector<float> x, y;
    SampleRotatedEllipse(c.cx, c.cy, c.rx, c.ry, c.angle, x, y);
    ASSERT_EQ(x.size(), 240u);
    const Matrix turn = Matrix::RotationAbout(c.cx, c.cy, c.angle);
    for (int i = 0; i < 120; ++i) {
      PointD first{c.cx, c.cy};
      PointD second{c.cx, c.cy};
      // Sample i starts at -90 degrees and advances 1.5 degrees per step, so the 120 steps cover
      // -90 to 88.5 degrees. The second ends supply the opposite half, and they are stored at i +
      // 120.
      EllipseDiameterAtAngle(c.cx, c.cy, c.rx, c.ry, i * 0.02617993877991494 - pi / 2, first, second);
      const PointD a = turn.Transform(first.x, first.y);
      const PointD b = turn.Transform(second.x, second.y);
      const auto at = static_cast<std::size_t>(i);
      EXPECT_EQ(x[at], static_cast<float>(a.x)) << c.angle << " " << i;
      EXPECT_EQ(y[at], static_cast<float>(a.y)) << c.angle << " " << i;
      EXPECT_EQ(x[at + 120], static_cast<float>(b.x)) << c.angle << " " << i;
      EXPECT_EQ(y[at + 120], static_cast<float>(b.y)) << c.angle << " " << i;
    }
  }
}

TEST(Conics, EllipseOfNoSizeIsItsCentre) {
  std::vector<float> x, y;
  SampleRotatedEllipse(3, 4, 0, 0, 1.0, x, y);
  ASSERT_EQ(x.size(), 240u);
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_NEAR(x[i], 3, 1e-5);
    EXPECT_NEAR(y[i], 4, 1e-5);
  }
}

}  // namespace
