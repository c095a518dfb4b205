// Runs on fields of random walls, as the engine benchmark sets them up,
// held to the poses and ultrasonic readings they came to when first run:
// a change that makes the sensors or the moves cheaper must leave every
// run exactly as it was, bit for bit.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <span>

#include "simulation/SimulationEngine.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/simulation/RandomField.h"

namespace {

constexpr int kRobots = 5;
constexpr float kAreaPerObject = 2500.0f;
constexpr float kObjectSize = 20.0f;
// The variable the first ultrasonic sensor writes.
constexpr std::size_t kUltrasonicVariable = 27;

CBlock& AddMotor(ProgramBuilder& b, std::int32_t left, float right) {
  CBlock& motor = b.Add(BLOCK_FAST_MOTOR);
  motor.m_nParam = left;
  motor.m_fParam = right;
  return motor;
}

// Turns away when the ultrasonic sensor sees something near, else drives on.
void AvoidObstacles(ProgramBuilder& b) {
  b.Add(BLOCK_ULTRASONIC).m_nParam = 0;
  b.If(
      "超声测距变量1<30",
      [&] {
        CBlock& turn = b.Add(BLOCK_TURN);
        turn.m_nParam = 50;
        turn.m_fParam = 90.0f;
      },
      [&] { AddMotor(b, 100, 100.0f); });
}

BlockList ObstacleAvoider(const char* name) {
  ProgramBuilder b(name);
  b.Loop(BLOCK_FOREVER, [&] {
    AvoidObstacles(b);
    b.Add(BLOCK_DELAY_10MS);
  });
  return b.Finish();
}

// Every sensor kind in turn, then avoids obstacles.
BlockList EverySensor(const char* name) {
  constexpr std::int32_t kSensorKinds[] = {
      BLOCK_TRACK_SENSOR, BLOCK_IR_OBSTACLE, BLOCK_SOUND_SENSOR, BLOCK_PHOTO_SENSOR, BLOCK_LIGHT_SENSOR,
      BLOCK_ULTRASONIC,   BLOCK_CHROMA,      BLOCK_BRIGHTNESS_X, BLOCK_COMPASS,      BLOCK_TOUCH,
      BLOCK_MAGNET,       BLOCK_TILT,        BLOCK_VIBRATION,    BLOCK_LIGHT_GATE,   BLOCK_WATER_SENSOR,
      BLOCK_SMOKE,        BLOCK_TEMPERATURE, BLOCK_FLAME,        BLOCK_BODY_IR,      BLOCK_SOIL_HUMIDITY,
      BLOCK_AIR_HUMIDITY, BLOCK_PRESSURE,    BLOCK_PROXIMITY,    BLOCK_SOUND_LEVEL,  BLOCK_COLOR_PIO,
      BLOCK_COLOR_UART,   BLOCK_BRIGHTNESS};
  ProgramBuilder b(name);
  b.Loop(BLOCK_FOREVER, [&] {
    for (std::size_t i = 0; i < std::size(kSensorKinds); ++i) {
      b.Add(kSensorKinds[i]).m_nParam = static_cast<std::int32_t>(i % 4);
    }
    AvoidObstacles(b);
  });
  return b.Finish();
}

// A robot's pose as the bits of its x, y and heading.
using PoseBits = std::array<std::uint32_t, 3>;

struct RunOutcome {
  std::array<PoseBits, kRobots> poses{};
  std::int64_t ultrasonicSum = 0;  // every robot's reading after every pass
};

struct Case {
  const char* name;
  BlockList (*program)(const char*);
  std::span<const std::int32_t> kinds;
  int objects;
  int passes;
  RunOutcome expected;
};

// Five robots placed at random on a field of `objects` random objects of
// the kinds, then `passes` passes of 1 ms.
RunOutcome RunCase(const Case& c) {
  const FieldArea area = FieldForObjects(c.objects, kAreaPerObject);
  FieldObjectLists field;
  std::mt19937 random(1234);
  AddRandomObjects(field, c.kinds, c.objects, area, kObjectSize, random);

  ProgramList programs;
  const char* names[kRobots] = {"主程序1", "主程序2", "主程序3", "主程序4", "主程序5"};
  for (const char* name : names) programs.push_back(std::make_unique<BlockList>(c.program(name)));
  SimulatedRunClock clock;
  SimulationEngine engine(clock, RunSinks{});
  engine.world().programs = &programs;
  engine.world().field = &field;
  engine.world().fieldWidth = area.width;
  engine.world().fieldHeight = area.height;
  for (CSensorCollectInfo& layout : engine.world().layouts) layout.SetDefaults();
  EXPECT_TRUE(engine.EnterSimulationMode());
  std::uniform_real_distribution<float> x(20.0f, area.width - 20.0f);
  std::uniform_real_distribution<float> y(-area.height + 20.0f, -20.0f);
  while (!engine.AllRobotsPlaced()) engine.PlaceRobot(x(random), y(random));
  engine.StartRun();
  engine.BeginRunLoop();

  RunOutcome outcome;
  for (int pass = 0; pass < c.passes; ++pass) {
    clock.Advance(1);
    engine.RunPass();
    for (int i = 0; i < kRobots; ++i) outcome.ultrasonicSum += engine.program(i).variables[kUltrasonicVariable];
  }
  for (int i = 0; i < kRobots; ++i) {
    const RobotRunState& robot = engine.robots()[i];
    outcome.poses[static_cast<std::size_t>(i)] = {std::bit_cast<std::uint32_t>(robot.x),
                                                   std::bit_cast<std::uint32_t>(robot.y),
                                                   std::bit_cast<std::uint32_t>(robot.heading)};
  }
  return outcome;
}

PoseBits Pose(float x, float y, float heading) {
  return {std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y), std::bit_cast<std::uint32_t>(heading)};
}

TEST(WalledFieldRun, PosesAndReadingsStayAsTheyWere) {
  const Case cases[] = {
      {"avoider among 100 walls", ObstacleAvoider, kEveryWallKind, 100, 4000,
       {{Pose(0x1.1b96cp+9f, -0x1.0916bcp+7f, 0x0p+0f), Pose(0x1.158f82p+9f, -0x1.7c4e62p+7f, 0x0p+0f),
         Pose(0x1.cb19acp+5f, -0x1.145606p+7f, 0x1.2d97c8p+2f), Pose(0x1.661ee4p+5f, -0x1.56c404p+8f, 0x1.921fb4p+1f),
         Pose(0x1.eba842p+8f, -0x1.9837c8p+8f, 0x0p+0f)},
        984116012}},
      {"avoider among 1000 walls", ObstacleAvoider, kEveryWallKind, 1000, 2000,
       {{Pose(0x1.cf7138p+8f, -0x1.4637a4p+10f, 0x0p+0f), Pose(0x1.a0f2b2p+10f, -0x1.cd0dbp+9f, 0x1.2d97c8p+2f),
         Pose(0x1.4aeac4p+8f, -0x1.3b0a2ap+10f, 0x1.921fb2p+0f), Pose(0x1.77fc54p+10f, -0x1.6fabacp+8f, 0x0p+0f),
         Pose(0x1.004748p+10f, -0x1.31a3f8p+10f, 0x1.921fb4p+1f)},
        934181}},
      {"every sensor among 100 objects", EverySensor, kEveryListedKind, 100, 2000,
       {{Pose(0x1.0affeap+9f, -0x1.a5881ap+7f, 0x0p+0f), Pose(0x1.1b9ecap+9f, -0x1.18036cp+8f, 0x0p+0f),
         Pose(0x1.6f80b6p+8f, -0x1.4dcddp+7f, 0x1.921fb4p+1f), Pose(0x1.1b9e08p+9f, -0x1.7650b4p+7f, 0x0p+0f),
         Pose(0x1.b7d146p+8f, -0x1.f6a6a8p+7f, 0x0p+0f)},
        591692877}},
  };
  for (const Case& c : cases) {
    const RunOutcome outcome = RunCase(c);
    for (std::size_t i = 0; i < c.expected.poses.size(); ++i) {
      EXPECT_EQ(outcome.poses[i], c.expected.poses[i]) << c.name << ": robot " << i;
    }
    EXPECT_EQ(outcome.ultrasonicSum, c.expected.ultrasonicSum) << c.name;
  }
}

}  // namespace
