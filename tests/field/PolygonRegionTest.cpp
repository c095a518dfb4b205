/*
 * Tests integer polygon regions and the tracer that builds them from float outlines. Contains
 * treats a region as half-open, so left and lower edges are inside and right and upper edges are
 * outside, and answers under either fill rule. A randomised test checks that the row data used by
 * Contains agrees with WalkContains over every point of the bounding box and its border, and that
 * MightContainAny never wrongly rules a rectangle empty. RegionTracer truncates or rounds the
 * float points, drops a figure holding NaN and saturates huge values.
 */
#include <gtest/gtest.h>

#include <random>

#include "field/PolygonRegion.h"

namespace {

using Geometry::PolygonRegion;
using Geometry::RegionTracer;

// Corners are listed counter-clockwise in a y-up plane, starting at the lower left.
PolygonRegion Square(std::int32_t left, std::int32_t bottom, std::int32_t side) {
  PolygonRegion r;
  r.AddFigure({{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}});
  return r;
}

TEST(PolygonRegion, LeftAndLowerEdgesBelongToTheRegion) {
  const PolygonRegion r = Square(0, 0, 10);
  struct Case {
    std::int32_t x, y;
    bool inside;
  };
  // x = 10 and y = 10 lie on the right and upper edges, so they fall outside the square.
  const Case cases[] = {{0, 0, true}, {9, 9, true}, {5, 0, true}, {0, 5, true},
                        {10, 5, false}, {5, 10, false}, {-1, 5, false}, {5, -1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(r.Contains(c.x, c.y, FillRule::Alternate), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(r.Contains(c.x, c.y, FillRule::Winding), c.inside) << c.x << "," << c.y;
  }
}

TEST(PolygonRegion, FillRulesDifferOnNestedFigures) {
  PolygonRegion ring = Square(0, 0, 30);
  // Both squares run the same way, so the winding count in the middle is 2, while the crossing
  // count is even.
  ring.AddFigure({{10, 10}, {20, 10}, {20, 20}, {10, 20}});  // same direction
  EXPECT_FALSE(ring.Contains(15, 15, FillRule::Alternate));
  EXPECT_TRUE(ring.Contains(15, 15, FillRule::Winding));
  EXPECT_TRUE(ring.Contains(5, 5, FillRule::Alternate));
}

TEST(PolygonRegion, SelfOverlappingFigure) {
  // A figure that runs twice around the same square.
  PolygonRegion twice;
  // Going twice around gives a winding count of 2 and an even number of crossings.
  twice.AddFigure({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_FALSE(twice.Contains(5, 5, FillRule::Alternate));
  EXPECT_TRUE(twice.Contains(5, 5, FillRule::Winding));
}

TEST(PolygonRegion, FlatFigureHoldsNothing) {
  PolygonRegion flat;
  // The three points lie on one line, so the figure has no area.
  flat.AddFigure({{0, 0}, {10, 10}, {5, 5}});
  for (int x = -1; x <= 11; ++x)
    for (int y = -1; y <= 11; ++y) EXPECT_FALSE(flat.Contains(x, y, FillRule::Winding)) << x << "," << y;
}

// Figures of random points, crossing themselves and each other, some with
// level, upright or repeated edges, some far out: the kept rows answer
// every point as walking the edges does, and a rectangle said to hold
// nothing holds nothing.
TEST(PolygonRegion, RowsAnswerAsTheEdgeWalk) {
  std::mt19937 random(5);
  const auto between = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  for (int round = 0; round < 200; ++round) {
    PolygonRegion region;
    // Every fifth round shifts x by two billion, so figures pile up against INT32_MAX.
    const std::int32_t offset = round % 5 == 0 ? 2'000'000'000 : between(-1000, 1000);
    for (int figure = between(1, 3); figure > 0; --figure) {
      std::vector<DevicePoint> points;
      for (int n = between(1, 9); n > 0; --n) {
        const DevicePoint last = points.empty() ? DevicePoint{0, 0} : points.back();
        // Case 0 keeps x and makes an upright edge, case 1 keeps y and makes a level edge, and a
        // repeat of the last point can also arise.
        switch (between(0, 3)) {
          case 0: points.push_back({last.x, between(-20, 20)}); break;
          case 1: points.push_back({between(-20, 20), last.y}); break;
          default: points.push_back({between(-20, 20), between(-20, 20)}); break;
        }
      }
      // The shift is added in 64 bits and clamped, so points beyond INT32_MAX saturate instead of
      // overflowing.
      for (DevicePoint& p : points) p.x = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{p.x} + offset, INT32_MIN, INT32_MAX));
      region.AddFigure(points);
    }
    const auto& box = region.Box();
    for (const FillRule rule : {FillRule::Alternate, FillRule::Winding}) {
      // Loops run in 64 bits so that box.maxX + 1 and box.maxY + 1 cannot overflow, and x values
      // outside int32 are skipped.
      for (std::int64_t y = std::int64_t{box.minY} - 1; y <= std::int64_t{box.maxY} + 1; ++y) {
        for (std::int64_t x = std::int64_t{box.minX} - 1; x <= std::int64_t{box.maxX} + 1; ++x) {
          if (x < INT32_MIN || x > INT32_MAX) continue;
          const auto px = static_cast<std::int32_t>(x);
          const auto py = static_cast<std::int32_t>(y);
          // Outside the box the expected answer is false, and WalkContains is asked only about
          // points inside it.
          const bool walked = (px >= box.minX && px <= box.maxX && py >= box.minY && py <= box.maxY) &&
                              region.WalkContains(px, py, rule);
          ASSERT_EQ(region.Contains(px, py, rule), walked) << "round " << round << " at " << x << "," << y;
        }
      }
      for (int probe = 0; probe < 20; ++probe) {
        const std::int32_t left = box.minX + between(-5, 40);
        // Only x is shifted, so y in [-25, 25] always covers the points' y range of [-20, 20].
        const std::int32_t bottom = between(-25, 25);
        const std::int32_t right = left + between(0, 6);
        const std::int32_t top = bottom + between(0, 6);
        // A true answer may be given for a rectangle that holds nothing, so only a false answer is
        // checked.
        if (region.MightContainAny(left, bottom, right, top, rule)) continue;
        for (std::int32_t y = bottom; y <= top; ++y)
          for (std::int32_t x = left; x <= right; ++x) ASSERT_FALSE(region.Contains(x, y, rule)) << round;
      }
    }
  }
}

TEST(RegionTracer, TruncatesOrRounds) {
  const float x[] = {0.9f, 10.6f, 10.6f, 0.9f};
  const float y[] = {-0.6f, -0.6f, 9.5f, 9.5f};
  RegionTracer truncating;
  truncating.AddFigure(x, y, 4);
  // By default values are truncated towards zero: 0.9 and -0.6 give 0, 10.6 gives 10 and 9.5 gives
  // 9.
  EXPECT_EQ(truncating.Take().Figures()[0],
            (std::vector<DevicePoint>{{0, 0}, {10, 0}, {10, 9}, {0, 9}}));
  RegionTracer rounding(RegionTracer::Rounding::Nearest);
  rounding.AddFigure(x, y, 4);
  // Nearest rounds halves away from zero: -0.6 gives -1, 9.5 gives 10 and 10.6 gives 11.
  EXPECT_EQ(rounding.Take().Figures()[0],
            (std::vector<DevicePoint>{{1, -1}, {11, -1}, {11, 10}, {1, 10}}));
}

TEST(RegionTracer, NaNLeavesTheRegionEmptyAndHugeValuesSaturate) {
  const float bad[] = {0, 1e30f, std::numeric_limits<float>::quiet_NaN()};
  const float y[] = {0, 0, 5};
  RegionTracer tracer;
  // A single NaN point makes the tracer drop the whole figure.
  tracer.AddFigure(bad, y, 3);
  EXPECT_TRUE(tracer.Take().Empty());
  RegionTracer huge;
  // With a count of 2 the NaN point is left out, and 1e30 saturates to INT32_MAX.
  huge.AddFigure(bad, y, 2);
  EXPECT_EQ(huge.Take().Figures()[0][1].x, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
