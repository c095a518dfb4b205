// corvan-tool simulate, end to end: a program file in, robot lines out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "program/ProgramFile.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/simulation/SimulateTool.h"
#include "tests/support/TempFolder.h"

namespace {

// Robot 1 drives forward one second and counts in general variable 1;
// robot 2 circles.
std::string WriteProgramFile(const TempFolder& folder) {
  ProgramList programs;
  ProgramBuilder first("主程序1");
  CBlock& forward = first.Add(BLOCK_FORWARD);
  forward.m_nParam = 100;
  forward.m_fParam = 1.0f;
  CBlock& assign = first.Add(BLOCK_ASSIGN);
  assign.m_nParam = 0;
  assign.m_strName = "通用变量1+7";
  programs.push_back(std::make_unique<BlockList>(first.Finish()));
  ProgramBuilder second("主程序2");
  CBlock& motor = second.Add(BLOCK_FAST_MOTOR);
  motor.m_nParam = 100;
  motor.m_fParam = 40.0f;
  programs.push_back(std::make_unique<BlockList>(second.Finish()));
  const Bytes bytes = WriteProgramFile(programs, "");
  const std::string path = folder.File("run.rbt");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(SimulateCommandTest, PrintsEachRobotAndRepeatsItself) {
  TempFolder folder;
  const std::string args =
      "--program " + WriteProgramFile(folder) + " --robot 50,-150 --robot 250,-150,90 --seconds 2 --trace 500";
  const std::string output = RunSimulateTool(args);
  EXPECT_EQ(RunSimulateTool(args), output);

  std::istringstream lines(output);
  std::string line;
  int count = 0;
  std::string last1;
  while (std::getline(lines, line)) {
    ++count;
    if (line.starts_with("1 ")) last1 = line;
  }
  EXPECT_EQ(count, 10);  // four traces and the final lines, two robots each
  std::istringstream fields(last1);
  int number = 0;
  float x = 0, y = 0, heading = 0;
  fields >> number >> x >> y >> heading;
  EXPECT_NEAR(x, 100.0f, 0.15f);
  EXPECT_FLOAT_EQ(y, -150.0f);
  int values = 0;
  std::int32_t value = 0;
  std::int32_t general1 = 0;
  while (fields >> value) {
    if (values == 52) general1 = value;
    ++values;
  }
  EXPECT_EQ(values, 78);
  EXPECT_EQ(general1, 7);
}

TEST(SimulateCommandTest, RefusesARobotOnTheBorder) {
  TempFolder folder;
  const std::string output =
      RunSimulateTool("--program " + WriteProgramFile(folder) + " --robot 5,-150 --robot 250,-150 --seconds 1");
  EXPECT_NE(output.find("区域无效!"), std::string::npos) << output;
}

}  // namespace
