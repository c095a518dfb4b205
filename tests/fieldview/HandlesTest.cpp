/*
 * Tests where field objects' edit handles sit and how a point is hit-tested against them. Each
 * table case builds an object from its stored numbers with FieldFixture and asks ThingHandlePos
 * for one handle code. It compares the answer with the expected point, then checks that
 * FindThingHandle at that point returns the same code. Further tests check that a handle's hit box
 * reaches 2 cm each way and is half-open, how many handle codes some kinds have, and kinds that
 * have none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fieldview/ThingHandles.h"
#include "tests/fieldview/FieldFixtures.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Fields follow FieldFixture::Add's arguments, then the handle code and its expected position.
struct HandleCase {
  const char* name;
  std::int32_t kind;
  float x, y, size1, size2, angle1, angle2, width;
  int code;
  float hx, hy;
};

class HandlePositions : public testing::TestWithParam<HandleCase> {};

TEST_P(HandlePositions, SitWhereTheirCodeSays) {
  const HandleCase& c = GetParam();
  FieldFixture f;
  const CThing& thing = f.Add(c.kind, c.x, c.y, c.size1, c.size2, c.angle1, c.angle2, c.width);
  const auto pos = ThingHandlePos(thing, c.code);
  ASSERT_TRUE(pos.has_value());
  EXPECT_NEAR(pos->x, c.hx, 1e-4);
  EXPECT_NEAR(pos->y, c.hy, 1e-4);
  // The handle answers at its own position.
  EXPECT_EQ(FindThingHandle(thing, c.hx, c.hy), c.code);
}

// A rect at (0,0) sized 20 by 10 has its left handle at (0,5) and top at (10,10), so y grows
// upward from the stored corner. Turned by pi/2, its right-bottom (20,0) lands at (0,20). An arc
// with radii 10 and 6 from 0 to pi/2 puts its start at mid radius 8, giving (8,0). Its outer
// handle sits at radius 10 on the middle angle pi/4, giving about (7.07,7.07).
INSTANTIATE_TEST_SUITE_P(
    Table, HandlePositions,
    testing::Values(
        HandleCase{"rect left", THING_RECT_WALL, 0, 0, 20, 10, 0, 0, 0, HANDLE_LEFT, 0, 5},
        HandleCase{"rect top", THING_RECT_WALL, 0, 0, 20, 10, 0, 0, 0, HANDLE_TOP, 10, 10},
        HandleCase{"rect right", THING_RECT_BAND, 0, 0, 20, 10, 0, 0, 0, HANDLE_RIGHT, 20, 5},
        HandleCase{"rect bottom", THING_RECT_BAND, 0, 0, 20, 10, 0, 0, 0, HANDLE_BOTTOM, 10, 0},
        HandleCase{"rect left top", THING_RECT_WALL, 0, 0, 20, 10, 0, 0, 0, HANDLE_LEFT_TOP, 0, 10},
        HandleCase{"rect top right", THING_RECT_WALL, 0, 0, 20, 10, 0, 0, 0, HANDLE_TOP_RIGHT, 20, 10},
        HandleCase{"rect left bottom", THING_RECT_WALL, 50, 50, 20, 10, 0, 0, 0, HANDLE_LEFT_BOTTOM, 50, 50},
        HandleCase{"rect right bottom", THING_RECT_WALL, 0, 0, 20, 10, 0, 0, 0, HANDLE_RIGHT_BOTTOM, 20, 0},
        HandleCase{"rect centre", THING_RECT_WALL, 0, 0, 20, 10, 0, 0, 0, HANDLE_CENTRE, 10, 5},
        HandleCase{"turned rect", THING_RECT_WALL, 0, 0, 20, 10, kPi / 2, 0, 0, HANDLE_RIGHT_BOTTOM, 0, 20},
        HandleCase{"circle left", THING_CIRCLE_WALL, 5, 5, 3, 0, 0, 0, 0, HANDLE_LEFT, 2, 5},
        HandleCase{"source top", THING_SMOKE, 5, 5, 30, 0, 0, 0, 0, HANDLE_TOP, 5, 35},
        HandleCase{"ring outer right", THING_RING_BAND, 0, 0, 30, 10, 0, 0, 0, HANDLE_RIGHT, 30, 0},
        HandleCase{"ring inner bottom", THING_RING_BAND, 0, 0, 30, 10, 0, 0, 0, HANDLE_INNER_BOTTOM, 0, -10},
        HandleCase{"arc start", THING_ARC_BAND, 0, 0, 10, 6, 0, kPi / 2, 0, HANDLE_LEFT, 8, 0},
        HandleCase{"arc end", THING_ARC_BAND, 0, 0, 10, 6, 0, kPi / 2, 0, HANDLE_RIGHT, 0, 8},
        HandleCase{"arc outer", THING_ARC_BAND, 0, 0, 10, 6, 0, kPi / 2, 0, HANDLE_TOP, 7.0710678f, 7.0710678f},
        HandleCase{"arc inner", THING_ARC_BAND, 0, 0, 10, 6, 0, kPi / 2, 0, HANDLE_BOTTOM, 4.2426407f, 4.2426407f},
        // An arc through angle 0: its middle lies at angle 0.
        HandleCase{"arc through zero", THING_ARC_BAND, 0, 0, 10, 6, 3 * kPi / 2, kPi / 2, 0, HANDLE_TOP, 10, 0},
        HandleCase{"curved point 2", THING_CURVED_BAND, 0, 0, 5, 5, 10, 0, 2, HANDLE_TOP, 5, 5},
        // The width handle: away from the chord from point 1 to point 3.
        HandleCase{"width, vertical chord", THING_CURVED_WALL, 0, 0, 5, 5, 0, 10, 2, HANDLE_BOTTOM, 7, 5},
        HandleCase{"width, horizontal chord", THING_CURVED_WALL, 0, 0, 5, 5, 10, 0, 5, HANDLE_BOTTOM, 5, 10},
        HandleCase{"width, slanted chord", THING_CURVED_BAND, 0, 0, 3, 5, 6, 2, 5, HANDLE_BOTTOM, 3, 10}),
    [](const testing::TestParamInfo<HandleCase>& info) {
      // Test names may only hold letters, digits and underscores, so "rect left" becomes rect_left
      // and the comma in "width, vertical chord" becomes an underscore too.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// Around (-5,0), x = -7 and y = 2 are inside the box, while x = -3 and y = -2 fall just outside.
// So the low x edge and high y edge are included, and the others are not.
TEST(Handles, BoxIsHalfOpenLikeTheFieldArea) {
  FieldFixture f;
  const CThing& circle = f.Add(THING_CIRCLE_WALL, 0, 0, 5);
  // The left handle at (-5, 0): its box reaches 2 cm each way.
  EXPECT_EQ(FindThingHandle(circle, -7.0f, 0.0f), HANDLE_LEFT);
  EXPECT_EQ(FindThingHandle(circle, -3.0f, 0.0f), 0);
  EXPECT_EQ(FindThingHandle(circle, -5.0f, 2.0f), HANDLE_LEFT);
  EXPECT_EQ(FindThingHandle(circle, -5.0f, -2.0f), 0);
}

TEST(Handles, KindsWithoutHandles) {
  FieldFixture f;
  EXPECT_TRUE(ThingHandleCodes(THING_RESERVED_18).empty());
  // A rect has 9 codes, a ring band 8 and a bump 4.
  EXPECT_EQ(ThingHandleCodes(THING_RECT_WALL).size(), 9u);
  EXPECT_EQ(ThingHandleCodes(THING_RING_BAND).size(), 8u);
  EXPECT_EQ(ThingHandleCodes(THING_BUMP).size(), 4u);
  // A thing that was never added to a field has no handles to find, so 0 comes back.
  // GetThingHandleBox still returns a box for a code it lacks.
  auto reserved = NewThing(THING_RESERVED_19);
  EXPECT_EQ(FindThingHandle(*reserved, 0.0f, 0.0f), 0);
  const FieldRect box = GetThingHandleBox(*reserved, HANDLE_LEFT);
  EXPECT_FLOAT_EQ(box.left, -2.0f);
  EXPECT_FLOAT_EQ(box.top, 2.0f);
}

}  // namespace
