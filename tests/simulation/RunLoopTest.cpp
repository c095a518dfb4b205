/*
 * Tests for SimulationEngine's run loop, driven through EngineHarness. RunFor advances the harness
 * clock and runs passes, and a RunTime equal to the milliseconds run shows the two stay level. The
 * sinks hooks run code inside a pass: nextMessage acts as a dispatched message, onFrame runs when
 * a frame is drawn, and menuOpen holds the run. These hooks let tests pause, stop or stall the
 * loop from within. The tests cover call order and depth, how dispatch stalls and slow machines
 * are absorbed, pausing, stopping, frame pacing and repeatable results.
 */
#include <gtest/gtest.h>

#include "tests/simulation/EngineHarness.h"

namespace {

// `general` counts from 1, but the block stores it counting from 0.
CBlock& AddAssign(ProgramBuilder& b, std::int32_t general, const char* text) {
  CBlock& block = b.Add(BLOCK_ASSIGN);
  block.m_nParam = general - 1;
  block.m_strName = text;
  return block;
}

CBlock& AddDelay(ProgramBuilder& b, float seconds) {
  CBlock& block = b.Add(BLOCK_DELAY);
  block.m_fParam = seconds;
  return block;
}

// A program that repeats one block, with the given parameters, for ever.
BlockList Forever(std::int32_t kind, std::int32_t param, float fparam) {
  ProgramBuilder b;
  b.Loop(BLOCK_FOREVER, [&] {
    CBlock& block = b.Add(kind);
    block.m_nParam = param;
    block.m_fParam = fparam;
  });
  return b.Finish();
}

const Placement kMiddle{200.0f, -150.0f, 0.0f};

// After the first pass the call stack holds the main program. The second pass ends it, yet the run
// goes on with no program left.
TEST(RunLoopTest, EmptyMainProgramEndsInItsSecondPass) {
  EngineHarness h;
  h.AddProgram(ProgramBuilder().Finish());
  ASSERT_TRUE(h.Start({kMiddle}));
  h.RunFor(1);
  EXPECT_EQ(h.engine.program(0).calls.size(), 1u);
  h.RunFor(1);
  EXPECT_TRUE(h.engine.program(0).calls.empty());
  h.RunFor(5);
  EXPECT_TRUE(h.engine.running());
}

// The sub-program's delay must finish before the caller goes on. Variable 1 then becomes 0 · 10 +
// 1 = 1 and afterwards 1 · 10 + 2 = 12. Interleaving would give 21 instead.
TEST(RunLoopTest, CalleeRunsToItsEndBeforeTheCallersNextBlock) {
  EngineHarness h;
  ProgramBuilder main;
  main.Add(BLOCK_CALL).m_nParam = 1;
  AddAssign(main, 1, "通用变量1*10+2");
  h.AddProgram(main.Finish());
  ProgramBuilder sub("子程序1");
  AddDelay(sub, 0.2f);
  AddAssign(sub, 1, "通用变量1*10+1");
  h.AddProgram(sub.Finish());
  ASSERT_TRUE(h.Start({kMiddle}));
  h.RunFor(1000);
  EXPECT_EQ(h.variables()[GeneralSlot(1)], 12);
  EXPECT_TRUE(h.engine.program(0).calls.empty());
}

// Program 7 does not exist, so the call is skipped and the next block still runs.
TEST(RunLoopTest, CallToNoProgramMovesOn) {
  EngineHarness h;
  ProgramBuilder main;
  main.Add(BLOCK_CALL).m_nParam = 7;
  AddAssign(main, 1, "5");
  h.AddProgram(main.Finish());
  ASSERT_TRUE(h.Start({kMiddle}));
  h.RunFor(10);
  EXPECT_EQ(h.variables()[GeneralSlot(1)], 5);
}

// The call stack counts the main program, so kMaxCallDepth levels hold kMaxCallDepth - 1
// sub-program frames. Each frame added 1 before calling. The 4000-pass cap keeps the test from
// hanging; reaching it with calls left fails the first check.
TEST(RunLoopTest, EndlessRecursionStopsThatRobotAtTheDepthLimit) {
  EngineHarness h;
  ProgramBuilder main;
  main.Add(BLOCK_CALL).m_nParam = 1;
  h.AddProgram(main.Finish());
  ProgramBuilder sub("子程序1");
  AddAssign(sub, 1, "通用变量1+1");
  sub.Add(BLOCK_CALL).m_nParam = 1;
  h.AddProgram(sub.Finish());
  ASSERT_TRUE(h.Start({kMiddle}));
  std::size_t deepest = 0;
  for (int i = 0; i < 4000 && !h.engine.program(0).calls.empty(); ++i) {
    h.RunFor(1);
    deepest = std::max(deepest, h.engine.program(0).calls.size());
  }
  EXPECT_TRUE(h.engine.program(0).calls.empty());
  EXPECT_EQ(deepest, kMaxCallDepth);
  EXPECT_EQ(h.variables()[GeneralSlot(1)], static_cast<std::int32_t>(kMaxCallDepth) - 1);
  EXPECT_TRUE(h.engine.running());
}

// A 2000 ms dispatch is left out of the run time, and the delay's deadline moves with it. The
// delay is due at 1000 ms: 990 is not there yet, and 1020 is past it.
TEST(RunLoopTest, LongDispatchShiftsRunTimeAndEveryWait) {
  EngineHarness h;
  ProgramBuilder main;
  AddDelay(main, 1.0f);
  AddAssign(main, 1, "1");
  h.AddProgram(main.Finish());
  ASSERT_TRUE(h.Start({kMiddle}));
  h.RunFor(500);
  h.PassWithDispatch(2000);  // a modal dialog
  EXPECT_EQ(h.engine.RunTime(), 500);
  h.RunFor(490);
  EXPECT_EQ(h.variables()[GeneralSlot(1)], 0);
  h.RunFor(30);
  EXPECT_EQ(h.variables()[GeneralSlot(1)], 1);
}

// A 50 ms dispatch counts fully as run time.
TEST(RunLoopTest, ShortDispatchIsRunTime) {
  EngineHarness h;
  h.AddProgram(ProgramBuilder().Finish());
  ASSERT_TRUE(h.Start({kMiddle}));
  h.PassWithDispatch(50);
  EXPECT_EQ(h.engine.RunTime(), 50);
}

// The robot moves at 0.05 cm/ms, so counting the 2000 ms dispatch would move it about 100 cm in
// one step.
TEST(RunLoopTest, RobotsDoNotJumpOverALongDispatch) {
  EngineHarness h;
  h.AddProgram(Forever(BLOCK_FAST_MOTOR, 100, 100.0f));
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.RunFor(100);
  const float before = h.robot().x;
  h.PassWithDispatch(2000);
  h.RunFor(1);
  EXPECT_LT(h.robot().x - before, 0.2f);
}

// The hook pauses from inside RunPass and spins PausePass for 3000 ms of clock before unpausing.
// Run time and position stay put, but frames keep being drawn.
TEST(RunLoopTest, PauseStandsTheRunStill) {
  EngineHarness h;
  h.AddProgram(Forever(BLOCK_FAST_MOTOR, 100, 100.0f));
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.RunFor(100);
  const float x = h.robot().x;
  const int frames = h.sinks.frames;
  h.sinks.nextMessage = [&] {
    h.engine.SetPaused(true);
    for (int i = 0; i < 3000; ++i) {
      h.clock.Advance(1);
      if (i == 2999) h.engine.SetPaused(false);
      if (!h.engine.PausePass()) break;
    }
  };
  h.engine.RunPass();
  EXPECT_FALSE(h.engine.paused());
  EXPECT_EQ(h.engine.RunTime(), 100);
  EXPECT_NEAR(h.robot().x, x, 0.2f);
  EXPECT_GT(h.sinks.frames, frames + 50);  // the display goes on while paused
}

// The first PausePass dispatches the Stop, returns false and ends the pause without counting a
// pass. RunPass then ends the loop, and only a second Stop leaves the mode.
TEST(RunLoopTest, StopWhilePausedEndsThePauseThenTheRun) {
  EngineHarness h;
  h.AddProgram(Forever(BLOCK_FAST_MOTOR, 100, 100.0f));
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.RunFor(100);
  int pausePasses = 0;
  auto firstStop = SimulationEngine::StopResult::Stopped;
  h.sinks.nextMessage = [&] {
    h.engine.SetPaused(true);
    // The stop command is dispatched from inside the pause loop.
    h.sinks.nextMessage = [&] { firstStop = h.engine.Stop(); };
    while (h.engine.PausePass() && pausePasses < 100) {
      h.clock.Advance(1);
      ++pausePasses;
    }
  };
  EXPECT_FALSE(h.engine.RunPass());
  EXPECT_EQ(pausePasses, 0);
  EXPECT_EQ(firstStop, SimulationEngine::StopResult::LoopStillRunning);
  EXPECT_FALSE(h.engine.paused());
  EXPECT_TRUE(h.engine.loopIdle());
  EXPECT_TRUE(h.engine.inSimulationMode());
  EXPECT_EQ(h.engine.Stop(), SimulationEngine::StopResult::Stopped);
  EXPECT_FALSE(h.engine.inSimulationMode());
}

// A stop during the 5 s delay silences both sinks, but the robot arrays still hold buzzer = 1.
TEST(RunLoopTest, StopDuringAWaitFreesEverythingAndSilences) {
  EngineHarness h;
  ProgramBuilder main;
  main.Add(BLOCK_BUZZER).m_nParam = 1;
  AddDelay(main, 5.0f);
  h.AddProgram(main.Finish());
  ASSERT_TRUE(h.Start({kMiddle}));
  h.RunFor(100);
  EXPECT_EQ(h.sinks.buzzer, std::vector<std::int32_t>{1});
  h.sinks.nextMessage = [&] { EXPECT_EQ(h.engine.Stop(), SimulationEngine::StopResult::LoopStillRunning); };
  EXPECT_FALSE(h.engine.RunPass());
  EXPECT_TRUE(h.engine.loopIdle());
  EXPECT_EQ(h.sinks.buzzer.back(), 0);
  EXPECT_EQ(h.sinks.notes.back(), 0);
  EXPECT_TRUE(h.engine.inSimulationMode());
  EXPECT_EQ(h.engine.Stop(), SimulationEngine::StopResult::Stopped);
  EXPECT_FALSE(h.engine.inSimulationMode());
  EXPECT_EQ(h.robot().buzzer, 1);  // the arrays survive the run
}

// RequestStop before the programs are cleared means RunPass must return without reaching the
// removed blocks.
TEST(RunLoopTest, ProgramEditStopsTheRunBeforeItsBlocksAreTouched) {
  EngineHarness h;
  h.AddProgram(Forever(BLOCK_DELAY_10MS, 0, 0.0f));
  ASSERT_TRUE(h.Start({kMiddle}));
  h.RunFor(20);
  h.sinks.nextMessage = [&] {
    h.engine.RequestStop();  // what the document host does before it edits
    h.programs.clear();
  };
  EXPECT_FALSE(h.engine.RunPass());
  EXPECT_TRUE(h.engine.loopIdle());
}

// The program ends after setting the motor, but the motor keeps turning: 1000 ms at 0.05 cm/ms
// moves the robot from 50 to 100.
TEST(RunLoopTest, EndedProgramKeepsDriving) {
  EngineHarness h;
  ProgramBuilder main;
  main.Add(BLOCK_FAST_MOTOR).m_fParam = 100.0f;
  h.AddProgram(main.Finish());
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.RunFor(1000);
  EXPECT_TRUE(h.engine.program(0).calls.empty());
  EXPECT_NEAR(h.robot().x, 100.0f, 0.3f);
}

// 1000 ms gives 19 frames, none sooner than 50 ms after the one before.
TEST(RunLoopTest, DisplayRefreshesAtMostEvery50ms) {
  EngineHarness h;
  h.AddProgram(ProgramBuilder().Finish());
  ASSERT_TRUE(h.Start({kMiddle}));
  h.RunFor(1000);
  EXPECT_EQ(h.sinks.frames, 19);
  EXPECT_GT(h.engine.animationPhase(), 0.0f);
}

// Each frame costs 80 ms of clock, taken in onFrame.
TEST(RunLoopTest, SlowFramesAreSpacedFromTheirEnd) {
  EngineHarness h;
  h.AddProgram(Forever(BLOCK_FAST_MOTOR, 100, 100.0f));
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.sinks.onFrame = [&] { h.clock.Advance(80); };  // a software-drawn frame
  for (int pass = 0; pass < 2000; ++pass) {
    h.clock.Advance(1);
    h.engine.RunPass();
  }
  // 50 ms between the end of one frame and the next: one frame per 131 ms
  // of wall clock, not one per pass. The world kept level with the clock.
  const std::int64_t wall = 2000 + 80 * h.sinks.frames;
  // In integer division 2000 / 51 = 39: one frame for every 51 one-millisecond passes.
  EXPECT_EQ(h.sinks.frames, 2000 / 51);
  // 2000 + 80 · 39 = 5120 ms of wall clock. The simulation must keep within 100 ms of that, frame
  // time included.
  EXPECT_NEAR(static_cast<double>(h.engine.simulatedTime()), static_cast<double>(wall), 100.0);
  EXPECT_NEAR(h.robot().x, 50.0f + 0.05f * static_cast<float>(h.engine.simulatedTime()), 0.2f);
}

TEST(RunLoopTest, OpenMenuHoldsTheRun) {
  EngineHarness h;
  h.AddProgram(Forever(BLOCK_FAST_MOTOR, 100, 100.0f));
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.RunFor(100);
  const float x = h.robot().x;
  h.sinks.menuOpen = true;
  h.RunFor(3000);
  EXPECT_EQ(h.engine.RunTime(), 100);
  EXPECT_EQ(h.robot().x, x);
  EXPECT_GT(h.sinks.frames, 50);  // the display goes on under the menu
  h.sinks.menuOpen = false;
  h.RunFor(10);
  EXPECT_EQ(h.engine.RunTime(), 110);
}

// The clock jumps 5000 ms at once. Each pass may catch up at most 100 ms, and after 100 passes
// only 1000–1500 ms have been simulated.
TEST(RunLoopTest, MachineTooSlowMakesTheRunFallBehindNotSprint) {
  EngineHarness h;
  h.AddProgram(Forever(BLOCK_FAST_MOTOR, 100, 100.0f));
  ASSERT_TRUE(h.Start({{50.0f, -150.0f, 0.0f}}));
  h.RunFor(100);
  h.clock.Advance(5000);  // the machine stood still between two passes
  std::int64_t before = h.engine.simulatedTime();
  for (int pass = 0; pass < 100; ++pass) {
    h.engine.RunPass();
    // Each pass catches up a bounded stretch, a step at a time.
    EXPECT_LE(h.engine.simulatedTime() - before, 100);
    before = h.engine.simulatedTime();
  }
  // Level with the run clock again, which left most of the stall out.
  EXPECT_GT(h.engine.simulatedTime(), 1000);
  EXPECT_LT(h.engine.simulatedTime(), 1500);
  EXPECT_NEAR(h.robot().x, 50.0f + 0.05f * static_cast<float>(h.engine.simulatedTime()), 0.2f);
}

// Two runs built the same way must match exactly, since the floats are compared with EXPECT_EQ.
// The check covers both robots' poses and variable 51 of program 0.
TEST(RunLoopTest, IdenticalRunsGiveIdenticalStates) {
  auto run = [] {
    EngineHarness h;
    ProgramBuilder main;
    main.Loop(BLOCK_FOREVER, [&] {
      CBlock& forward = main.Add(BLOCK_FORWARD);
      forward.m_nParam = 80;
      forward.m_fParam = 0.7f;
      CBlock& turn = main.Add(BLOCK_TURN);
      turn.m_nParam = 15;
      turn.m_fParam = 70.0f;
      main.Add(BLOCK_TIMER);
    });
    h.AddProgram(main.Finish());
    h.AddProgram(Forever(BLOCK_FAST_MOTOR, 70, -20.0f));
    EXPECT_TRUE(h.Start({kMiddle, {100.0f, -100.0f, 1.0f}}));
    h.RunFor(7000);
    return std::vector<float>{h.robot(0).x, h.robot(0).y, h.robot(0).heading, h.robot(1).x, h.robot(1).y,
                              h.robot(1).heading, static_cast<float>(h.variables(0)[51])};
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
