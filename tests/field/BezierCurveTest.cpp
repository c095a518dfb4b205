#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "field/BezierCurve.h"

namespace {

using namespace Geometry;

TEST(BezierCurve, BinomialRows) {
  EXPECT_EQ(GetBinomialRow(0), (std::vector<double>{1}));
  EXPECT_EQ(GetBinomialRow(1), (std::vector<double>{1, 1}));
  EXPECT_EQ(GetBinomialRow(5), (std::vector<double>{1, 5, 10, 10, 5, 1}));
  EXPECT_EQ(GetBinomialRow(3), (std::vector<double>{1, 3, 3, 1}));  // kept from the earlier build
  // Far beyond what 32-bit integers hold.
  EXPECT_DOUBLE_EQ(GetBinomialRow(40)[20], 137846528820.0);
  const auto& big = GetBinomialRow(400);
  ASSERT_EQ(big.size(), 401u);
  EXPECT_DOUBLE_EQ(big[1], 400);
  EXPECT_DOUBLE_EQ(big[2], 79800);
  EXPECT_TRUE(std::isfinite(big[200]));
}

TEST(BezierCurve, TwoControlPointsGiveTheStraightSegment) {
  std::vector<float> x, y;
  SampleBezierCurve({2, 62}, {1, 31}, x, y);
  ASSERT_EQ(x.size(), 61u);
  EXPECT_EQ(x.front(), 2);
  EXPECT_EQ(y.front(), 1);
  EXPECT_EQ(x.back(), 62);
  EXPECT_EQ(y.back(), 31);
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_NEAR(x[i], 2 + i, 1e-4) << i;
    EXPECT_NEAR(y[i], 1 + i / 2.0, 1e-4) << i;
  }
}

TEST(BezierCurve, OneOrNoControlPoints) {
  std::vector<float> x, y;
  SampleBezierCurve({7}, {8}, x, y);
  ASSERT_EQ(x.size(), 61u);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ((std::pair{x[i], y[i]}), (std::pair{7.0f, 8.0f}));
  x.clear();
  y.clear();
  SampleBezierCurve({}, {}, x, y);
  ASSERT_EQ(x.size(), 61u);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ((std::pair{x[i], y[i]}), (std::pair{0.0f, 0.0f}));
}

// The sampler's weights come from a table for the degrees a user draws;
// every sample is the very float the sum of C(n, j) t^j (1 - t)^(n - j)
// gives, at every degree, the tabled ones and those beyond.
TEST(BezierCurve, SamplesAreTheBernsteinSumsBitForBit) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
  for (const int n : {1, 2, 3, 7, 20, 32, 33, 60}) {
    std::vector<float> cx, cy;
    for (int j = 0; j <= n; ++j) {
      cx.push_back(coordinate(random));
      cy.push_back(coordinate(random));
    }
    std::vector<float> x, y;
    SampleBezierCurve(cx, cy, x, y);
    ASSERT_EQ(x.size(), 61u);
    const std::vector<double>& row = GetBinomialRow(n);
    for (int i = 0; i < 61; ++i) {
      const double t = i / 60.0;
      double sx = 0, sy = 0;
      for (int j = 0; j <= n; ++j) {
        const double weight = row[j] * std::pow(t, j) * std::pow(1 - t, n - j);
        sx += weight * cx[j];
        sy += weight * cy[j];
      }
      EXPECT_EQ(x[i], static_cast<float>(sx)) << "degree " << n << ", sample " << i;
      EXPECT_EQ(y[i], static_cast<float>(sy)) << "degree " << n << ", sample " << i;
    }
  }
}

TEST(BezierCurve, QuadraticMidpoint) {
  std::vector<float> x, y;
  SampleBezierCurve({0, 10, 20}, {0, 20, 0}, x, y);
  EXPECT_NEAR(x[30], 10, 1e-5);
  EXPECT_NEAR(y[30], 10, 1e-5);
}

TEST(BezierCurve, OffsetOfAStraightCurveIsParallel) {
  std::vector<float> x, y;
  OffsetPolyline({0, 60}, {0, 0}, x, y, 3);
  // Collinear samples: the inner offset lines never meet, so only the ends remain.
  ASSERT_EQ(x.size(), 2u);
  EXPECT_EQ((std::pair{x[0], y[0]}), (std::pair{0.0f, 3.0f}));
  EXPECT_EQ((std::pair{x[1], y[1]}), (std::pair{60.0f, 3.0f}));
}

TEST(BezierCurve, ThickOutlineHasBothSidesAtHalfTheWidth) {
  std::vector<float> lx, ly, rx, ry;
  ThickPolylineOutline({0, 30, 60}, {0, 30, 0}, lx, ly, 8, rx, ry);
  ASSERT_GE(lx.size(), 2u);
  ASSERT_GE(rx.size(), 2u);
  // The first sampled segment heads up-right at about 45 degrees.
  EXPECT_NEAR(lx.front(), -4 / std::sqrt(2.0f), 0.05);
  EXPECT_NEAR(ly.front(), 4 / std::sqrt(2.0f), 0.05);
  EXPECT_NEAR(rx.front(), 4 / std::sqrt(2.0f), 0.05);
  EXPECT_NEAR(ry.front(), -4 / std::sqrt(2.0f), 0.05);
  // The apex of the curve (15 cm up) lies between the two sides.
  float leftTop = -1e9, rightTop = -1e9;
  for (float v : ly) leftTop = std::max(leftTop, v);
  for (float v : ry) rightTop = std::max(rightTop, v);
  EXPECT_NEAR(leftTop, 19, 0.1);
  EXPECT_NEAR(rightTop, 11, 0.1);
}

TEST(BezierCurve, CoincidentControlPointsStayFinite) {
  std::vector<float> lx, ly, rx, ry;
  ThickPolylineOutline({5, 5, 5}, {5, 5, 5}, lx, ly, 8, rx, ry);
  for (const auto* side : {&lx, &ly, &rx, &ry})
    for (float v : *side) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
