#include <gtest/gtest.h>

#include "field/PolygonRegion.h"

namespace {

using Geometry::PolygonRegion;
using Geometry::RegionTracer;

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
  const Case cases[] = {{0, 0, true}, {9, 9, true}, {5, 0, true}, {0, 5, true},
                        {10, 5, false}, {5, 10, false}, {-1, 5, false}, {5, -1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(r.Contains(c.x, c.y, FillRule::Alternate), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(r.Contains(c.x, c.y, FillRule::Winding), c.inside) << c.x << "," << c.y;
  }
}

TEST(PolygonRegion, FillRulesDifferOnNestedFigures) {
  PolygonRegion ring = Square(0, 0, 30);
  ring.AddFigure({{10, 10}, {20, 10}, {20, 20}, {10, 20}});  // same direction
  EXPECT_FALSE(ring.Contains(15, 15, FillRule::Alternate));
  EXPECT_TRUE(ring.Contains(15, 15, FillRule::Winding));
  EXPECT_TRUE(ring.Contains(5, 5, FillRule::Alternate));
}

TEST(PolygonRegion, SelfOverlappingFigure) {
  // A figure that runs twice around the same square.
  PolygonRegion twice;
  twice.AddFigure({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_FALSE(twice.Contains(5, 5, FillRule::Alternate));
  EXPECT_TRUE(twice.Contains(5, 5, FillRule::Winding));
}

TEST(PolygonRegion, FlatFigureHoldsNothing) {
  PolygonRegion flat;
  flat.AddFigure({{0, 0}, {10, 10}, {5, 5}});
  for (int x = -1; x <= 11; ++x)
    for (int y = -1; y <= 11; ++y) EXPECT_FALSE(flat.Contains(x, y, FillRule::Winding)) << x << "," << y;
}

TEST(RegionTracer, TruncatesOrRounds) {
  const float x[] = {0.9f, 10.6f, 10.6f, 0.9f};
  const float y[] = {-0.6f, -0.6f, 9.5f, 9.5f};
  RegionTracer truncating;
  truncating.AddFigure(x, y, 4);
  EXPECT_EQ(truncating.Take().Figures()[0],
            (std::vector<DevicePoint>{{0, 0}, {10, 0}, {10, 9}, {0, 9}}));
  RegionTracer rounding(RegionTracer::Rounding::Nearest);
  rounding.AddFigure(x, y, 4);
  EXPECT_EQ(rounding.Take().Figures()[0],
            (std::vector<DevicePoint>{{1, -1}, {11, -1}, {11, 10}, {1, 10}}));
}

TEST(RegionTracer, NaNLeavesTheRegionEmptyAndHugeValuesSaturate) {
  const float bad[] = {0, 1e30f, std::numeric_limits<float>::quiet_NaN()};
  const float y[] = {0, 0, 5};
  RegionTracer tracer;
  tracer.AddFigure(bad, y, 3);
  EXPECT_TRUE(tracer.Take().Empty());
  RegionTracer huge;
  huge.AddFigure(bad, y, 2);
  EXPECT_EQ(huge.Take().Figures()[0][1].x, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
