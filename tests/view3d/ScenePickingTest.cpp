// The camera rules, the mouse ray, robot picking, selecting and dragging.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/view3d/SceneFixture.h"
#include "view3d/Camera.h"

using namespace Scene3D;

namespace {

// Sine of the offset's angle above the floor: the height over the length. For example, (0, 1, -1)
// gives about 0.707.
float Elevation(Vec3 offset) { return offset.y / Length(offset); }

// The client point where a scene point shows.
ClientPoint ScreenOf(const C3DScene& scene, Vec3 point) { return *scene.WorldToScreen(point, Mat4::Identity()); }

// The expected distance puts half the 400 cm width at 30 degrees from the view axis: 200 /
// tan(pi/6) ≈ 346.4. Since y equals -z with x at zero, the camera sits 45 degrees up, behind the
// field on the negative z side.
TEST(CameraTest, StartsAt45DegreesAtTheDistanceThatShowsTheWidth) {
  const Vec3 offset = StartCameraOffset(400.0f);
  const float d = 200.0f / std::tan(3.14159265f / 6);
  EXPECT_NEAR(Length(offset), d, 1e-3f);
  EXPECT_NEAR(offset.y, -offset.z, 1e-4f);
  EXPECT_EQ(offset.x, 0.0f);
}

// The moves are mouse steps against a 600-pixel height. 200 up stops at elevation 0.9 and 200 down
// stops at 0.3. An elevation of -1 marks a case where only the direction of the change is checked.
TEST(CameraTest, TiltStopsBetweenTheTwoElevationsKeepingTheLength) {
  const Vec3 start = StartCameraOffset(400.0f);
  const struct {
    int move;
    float elevation;
  } cases[] = {{200, 0.9f}, {-200, 0.3f}, {50, -1.0f}};
  for (const auto& c : cases) {
    const Vec3 tilted = TiltCamera(start, 0, c.move, 600);
    EXPECT_NEAR(Length(tilted), Length(start), 1e-2f) << c.move;
    if (c.elevation > 0.0f) {
      EXPECT_NEAR(Elevation(tilted), c.elevation, 1e-5f) << c.move;
    } else {
      EXPECT_GT(Elevation(tilted), Elevation(start));  // moving down raises the camera
    }
    EXPECT_LT(tilted.z, 0.0f);  // never over the top
  }
}

// A quarter turn about the vertical axis moves all the horizontal part, -start.z, into x, while
// the height stays the same. The sign of x is not checked.
TEST(CameraTest, TurnKeepsElevationAndLength) {
  const Vec3 start = StartCameraOffset(400.0f);
  const Vec3 turned = TurnCamera(start, 3.14159265f / 2);
  EXPECT_NEAR(Length(turned), Length(start), 1e-3f);
  EXPECT_NEAR(turned.y, start.y, 1e-3f);
  EXPECT_NEAR(std::abs(turned.x), -start.z, 1e-2f);
}

// Ten notches of -120 clamp the length at twice the start distance, and thirty of +120 clamp it at
// two thirds of it. The unchanged sin(45°) elevation shows that the wheel only scales the offset
// along its own direction.
TEST(CameraTest, WheelStepsStopAtTwiceAndTwoThirdsOfTheStartDistance) {
  const float d0 = StartDistance(400.0f);
  Vec3 offset = StartCameraOffset(400.0f);
  for (int i = 0; i < 10; ++i) offset = WheelCamera(offset, -120, 400.0f);
  EXPECT_NEAR(Length(offset), 2.0f * d0, 1e-2f);
  for (int i = 0; i < 30; ++i) offset = WheelCamera(offset, 120, 400.0f);
  EXPECT_NEAR(Length(offset), 2.0f * d0 / 3.0f, 1e-2f);
  EXPECT_NEAR(Elevation(offset), std::sin(3.14159265f / 4), 1e-4f);
}

// Field y maps to scene z as y + 300 throughout these tests: -150 becomes 150, and -100 becomes
// 200.
TEST(PickingTest, RayMeetsPlanesInFrontOnly) {
  SceneFixture f;
  ASSERT_TRUE(f.Build());
  const C3DScene& s = f.scene();
  // The centre of the picture is the field centre on the floor.
  const auto centre = s.PickOnPlane(0.0f, 400, 300);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 200.0f, 0.5f);
  EXPECT_NEAR(centre->z, 150.0f, 0.5f);
  // The camera looks down: a plane above the eye lies behind it.
  EXPECT_FALSE(s.PickOnPlane(s.Eye().y + 100.0f, 400, 300));
  EXPECT_TRUE(s.PickOnPlane(s.Eye().y - 100.0f, 400, 300));
  // What a point becomes on the screen, the ray finds again.
  const ClientPoint p = ScreenOf(s, {120.0f, 0.0f, 90.0f});
  const auto back = s.PickOnPlane(0.0f, p.x, p.y);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, 120.0f, 1.0f);
  EXPECT_NEAR(back->z, 90.0f, 1.0f);
}

// Robots at field y -150 stand at scene z 150. Apex is the height where the cone's top is probed,
// 10 / 1.5 ≈ 6.67. The rim case is 8 cm from the centre and the miss is 20 cm off; -1 means no
// robot.
TEST(PickingTest, RobotIsPickedOnItsBodyOnly) {
  SceneFixture f(2);
  f.PlaceRobot(0, 100, -150);
  f.PlaceRobot(1, 300, -150);
  ASSERT_TRUE(f.Build());
  const C3DScene& s = f.scene();
  const float apex = 10.0f / 1.5f;
  const struct {
    Vec3 at;
    int robot;
  } cases[] = {
      {{100, apex, 150}, 0},    // the top of the cone
      {{300, 0, 150}, 1},       // the middle of its foot
      {{108, 0, 150}, 0},       // inside the rim
      {{100, 0, 130}, -1},      // beside it
      {{200, 0, 150}, -1},      // between the two
  };
  for (const auto& c : cases) EXPECT_EQ(f.view3d.RobotAt(ScreenOf(s, c.at)), c.robot) << c.at.x << "," << c.at.z;
}

// Robots 5 cm apart overlap. The point at z 152 is 7 cm from robot 0 and 2 cm from robot 1, so it
// lies in both. The lower index wins even though robot 1 is nearer.
TEST(PickingTest, OverlappingRobotsGiveTheLowerIndex) {
  SceneFixture f(2);
  f.PlaceRobot(0, 200, -145);
  f.PlaceRobot(1, 200, -150);
  ASSERT_TRUE(f.Build());
  EXPECT_EQ(f.view3d.RobotAt(ScreenOf(f.scene(), {200, 0, 152})), 0);
}

// The band spans x 150..250 and z 100..200, and the light sits at its centre. Each click at the
// same point appends the first object not yet selected, in field order. A third click finds
// nothing new and returns false, as does a click on bare floor.
TEST(SelectingTest, CtrlClickAppendsTheFirstUnselectedObjectWithItsOutline) {
  SceneFixture f;
  CThing& band = f.Add(THING_RECT_BAND, 150, -200, 100, 100);
  CThing& light = f.Add(THING_LIGHT, 200, -150, 20);
  ASSERT_TRUE(f.Build());
  const ClientPoint at = ScreenOf(f.scene(), {200, 0, 150});
  EXPECT_TRUE(f.view3d.Select3DObjectAt(at));
  EXPECT_EQ(f.view.selection, (std::vector<CThing*>{&band}));
  EXPECT_TRUE(f.view3d.Select3DObjectAt(at));
  EXPECT_EQ(f.view.selection, (std::vector<CThing*>{&band, &light}));
  ASSERT_EQ(f.scene().Outlines().size(), 2u);
  EXPECT_EQ(f.scene().Outlines()[1].category, kCategoryLight);
  EXPECT_FALSE(f.view3d.Select3DObjectAt(at));
  EXPECT_FALSE(f.view3d.Select3DObjectAt(ScreenOf(f.scene(), {20, 0, 20})));
}

TEST(SelectingTest, WallIsMetThroughItsSide) {
  SceneFixture f;
  CThing& wall = f.Add(THING_RECT_WALL, 190, -120, 20, 20);  // occupies z 180..200
  ASSERT_TRUE(f.Build());
  // A point high on the wall's near face: its floor point lies behind the
  // wall, outside it.
  const ClientPoint at = ScreenOf(f.scene(), {200, 25, 180});
  // The floor point falls beyond the wall's far edge at z 200, so a floor-only test would miss it.
  // The selection must come from the wall's side geometry.
  const auto floor = f.scene().PickOnPlane(0.0f, at.x, at.y);
  ASSERT_TRUE(floor);
  EXPECT_GT(floor->z, 200.0f);
  EXPECT_TRUE(f.view3d.Select3DObjectAt(at));
  EXPECT_EQ(f.view.selection, (std::vector<CThing*>{&wall}));
}

// One object placed and dragged 20 cm in +x; moves says whether the drag is expected to take
// effect.
struct DragCase {
  const char* name;
  std::int32_t kind;
  float x, y, size1, size2;
  bool moves;
};

// The robot stands at x 230, z 135..165 region. Dragging the circle wall at x 200 by 20 brings it
// to 220, beside the robot's centre, so the move is refused. The same wall at y -100 (z 200) moves
// freely. Bands and lights pass over the robot.
TEST(DraggingTest, WallsNeverIntoARobotOtherObjectsAlways) {
  const DragCase cases[] = {
      {"circle wall clear", THING_CIRCLE_WALL, 200, -100, 10, 0, true},
      {"circle wall into robot", THING_CIRCLE_WALL, 200, -165, 10, 0, false},
      {"rect wall into robot", THING_RECT_WALL, 190, -165, 20, 10, false},
      {"band over robot", THING_RECT_BAND, 190, -165, 20, 10, true},
      {"light over robot", THING_LIGHT, 200, -165, 10, 0, true},
  };
  for (const DragCase& c : cases) {
    SceneFixture f;
    f.PlaceRobot(0, 230, -150);
    CThing& thing = f.Add(c.kind, c.x, c.y, c.size1, c.size2);
    f.view.selection = {&thing};
    ASSERT_TRUE(f.Build());
    // Rectangles are placed by a corner, so the grab is taken 5 cm inside it; the other kinds are
    // grabbed at their centre.
    const float grabX = c.kind == THING_RECT_WALL || c.kind == THING_RECT_BAND ? c.x + 5 : c.x;
    const float grabZ = (c.kind == THING_RECT_WALL || c.kind == THING_RECT_BAND ? c.y + 5 : c.y) + 300.0f;
    const ClientPoint from = ScreenOf(f.scene(), {grabX, 0, grabZ});
    const ClientPoint to = ScreenOf(f.scene(), {grabX + 20, 0, grabZ});
    const float before = thing.m_x;
    // The first outline must follow the object when it moves and stay put when the move is
    // refused.
    const float outlineBefore = f.scene().Outlines()[0].line.vertices[0].x;
    f.view3d.Drag3DSelection(from, to);
    EXPECT_EQ(thing.m_x != before, c.moves) << c.name;
    EXPECT_EQ(f.scene().Outlines()[0].line.vertices[0].x != outlineBefore, c.moves) << c.name;
    if (c.moves) {
      EXPECT_NEAR(thing.m_x - before, 20.0f, 1.0f) << c.name;
    }
  }
}

// The engine indexes the field before the drag. The wall moves from x 300 to 200, so a collision
// test at 200 hits and one at 300 no longer does. This shows the drag updates what the engine
// checks.
TEST(DraggingTest, RobotsMeetADraggedWallWhereItIsNow) {
  SceneFixture f;
  f.PlaceRobot(0, 50, -50);
  CThing& wall = f.Add(THING_CIRCLE_WALL, 300, -150, 10);
  f.h.engine.EnterSimulationMode();  // indexes the field as it now is
  f.view.selection = {&wall};
  ASSERT_TRUE(f.Build());
  f.view3d.Drag3DSelection(ScreenOf(f.scene(), {300, 0, 150}), ScreenOf(f.scene(), {200, 0, 150}));
  ASSERT_NEAR(wall.m_x, 200.0f, 1.0f);
  EXPECT_TRUE(f.h.engine.RobotCollides(wall.m_x, -150, 10, 0));
  EXPECT_FALSE(f.h.engine.RobotCollides(300, -150, 10, 0));
}

// The band covers x 150..170 and z 100..120. A drag starting at (300, 250) begins off it and
// leaves it in place.
TEST(DraggingTest, NothingMovesUnlessTheDragStartsOnASelectedObject) {
  SceneFixture f;
  CThing& band = f.Add(THING_RECT_BAND, 150, -200, 20, 20);
  f.view.selection = {&band};
  ASSERT_TRUE(f.Build());
  f.view3d.Drag3DSelection(ScreenOf(f.scene(), {300, 0, 250}), ScreenOf(f.scene(), {320, 0, 250}));
  EXPECT_EQ(band.m_x, 150.0f);
}

// The dome is 15 high at its centre, with radius 40. After the move to 260, x 160 lies 100 cm
// away. It was inside the old dome, so the ground there must fall back to 0.
TEST(DraggingTest, DraggingABumpMovesItsDomeAndTheHeightRobotsGet) {
  SceneFixture f;
  CThing& bump = f.Add(THING_BUMP, 200, -150, 40);
  f.view.selection = {&bump};
  ASSERT_TRUE(f.Build());
  EXPECT_NEAR(f.scene().GroundHeightAt(200, 150), 15.0f, 1e-4f);
  f.view3d.Drag3DSelection(ScreenOf(f.scene(), {200, 0, 150}), ScreenOf(f.scene(), {260, 0, 150}));
  EXPECT_NEAR(bump.m_x, 260.0f, 1.0f);
  EXPECT_NEAR(f.scene().Bumps()[0].cx, bump.m_x, 1e-4f);
  EXPECT_NEAR(f.scene().Bumps()[0].top.vertices[0].x, bump.m_x, 1e-3f);
  EXPECT_NEAR(f.scene().GroundHeightAt(bump.m_x, 150), 15.0f, 1e-4f);
  EXPECT_EQ(f.scene().GroundHeightAt(180 - 20, 150), 0.0f);
}

// Only the selected second fire is dragged 30 cm. Index 0's model and ring stay at x 100, while
// index 1's follow the object's new x.
TEST(DraggingTest, SourceModelsAndRingsMoveWithTheirObjectOnly) {
  SceneFixture f;
  f.Add(THING_FIRE, 100, -100, 15);
  CThing& second = f.Add(THING_FIRE, 200, -150, 15);
  f.view.selection = {&second};
  ASSERT_TRUE(f.Build());
  f.view3d.Drag3DSelection(ScreenOf(f.scene(), {200, 0, 150}), ScreenOf(f.scene(), {230, 0, 150}));
  EXPECT_EQ(f.scene().Models()[0].x, 100.0f);
  EXPECT_EQ(f.scene().Rings()[0].x, 100.0f);
  EXPECT_NEAR(f.scene().Models()[1].x, second.m_x, 1e-4f);
  EXPECT_NEAR(f.scene().Rings()[1].x, second.m_x, 1e-4f);
  EXPECT_GT(second.m_x, 220.0f);
}

// Fires sit at x 100, 200 and 300, and index 2 is the third. After three rendered frames, only
// that fire's model is hidden and its ring inactive at scale 1. The drawn frame uses none of its
// ring part buffers.
TEST(FireTest, PuttingOutFireTwoHidesOnlyItsFlameAndRing) {
  SceneFixture f;
  for (int i = 0; i < 3; ++i) f.Add(THING_FIRE, 100.0f + 100.0f * static_cast<float>(i), -150, 15);
  ASSERT_TRUE(f.Build());
  FireSink& sink = f.scene();
  sink.PutOutFire(2);
  for (int frame = 0; frame < 3; ++frame) f.view3d.Render3D();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.scene().Models()[static_cast<std::size_t>(i)].visible, i != 2) << i;
    EXPECT_EQ(f.scene().Rings()[static_cast<std::size_t>(i)].active, i != 2) << i;
  }
  EXPECT_EQ(f.scene().Rings()[2].scale, 1.0f);  // a ring put out does not pulse
  f.view3d.DrawFrame();
  for (const auto& call : f.device.Draws()) {
    for (const auto& part : f.scene().Rings()[2].rings.parts) EXPECT_NE(call.buffer, part.id);
  }
}

}  // namespace
