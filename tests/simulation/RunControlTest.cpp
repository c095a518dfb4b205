/*
 * Tests of run control in SimulationEngine, driven through EngineHarness. They cover how main
 * programs are chosen past excluded ones, entering and leaving simulation mode, placing robots one
 * at a time, stopping with and without leaving the mode, what a start resets, sound switching on
 * selection, and the check for unrecognised statements. world().excluded holds the indices of main
 * programs whose robots take no part in the run.
 */
#include <gtest/gtest.h>

#include "tests/simulation/EngineHarness.h"

namespace {

// Three main programs and one sub-program.
void AddPrograms(EngineHarness& h) {
  // Main programs get indices 0 to 2. The sub-program is index 3 and is not counted as a main
  // program.
  for (const char* name : {"主程序1", "主程序2", "主程序3", "子程序1"}) h.AddProgram(ProgramBuilder(name).Finish());
}

// NextMainProgram(i) returns the next index after i that is not excluded, or -1 when none is left.
TEST(RunControlTest, NextMainProgramSkipsExcludedOnes) {
  EngineHarness h;
  AddPrograms(h);
  h.engine.world().excluded = {1};
  EXPECT_EQ(h.engine.CountMainPrograms(), 3);
  // -1 starts the search before the first program.
  EXPECT_EQ(h.engine.NextMainProgram(-1), 0);
  EXPECT_EQ(h.engine.NextMainProgram(0), 2);
  EXPECT_EQ(h.engine.NextMainProgram(2), -1);
  h.engine.world().excluded = {0, 1, 2};
  EXPECT_EQ(h.engine.NextMainProgram(-1), -1);
}

// With every main program excluded, entering fails and no robot arrays are allocated.
TEST(RunControlTest, NoTakingPartProgramRefusesSimulationMode) {
  EngineHarness h;
  AddPrograms(h);
  h.engine.world().excluded = {0, 1, 2};
  EXPECT_FALSE(h.engine.EnterSimulationMode());
  EXPECT_FALSE(h.engine.inSimulationMode());
  EXPECT_FALSE(h.engine.robots().allocated());
}

// Placing starts at robot 0 and then jumps over excluded robot 1 to robot 2. Each placed robot
// takes the start heading of its own layout.
TEST(RunControlTest, PlacingVisitsTheTakingPartRobotsInOrder) {
  EngineHarness h;
  AddPrograms(h);
  h.engine.world().excluded = {1};
  h.engine.world().layouts[2].m_startHeading = 1.5f;
  h.engine.world().layouts[1].m_startHeading = 0.5f;
  ASSERT_TRUE(h.engine.EnterSimulationMode());
  EXPECT_EQ(h.engine.placingIndex(), 0);
  EXPECT_TRUE(h.engine.PlaceRobot(50.0f, -50.0f));
  EXPECT_EQ(h.engine.placingIndex(), 2);
  EXPECT_EQ(h.robot(2).heading, 1.5f);
  EXPECT_FALSE(h.engine.PlaceRobot(60.0f, -60.0f));  // onto robot 0
  EXPECT_FALSE(h.engine.PlaceRobot(5.0f, -150.0f));  // over the border
  EXPECT_TRUE(h.engine.PlaceRobot(100.0f, -50.0f));
  EXPECT_TRUE(h.engine.AllRobotsPlaced());
  // The excluded robot has defined start values.
  EXPECT_EQ(h.robot(1).x, 0.0f);
  EXPECT_EQ(h.robot(1).y, 0.0f);
  EXPECT_EQ(h.robot(1).heading, 0.5f);
}

// Re-entering must size the robot arrays for the program count at that moment, 2 here, or placing
// the second robot would fail.
TEST(RunControlTest, KeptArraysFollowAMainProgramAddedSinceTheLastStart) {
  EngineHarness h;
  h.AddProgram(ProgramBuilder("主程序1").Finish());
  ASSERT_TRUE(h.engine.EnterSimulationMode());
  h.engine.LeaveSimulationMode();
  h.programs.insert(h.programs.begin() + 1, std::make_unique<BlockList>(ProgramBuilder("主程序2").Finish()));
  ASSERT_TRUE(h.engine.EnterSimulationMode());
  EXPECT_EQ(h.engine.robots().count(), 2);
  EXPECT_TRUE(h.engine.PlaceRobot(50, -50));
  EXPECT_TRUE(h.engine.PlaceRobot(150, -50));
  EXPECT_TRUE(h.engine.AllRobotsPlaced());
}

// Robot 0's program sets full motor speed, which its leftSpeed reports as 1.0, yet its x stays 0.
// Robot 1, placed overlapping it, is accepted and stays at x = 12 because its own program is
// empty.
TEST(RunControlTest, ExcludedRobotIsNeitherMovedNorTestedAgainst) {
  EngineHarness h;
  ProgramBuilder driving;
  driving.Add(BLOCK_FAST_MOTOR).m_fParam = 100.0f;
  h.AddProgram(driving.Finish());
  h.AddProgram(ProgramBuilder("主程序2").Finish());
  h.engine.world().excluded = {0};
  // Start takes one placement per taking-part robot, so this single entry is for robot 1.
  ASSERT_TRUE(h.Start({{12.0f, -12.0f, 0.0f}}));  // overlaps the excluded robot at the corner
  h.RunFor(500);
  EXPECT_EQ(h.robot(0).x, 0.0f);
  EXPECT_EQ(h.robot(0).leftSpeed, 1.0f);  // its program still runs
  EXPECT_EQ(h.robot(1).x, 12.0f);
}

// While placing there is no running loop, so Stop returns Stopped at once and leaves the mode.
TEST(RunControlTest, StopWhilePlacingLeavesAtOnce) {
  EngineHarness h;
  AddPrograms(h);
  ASSERT_TRUE(h.engine.EnterSimulationMode());
  EXPECT_EQ(h.engine.Stop(), SimulationEngine::StopResult::Stopped);
  EXPECT_FALSE(h.engine.inSimulationMode());
  EXPECT_EQ(h.engine.placingIndex(), 0);
}

// While the loop is running, StopKeepingMode only asks it to end. The next RunPass returns false,
// and a second call then reports Stopped, keeps the mode and restarts placing at robot 0.
TEST(RunControlTest, StopRequestKeepsSimulationModeAndPlacesAgain) {
  EngineHarness h;
  h.AddProgram(ProgramBuilder().Finish());
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}}));
  h.RunFor(5);
  EXPECT_EQ(h.engine.StopKeepingMode(), SimulationEngine::StopResult::LoopStillRunning);
  EXPECT_FALSE(h.engine.RunPass());
  EXPECT_EQ(h.engine.StopKeepingMode(), SimulationEngine::StopResult::Stopped);
  EXPECT_TRUE(h.engine.inSimulationMode());
  EXPECT_EQ(h.engine.placingIndex(), 0);
}

// StartRun turns the fan off and sets the LED port's blank flag back to 1, but keeps the stored
// digit value of 9. Robot 0 is excluded, so robot 1 is selected.
TEST(RunControlTest, StartResetsOutputsAndSelectsTheFirstTakingPartRobot) {
  EngineHarness h;
  AddPrograms(h);
  h.engine.world().excluded = {0};
  ASSERT_TRUE(h.engine.EnterSimulationMode());
  h.engine.robots()[1].fan = 1;
  h.engine.robots()[1].ledPorts.blank[2] = 0;
  h.engine.robots()[1].ledPorts.value[2] = 9;
  ASSERT_TRUE(h.engine.PlaceRobot(50.0f, -50.0f));
  ASSERT_TRUE(h.engine.PlaceRobot(100.0f, -50.0f));
  h.engine.StartRun();
  EXPECT_TRUE(h.engine.running());
  EXPECT_EQ(h.engine.selectedRobot(), 1);
  EXPECT_EQ(h.robot(1).fan, 0);
  EXPECT_EQ(h.robot(1).ledPorts.blank[2], 1);
  EXPECT_EQ(h.robot(1).ledPorts.value[2], 9);
}

// Selecting a robot sends its note and buzzer state to the sinks exactly once each.
TEST(RunControlTest, SelectingARobotSwitchesTheSound) {
  EngineHarness h;
  AddPrograms(h);
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}, {100.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}}));
  h.engine.robots()[2].note = 440;
  h.engine.robots()[2].buzzer = 1;
  h.engine.SelectRobot(2);
  EXPECT_EQ(h.sinks.notes, std::vector<std::int32_t>{440});
  EXPECT_EQ(h.sinks.buzzer, std::vector<std::int32_t>{1});
}

// A fire left unlit is lit again when the mode is left.
TEST(RunControlTest, LeavingSimulationModeRelightsFires) {
  EngineHarness h;
  AddPrograms(h);
  auto fire = NewThing(THING_FIRE);
  fire->m_lit = 0;
  AddToField(h.field, std::move(fire));
  ASSERT_TRUE(h.engine.EnterSimulationMode());
  h.engine.LeaveSimulationMode();
  EXPECT_EQ(h.field[FieldList::Fire].front()->m_lit, 1);
}

// FindUnrecognisedStatement checks every program, even a sub-program that no main program calls.
// An If condition ending in a bare '>' is unrecognised, and adding a right operand makes it pass.
TEST(RunControlTest, StatementCheckCoversUncalledSubPrograms) {
  ProgramList programs;
  programs.push_back(std::make_unique<BlockList>(ProgramBuilder().Finish()));
  ProgramBuilder sub("子程序1");
  sub.If("通用变量1>");
  programs.push_back(std::make_unique<BlockList>(sub.Finish()));
  EXPECT_TRUE(FindUnrecognisedStatement(programs));
  (*programs[1])[1]->m_strName = "通用变量1>2";
  EXPECT_FALSE(FindUnrecognisedStatement(programs));
}

}  // namespace
