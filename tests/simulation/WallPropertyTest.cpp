/*
 * A property test on walls. It builds small random fields holding one wall of each of seven kinds
 * and drives a robot at near full speed. After every 5 ms it checks that neither the engine's
 * collision test nor the wall geometry places the robot inside a wall. A second test aims a robot
 * at a wall half a unit thick, to show that a single move never jumps past it.
 */
#include <gtest/gtest.h>

#include <random>

#include "field/ThingGeometry.h"
#include "tests/field/ShapeFixtures.h"
#include "tests/simulation/EngineHarness.h"

namespace {

// A small field, so that the robot meets walls often.
constexpr float kFieldWidth = 160.0f;
// The field spans x from 0 to the width and y from −height to 0, which is why the y distributions
// below are negative.
constexpr float kFieldHeight = 120.0f;

// One wall of every kind at random places, from a fixed seed.
void AddRandomWalls(FieldObjectLists& field, std::mt19937& random) {
  std::uniform_real_distribution<float> x(0.0f, kFieldWidth);
  std::uniform_real_distribution<float> y(-kFieldHeight, 0.0f);
  std::uniform_real_distribution<float> size(3.0f, 60.0f);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831855f);
  // One wall per kind, case 0 through 6, with the Bezier wall taking the default branch.
  for (int i = 0; i < 7; ++i) {
    std::unique_ptr<CThing> wall;
    switch (i) {
      case 0:
        wall = NewThing(THING_RECT_WALL);
        wall->m_size1 = size(random);
        wall->m_size2 = size(random) / 4.0f;
        wall->m_angle1 = angle(random);
        break;
      case 1:
        wall = NewThing(THING_CIRCLE_WALL);
        wall->m_size1 = size(random) / 3.0f;
        break;
      case 2:
        wall = NewThing(THING_CURVED_WALL);
        wall->m_size1 = x(random);
        wall->m_size2 = y(random);
        wall->m_angle1 = x(random);
        wall->m_angle2 = y(random);
        wall->m_width = size(random) / 10.0f;
        break;
      case 3:
        wall = NewEllipseObject(THING_ELLIPSE_WALL);
        wall->m_pShape = MakeEllipse(x(random), y(random), size(random) / 2.0f, size(random) / 4.0f, angle(random));
        break;
      case 4:
        wall = NewThing(THING_TRIANGLE_WALL);
        wall->m_pShape = MakeTriangle({x(random), y(random)}, {x(random), y(random)}, {x(random), y(random)});
        break;
      case 5:
        wall = NewRoundedRectangleObject(THING_ROUNDED_RECT_WALL);
        wall->m_pShape = MakeRoundedRect(x(random), y(random), size(random), size(random) / 3.0f, 0.3f, angle(random));
        break;
      default:
        wall = NewBezierObject(THING_BEZIER_WALL);
        wall->m_pShape = MakeBezier({x(random), x(random), x(random)}, {y(random), y(random), y(random)}, 4.0f);
        break;
    }
    // The position is set after the shape, for every kind.
    wall->m_x = x(random);
    wall->m_y = y(random);
    AddToField(field, std::move(wall));
  }
}

// The left wheel is fixed at 100 and only the right one varies.
BlockList FullSpeedAhead(float rightWheel = 100.0f) {
  ProgramBuilder b;
  CBlock& motor = b.Add(BLOCK_FAST_MOTOR);
  motor.m_nParam = 100;
  motor.m_fParam = rightWheel;
  return b.Finish();
}

TEST(WallPropertyTest, RobotsNeverEnterAWall) {
  // A fixed seed makes the fields and any failure repeat from run to run.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> x(0.0f, kFieldWidth);
  std::uniform_real_distribution<float> y(-kFieldHeight, 0.0f);
  std::uniform_real_distribution<float> heading(0.0f, 6.2831855f);
  std::uniform_int_distribution<int> speed(-100, 100);
  for (int field = 0; field < 2; ++field) {
    EngineHarness h;
    h.engine.world().fieldWidth = kFieldWidth;
    h.engine.world().fieldHeight = kFieldHeight;
    AddRandomWalls(h.field, random);
    // Integer division maps speed's −100…100 onto −10…10, so the right wheel runs from 90 to 110;
    // for example, −37 becomes −3, giving 103.
    h.AddProgram(FullSpeedAhead(static_cast<float>(100 - speed(random) / 10)));
    ASSERT_TRUE(h.engine.EnterSimulationMode());
    // The heading is set before placement.
    h.engine.robots()[0].heading = heading(random);
    // Random points are retried until the engine accepts one.
    while (!h.engine.PlaceRobot(x(random), y(random))) {
    }
    h.engine.StartRun();
    h.engine.BeginRunLoop();
    // 1.25 seconds with a kinematics step in every pass.
    for (int pass = 0; pass < 250; ++pass) {
      // 250 iterations of 5 passes each make 1250 simulated milliseconds.
      h.RunFor(5, 5);
      const RobotRunState& robot = h.robot();
      ASSERT_FALSE(h.engine.RobotCollides(robot.x, robot.y, 10.0f, 0)) << "field " << field << " pass " << pass;
      // The robot's centre must also lie outside every wall by the geometry test, independent of
      // the engine's own check.
      for (const auto& wall : h.field[FieldList::Walls]) {
        ASSERT_FALSE(PointInThing(*wall, robot.x, robot.y)) << "field " << field << " pass " << pass;
      }
    }
  }
}

TEST(WallPropertyTest, ThinWallIsNeverCrossed) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> heading(-1.4f, 1.4f);
  for (int run = 0; run < 8; ++run) {
    EngineHarness h;
    auto wall = NewThing(THING_RECT_WALL);
    wall->m_x = 200.0f;
    wall->m_y = -300.0f;
    wall->m_size1 = 0.5f;
    // A wall 0.5 wide and 300 tall at x 200 is thin enough that one large move could pass it.
    wall->m_size2 = 300.0f;
    AddToField(h.field, std::move(wall));
    h.AddProgram(FullSpeedAhead());
    // Headings stay within ±1.4 rad, under π/2, so every run starts with the robot moving toward
    // the wall at x 200.
    ASSERT_TRUE(h.Start({{150.0f, -150.0f, heading(random)}}));
    h.RunFor(4000);
    EXPECT_LT(h.robot().x, 200.0f) << run;
  }
}

}  // namespace
