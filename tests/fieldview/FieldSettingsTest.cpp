// The field view's settings as its commands change them, kept across
// sessions where the program keeps them, and the LED window fed during a run.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fieldview/FieldSettingsModel.h"
#include "program/BlockKinds.h"
#include "program/Release.h"
#include "tests/fieldview/FakeFieldHost.h"

namespace {

// Settings set through one view's model reach the engine's world and the look at once. A later
// view gets them back only through ReadObstacleFile. For example, distance[1] = 100 becomes
// obstacleRange[1], and showRange {1,0,1,0} shows ranges 0 and 2 but not 1.
TEST(FieldSettings, ObstacleSettingsOutliveTheView) {
  ObstacleSettings chosen;
  chosen.distance = {0.0f, 100.0f, 42.5f, 15.0f};
  chosen.showRange = {1, 0, 1, 0};
  {
    ViewFixture f;
    FieldSettingsModel settings(f.core);
    settings.SetObstacles(chosen);
    EXPECT_EQ(f.core.engine().world().obstacleRange[2], 42.5f);
    EXPECT_TRUE(f.core.look().showObstacleRange[0]);
  }
  ViewFixture next;
  FieldSettingsModel settings(next.core);
  settings.ReadObstacleFile();
  EXPECT_EQ(settings.obstacles(), chosen);
  EXPECT_EQ(next.core.engine().world().obstacleRange[1], 100.0f);
  EXPECT_TRUE(next.core.look().showObstacleRange[2]);
  EXPECT_FALSE(next.core.look().showObstacleRange[1]);
}

TEST(FieldSettings, StartAnglesAreDegreesOutsideAndRadiansInTheLayouts) {
  ViewFixture f;
  FieldSettingsModel settings(f.core);
  // Degrees go into the layouts' m_startHeading as radians: 90 becomes pi/2 and 180 becomes pi.
  // StartDegrees converts them back.
  settings.SetStartDegrees({90.0f, 0.0f, 360.0f, 45.0f, 180.0f});
  const auto& layouts = f.core.engine().world().layouts;
  EXPECT_NEAR(layouts[0].m_startHeading, std::numbers::pi / 2, 1e-6);
  EXPECT_NEAR(layouts[4].m_startHeading, std::numbers::pi, 1e-6);
  const auto shown = settings.StartDegrees();
  EXPECT_NEAR(shown[0], 90.0f, 1e-4f);
  EXPECT_NEAR(shown[3], 45.0f, 1e-4f);
}

TEST(FieldSettings, NewColoursRedrawTheFieldAndColourTheNextTrails) {
  ViewFixture f;
  FieldSettingsModel settings(f.core);
  // Counting the field layer draws beforehand means the later check only sees redraws caused by
  // SetColours.
  const int drawn = f.host.fieldLayerCalls;
  // The first value sets the field colour in both look and world; the second sets the pen colour
  // used for trails.
  settings.SetColours({0x112233, 0x0000FF});
  EXPECT_EQ(f.core.look().fieldColour, 0x112233u);
  EXPECT_EQ(f.core.engine().world().fieldColour, 0x112233u);
  EXPECT_EQ(f.core.engine().world().penColour, 0x0000FFu);
  EXPECT_GT(f.host.fieldLayerCalls, drawn);
  EXPECT_EQ(settings.colours().pen, 0x0000FFu);
}

TEST(FieldSettings, TrackFlagToggles) {
  ViewFixture f;
  FieldSettingsModel settings(f.core);
  EXPECT_EQ(settings.showTrack, 0);
  settings.ToggleTrack();
  EXPECT_EQ(settings.showTrack, 1);
  settings.ToggleTrack();
  EXPECT_EQ(settings.showTrack, 0);
}

// What the LED window is given.
struct RecordingLedWindow final : LedWindowHook {
  void SetShown(bool on) override { shown = on; }
  // The records are copied because the span only views the caller's data after the call.
  void ShowValues(std::span<const LedPortRecord> records, int mainPrograms) override {
    last.assign(records.begin(), records.end());
    robots = mainPrograms;
    ++updates;
  }
  void ClearValues() override { ++clears; }

  std::vector<LedPortRecord> last;
  int robots = 0;
  int updates = 0;
  int clears = 0;
  bool shown = false;
};

TEST(LedWindowDuringARun, ShowsWhatTheLedBlocksWrote) {
  // Declared before the fixture so it is destroyed after the core, which keeps a pointer to it.
  RecordingLedWindow led;  // outlives the view's logic
  ViewFixture f;
  f.core.SetLedWindow(&led);
  // One main program assigns 7 to a general variable and shows that variable's row on LED port 2.
  // It then loops forever on a 10 ms delay, so the run lasts while passes advance the clock.
  ProgramBuilder b("主程序1");
  CBlock& assign = b.Add(BLOCK_ASSIGN);  // 通用变量1 = 7
  assign.m_nParam = 0;
  assign.m_strName = "7";
  CBlock& display = b.Add(BLOCK_LED_DISPLAY);
  display.m_nParam = ActiveRelease().generalVariableRow;
  display.m_nPort = 2;
  b.Loop(BLOCK_FOREVER, [&] { b.Add(BLOCK_DELAY_10MS); });
  f.programs.push_back(std::make_unique<BlockList>(b.Finish()));
  f.core.OnShowLedWindow();
  EXPECT_TRUE(led.shown);
  f.core.OnStartSimulation();
  f.MoveTo(100, -100);
  f.Click(100, -100);
  // If the run did not start, the first host message is printed to show why.
  ASSERT_TRUE(f.core.engine().running()) << (f.host.messages.empty() ? std::string() : f.host.messages[0]);
  SimulationEngine& engine = f.core.engine();
  engine.BeginRunLoop();
  // At most 500 passes, each moving the simulated clock on by 1, stopping early once RunPass
  // returns false.
  for (int i = 0; i < 500 && engine.RunPass(); ++i) f.clock.Advance(1);
  ASSERT_GT(led.updates, 0);
  ASSERT_GE(led.last.size(), 1u);
  EXPECT_EQ(led.robots, 1);
  // Port 2 is not blank and shows the assigned 7.
  EXPECT_EQ(led.last[0].blank[2], 0);
  EXPECT_EQ(led.last[0].value[2], 7);
  EXPECT_NE(led.last[0].blank[0], 0);  // not written in this run
  // The stop is requested, one more pass lets the engine act on it, and then the simulation is
  // stopped.
  f.core.RequestStop();
  engine.RunPass();
  f.core.OnStopSimulation();
}

}  // namespace
