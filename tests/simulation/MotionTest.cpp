#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "field/ThingGeometry.h"
#include "simulation/DragClearance.h"
#include "tests/simulation/EngineHarness.h"
#include "tests/simulation/RandomField.h"

namespace {

BlockList Drive(std::int32_t left, float right, bool penDown = false) {
  ProgramBuilder b;
  if (penDown) b.Add(BLOCK_PEN).m_nParam = 2;
  CBlock& motor = b.Add(BLOCK_FAST_MOTOR);
  motor.m_nParam = left;
  motor.m_fParam = right;
  return b.Finish();
}

TEST(MotionTest, ForwardAtFullSpeedCovers50cmPerSecond) {
  EngineHarness h;
  ProgramBuilder b;
  CBlock& forward = b.Add(BLOCK_FORWARD);
  forward.m_nParam = 100;
  forward.m_fParam = 1.0f;
  h.AddProgram(b.Finish());
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.RunFor(2000);
  EXPECT_NEAR(h.robot().x - 50.0f, 50.0f, 0.15f);
  EXPECT_FLOAT_EQ(h.robot().y, -150.0f);
}

TEST(MotionTest, OppositeWheelsTurnOnTheSpot) {
  EngineHarness h;
  h.AddProgram(Drive(100, -100.0f));
  ASSERT_TRUE(h.Start({{200.0f, -150.0f, 3.0f}}));
  h.RunFor(3);  // one block step, then one kinematics step of 2 ms
  EXPECT_NEAR(h.robot().heading, 3.0f - std::acos(1.0f - 0.04f / 800.0f), 1e-4);
  h.RunFor(1000);
  EXPECT_FLOAT_EQ(h.robot().x, 200.0f);
  EXPECT_FLOAT_EQ(h.robot().y, -150.0f);
}

TEST(MotionTest, DiagonalDriveIntoAVerticalWallSlidesAlongIt) {
  EngineHarness h;
  AddRectWall(h.field, 150.0f, -300.0f, 10.0f, 300.0f);
  h.AddProgram(Drive(100, 100.0f));
  ASSERT_TRUE(h.Start({{100.0f, -250.0f, 0.7853982f}}));
  h.RunFor(3000);
  EXPECT_LT(h.robot().x, 140.0f);
  EXPECT_GT(h.robot().x, 139.0f);
  EXPECT_GT(h.robot().y, -150.0f);
}

// Outside simulation mode the field may change at any time without the
// engine being told: a circle is judged by the walls as they are when it
// asks, before and after a wall moves.
TEST(MotionTest, OutsideSimulationModeCirclesMeetTheWallsAsTheyAreNow) {
  EngineHarness h;
  AddRectWall(h.field, 150.0f, -200.0f, 10.0f, 100.0f);
  CThing& wall = *h.field[FieldList::Walls][0];
  struct Probe {
    const char* name;
    float shift;  // how far the wall has moved along x
    float x, y;
    bool touches;
  };
  const Probe kProbes[] = {
      {"clear of it", 0.0f, 100.0f, -150.0f, false},   {"over its side", 0.0f, 145.0f, -150.0f, true},
      {"within it", 0.0f, 155.0f, -150.0f, true},       {"past its end", 0.0f, 155.0f, -80.0f, false},
      {"where it was", 100.0f, 155.0f, -150.0f, false}, {"where it is", 100.0f, 245.0f, -150.0f, true},
  };
  for (const Probe& probe : kProbes) {
    wall.m_x = 150.0f + probe.shift;
    EXPECT_EQ(h.engine.RobotCollides(probe.x, probe.y, 10.0f, 0), probe.touches) << probe.name;
  }
}

// A robot held by a wall tries the same moves every step: once the wall
// is dragged aside they are judged again, and the robot drives on.
TEST(MotionTest, RobotHeldByAWallDrivesOnOnceTheWallIsDraggedAside) {
  EngineHarness h;
  AddRectWall(h.field, 150.0f, -300.0f, 10.0f, 300.0f);
  h.AddProgram(Drive(100, 100.0f));
  ASSERT_TRUE(h.Start({{100.0f, -150.0f, 0.0f}}));
  h.RunFor(2000);
  const float held = h.robot().x;
  EXPECT_GT(held, 139.0f);
  h.RunFor(500);
  EXPECT_FLOAT_EQ(h.robot().x, held);
  ASSERT_TRUE(MoveClearOfRobots(h.engine, *h.field[FieldList::Walls][0], 100.0f, 0.0f));
  h.RunFor(500);
  EXPECT_NEAR(h.robot().x - held, 25.0f, 0.5f);
}

// A robot sliding along a wall is stopped by another robot in its way and
// tries the same moves step after step; the walls' answers to those moves
// hold, the other robot is looked at afresh: once it drives off, the robot
// slides on.
TEST(MotionTest, RobotHeldByAnotherAlongAWallSlidesOnOnceItLeaves) {
  EngineHarness h;
  AddRectWall(h.field, 150.0f, -300.0f, 10.0f, 300.0f);
  h.AddProgram(Drive(100, 100.0f));
  ProgramBuilder waitThenLeave("主程序2");
  for (int k = 0; k < 40; ++k) waitThenLeave.Add(BLOCK_DELAY_100MS);
  CBlock& motor = waitThenLeave.Add(BLOCK_FAST_MOTOR);
  motor.m_nParam = 100;
  motor.m_fParam = 100.0f;
  h.AddProgram(waitThenLeave.Finish());
  ASSERT_TRUE(h.Start({{100.0f, -250.0f, 0.7853982f}, {130.0f, -150.0f, 3.1415927f}}));
  h.RunFor(3000);
  const RobotRunState held = h.robot(0);
  EXPECT_GT(held.x, 139.0f);
  EXPECT_LT(held.y, -160.0f);
  EXPECT_GE(std::hypot(held.x - 130.0f, held.y + 150.0f), 20.1f);
  h.RunFor(500);
  EXPECT_EQ(h.robot(0).x, held.x);
  EXPECT_EQ(h.robot(0).y, held.y);
  EXPECT_EQ(h.robot(1).x, 130.0f);
  h.RunFor(2500);
  EXPECT_LT(h.robot(1).x, 100.0f);
  EXPECT_EQ(h.robot(0).x, held.x);
  EXPECT_GT(h.robot(0).y, -130.0f);
}

TEST(MotionTest, CornerStopsTheRobotButItStillTurns) {
  EngineHarness h;
  h.AddProgram(Drive(100, 80.0f));
  ASSERT_TRUE(h.Start({{380.0f, -20.0f, 0.7853982f}}));
  h.RunFor(2000);
  const float heading = h.robot().heading;
  const float x = h.robot().x;
  const float y = h.robot().y;
  h.RunFor(10);
  EXPECT_NE(h.robot().heading, heading);
  EXPECT_NEAR(h.robot().x, x, 0.2f);
  EXPECT_NEAR(h.robot().y, y, 0.2f);
}

TEST(MotionTest, BorderKeepsAMarginOfATenthOfACentimetre) {
  EngineHarness h;
  h.AddProgram(Drive(-100, -100.0f));
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.RunFor(3000);
  EXPECT_GE(h.robot().x, 10.1f);
  EXPECT_LT(h.robot().x, 10.3f);
}

TEST(MotionTest, StraightTrailKeepsTwoPoints) {
  EngineHarness h;
  h.AddProgram(Drive(100, 100.0f, true));
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.3f}}));
  h.RunFor(2000);
  ASSERT_EQ(h.robot().trails.size(), 1u);
  EXPECT_EQ(h.robot().trails.back().points.size(), 2u);
  EXPECT_EQ(h.robot().trails.back().points.back(), (CFloatPoint{h.robot().x, h.robot().y}));
  EXPECT_GT(h.sinks.strokes, 100);
}

TEST(MotionTest, PushingAWallWithThePenDownLeavesTheTrailAlone) {
  EngineHarness h;
  h.AddProgram(Drive(100, 100.0f, true));
  ASSERT_TRUE(h.Start({{370.0f, -150.0f, 0.0f}}));
  h.RunFor(1000);  // at the border by now
  const auto points = h.robot().trails.back().points;
  h.RunFor(1000);
  EXPECT_EQ(h.robot().trails.back().points, points);
}

TEST(MotionTest, CurvingTrailKeepsItsNewestPoints) {
  EngineHarness h;
  h.AddProgram(Drive(100, 0.0f, true));
  ASSERT_TRUE(h.Start({{200.0f, -150.0f, 0.0f}}));
  h.RunFor(13'000);
  EXPECT_EQ(h.robot().trails.back().points.size(), kMaxTrailPoints);
  EXPECT_EQ(h.robot().trails.back().points.back(), (CFloatPoint{h.robot().x, h.robot().y}));
}

TEST(MotionTest, TrailStrokesAreNotDrawnInThreeDimensions) {
  EngineHarness h;
  h.engine.world().threeD = true;
  h.AddProgram(Drive(100, 90.0f, true));
  ASSERT_TRUE(h.Start({{200.0f, -150.0f, 0.0f}}));
  h.RunFor(500);
  EXPECT_EQ(h.sinks.strokes, 0);
  EXPECT_GT(h.robot().trails.back().points.size(), 2u);
}

TEST(MotionTest, RunningFanPutsOutFiresItReaches) {
  EngineHarness h;
  h.engine.world().threeD = true;
  for (const float x : {100.0f, 115.0f, 110.0f}) {
    auto fire = NewThing(THING_FIRE);
    fire->m_x = x;
    fire->m_y = -150.0f;
    fire->m_size1 = 5.0f;
    AddToField(h.field, std::move(fire));
  }
  ProgramBuilder b;
  b.Add(BLOCK_FAN).m_nParam = 1;
  h.AddProgram(b.Finish());
  ASSERT_TRUE(h.Start({{100.0f, -150.0f, 0.0f}}));
  h.RunFor(10);
  const ThingList& fires = h.field[FieldList::Fire];
  EXPECT_EQ(fires[0]->m_lit, 0);
  EXPECT_EQ(fires[1]->m_lit, 1);  // exactly fire radius + robot radius away
  EXPECT_EQ(fires[2]->m_lit, 0);
  EXPECT_EQ(h.sinks.firesOut, (std::vector<int>{0, 2}));
}

TEST(MotionTest, RobotsDoNotDriveThroughEachOther) {
  EngineHarness h;
  h.AddProgram(Drive(100, 100.0f));
  h.AddProgram(Drive(100, 100.0f));
  (*h.programs[1])[0]->m_strName = "主程序2";
  ASSERT_TRUE(h.Start({{100.0f, -150.0f, 0.0f}, {200.0f, -150.0f, 3.1415927f}}));
  h.RunFor(3000);
  const float gap = std::hypot(h.robot(0).x - h.robot(1).x, h.robot(0).y - h.robot(1).y);
  EXPECT_GE(gap, 20.0f);
}

// A circle collides with another robot exactly when CirclesTouch says so
// for its radius plus the margin and that robot's: circles all about the
// robots, many with their rims within a hair of touching, robots of
// different radii, one of them excluded.
TEST(MotionTest, RobotsCollideAsTheirCirclesTouch) {
  EngineHarness h;
  const char* names[] = {"主程序1", "主程序2", "主程序3", "主程序4"};
  for (const char* name : names) {
    h.AddProgram(Drive(0, 0.0f));
    (*h.programs.back())[0]->m_strName = name;
  }
  const float radii[] = {10.0f, 4.0f, 23.5f, 7.0f};
  for (std::size_t i = 0; i < 4; ++i) h.engine.world().layouts[i].m_robotRadius = radii[i];
  h.engine.world().excluded = {3};
  ASSERT_TRUE(h.Start({{60.0f, -60.0f}, {200.0f, -150.0f}, {290.0f, -200.0f}}));
  std::mt19937 random(3);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int probe = 0; probe < 20000; ++probe) {
    const int other = 1 + probe % 2;
    const RobotRunState& target = h.robot(other);
    const float radius = probe % 3 == 0 ? between(0.0f, 2.0f) : between(2.0f, 30.0f);
    const float r = radius + 0.1f;
    const float turn = between(0.0f, 6.2831855f);
    // Half the probes with rims within a hair of touching, half anywhere near.
    const float reach = probe % 2 == 0 ? r + radii[other] + between(-0.01f, 0.01f) : between(0.0f, 120.0f);
    const float x = target.x + reach * std::cos(turn);
    const float y = target.y + reach * std::sin(turn);
    const bool border = x - r < 0.0f || x + r > 400.0f || y + r > 0.0f || y - r < -300.0f;
    bool touches = false;
    for (int j = 1; j <= 2; ++j) touches = touches || CirclesTouch(x, y, r, h.robot(j).x, h.robot(j).y, radii[j]);
    ASSERT_EQ(h.engine.RobotCollides(x, y, radius, 0), border || touches)
        << "probe " << probe << " at " << x << "," << y;
  }
}

}  // namespace
