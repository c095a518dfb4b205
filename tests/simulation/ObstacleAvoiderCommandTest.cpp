// corvan-tool simulate with no obstacle settings of its own: the infrared
// obstacle sensors look as far as the settings' default, so a robot that
// turns away from what sensor 1 sees turns before it reaches a wall.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "field/FieldFile.h"
#include "program/ProgramFile.h"
#include "program/Variables.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/simulation/SimulateTool.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kWallX = 300.0f;
constexpr float kRobotRadius = 10.0f;

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

CBlock& Motors(ProgramBuilder& b, std::int32_t left, std::int32_t right) {
  CBlock& motors = b.Add(BLOCK_FAST_MOTOR);
  motors.m_nParam = left;
  motors.m_fParam = static_cast<float>(right);
  return motors;
}

// For ever: read obstacle sensor 1; while it sees something turn left on
// the spot, else drive straight on.
BlockList ObstacleAvoider() {
  ProgramBuilder b("主程序1");
  b.Loop(BLOCK_FOREVER, [&] {
    b.Add(BLOCK_IR_OBSTACLE).m_nParam = 0;
    b.If(std::string(VariableAt(0).displayName) + "==1", [&] { Motors(b, -60, 60); }, [&] { Motors(b, 60, 60); });
  });
  return b.Finish();
}

// A wall across the whole field, its near face at x = 300.
FieldObjectLists WallAhead() {
  FieldObjectLists field;
  auto wall = NewThing(THING_RECT_WALL);
  wall->m_x = kWallX;
  wall->m_y = -300.0f;
  wall->m_size1 = 10.0f;
  wall->m_size2 = 300.0f;
  AddToField(field, std::move(wall));
  return field;
}

TEST(ObstacleAvoiderCommand, TurnsBeforeTheWall) {
  TempFolder folder;
  ProgramList programs;
  programs.push_back(std::make_unique<BlockList>(ObstacleAvoider()));
  WriteFile(folder.File("avoider.rbt"), WriteProgramFile(programs, ""));
  FieldObjectLists field = WallAhead();
  WriteFile(folder.File("wall.map"), StoreFieldBody(field));

  const std::string output = RunSimulateTool("--program " + folder.File("avoider.rbt") + " --field " +
                                             folder.File("wall.map") + " --robot 100,-150,0 --seconds 8 --trace 20");
  std::istringstream lines(output);
  std::string line;
  float turnStart = -1.0f;  // the robot's x when its heading first changed
  float turnedAway = -1.0f;  // and when it had turned 45 degrees
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int robot = 0;
    float x = 0, y = 0, heading = 0;
    ASSERT_TRUE(fields >> robot >> x >> y >> heading) << line;
    if (turnStart < 0.0f && heading != 0.0f) turnStart = x;
    if (turnedAway < 0.0f && heading >= 45.0f) turnedAway = x;
  }
  ASSERT_GE(turnedAway, 0.0f) << output.substr(0, 400);
  // Sensor 1 sits on the rim and looks 15 cm ahead.
  const float front = kWallX - kRobotRadius;
  EXPECT_GT(turnStart, front - 25.0f);
  EXPECT_LT(turnStart, front - 5.0f);
  EXPECT_LT(turnedAway, front - 1.0f);
}

}  // namespace
