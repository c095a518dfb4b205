#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "field/CurvedBand.h"
#include "field/SegmentTests.h"

namespace {

using namespace Geometry;

TEST(CurvedBand, SplineOfCollinearEvenPointsStaysOnTheLine) {
  const float x[3] = {0, 10, 20};
  const float y[3] = {0, 5, 10};
  std::vector<float> sx, sy;
  SplineThroughThreePoints(x, y, sx, sy);
  ASSERT_EQ(sx.size(), 40u);
  for (std::size_t i = 0; i < sx.size(); ++i) EXPECT_NEAR(sy[i], sx[i] / 2, 1e-4) << i;
  EXPECT_EQ(sx[0], 0);
  EXPECT_NEAR(sx[19], 10, 1e-5);
  EXPECT_NEAR(sx[20], 10, 1e-5);
  EXPECT_NEAR(sy[19], 5, 1e-5);
  EXPECT_NEAR(sx[39], 20, 1e-5);
  EXPECT_NEAR(sx[9], 10.0f * 9 / 19, 1e-4);  // evenly spread
}

TEST(CurvedBand, SplinePassesThroughItsThreePoints) {
  const float x[3] = {0, 10, 30};
  const float y[3] = {0, 20, 0};
  std::vector<float> sx, sy;
  SplineThroughThreePoints(x, y, sx, sy);
  EXPECT_NEAR(sx[19], 10, 1e-4);
  EXPECT_NEAR(sy[19], 20, 1e-4);
  EXPECT_NEAR(sx[39], 30, 1e-4);
  EXPECT_NEAR(sy[39], 0, 1e-4);
}

TEST(CurvedBand, OffsetWalksBackwardsWithARoundJoinAtASharpCorner) {
  // East, then a right-angle turn south (clockwise), walked back from the
  // end: the offset lies on the outer side, with a 90-degree join in five
  // steps of 18 degrees.
  const float x[3] = {0, 10, 10};
  const float y[3] = {0, 0, -10};
  std::vector<float> ox, oy;
  OffsetCurveWithRoundJoins(3, x, y, 2, ox, oy);
  ASSERT_EQ(ox.size(), 2u + 4u + 2u);
  EXPECT_NEAR(ox[0], 12, 1e-5);
  EXPECT_NEAR(oy[0], -10, 1e-5);
  EXPECT_NEAR(ox[1], 12, 1e-5);
  EXPECT_NEAR(oy[1], 0, 1e-5);
  for (int i = 2; i < 6; ++i) {
    const float step = 0.31415927f * static_cast<float>(i - 1);
    EXPECT_NEAR(ox[i], 10 + 2 * std::cos(step), 1e-4) << i;
    EXPECT_NEAR(oy[i], 2 * std::sin(step), 1e-4) << i;
  }
  EXPECT_NEAR(ox[6], 10, 1e-5);
  EXPECT_NEAR(oy[6], 2, 1e-5);
  EXPECT_NEAR(ox[7], 0, 1e-5);
  EXPECT_NEAR(oy[7], 2, 1e-5);
}

TEST(CurvedBand, OutlineIsTheSplineAndItsParallel) {
  std::vector<float> ox, oy;
  BuildCurvedBandOutline(0, 0, 50, 20, 100, 0, 10, ox, oy);
  ASSERT_GE(ox.size(), 80u);
  for (float v : ox) EXPECT_TRUE(std::isfinite(v));
  // The band lies on the convex (upper) side of the arch.
  EXPECT_GT(ox[40], 100);
  EXPECT_GT(oy[40], 0);
}

TEST(CurvedBand, PointOnBand) {
  struct Case {
    float px, py;
    bool on;
  };
  const Case cases[] = {
      {50, 25, true},    // above the top of the arch, within the width
      {50, 15, false},   // below the arch
      {50, 35, false},   // beyond the width
      {1, 3, true},      // near the first end
      {-5, -5, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPointOnCurvedBand(c.px, c.py, 0, 0, 50, 20, 100, 0, 10), c.on) << c.px << "," << c.py;
    // The order of the end points does not matter.
    EXPECT_EQ(IsPointOnCurvedBand(c.px, c.py, 100, 0, 50, 20, 0, 0, 10), c.on) << c.px << "," << c.py;
  }
}

TEST(CurvedBand, BandOfNoWidthHoldsNothing) {
  const float points[][2] = {{50, 20}, {25, 12}, {0, 0}, {50, 25}, {-30, 80}};
  for (const auto& p : points) {
    EXPECT_FALSE(IsPointOnCurvedBand(p[0] + 0.3f, p[1] + 0.1f, 0, 0, 50, 20, 100, 0, 0)) << p[0] << "," << p[1];
    EXPECT_FALSE(IsPointOnCurvedBand(p[0], p[1], 0, 0, 50, 0, 100, 0, 0)) << p[0] << "," << p[1];
  }
}

TEST(CurvedBand, CoincidentPointsStayFinite) {
  std::vector<float> ox, oy, mx, my;
  BuildCurvedBandOutline(5, 5, 5, 5, 5, 5, 10, ox, oy);
  BuildCurvedBandMesh(5, 5, 5, 5, 5, 5, 10, mx, my);
  for (float v : ox) EXPECT_TRUE(std::isfinite(v));
  for (float v : oy) EXPECT_TRUE(std::isfinite(v));
  for (float v : mx) EXPECT_TRUE(std::isfinite(v));
  for (float v : my) EXPECT_TRUE(std::isfinite(v));
  EXPECT_FALSE(IsPointOnCurvedBand(20, 20, 5, 5, 5, 5, 5, 5, 10));
  const auto box = CurvedBandBoundingBox(5, 5, 5, 5, 5, 5, 10);
  for (float v : box) EXPECT_TRUE(std::isfinite(v));
}

TEST(CurvedBand, BoundingBoxIsMinXMaxYMaxXMinY) {
  const auto [minX, maxY, maxX, minY] = CurvedBandBoundingBox(0, 0, 50, 20, 100, 0, 10);
  // The ends are widened along the normals of the spline's end tangents (50, +-30).
  const float reach = 10 * 30 / std::hypot(50.0f, 30.0f);
  EXPECT_NEAR(minX, -reach, 0.1);
  EXPECT_NEAR(maxX, 100 + reach, 0.1);
  EXPECT_NEAR(minY, 0, 1e-3);
  EXPECT_GT(maxY, 29.9);
  EXPECT_LE(maxY, 30.001);
}

TEST(CurvedBand, MeshPairsEachSplinePointWithItsOffset) {
  std::vector<float> mx, my;
  BuildCurvedBandMesh(0, 0, 50, 0, 100, 0, 4, mx, my);
  ASSERT_EQ(mx.size() % 2, 0u);
  ASSERT_GE(mx.size(), 2u * 39);
  for (std::size_t i = 0; i < mx.size(); i += 2) {
    EXPECT_NEAR(my[i], 0, 1e-4);
    EXPECT_NEAR(my[i + 1], 4, 1e-4);  // the left side of a walk to +x
    EXPECT_NEAR(mx[i + 1], mx[i], 1e-4);
  }
}

// On the band means in the quad of some step of the spline, or in the
// round join at some point between two steps, every one looked at.
bool InSomePiece(float px, float py, const CurvedBandSpline& s, float width) {
  const auto along = [&](int k, PointF n) { return PointF{s.x[k] + width * n.x, s.y[k] + width * n.y}; };
  const PointF p{px, py};
  bool haveNormal = false;
  PointF normal{0, 0};
  for (int k = kSplinePoints - 1; k >= 1; --k) {
    if (!s.hasStepNormal[k]) continue;
    const PointF next = s.stepNormal[k];
    if (haveNormal && PointInSector(p, along(k, normal), PointF{s.x[k], s.y[k]}, along(k, next))) return true;
    normal = next;
    haveNormal = true;
    if (PointInQuad(px, py, PointF{s.x[k], s.y[k]}, PointF{s.x[k - 1], s.y[k - 1]}, along(k - 1, normal), along(k, normal)))
      return true;
  }
  return false;
}

// Bands of every bend and width (none, negative, tiny), points all about
// them: passing over the pieces far from the point changes no answer.
TEST(CurvedBand, PointTestPassesOverOnlyFarPieces) {
  std::mt19937 random(23);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int band = 0; band < 300; ++band) {
    const float x1 = between(-200, 200), y1 = between(-200, 200);
    const float spread = band % 10 == 0 ? 0.001f : 60.0f;
    const CurvedBandSpline spline = OrderedBandSpline(x1, y1, x1 + between(-spread, spread), y1 + between(-spread, spread),
                                                      x1 + between(-spread, spread), y1 + between(-spread, spread));
    const float width = band % 7 == 0 ? 0.0f : band % 7 == 1 ? -between(0, 10) : band % 7 == 2 ? 1e-4f : between(0, 12);
    for (int probe = 0; probe < 300; ++probe) {
      const int k = std::uniform_int_distribution<int>(0, kSplinePoints - 1)(random);
      const float px = spline.x[k] + between(-15, 15), py = spline.y[k] + between(-15, 15);
      ASSERT_EQ(IsPointOnCurvedBand(px, py, spline, width), InSomePiece(px, py, spline, width))
          << "band " << band << " at " << px << "," << py;
    }
  }
}

}  // namespace
