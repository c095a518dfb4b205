#include "simulation/ClearDiscs.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A robot's disc holds the circles that lie within it with a hair to spare,
// for that robot, on the field's version it was kept for.
TEST(ClearDiscs, HoldOnlyCirclesWellWithinTheAskersDisc) {
  ClearDiscs discs;
  EXPECT_FALSE(discs.Hold(2, 100.0f, -50.0f, 10.0f, 1));
  discs.Keep(2, 100.0f, -50.0f, 20.0f, 1);

  struct Case {
    const char* what;
    int asker;
    float x, y, r;
    std::uint64_t version;
    bool held;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"the circle it was kept about", 2, 100.0f, -50.0f, 10.0f, 1, true},
      {"a step away", 2, 100.4f, -50.3f, 10.0f, 1, true},
      {"just short of its rim", 2, 109.9f, -50.0f, 10.0f, 1, true},
      {"on its rim", 2, 110.0f, -50.0f, 10.0f, 1, false},
      {"beyond its rim", 2, 100.0f, -59.0f, 12.0f, 1, false},
      {"as large as the disc", 2, 100.0f, -50.0f, 20.0f, 1, false},
      {"a later version of the field", 2, 100.0f, -50.0f, 10.0f, 2, false},
      {"another robot", 3, 100.0f, -50.0f, 10.0f, 1, false},
      {"not a number", 2, nan, -50.0f, 10.0f, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(discs.Hold(c.asker, c.x, c.y, c.r, c.version), c.held) << c.what;

  // A disc with no room, or none at all, holds nothing.
  discs.Keep(3, 0.0f, 0.0f, 0.0f, 1);
  EXPECT_FALSE(discs.Hold(3, 0.0f, 0.0f, 0.0f, 1));
  discs.Keep(4, 0.0f, 0.0f, nan, 1);
  EXPECT_FALSE(discs.Hold(4, 0.0f, 0.0f, 1.0f, 1));
}

}  // namespace
