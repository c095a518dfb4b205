#include "simulation/ClearDiscs.h"

#include <gtest/gtest.h>

#include <cmath>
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

// A disc too small for the circle where it was kept stays too small
// until the circle has moved far enough that the room about it might have
// grown to hold it: never while a disc kept there could hold it.
TEST(ClearDiscs, TooSmallOnlyWhileNoRoomThereCouldHoldTheCircle) {
  ClearDiscs discs;
  EXPECT_FALSE(discs.TooSmall(2, 0.0f, 0.0f, 10.0f, 1));
  discs.Keep(2, 0.0f, 0.0f, 9.0f, 1);

  struct Case {
    const char* what;
    int asker;
    float x, y, r;
    std::uint64_t version;
    bool tooSmall;
  };
  const Case cases[] = {
      {"where it was kept", 2, 0.0f, 0.0f, 10.0f, 1, true},
      {"a step away", 2, 0.3f, -0.4f, 10.0f, 1, true},
      {"nearly a centimetre away", 2, 0.0f, 0.98f, 10.0f, 1, true},
      {"a centimetre away", 2, 1.0f, 0.0f, 10.0f, 1, true},
      {"a little more than a centimetre away", 2, 1.02f, 0.0f, 10.0f, 1, false},
      {"further away", 2, -3.0f, 4.0f, 10.0f, 1, false},
      {"a circle the disc could hold", 2, 0.0f, 0.0f, 8.0f, 1, false},
      {"a circle as large as the disc", 2, 0.0f, 0.0f, 9.0f, 1, true},
      {"a later version of the field", 2, 0.0f, 0.0f, 10.0f, 2, false},
      {"another robot", 3, 0.0f, 0.0f, 10.0f, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(discs.TooSmall(c.asker, c.x, c.y, c.r, c.version), c.tooSmall) << c.what;
    // Whatever it says, a disc kept with the room there is at most (the
    // disc's and the distance from its centre) would not hold the circle.
    if (!c.tooSmall || c.asker != 2 || c.version != 1) continue;
    ClearDiscs there;
    there.Keep(2, c.x, c.y, 9.0f + std::hypot(c.x, c.y), 1);
    EXPECT_FALSE(there.Hold(2, c.x, c.y, c.r, 1)) << c.what;
  }
}

}  // namespace
