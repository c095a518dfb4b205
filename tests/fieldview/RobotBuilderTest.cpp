// The robot builder's logic: the sensors a main program uses, placing by
// mouse and by numbers, the check boxes, the layout files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "fieldview/RobotBuilderModel.h"
#include "program/BlockKinds.h"
#include "program/DataFolder.h"
#include "program/Release.h"
#include "tests/program/ProgramBuilder.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Appends the finished block list to the program list. Its position there is the number that
// BLOCK_CALL blocks take as their parameter, so a call with parameter 2 reaches the third entry.
void AddProgram(ProgramList& programs, ProgramBuilder& b) { programs.push_back(std::make_unique<BlockList>(b.Finish())); }

// Adds a block of the given kind and sets its m_nParam. For sensor blocks this is the sensor's
// parameter; for BLOCK_CALL it is the called program's index in the list.
CBlock& AddSensor(ProgramBuilder& b, std::int32_t kind, std::int32_t param) {
  CBlock& block = b.Add(kind);
  block.m_nParam = param;
  return block;
}

// Two main programs and two sub-programs: the first main program calls
// the first sub-program, which calls itself and the second.
ProgramList SensorPrograms() {
  // Order matters: indices 0 and 1 are the main programs, and 2 and 3 are the sub-programs that
  // the calls name.
  ProgramList programs;
  ProgramBuilder main1("主程序1");
  AddSensor(main1, BLOCK_IR_OBSTACLE, 2);
  AddSensor(main1, BLOCK_BRIGHTNESS, 1);
  AddSensor(main1, BLOCK_CALL, 2);
  AddSensor(main1, BLOCK_IR_OBSTACLE, 2);  // listed once
  AddProgram(programs, main1);
  ProgramBuilder main2("主程序2");
  AddSensor(main2, BLOCK_COLOR_UART, 0);
  // A delay block reads no sensor, so main program 2 contributes only its serial colour sensor.
  AddSensor(main2, BLOCK_DELAY, 0);
  AddProgram(programs, main2);
  ProgramBuilder sub1("子程序1");
  AddSensor(sub1, BLOCK_ULTRASONIC, 0);
  // Sub-program 1 calls itself and sub-program 2 calls it back, so the walk has to skip programs
  // it has already visited or it would never finish.
  AddSensor(sub1, BLOCK_CALL, 2);  // itself
  AddSensor(sub1, BLOCK_CALL, 3);
  AddProgram(programs, sub1);
  ProgramBuilder sub2("子程序2");
  AddSensor(sub2, BLOCK_TOUCH, 3);
  AddSensor(sub2, BLOCK_CALL, 2);  // back again
  AddProgram(programs, sub2);
  return programs;
}

TEST(UsedSensors, EachProgramIsWalkedOnceWithWhatItCalls) {
  const ProgramList programs = SensorPrograms();
  // Main program 1's sensors, its own and those reached through sub-programs 1 and 2, come back
  // sorted with no repeats; the second obstacle block adds nothing.
  EXPECT_EQ(UsedSensorSlots(programs, 0), (std::vector<int>{2, 9, 27, 38}));
  EXPECT_EQ(UsedSensorSlots(programs, 1), (std::vector<int>{47}));
  // Beyond the main programs: no program, no sensors.
  EXPECT_TRUE(UsedSensorSlots(programs, 2).empty());
  // Index 2 is a sub-program and index 4 lies past the four programs; both give an empty list
  // rather than failing.
  EXPECT_TRUE(UsedSensorSlots(programs, 4).empty());
  // The earlier release's layouts end before the serial colour sensor.
  const ScopedRelease earlier(Release::Earlier);
  // ScopedRelease switches the release until the end of the scope; slot 47 lies beyond the earlier
  // release's layout, so main program 2 reports no sensor at all.
  EXPECT_TRUE(UsedSensorSlots(programs, 1).empty());
}

TEST(UsedSensors, RowNamesDropTheVariableWordAndMarkTheKind) {
  // A row name is the label, a tab and a mark: an arrow for a directional sensor and a circle
  // otherwise. The direction row has neither tab nor mark, and BuilderRowLabel gives the label
  // alone.
  EXPECT_EQ(BuilderRowName(27), "超声测距1\t↑");
  EXPECT_EQ(BuilderRowName(0), "红外避障1\t↑");
  EXPECT_EQ(BuilderRowName(4), "声音\t⊙");
  EXPECT_EQ(BuilderRowName(kDirectionRow), "小车方向");
  EXPECT_EQ(BuilderRowLabel(27), "超声测距1");
  // Directional and non-directional slots interleave, 26 and 27 against 25 and 31, so the check is
  // no single range of slots.
  for (const int slot : {0, 3, 26, 27, 30}) EXPECT_TRUE(IsDirectionalSlot(slot)) << slot;
  for (const int slot : {4, 25, 31, 50}) EXPECT_FALSE(IsDirectionalSlot(slot)) << slot;
}

TEST(BuilderLayoutTest, DrawingAreaIsOddAndCentred) {
  // The controls column is 250 wide, and the drawing area is cut to odd sizes, 747 by 599, so its
  // centre falls on a whole pixel. The placement radius 223 is 1.5 x 149 = 223.5 rounded down.
  const BuilderLayout l = LayOutBuilder(1004, 604);
  // 1000 x 600 inside the margins: a column of 250, then 748 less one.
  EXPECT_EQ(l.controls.left, 752);
  EXPECT_EQ(l.controls.width, 250);
  EXPECT_EQ(l.drawing.width, 747);
  EXPECT_EQ(l.drawing.height, 599);
  EXPECT_EQ(l.centre, (PixelPoint{374, 300}));
  EXPECT_EQ(l.radius, 149);
  EXPECT_EQ(l.placementRadius, 223);
}

// Each test gets fresh defaults for every main program's layout. The builder keeps pointers to
// layouts and programs and edits layouts in place, which is why the tests read layouts[0] after
// builder calls. Both are declared before builder, so they outlive it.
struct BuilderFixture : ::testing::Test {
  ProgramList programs = SensorPrograms();
  std::array<CSensorCollectInfo, kMaxMainPrograms> layouts{};
  RobotBuilderModel builder;

  BuilderFixture() {
    for (auto& layout : layouts) layout.SetDefaults();
    builder.Open(&layouts, &programs);
    // Press, PlacementLabel and SlotPoint work in the pixel geometry that this call lays out, the
    // same 1004 x 604 as in the layout test above.
    builder.Resize(1004, 604);
  }
  PixelPoint Centre() const { return builder.layout().centre; }
  int R() const { return builder.layout().radius; }
};

// Opening selects robot 0, lists its used slots with the direction row last and selects the first
// sensor. Robot 3 has no main program, so only the direction row remains and nothing is selected
// (-1).
TEST_F(BuilderFixture, ChoosingARobotListsItsSensorsAndSelectsTheFirst) {
  EXPECT_EQ(builder.usedRows(), (std::vector<int>{2, 9, 27, 38, kDirectionRow}));
  EXPECT_EQ(builder.selected(), 2);
  builder.SelectRobot(3);
  EXPECT_EQ(builder.usedRows(), (std::vector<int>{kDirectionRow}));
  EXPECT_EQ(builder.selected(), -1);
}

TEST_F(BuilderFixture, SelectionIsSharedBetweenTheLists) {
  builder.SelectRow(5);  // not used: only the list of every sensor has it
  EXPECT_EQ(builder.selected(), 5);
  // Choosing slot 5 from the used list, where it is absent, clears the selection instead of
  // keeping 5.
  builder.SelectUsedRow(5);
  EXPECT_EQ(builder.selected(), -1);
  builder.SelectUsedRow(27);
  EXPECT_EQ(builder.selected(), 27);
}

// The label and the row texts give the sensor's place in field axes, while the stored angle is
// relative to the robot. At one radius straight ahead, every heading stores a distance of 10 cm
// and a position angle whose cosine is 1.
TEST_F(BuilderFixture, PlacingAheadOfTheRobotShowsTheHeadingsCosineAndSine) {
  struct Case {
    double heading;
    PixelPoint offset;  // from the centre, y down: one robot radius along the heading
    const char* x;
    const char* y;
  };
  // r pixels is one robot radius, 10 cm by default, so each placement below lands at 10 cm.
  const int r = R();
  const Case cases[] = {
      {0.0, {r, 0}, "10.00", "0.00"},
      {kPi / 2, {0, -r}, "0.00", "10.00"},
      {kPi, {-r, 0}, "-10.00", "0.00"},
      {3 * kPi / 2, {0, r}, "0.00", "-10.00"},
  };
  // The heading is written straight into the layout, and slot 38 is reselected before each press.
  for (const Case& c : cases) {
    layouts[0].m_startHeading = static_cast<float>(c.heading);
    builder.SelectUsedRow(38);
    const PixelPoint at{Centre().x + c.offset.x, Centre().y + c.offset.y};
    EXPECT_EQ(builder.PlacementLabel(at), std::string("X=") + c.x + "; Y=" + c.y);
    ASSERT_TRUE(builder.Press(at));
    const BuilderRowTexts texts = builder.RowTexts(38);
    EXPECT_EQ(texts.x, c.x) << c.heading;
    EXPECT_EQ(texts.y, c.y) << c.heading;
    EXPECT_NEAR(layouts[0].m_distance[38], 10.0f, 1e-4f);
    // Comparing the cosine accepts a stored angle of 0 or 2 pi alike.
    EXPECT_NEAR(std::cos(layouts[0].m_angle[38]), 1.0f, 1e-4f);
    EXPECT_EQ(texts.angle, "");  // not a directional sensor
  }
}

// A sensor's label beside it and at the mouse: tenths of a robot radius
// along x and y, or in the earlier release radii and degrees.
TEST_F(BuilderFixture, SensorLabelsFollowTheRelease) {
  struct Case {
    Release release;
    float distance;  // cm, with the default radius of 10 cm
    double angle;    // position angle, with a start heading of pi / 2
    const char* label;
  };
  // In the current release, X and Y are the distance times the cosine and sine of start heading
  // plus position angle: 5 cm at pi / 2 + pi / 2 = pi gives X=-5.00, Y=0.00. In the earlier
  // release, R is the distance over the 10 cm radius, and the degrees are that same sum wrapped
  // into 0 to 360 and left-aligned in five characters, hence the trailing spaces.
  const Case cases[] = {
      {Release::Current, 10.0f, 0.0, "X=0.00; Y=10.00"},
      {Release::Current, 5.0f, kPi / 2, "X=-5.00; Y=0.00"},
      {Release::Earlier, 10.0f, 0.0, "R1.00 °90.0 "},
      {Release::Earlier, 5.0f, kPi / 2, "R0.50 °180.0"},
      {Release::Earlier, 15.0f, kPi, "R1.50 °270.0"},
      // A whole turn comes back to 0.
      {Release::Earlier, 15.0f, 3 * kPi / 2, "R1.50 °0.0  "},
      {Release::Earlier, 0.0f, 0.0, "R0.00 °90.0 "},
  };
  // A start heading of pi / 2 makes the robot face up the screen, so position angle 0 points along
  // +Y.
  layouts[0].m_startHeading = static_cast<float>(kPi / 2);
  ASSERT_EQ(layouts[0].m_robotRadius, 10.0f);
  for (const Case& c : cases) {
    const ScopedRelease release(c.release);
    layouts[0].m_distance[38] = c.distance;
    layouts[0].m_angle[38] = static_cast<float>(c.angle);
    EXPECT_EQ(builder.SlotLabel(38), c.label) << c.distance << " " << c.angle;
  }
  // The mouse shows what a sensor placed there would show.
  struct MouseCase {
    Release release;
    PixelPoint offset;  // from the centre, y down
    const char* label;
  };
  const int r = R();
  // In the earlier release the mouse at -r / 2 is 74 of 149 pixels away, and 74 / 149 x 10 = 4.97
  // cm shows as R0.50.
  const MouseCase mouseCases[] = {
      {Release::Current, {0, -r}, "X=0.00; Y=10.00"},
      {Release::Earlier, {0, -r}, "R1.00 °90.0 "},
      {Release::Earlier, {-r / 2, 0}, "R0.50 °180.0"},
      {Release::Earlier, {r, 0}, "R1.00 °0.0  "},
  };
  for (const MouseCase& c : mouseCases) {
    const ScopedRelease release(c.release);
    EXPECT_EQ(builder.PlacementLabel({Centre().x + c.offset.x, Centre().y + c.offset.y}), c.label)
        << c.offset.x << "," << c.offset.y;
  }
}

TEST_F(BuilderFixture, AClickOutsideThePlacementCircleMovesNothing) {
  builder.SelectUsedRow(38);
  // A copy of the whole layout lets the refused press be checked for any change to distances and
  // angles.
  const CSensorCollectInfo before = layouts[0];
  const PixelPoint outside{Centre().x + builder.layout().placementRadius + 1, Centre().y};
  EXPECT_FALSE(builder.InPlacementCircle(outside));
  EXPECT_FALSE(builder.Press(outside));
  EXPECT_EQ(layouts[0].m_distance, before.m_distance);
  EXPECT_EQ(layouts[0].m_angle, before.m_angle);
  // On the circle itself counts as inside.
  EXPECT_TRUE(builder.Press({Centre().x + builder.layout().placementRadius, Centre().y}));
  // The circle's edge, 223 pixels out, is 223 / 149 x 10 = 14.97 cm, hence the 0.1 tolerance
  // around 1.5 radii.
  EXPECT_NEAR(layouts[0].m_distance[38], 15.0f, 0.1f);
}

TEST_F(BuilderFixture, ADirectionalSensorFollowsTheMouseUntilTheNextClick) {
  layouts[0].m_startHeading = 0.0f;
  builder.SelectUsedRow(27);
  // Placing a directional sensor starts a heading drag instead of ending the action.
  ASSERT_TRUE(builder.Press({Centre().x + R(), Centre().y}));
  EXPECT_TRUE(builder.headingDrag());
  // Straight above the sensor: it faces a quarter turn left of the robot.
  builder.Move({Centre().x + R(), Centre().y - 40});
  // Straight above the sensor is up the screen. With start heading 0 that is pi / 2 relative to
  // the robot, which the row shows as " 90.0", right-aligned in five characters.
  EXPECT_NEAR(layouts[0].m_heading[27], kPi / 2, 1e-4);
  EXPECT_EQ(builder.RowTexts(27).angle, " 90.0");
  // Any press ends the drag, even one outside the placement circle, and later moves leave the
  // heading alone.
  builder.Press({0, 0});
  EXPECT_FALSE(builder.headingDrag());
  builder.Move({Centre().x + R(), Centre().y + 40});
  EXPECT_NEAR(layouts[0].m_heading[27], kPi / 2, 1e-4);
}

TEST_F(BuilderFixture, TheDirectionRowTurnsTheRobot) {
  builder.SelectUsedRow(kDirectionRow);
  // With the direction row selected, a press turns the robot towards the point: 100 pixels
  // straight up gives pi / 2. The direction row shows only an angle.
  ASSERT_TRUE(builder.Press({Centre().x, Centre().y - 100}));
  EXPECT_NEAR(layouts[0].m_startHeading, kPi / 2, 1e-5);
  const BuilderRowTexts texts = builder.RowTexts(kDirectionRow);
  EXPECT_EQ(texts.angle, " 90.0");
  EXPECT_EQ(texts.x, "");
  // A sensor keeps its place on the robot and turns with it on the screen.
  layouts[0].m_distance[38] = 10.0f;
  layouts[0].m_angle[38] = 0.0f;
  // Position angle 0 is straight ahead on the robot, so with the robot facing up the sensor is
  // drawn one radius above the centre.
  EXPECT_EQ(builder.SlotPoint(38), (PixelPoint{Centre().x, Centre().y - R()}));
}

TEST_F(BuilderFixture, SensorInformationDialogStoresThePosition) {
  // Start heading 0 makes the robot's axes agree with the field's, so the entered x and y map
  // straight onto distance and position angle.
  layouts[0].m_startHeading = 0.0f;
  struct Case {
    double x, y, angle;
    float distance, position, heading;
  };
  // Distance is the length of (x, y), held at 15 cm. The position angle comes from the direction
  // of (x, y) and the heading from the entered degrees, both wrapped into 0 to 2 pi, so -90
  // becomes 3 pi / 2 and 450 becomes pi / 2. The origin gives distance 0 and angle 0.
  const Case cases[] = {
      {30, 0, 0, 15.0f, 0.0f, 0.0f},                                     // held at 1.5 radii
      {0, 5, 90, 5.0f, static_cast<float>(kPi / 2), static_cast<float>(kPi / 2)},
      {-10, 0, -90, 10.0f, static_cast<float>(kPi), static_cast<float>(3 * kPi / 2)},
      {0, -10, 450, 10.0f, static_cast<float>(3 * kPi / 2), static_cast<float>(kPi / 2)},
      {0, 0, 0, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    builder.ApplySensorInfo(27, c.x, c.y, c.angle);
    EXPECT_NEAR(layouts[0].m_distance[27], c.distance, 1e-4f) << c.x << "," << c.y;
    EXPECT_NEAR(layouts[0].m_angle[27], c.position, 1e-4f) << c.x << "," << c.y;
    EXPECT_NEAR(layouts[0].m_heading[27], c.heading, 1e-4f) << c.angle;
  }
  // What the dialog shows again.
  builder.ApplySensorInfo(27, 5, 5, 45);
  // The form shows x and y with two decimals and the angle with one, and it enables the angle only
  // for a directional slot such as 27.
  const SensorInfoForm form = builder.SensorInfo(27);
  EXPECT_EQ(form.x, "5.00");
  EXPECT_EQ(form.y, "5.00");
  EXPECT_EQ(form.angle, "45.0");
  EXPECT_TRUE(form.angleEnabled);
  EXPECT_FALSE(builder.SensorInfo(38).angleEnabled);
}

TEST_F(BuilderFixture, SensorInformationForTheDirectionTakesDegreesAroundTheCircle) {
  // Entered degrees wrap into 0 to 2 pi. A huge entry such as 1e30 must still leave a finite
  // heading, though its exact value is not checked.
  for (const auto& [entered, radians] : {std::pair{450.0, kPi / 2}, {-90.0, 3 * kPi / 2}, {1e30, 0.0}}) {
    builder.ApplySensorInfo(kDirectionRow, 0, 0, entered);
    EXPECT_TRUE(std::isfinite(layouts[0].m_startHeading));
    if (entered < 1e16) {
      EXPECT_NEAR(layouts[0].m_startHeading, radians, 1e-5) << entered;
    }
  }
  const SensorInfoForm form = builder.SensorInfo(kDirectionRow);
  // The direction has no position, so its position fields are disabled.
  EXPECT_FALSE(form.positionEnabled);
}

TEST_F(BuilderFixture, WheelBaseIsTwiceTheRadiusWithinItsLimits) {
  // The radius is half the wheel base, held between 5 and 50 cm: 200 is held at a wheel base of
  // 100, radius 50, and 4 gives radius 5 rather than 2.
  builder.SetWheelBase(200);
  EXPECT_EQ(layouts[0].m_robotRadius, 50.0f);
  EXPECT_EQ(builder.WheelBaseText(), "100");
  builder.SetWheelBase(4);
  EXPECT_EQ(layouts[0].m_robotRadius, 5.0f);
}

TEST_F(BuilderFixture, SelectAllShowsWhetherEveryUsedSensorIsTicked) {
  using Tick = RobotBuilderModel::Tick;
  // Ticking every used row, the direction row included, puts the select-all box in the ticked
  // state; clearing one row makes it indeterminate.
  for (const int row : builder.usedRows()) builder.TickUsedRow(row, true);
  EXPECT_EQ(builder.selectAll(), Tick::Ticked);
  EXPECT_TRUE(builder.IsTicked(27));
  builder.TickUsedRow(27, false);
  EXPECT_EQ(builder.selectAll(), Tick::Indeterminate);
  // A click on the indeterminate box clears every used sensor.
  builder.ClickSelectAll();
  EXPECT_EQ(builder.selectAll(), Tick::Cleared);
  EXPECT_FALSE(builder.IsTicked(2));
  // From cleared, a click ticks every used row, but slot 5, which this robot does not use, keeps
  // its box clear.
  builder.ClickSelectAll();
  EXPECT_EQ(builder.selectAll(), Tick::Ticked);
  EXPECT_TRUE(builder.IsTicked(38));
  EXPECT_FALSE(builder.IsTicked(5));  // not used: untouched
  // A box in the list of every sensor ticks the used row of its slot too.
  builder.TickRow(27, false);
  EXPECT_FALSE(builder.IsTicked(27));
}

TEST_F(BuilderFixture, LayoutFilesRoundTripAndAFailedLoadChangesNothing) {
  // create_directories makes sure the folder exists before the first save.
  const std::filesystem::path folder = UserDataFolder();
  std::filesystem::create_directories(folder);
  builder.SelectUsedRow(27);
  builder.ApplySensorInfo(27, -7.5, 3.25, 123.0);
  builder.SetWheelBase(36);
  // SaveLayout writes the current robot's layout, here with slot 27 moved and a wheel base of 36.
  ASSERT_TRUE(builder.SaveLayout(folder / "robot.sdd"));
  const CSensorCollectInfo saved = layouts[0];
  // Restore brings back a layout whose slot 27 distance differs, so the load below has something
  // to undo.
  builder.Restore();
  EXPECT_NE(layouts[0].m_distance[27], saved.m_distance[27]);
  ASSERT_TRUE(builder.LoadLayout(folder / "robot.sdd"));
  EXPECT_EQ(layouts[0].m_distance, saved.m_distance);
  EXPECT_EQ(layouts[0].m_angle, saved.m_angle);
  EXPECT_EQ(layouts[0].m_heading, saved.m_heading);
  // The radius comes back as half the saved wheel base of 36.
  EXPECT_EQ(layouts[0].m_robotRadius, 18.0f);
  // A missing file and a folder that does not exist both fail, and neither touches the layout just
  // loaded.
  EXPECT_FALSE(builder.LoadLayout(folder / "missing.sdd"));
  EXPECT_FALSE(builder.SaveLayout(folder / "no-folder" / "robot.sdd"));
  EXPECT_EQ(layouts[0].m_distance, saved.m_distance);
  // The proposed file name is the selected main program's name.
  EXPECT_EQ(builder.ProposedFileName(), "主程序1");
}

TEST(DefaultLayouts, ReloadKeepsALayoutWhoseFileIsMissing) {
  // Each main program's default layout has its own file at DefaultSensorLayoutPath. After layouts
  // 1 and 2 change, file 2 is removed, so the reload brings back layout 1's 3.0 and leaves layout
  // 2's newer 8.0 in place.
  std::array<CSensorCollectInfo, kMaxMainPrograms> layouts{};
  for (auto& layout : layouts) layout.SetDefaults();
  layouts[1].m_distance[0] = 3.0f;
  layouts[2].m_distance[0] = 4.0f;
  ASSERT_TRUE(SaveDefaultSensorLayouts(layouts));
  layouts[1].m_distance[0] = 7.0f;
  layouts[2].m_distance[0] = 8.0f;
  std::filesystem::remove(DefaultSensorLayoutPath(2));
  ReloadDefaultSensorLayouts(layouts);
  EXPECT_EQ(layouts[1].m_distance[0], 3.0f);
  EXPECT_EQ(layouts[2].m_distance[0], 8.0f);
}

}  // namespace
