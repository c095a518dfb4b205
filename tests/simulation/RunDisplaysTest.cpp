/*
 * Tests for RunDisplays and the status-pane text formats. RunDisplays reads the engine's state and
 * writes to three outputs: a field picture, a status bar with time, position, heading, LED and LCD
 * panes, and an optional LED window that may be null. RecordingDisplays implements all three
 * outputs and records every call, so each test can check what was drawn and written.
 */
#include "simulation/RunDisplays.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "simulation/RunStatusTexts.h"
#include "tests/simulation/EngineHarness.h"

namespace {

// drawn keeps draw calls in their order, panes keeps the last text written to each pane, and
// ledShown copies the records, since the span does not own them.
struct RecordingDisplays final : FieldPicture, RunStatusBar, LedWindow {
  std::vector<std::string> drawn;
  std::map<int, std::string> panes;
  int paneWrites = 0;
  std::vector<LedPortRecord> ledShown;
  // Stays -1 until ShowValues is called.
  int ledMainPrograms = -1;
  int ledClears = 0;

  void Render3D() override { drawn.push_back("3d"); }
  void RedrawField() override { drawn.push_back("field"); }
  void PresentFrameWithFires() override { drawn.push_back("present"); }
  void SetPaneText(int pane, std::string_view text) override {
    panes[pane] = std::string(text);
    ++paneWrites;
  }
  void ShowValues(std::span<const LedPortRecord> records, int mainPrograms) override {
    ledShown.assign(records.begin(), records.end());
    ledMainPrograms = mainPrograms;
  }
  void ClearValues() override { ++ledClears; }
};

// RunTimeText takes milliseconds, so 3'723'004 is 1 h 2 min 3 s 4 ms. PositionText shows y plus
// the height passed as its third argument: -100 + 300 = 200.0. HeadingText converts radians to
// degrees without wrapping, so 2π shows 360.0.
TEST(RunStatusTexts, FormatsOfThePanes) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {RunTimeText(0), "时间(秒)  0: 0: 0:  0"},
      {RunTimeText(3'723'004), "时间(秒)  1: 2: 3:  4"},
      {RunTimeText(86'399'999), "时间(秒) 23:59:59:999"},
      {PositionText(0.0f, -300.0f, 300.0f), "位置(厘米)   0.0,  0.0"},
      {PositionText(123.46f, -100.0f, 300.0f), "位置(厘米) 123.5,200.0"},
      {PositionText(1234.5f, -100.0f, 300.0f), "位置(厘米) 1234.5,200.0"},
      {HeadingText(0.0f), "转角(度)   0.0"},
      {HeadingText(1.5707964f), "转角(度)  90.0"},
      {HeadingText(6.2831855f), "转角(度) 360.0"},
      {LedText(7), "LED显示   7"},
      {LedText(-1234), "LED显示 -1234"},
      {LcdText(255), "LCD显示 255"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

class RunDisplaysTest : public ::testing::Test {
 protected:
  // Two main programs give the engine two robots.
  RunDisplaysTest() {
    ProgramBuilder first("主程序1");
    h.AddProgram(first.Finish());
    ProgramBuilder second("主程序2");
    h.AddProgram(second.Finish());
  }

  EngineHarness h;
  RecordingDisplays shown;
  // The same recorder serves as picture, status bar and LED window. The LED window is passed by
  // pointer because it may be absent.
  RunDisplays displays{h.engine, shown, shown, &shown};
};

// The first frame redraws the field and then presents it. Later frames only present until
// MarkFieldChanged is called. In 3D a frame calls only Render3D.
TEST_F(RunDisplaysTest, FieldIsRedrawnOnlyWhenItChanged) {
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}}));
  displays.ShowRunFrame();
  displays.ShowRunFrame();
  displays.MarkFieldChanged();
  displays.ShowRunFrame();
  EXPECT_EQ(shown.drawn, (std::vector<std::string>{"field", "present", "present", "field", "present"}));

  shown.drawn.clear();
  h.engine.world().threeD = true;
  displays.MarkFieldChanged();
  displays.ShowRunFrame();
  EXPECT_EQ(shown.drawn, std::vector<std::string>{"3d"});
}

// The harness field is 300 cm high, so y = -300 shows as 0.0. The time pane shows simulated time:
// 3004 ms reads 0:0:3:4. The LED window gets both robots' records and the main-program count, not
// just the selected robot's.
TEST_F(RunDisplaysTest, RunningShowsTheSelectedRobot) {
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}}));
  h.RunFor(3004);  // the run time is the simulated time
  h.engine.robots()[1].x = 10.0f;
  h.engine.robots()[1].y = -300.0f;  // the field's lower left corner region
  h.engine.robots()[1].heading = 1.5707964f;
  h.engine.robots()[1].led = 12;
  h.engine.robots()[1].lcd = 34;
  h.engine.robots()[0].ledPorts.value[3] = 5;
  h.engine.robots()[0].ledPorts.blank[3] = 0;
  h.engine.SelectRobot(1);
  displays.ShowRunFrame();
  EXPECT_EQ(shown.panes[kTimePane], "时间(秒)  0: 0: 3:  4");
  EXPECT_EQ(shown.panes[kPositionPane], "位置(厘米)  10.0,  0.0");
  EXPECT_EQ(shown.panes[kHeadingPane], "转角(度)  90.0");
  EXPECT_EQ(shown.panes[kLedPane], "LED显示  12");
  EXPECT_EQ(shown.panes[kLcdPane], "LCD显示  34");
  ASSERT_EQ(shown.ledShown.size(), 2u);
  EXPECT_EQ(shown.ledShown[0].value[3], 5);
  EXPECT_EQ(shown.ledShown[0].blank[3], 0);
  EXPECT_EQ(shown.ledMainPrograms, 2);
}

// While paused, the time pane stays at 1.5 s as the clock moves 2000 ms, but the position still
// follows the robot. y = -50 shows as 250.0.
TEST_F(RunDisplaysTest, PausedTimeStandsStillWhileThePositionMoves) {
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}}));
  h.RunFor(1500);
  displays.ShowRunFrame();
  EXPECT_EQ(shown.panes[kTimePane], "时间(秒)  0: 0: 1:500");
  h.engine.SetPaused(true);
  h.clock.Advance(2000);
  h.engine.robots()[0].x = 60.0f;
  displays.ShowRunFrame();
  EXPECT_EQ(shown.panes[kTimePane], "时间(秒)  0: 0: 1:500");
  EXPECT_EQ(shown.panes[kPositionPane], "位置(厘米)  60.0,250.0");
}

// Passing true writes zeros to the LED and LCD panes and clears the LED window once.
TEST_F(RunDisplaysTest, StoppingClearsTheLedAndLcd) {
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}}));
  h.engine.robots()[0].led = 12;
  h.engine.robots()[0].lcd = 34;
  displays.ShowRunFrame();
  displays.ShowLedValues(true);
  displays.ShowLcdValue(true);
  EXPECT_EQ(shown.panes[kLedPane], "LED显示   0");
  EXPECT_EQ(shown.panes[kLcdPane], "LCD显示   0");
  EXPECT_EQ(shown.ledClears, 1);
}

// PlacingPosition writes only the position pane, and PlacingHeading adds the heading but not the
// time. Zero writes every pane in zero-padded form.
TEST_F(RunDisplaysTest, PlacingAndZeroForms) {
  ASSERT_TRUE(h.engine.EnterSimulationMode());
  h.engine.robots()[0].x = 25.5f;
  h.engine.robots()[0].y = -290.0f;
  h.engine.robots()[0].heading = 3.1415927f;
  displays.ShowRunStatus(RunDisplays::StatusMode::PlacingPosition);
  // y = -290 shows as -290 + 300 = 10.0.
  EXPECT_EQ(shown.panes[kPositionPane], "位置(厘米)  25.5, 10.0");
  EXPECT_FALSE(shown.panes.contains(kHeadingPane));
  displays.ShowRunStatus(RunDisplays::StatusMode::PlacingHeading);
  EXPECT_EQ(shown.panes[kHeadingPane], "转角(度) 180.0");
  EXPECT_FALSE(shown.panes.contains(kTimePane));

  displays.ShowRunStatus(RunDisplays::StatusMode::Zero);
  EXPECT_EQ(shown.panes[kTimePane], "时间(秒) 00:00:00:000");
  EXPECT_EQ(shown.panes[kPositionPane], "位置(厘米) 000.0,000.0");
  EXPECT_EQ(shown.panes[kHeadingPane], "转角(度) 000.0");
}

// Without a window the LED pane is still written, and nothing is cleared.
TEST_F(RunDisplaysTest, NoLedWindowYet) {
  RunDisplays withoutWindow(h.engine, shown, shown, nullptr);
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}}));
  withoutWindow.ShowRunFrame();
  withoutWindow.ShowLedValues(true);
  EXPECT_EQ(shown.panes[kLedPane], "LED显示   0");
  EXPECT_EQ(shown.ledClears, 0);
}

}  // namespace
