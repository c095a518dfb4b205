/*
 * Unit tests for the block interpreter. A small stepper holds one robot's world, variables, loop
 * frame and expression cache, and hands single blocks or built programs to ExecuteBlock. It then
 * checks what each step did to wheel speeds, heading, outputs, variables and the wait timer.
 * Parameterised suites cover wait lengths, turns and loop counts. Other tests cover WaitFor across
 * the daily clock wrap, out-of-range indices, both releases' variable slot layouts, break and
 * continue, and the pen's trail records. The stepper's `now` moves only when a test or WaitLength
 * moves it, so every step sees exactly the time chosen for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "program/Release.h"
#include "simulation/Interpreter.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/simulation/EngineHarness.h"

namespace {

// One robot stepped block by block, outside any run loop.
struct BlockStepper {
  RunWorld world;
  FieldIndex field;  // of no field
  RobotRunArrays robots;
  RobotProgramState program;
  FUNCBLOCK frame;
  ExpressionCache expressions;
  // TimeBlockReadsRunTime and the release test read this 6000 back from the time variable, so
  // changing it changes their expectations.
  std::int64_t now = 6'000;  // simulated run time

  // A single robot, index 0, which Step always names and robot() returns.
  BlockStepper() { robots.Allocate(1); }

  const CBlock* Step(const CBlock& block) {
    // Every call passes the stepper's same members and the current `now`; results are read back
    // through `program`, `frame` and `robots`, and `heard` is null because no other robot takes
    // part.
    RobotStep step{.robot = 0,
                   .frame = frame,
                   .program = program,
                   .robots = robots,
                   .world = world,
                   .field = field,
                   .expressions = expressions,
                   .now = now,
                   .heard = nullptr};
    // The result is the block itself while it still waits; otherwise it is the next block, which
    // is null for the lone forward block in ForwardDrivesBothWheelsAndStopsThem.
    return ExecuteBlock(step, block);
  }

  // Milliseconds from the block's first step to the step that leaves it,
  // one step per millisecond.
  std::int64_t WaitLength(const CBlock& block) {
    const std::int64_t start = now;
    while (Step(block) == &block) ++now;
    return now - start;
  }

  // Runs a program from its start block until its end block; false when it
  // takes more than `limit` steps.
  bool Run(const BlockList& blocks, int limit = 10'000) {
    // The list must not be empty, since front() on an empty list is undefined.
    const CBlock* current = blocks.front().get();
    for (int i = 0; i < limit; ++i) {
      // Reaching null or an end block counts as finished; the end block itself is never stepped.
      // `now` stays fixed here, so the programs run this way hold only untimed blocks.
      if (!current || current->m_nKind == BLOCK_END) return true;
      current = Step(*current);
    }
    // The limit ran out before an end was reached, as with a loop that never exits.
    return false;
  }

  RobotRunState& robot() { return robots[0]; }
  // Lets tests use the same 1-based numbers as the expressions; the slot comes from GeneralSlot
  // under the release in force.
  std::int32_t& general(int n) { return program.variables[static_cast<std::size_t>(GeneralSlot(n))]; }
};

// Sets only the kind, the two parameters and the variable flags; every other field keeps what
// CBlock's constructor gave it.
CBlock MakeBlock(std::int32_t kind, std::int32_t param = 0, float fparam = 0.0f, std::int32_t flags = 0) {
  CBlock block(kind, 0, 0, 0, nullptr, nullptr);
  block.m_nParam = param;
  block.m_fParam = fparam;
  block.m_nVarFlags = flags;
  return block;
}

// An assignment to general variable `general` (1-based).
CBlock& AddAssign(ProgramBuilder& b, std::int32_t general, const char* text) {
  CBlock& block = b.Add(BLOCK_ASSIGN);
  // The target is stored 0-based, so general variable 1 is parameter 0.
  block.m_nParam = general - 1;
  block.m_strName = text;
  return block;
}

// A flag makes its parameter a 0-based general variable number instead of a value: kVarFlagParam
// for `param`, kVarFlagFloat for `fparam`. For example, DelaySecondsFromVariable1 uses param 0, so
// it reads general 1.
struct WaitCase {
  const char* name;
  std::int32_t kind;
  std::int32_t param;
  float fparam;
  std::int32_t flags;
  std::int64_t expected;
};

class WaitLengthTest : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitLengthTest, WaitsTheBlocksTime) {
  const WaitCase& c = GetParam();
  BlockStepper stepper;
  // Inputs for the two from-variable cases: general 1 gives 3 s to the delay, and general 3
  // (fparam 2.0) gives 2 s to the forward block.
  stepper.general(1) = 3;
  stepper.general(3) = 2;
  const CBlock block = MakeBlock(c.kind, c.param, c.fparam, c.flags);
  EXPECT_EQ(stepper.WaitLength(block), c.expected);
  // Every wait, including one that ends at once, leaves the timer cleared, so no old deadline is
  // left behind for the next timed block.
  EXPECT_EQ(stepper.program.timer, kNoWait);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, WaitLengthTest,
    testing::Values(WaitCase{"Forward03", BLOCK_FORWARD, 100, 0.3f, 0, 301},
                    WaitCase{"Forward2", BLOCK_FORWARD, 100, 2.0f, 0, 2001},
                    WaitCase{"Forward07", BLOCK_FORWARD, 100, 0.7f, 0, 700},
                    WaitCase{"ForwardSecondsFromVariable3", BLOCK_FORWARD, 100, 2.0f, kVarFlagFloat, 2000},
                    WaitCase{"Delay03", BLOCK_DELAY, 0, 0.3f, 0, 300},
                    WaitCase{"Delay2", BLOCK_DELAY, 0, 2.0f, 0, 2000},
                    WaitCase{"Delay07", BLOCK_DELAY, 0, 0.7f, 0, 699},
                    WaitCase{"DelaySecondsFromVariable1", BLOCK_DELAY, 0, 9.0f, kVarFlagParam, 3000},
                    WaitCase{"DelayZero", BLOCK_DELAY, 0, 0.0f, 0, 0},
                    WaitCase{"DelayNegativeEndsAtOnce", BLOCK_DELAY, 0, -2.0f, 0, 0},
                    WaitCase{"Delay10ms", BLOCK_DELAY_10MS, 0, 0.0f, 0, 10},
                    WaitCase{"Delay100ms", BLOCK_DELAY_100MS, 0, 0.0f, 0, 100},
                    WaitCase{"TurnSpeed10", BLOCK_TURN, 10, 90.0f, 0, 3000},
                    WaitCase{"TurnSpeed100IsUnderASecond", BLOCK_TURN, 100, 90.0f, 0, 0},
                    WaitCase{"TurnSpeed0", BLOCK_TURN, 0, 90.0f, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaitForTest, DeadlinesPastMidnightDoNotEndEarly) {
  // A wait started a moment before the daily wrap of the clock of the day.
  RobotWaitTimer timer = kNoWait;
  // Started 5 ms before the wrap with 100 ms to wait, so the deadline falls 95 ms after the wrap.
  const std::int64_t beforeMidnight = kDayMilliseconds - 5;
  EXPECT_FALSE(WaitFor(timer, 100, beforeMidnight));
  // 50 ms past the wrap, only 55 ms have elapsed. The later calls pass a duration of 0, yet the
  // deadline set by the first call still governs.
  EXPECT_FALSE(WaitFor(timer, 0, kDayMilliseconds + 50));
  EXPECT_TRUE(WaitFor(timer, 0, kDayMilliseconds + 95));
  // Ending a wait also resets the timer.
  EXPECT_EQ(timer, kNoWait);
}

TEST(WaitForTest, WaitsLongerThanADayEndAtOnce) {
  RobotWaitTimer timer = kNoWait;
  // A duration above a day, started at 0, reports done on its first call.
  EXPECT_TRUE(WaitFor(timer, kDayMilliseconds + 1, 0));
}

TEST(InterpreterTest, ForwardDrivesBothWheelsAndStopsThem) {
  BlockStepper stepper;
  const CBlock block = MakeBlock(BLOCK_FORWARD, 60, 1.0f);
  EXPECT_EQ(stepper.Step(block), &block);
  EXPECT_FLOAT_EQ(stepper.robot().leftSpeed, 0.6f);
  EXPECT_FLOAT_EQ(stepper.robot().rightSpeed, 0.6f);
  // 1001 rather than 1000, because forward with constant seconds runs one millisecond past them,
  // as Forward2's 2001 shows.
  stepper.now += 1001;
  EXPECT_EQ(stepper.Step(block), nullptr);
  EXPECT_EQ(stepper.robot().leftSpeed, 0.0f);
  EXPECT_EQ(stepper.robot().rightSpeed, 0.0f);
}

TEST(InterpreterTest, WheelSpeedsAreClampedToFullSpeed) {
  BlockStepper stepper;
  // Percent speeds are divided by 100 and clamped to ±1, so 150 gives 1.0 and −300 gives −1.0; the
  // float parameter drives the right wheel.
  stepper.Step(MakeBlock(BLOCK_FAST_MOTOR, 150, -300.0f));
  EXPECT_EQ(stepper.robot().leftSpeed, 1.0f);
  EXPECT_EQ(stepper.robot().rightSpeed, -1.0f);
  stepper.general(2) = 40;
  stepper.general(5) = -25;
  // With both flags set, param 1 reads general 2 (40 gives 0.4) and fparam 4.0 reads general 5
  // (−25 gives −0.25).
  stepper.Step(MakeBlock(BLOCK_FAST_MOTOR, 1, 4.0f, kVarFlagParam | kVarFlagFloat));
  EXPECT_FLOAT_EQ(stepper.robot().leftSpeed, 0.4f);
  EXPECT_FLOAT_EQ(stepper.robot().rightSpeed, -0.25f);
}

struct TurnCase {
  const char* name;
  std::int32_t speed;
  float degrees;
  std::int32_t flags;
  std::int32_t variable;  // general variable 1
  float expectedHeading;  // from heading 1.0
};

class TurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, EndsAtTheTargetHeading) {
  const TurnCase& c = GetParam();
  BlockStepper stepper;
  stepper.robot().heading = 1.0f;
  stepper.general(1) = c.variable;
  const CBlock block = MakeBlock(BLOCK_TURN, c.speed, c.degrees, c.flags);
  stepper.WaitLength(block);
  EXPECT_NEAR(stepper.robot().heading, c.expectedHeading, 1e-5);
  // A finished turn must zero its scratch value and stop the wheels, so the next block starts
  // clean.
  EXPECT_EQ(stepper.program.scratch, 0.0f);
  EXPECT_EQ(stepper.robot().leftSpeed, 0.0f);
}

// Headings are radians, and 2π is added when a turn ends below zero: 90° clockwise from 1.0 ends
// at 1 − π/2 + 2π. Positive speeds turn clockwise; zero, negative and INT32_MIN turn
// counter-clockwise. A variable angle of 400 is clamped to 360, a full turn back to 1.0, and −30
// becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnTest,
    testing::Values(TurnCase{"ClockwiseWraps", 100, 90.0f, 0, 0, 1.0f - 1.5707964f + 6.2831855f},
                    TurnCase{"NegativeSpeedIsCounterClockwise", -100, 45.0f, 0, 0, 1.0f + 0.7853982f},
                    TurnCase{"SpeedZeroTurnsCounterClockwise", 0, 90.0f, 0, 0, 1.0f + 1.5707964f},
                    TurnCase{"AngleFromVariableClampedTo360", 100, 0.0f, kVarFlagFloat, 400, 1.0f},
                    TurnCase{"NegativeAngleFromVariableIsZero", 100, 0.0f, kVarFlagFloat, -30, 1.0f},
                    TurnCase{"MostNegativeStoredSpeed", INT32_MIN, 90.0f, 0, 0, 1.0f + 1.5707964f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterpreterTest, TurnWithAnUnusableRadiusStillEnds) {
  // None of these radii may hang the turn or give a non-finite heading; staying under 100000 steps
  // counts as ending.
  for (const float radius : {0.0f, -4.0f, 0.5f, NAN}) {
    BlockStepper stepper;
    stepper.world.layouts[0].m_robotRadius = radius;
    const CBlock block = MakeBlock(BLOCK_TURN, 20, 90.0f);
    EXPECT_LT(stepper.WaitLength(block), 100'000) << radius;
    EXPECT_TRUE(std::isfinite(stepper.robot().heading)) << radius;
  }
}

TEST(InterpreterTest, OutputsGoToTheRobot) {
  BlockStepper stepper;
  stepper.Step(MakeBlock(BLOCK_LIGHT, 1));
  stepper.Step(MakeBlock(BLOCK_FAN, 1));
  stepper.Step(MakeBlock(BLOCK_BUZZER, 1));
  stepper.Step(MakeBlock(BLOCK_COLOR_LED, 5));
  // The LCD parameter is a raw slot index into `variables`, not a general variable number.
  stepper.program.variables[30] = 77;
  stepper.Step(MakeBlock(BLOCK_LCD_DISPLAY, 30));
  EXPECT_EQ(stepper.robot().light, 1);
  EXPECT_EQ(stepper.robot().fan, 1);
  EXPECT_EQ(stepper.robot().buzzer, 1);
  EXPECT_EQ(stepper.robot().lamp, 5);
  EXPECT_EQ(stepper.robot().lcd, 77);
}

TEST(InterpreterTest, LedBlockFillsThePortRecordOfTakingPartRobotsOnly) {
  BlockStepper stepper;
  // Slot 60 holds the value shown; the block's port picks the entry in the port record.
  stepper.program.variables[60] = 42;
  CBlock block = MakeBlock(BLOCK_LED_DISPLAY, 60);
  block.m_nPort = 3;
  stepper.Step(block);
  EXPECT_EQ(stepper.robot().led, 42);
  // Only port 3 is filled and marked not blank; other ports, such as 2, stay blank (1).
  EXPECT_EQ(stepper.robot().ledPorts.value[3], 42);
  EXPECT_EQ(stepper.robot().ledPorts.blank[3], 0);
  EXPECT_EQ(stepper.robot().ledPorts.blank[2], 1);

  // With robot 0 excluded, `led` still changes, but port 4 stays blank.
  stepper.world.excluded.insert(0);
  stepper.program.variables[60] = 7;
  block.m_nPort = 4;
  stepper.Step(block);
  EXPECT_EQ(stepper.robot().led, 7);
  EXPECT_EQ(stepper.robot().ledPorts.blank[4], 1);
}

TEST(InterpreterTest, IndicesOutOfRangeDoNothingAndMoveOn) {
  BlockStepper stepper;
  const RobotVariables before = stepper.program.variables;
  const LedPortRecord portsBefore = stepper.robot().ledPorts;
  // A shared successor tells moving on apart from still waiting (the block itself) and from
  // finishing with no next block (null).
  CBlock next = MakeBlock(BLOCK_EMPTY);

  CBlock led = MakeBlock(BLOCK_LED_DISPLAY, 78);
  CBlock port = MakeBlock(BLOCK_LED_DISPLAY, 3);
  port.m_nPort = 8;
  CBlock lcd = MakeBlock(BLOCK_LCD_DISPLAY, -1);
  CBlock assign = MakeBlock(BLOCK_ASSIGN, 26);
  assign.m_strName = "5";
  CBlock delay = MakeBlock(BLOCK_DELAY, 1000, 1.0f, kVarFlagParam);
  CBlock forward = MakeBlock(BLOCK_FORWARD, 100, 1e9f, kVarFlagFloat);
  CBlock sensor = MakeBlock(BLOCK_ULTRASONIC, 9);
  CBlock motor = MakeBlock(BLOCK_FAST_MOTOR, 50, NAN, kVarFlagFloat);
  CBlock turn = MakeBlock(BLOCK_TURN, 50, NAN, kVarFlagFloat);
  // Each block has an out-of-range slot, port or sensor number, or a NaN parameter. Each must
  // reach `next` in one step without writing a variable, port blank flag, speed or timer.
  for (CBlock* block : {&led, &port, &lcd, &assign, &delay, &forward, &sensor, &motor, &turn}) {
    block->m_pNext = &next;
    EXPECT_EQ(stepper.Step(*block), &next) << block->m_nKind;
  }
  EXPECT_EQ(stepper.program.variables, before);
  EXPECT_EQ(stepper.robot().ledPorts.blank, portsBefore.blank);
  EXPECT_EQ(stepper.robot().leftSpeed, 0.0f);
  EXPECT_EQ(stepper.program.timer, kNoWait);
}

TEST(InterpreterTest, TimeBlockReadsRunTime) {
  BlockStepper stepper;
  // The time block writes `now` into slot 51, the time variable in the current release.
  stepper.Step(MakeBlock(BLOCK_TIMER));
  EXPECT_EQ(stepper.program.variables[51], 6000);
  // A time past a day keeps only the part after the wrap, so the block writes 25.
  stepper.now = kDayMilliseconds + 25;  // shown as the clock of the day would
  stepper.Step(MakeBlock(BLOCK_TIMER));
  EXPECT_EQ(stepper.program.variables[51], 25);
}

// Which variable slot a block reads or writes, in either release: the
// general variables start at slot 52 (earlier: 48) and the time variable
// sits just before them.
struct SlotCase {
  const char* name;
  Release release;
  std::size_t timeSlot;
  std::size_t firstGeneralSlot;
};

TEST(InterpreterTest, VariableParametersFollowTheReleasesGeneralVariables) {
  for (const SlotCase& c : {SlotCase{"current", Release::Current, 51, 52},
                            SlotCase{"earlier", Release::Earlier, 47, 48}}) {
    SCOPED_TRACE(c.name);
    // Held for the whole iteration, so the stepper is built and stepped under that release's
    // layout.
    const ScopedRelease release(c.release);
    BlockStepper stepper;
    auto& vars = stepper.program.variables;

    CBlock assign = MakeBlock(BLOCK_ASSIGN, 2);
    assign.m_strName = "7";
    stepper.Step(assign);
    // Assign parameter 2 is general variable 3, two slots past the first general slot.
    EXPECT_EQ(vars[c.firstGeneralSlot + 2], 7);

    stepper.Step(MakeBlock(BLOCK_TIMER));
    EXPECT_EQ(vars[c.timeSlot], 6000);

    vars[c.firstGeneralSlot] = 30;      // general variable 1: left wheel
    vars[c.firstGeneralSlot + 3] = -60;  // general variable 4: right wheel
    // Param 0 selects general 1, and fparam 3.9 is cut to 3, selecting general 4.
    stepper.Step(MakeBlock(BLOCK_FAST_MOTOR, 0, 3.9f, kVarFlagParam | kVarFlagFloat));
    EXPECT_FLOAT_EQ(stepper.robot().leftSpeed, 0.3f);
    EXPECT_FLOAT_EQ(stepper.robot().rightSpeed, -0.6f);

    vars[c.firstGeneralSlot + 1] = 2;  // general variable 2: seconds
    // Delay param 1 and forward fparam 1.0 both read general 2, giving 2 s; forward from a
    // variable adds no extra millisecond.
    EXPECT_EQ(stepper.WaitLength(MakeBlock(BLOCK_DELAY, 1, 0.0f, kVarFlagParam)), 2000);
    EXPECT_EQ(stepper.WaitLength(MakeBlock(BLOCK_FORWARD, 50, 1.0f, kVarFlagFloat)), 2000);
  }
}

TEST(InterpreterTest, AssignmentAndIfUseTheExpressions) {
  ProgramBuilder b;
  AddAssign(b, 1, "通用变量2+4");
  b.If("通用变量1>3", [&] { AddAssign(b, 2, "10"); }, [&] { AddAssign(b, 3, "20"); });
  BlockList program = b.Finish();
  BlockStepper stepper;
  // General 1 becomes 1 + 4 = 5, so the test 5 > 3 takes the first branch and general 3 keeps its
  // starting zero.
  stepper.general(2) = 1;
  ASSERT_TRUE(stepper.Run(program));
  EXPECT_EQ(stepper.general(1), 5);
  EXPECT_EQ(stepper.general(2), 10);
  EXPECT_EQ(stepper.general(3), 0);
}

// A program counting its loop body's runs in general variable 1.
BlockList CountingLoop(std::int32_t kind, const std::function<void(ProgramBuilder&, CBlock&)>& setUp) {
  ProgramBuilder b;
  // setUp runs after the whole loop is added, so it can change both the loop block and the
  // builder's last block, which holds a do loop's condition.
  CBlock& loop = b.Loop(kind, [&] { AddAssign(b, 1, "通用变量1+1"); });
  setUp(b, loop);
  return b.Finish();
}

struct LoopCase {
  const char* name;
  std::int32_t kind;
  std::int32_t param;
  std::int32_t flags;
  const char* condition;  // while and do-end
  std::int32_t expectedRuns;
};

class LoopTest : public testing::TestWithParam<LoopCase> {};

TEST_P(LoopTest, RunsTheBodyAsOften) {
  const LoopCase& c = GetParam();
  BlockList program = CountingLoop(c.kind, [&](ProgramBuilder& b, CBlock& loop) {
    loop.m_nParam = c.param;
    loop.m_nVarFlags = c.flags;
    if (c.kind == BLOCK_WHILE) loop.m_strName = c.condition;
    if (c.kind == BLOCK_DO) b.Tail().m_strName = c.condition;
  });
  BlockStepper stepper;
  // Read by RepeatNegativeVariable (param 1 with kVarFlagParam); a negative count runs the body
  // zero times.
  stepper.general(2) = -4;
  ASSERT_TRUE(stepper.Run(program));
  EXPECT_EQ(stepper.general(1), c.expectedRuns);
  // Every way out of a loop must pop its entries; a leftover would mislead later break, continue
  // or loop-end blocks.
  EXPECT_TRUE(stepper.frame.loops.empty());
  EXPECT_TRUE(stepper.frame.counters.empty());
}

// A do loop tests its condition after the body, so condition "0" still gives one run;
// WhileBelowFour stops once general 1 reaches 4.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    testing::Values(LoopCase{"RepeatThree", BLOCK_FOR, 3, 0, "", 3},
                    LoopCase{"RepeatZero", BLOCK_FOR, 0, 0, "", 0},
                    LoopCase{"RepeatNegativeVariable", BLOCK_FOR, 1, kVarFlagParam, "", 0},
                    LoopCase{"WhileFalseAtFirst", BLOCK_WHILE, 0, 0, "通用变量1>5", 0},
                    LoopCase{"WhileBelowFour", BLOCK_WHILE, 0, 0, "通用变量1<4", 4},
                    LoopCase{"DoRunsOnceWhenFalse", BLOCK_DO, 0, 0, "0", 1},
                    LoopCase{"DoBelowThree", BLOCK_DO, 0, 0, "通用变量1<3", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterpreterTest, BreakLeavesTheLoopItIsInPastANestedLoop) {
  // forever { repeat 2 { g1++ } ; break } ; g2 = 9
  ProgramBuilder b;
  b.Loop(BLOCK_FOREVER, [&] {
    b.Loop(BLOCK_FOR, [&] { AddAssign(b, 1, "通用变量1+1"); }).m_nParam = 2;
    b.Add(BLOCK_BREAK);
  });
  AddAssign(b, 2, "9");
  BlockList program = b.Finish();
  BlockStepper stepper;
  ASSERT_TRUE(stepper.Run(program));
  // The repeat finished its two runs before the break; the break then leaves the forever loop, so
  // the assignment after it runs.
  EXPECT_EQ(stepper.general(1), 2);
  EXPECT_EQ(stepper.general(2), 9);
  EXPECT_TRUE(stepper.frame.loops.empty());
}

TEST(InterpreterTest, BreakOutOfARepeatFreesItsCounter) {
  // repeat 5 { repeat 5 { break } ; g1++ }
  ProgramBuilder b;
  b.Loop(BLOCK_FOR, [&] {
    b.Loop(BLOCK_FOR, [&] { b.Add(BLOCK_BREAK); }).m_nParam = 5;
    AddAssign(b, 1, "通用变量1+1");
  }).m_nParam = 5;
  BlockList program = b.Finish();
  BlockStepper stepper;
  ASSERT_TRUE(stepper.Run(program));
  // The break ends the inner repeat on each of the 5 outer runs; its counter must be freed each
  // time, or 5 would pile up.
  EXPECT_EQ(stepper.general(1), 5);
  EXPECT_TRUE(stepper.frame.counters.empty());
}

TEST(InterpreterTest, ContinueInADoLoopTestsItsCondition) {
  // do { g1++ ; continue ; g2++ } while (g1 < 3)
  ProgramBuilder b;
  b.Loop(BLOCK_DO, [&] {
    AddAssign(b, 1, "通用变量1+1");
    b.Add(BLOCK_CONTINUE);
    AddAssign(b, 2, "通用变量2+1");
  });
  b.Tail().m_strName = "通用变量1<3";
  BlockList program = b.Finish();
  BlockStepper stepper;
  ASSERT_TRUE(stepper.Run(program));
  // Continue goes straight to the condition, so the second assignment never runs and general 1
  // stops at 3.
  EXPECT_EQ(stepper.general(1), 3);
  EXPECT_EQ(stepper.general(2), 0);
}

TEST(InterpreterTest, LoopBlocksOutsideAnyLoopGoOn) {
  BlockStepper stepper;
  CBlock next = MakeBlock(BLOCK_EMPTY);
  for (const std::int32_t kind : {BLOCK_BREAK, BLOCK_CONTINUE, BLOCK_LOOP_END, BLOCK_DO_END}) {
    CBlock block = MakeBlock(kind);
    // The condition "1" is true, yet with no open loop each block simply moves on.
    block.m_strName = "1";
    block.m_pNext = &next;
    EXPECT_EQ(stepper.Step(block), &next) << kind;
  }
}

TEST(InterpreterTest, PenStartsOneLinePerLowering) {
  RobotRunState robot;
  robot.x = 3.0f;
  robot.y = -4.0f;
  SetPen(robot, 2, 0x123456);
  SetPen(robot, 2, 0x654321);
  // Lowering an already lowered pen starts no new trail; the trail keeps the first colour and
  // starts at the robot's position.
  ASSERT_EQ(robot.trails.size(), 1u);
  EXPECT_EQ(robot.trails.back().colour, 0x123456u);
  EXPECT_EQ(robot.trails.back().points.front(), (CFloatPoint{3.0f, -4.0f}));
  // 7 is neither 1 nor 2, and the pen stays 1; then 1 raises it to 0.
  SetPen(robot, 7, 0);
  EXPECT_EQ(robot.pen, 1);
  SetPen(robot, 1, 0);
  EXPECT_EQ(robot.pen, 0);
  SetPen(robot, 2, 0x654321);
  // Lowering again after a raise starts a second trail.
  EXPECT_EQ(robot.trails.size(), 2u);
}

TEST(InterpreterTest, PenKeepsTheNewestLines) {
  RobotRunState robot;
  // kMaxTrailLines + 1 trails start at x = 0 up to kMaxTrailLines; the cap drops the oldest, so
  // the first kept trail starts at x 1.
  for (std::size_t i = 0; i <= kMaxTrailLines; ++i) {
    robot.x = static_cast<float>(i);
    SetPen(robot, 2, 0);
    SetPen(robot, 1, 0);
  }
  EXPECT_EQ(robot.trails.size(), kMaxTrailLines);
  EXPECT_EQ(robot.trails.front().points.front().x, 1.0f);
}

TEST(InterpreterTest, EndBlockIsReturnedUnchanged) {
  BlockStepper stepper;
  const CBlock end = MakeBlock(BLOCK_END);
  // An end block returns itself, which is why Run checks for BLOCK_END instead of stepping it.
  EXPECT_EQ(stepper.Step(end), &end);
}

}  // namespace
