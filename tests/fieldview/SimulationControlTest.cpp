// Run control and the mouse in simulation mode, on the field view's logic
// with a message queue the test fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "field/ThingGeometry.h"
#include "fieldview/FieldDrawing.h"
#include "program/Block.h"
#include "program/BlockKinds.h"
#include "program/Release.h"
#include "tests/fieldview/FakeFieldHost.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Main programs that drive straight on for ever.
struct RunFixture : ViewFixture {
  // ViewFixture supplies core, host, clock, dialogs and programs; mains is how many main programs
  // to add.
  explicit RunFixture(int mains = 2) { AddMainPrograms(mains); }

  // Starts, places the robots with the mouse and lets the run loop begin.
  void StartWith(std::initializer_list<std::pair<float, float>> places) {
    // OnStartSimulation enters placing. Each move puts the current robot under the mouse and the
    // click fixes it there, so after the last place one run loop is posted.
    core.OnStartSimulation();
    for (const auto& [x, y] : places) {
      MoveTo(x, y);
      Click(x, y);
    }
  }
  // Runs the posted run loop on the simulated clock until a queued message
  // stops it (or `passes` passes have gone).
  void RunLoop(int passes = 100000) {
    SimulationEngine& engine = core.engine();
    engine.BeginRunLoop();
    // Each pass moves the simulated clock on by one unit before RunPass, so engine time advances
    // without real waiting; passes only bounds a loop that never stops.
    for (int i = 0; i < passes; ++i) {
      clock.Advance(1);
      if (!engine.RunPass()) return;
    }
  }
};

TEST(RunControl, StartEntersPlacingAndASecondStartDoesNothing) {
  RunFixture f;
  f.core.OnStartSimulation();
  EXPECT_TRUE(f.core.InSimulation());
  // Placing starts with robot 0, and pane 3 already shows its position in centimetres.
  EXPECT_EQ(f.core.engine().placingIndex(), 0);
  EXPECT_EQ(f.host.panes[3], "位置(厘米)   0.0,300.0");
  f.MoveTo(100, -100);
  // A second start leaves placing as it is: robot 0 stays at x 100 where the mouse put it, and no
  // message appears.
  f.core.OnStartSimulation();
  EXPECT_EQ(f.core.engine().robots()[0].x, 100.0f);
  EXPECT_TRUE(f.host.messages.empty());
}

TEST(RunControl, UnrecognisedExpressionRefusesTheStart) {
  RunFixture f;
  // The bad assignment sits in a sub-program that no main program calls, so the expression check
  // covers every program, not only the ones a run would reach.
  ProgramBuilder b("子程序1");
  b.Add(BLOCK_ASSIGN).m_strName = "通用变量1=)(";
  f.programs.push_back(std::make_unique<BlockList>(b.Finish()));  // called by nobody
  f.core.OnStartSimulation();
  EXPECT_FALSE(f.core.InSimulation());
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0], "程序存在无法识别语句,无法运行!!");
  EXPECT_EQ(f.host.captions[0], "提示");
}

TEST(RunControl, WithEveryMainProgramExcludedNothingStarts) {
  RunFixture f;
  // The fake dialog excludes both main programs, and OnSelectMainProgram then applies that choice.
  f.dialogs.exclude = {0, 1};
  f.core.OnSelectMainProgram();
  f.core.OnStartSimulation();
  EXPECT_FALSE(f.core.InSimulation());
  EXPECT_EQ(f.host.messages, (std::vector<std::string>{"没有选择主程序。"}));
  // The three-dimensional start goes on to its scene all the same.
  f.host.messages.clear();
  // The refusal message is shown again, then the scene start fails because none is set, leaving
  // simulation mode at zoom 3.
  f.core.OnStart3DSimulation();
  EXPECT_EQ(f.host.messages, (std::vector<std::string>{"没有选择主程序。", "3D初始化失败!!"}));
  EXPECT_FALSE(f.core.InSimulation());
  EXPECT_EQ(f.core.viewport().zoom(), 3);
}

TEST(RunControl, ThreeDimensionalStartWithoutASceneLeavesSimulationMode) {
  RunFixture f;
  // ZoomOut raises the level from 3 to 4; the failed three-dimensional start brings it back to 3
  // and clears the wait cursor.
  f.core.ZoomOut();
  f.core.OnStart3DSimulation();
  EXPECT_EQ(f.host.messages, (std::vector<std::string>{"3D初始化失败!!"}));
  EXPECT_FALSE(f.core.InSimulation());
  EXPECT_EQ(f.core.viewport().zoom(), 3);
  EXPECT_FALSE(f.host.waitCursor);
}

TEST(RunControl, StopWhilePlacingLeavesAtOnce) {
  RunFixture f;
  f.core.OnStartSimulation();
  // Nothing is running yet, so the stop is not posted again and the time pane resets to zero.
  f.core.OnStopSimulation();
  EXPECT_FALSE(f.core.InSimulation());
  EXPECT_EQ(f.host.stopsPosted, 0);
  EXPECT_FALSE(f.host.waitCursor);
  EXPECT_EQ(f.host.panes[2], "时间(秒) 00:00:00:000");
}

TEST(RunControl, StopDuringARunWaitsForTheLoopThenLeaves) {
  RunFixture f;
  f.StartWith({{100, -100}, {300, -200}});
  ASSERT_EQ(f.host.runLoopsPosted, 1);
  ASSERT_TRUE(f.core.engine().running());
  // pauseImages records each pause-button image the host shows, and false is the one shown while
  // not paused.
  EXPECT_EQ(f.host.pauseImages.back(), false);
  // The queue is pumped from inside the run loop, so this stop arrives while the loop is running.
  f.host.queue.push_back([&] { f.core.OnStopSimulation(); });
  f.RunLoop();
  // The first stop found the loop running and asked to be issued again.
  EXPECT_EQ(f.host.stopsPosted, 1);
  EXPECT_TRUE(f.core.InSimulation());
  EXPECT_TRUE(f.core.engine().loopIdle());
  // Between the two stops the wait cursor shows; the second stop finds the loop idle and leaves.
  EXPECT_TRUE(f.host.waitCursor);
  f.core.OnStopSimulation();
  EXPECT_FALSE(f.core.InSimulation());
  EXPECT_FALSE(f.host.waitCursor);
  EXPECT_EQ(f.host.pauseImages.back(), false);
}

TEST(RunControl, TrailsStayOnTheFieldAfterStop) {
  RunFixture f(0);
  ProgramBuilder b("主程序1");
  b.Add(BLOCK_PEN).m_nParam = 2;  // down
  b.Loop(BLOCK_FOREVER, [&] {
    // Inside the loop that runs for ever, the fast motor block with parameter 60 and value 40
    // keeps the robot moving with its pen down.
    CBlock& motors = b.Add(BLOCK_FAST_MOTOR);
    motors.m_nParam = 60;
    motors.m_fParam = 40.0f;
  });
  f.programs.push_back(std::make_unique<BlockList>(b.Finish()));
  f.StartWith({{150, -150}});
  SimulationEngine& engine = f.core.engine();
  engine.BeginRunLoop();
  // 2000 passes leave a trail of more than ten points before the stop is queued.
  for (int pass = 0; pass < 2000; ++pass) {
    f.clock.Advance(1);
    engine.RunPass();
  }
  // The queued stop reaches the loop during a RunPass, which then returns false; the direct call
  // further down is the one that leaves.
  f.host.queue.push_back([&] { f.core.OnStopSimulation(); });
  while (engine.RunPass()) f.clock.Advance(1);
  ASSERT_GT(engine.robots()[0].trails.front().points.size(), 10u);
  // Only paints made while leaving are checked: the field layer was repainted with the trails and
  // never without them.
  f.host.fieldLayerPaints.clear();
  f.core.OnStopSimulation();
  ASSERT_FALSE(f.core.InSimulation());

  RecordingPainter withTrails;
  RedrawField(withTrails, f.core.Scene(), true);
  RecordingPainter withoutTrails;
  RedrawField(withoutTrails, f.core.Scene(), false);
  // The two recordings must differ, or finding one and not the other would prove nothing.
  ASSERT_NE(withTrails.calls, withoutTrails.calls);
  EXPECT_NE(std::ranges::find(f.host.fieldLayerPaints, withTrails.calls), f.host.fieldLayerPaints.end());
  EXPECT_EQ(std::ranges::find(f.host.fieldLayerPaints, withoutTrails.calls), f.host.fieldLayerPaints.end());
}

TEST(RunControl, PauseHoldsTheRunTimeAndASecondPauseResumes) {
  RunFixture f;
  f.StartWith({{100, -100}, {300, -200}});
  std::string timeWhenPaused;
  int pausePasses = 0;
  // This closure runs inside the run loop. It moves the clock on, records the time pane, and
  // queues five pause passes and a second pause before pausing. The pause loop pumps those, the
  // second pause resumes, and the first call returns to check the pane.
  f.host.queue.push_back([&] {
    f.clock.Advance(1000);
    f.core.engine().RefreshRunDisplay();
    timeWhenPaused = f.host.panes[2];
    // The pause loop pumps the queue: let it go round, then pause again.
    for (int i = 0; i < 5; ++i) {
      f.host.queue.push_back([&] {
        ++pausePasses;
        f.clock.Advance(100);
      });
    }
    f.host.queue.push_back([&] { f.core.OnPauseSimulation(); });
    f.core.OnPauseSimulation();
    EXPECT_EQ(f.host.panes[2], timeWhenPaused);  // the time pane stood still
    // Queued last, the stop request ends the run loop, so RunLoop returns.
    f.host.queue.push_back([&] { f.core.RequestStop(); });
  });
  f.RunLoop();
  EXPECT_EQ(pausePasses, 5);
  // There is one image per change of state: running, paused, running again. sleeps counts the
  // waits of the pause loop.
  EXPECT_EQ(f.host.pauseImages, (std::vector<bool>{false, true, false}));
  EXPECT_GT(f.host.sleeps, 0);
  EXPECT_FALSE(f.core.engine().paused());
}

TEST(RunControl, StopWhilePausedEndsThePauseAndTheLoop) {
  RunFixture f;
  f.StartWith({{100, -100}, {300, -200}});
  f.host.queue.push_back([&] {
    // The stop is queued before the pause, so the pause loop pumps it, which ends the pause and
    // then the run loop.
    f.host.queue.push_back([&] { f.core.OnStopSimulation(); });
    f.core.OnPauseSimulation();
  });
  f.RunLoop();
  EXPECT_TRUE(f.core.engine().loopIdle());
  // The loop is idle now, so this stop leaves at once.
  f.core.OnStopSimulation();
  EXPECT_FALSE(f.core.InSimulation());
  EXPECT_EQ(f.host.pauseImages.back(), false);
}

// A scene that builds, counts the camera's wheel steps and moves an object
// on every drag when told to.
class WheelCountingScene final : public FieldScene3D {
 public:
  // Build succeeds, so three-dimensional starts go ahead; DragSelection reports whatever dragMoves
  // holds.
  bool Build(const FieldObjectLists&, const SimulationEngine&, Colour) override { return true; }
  void ReleaseAll() override {}
  void RenderFrame() override {}
  int PickRobot(WindowPoint) override { return -1; }
  void ClearOutlines() override {}
  void SelectObjectAt(WindowPoint) override {}
  bool DragSelection(WindowPoint, WindowPoint) override { return dragMoves; }
  void MoveCamera(WindowPoint, WindowPoint, bool) override {}
  // Every wheel step the camera receives is recorded in order.
  void WheelStep(int delta) override { steps.push_back(delta); }
  void PutOutFire(int) override {}

  std::vector<int> steps;
  bool dragMoves = false;
};

// The zoom commands, out twice and in once, while editing, during a flat
// run and during a three-dimensional one: in three dimensions this release
// moves the camera instead, the earlier release changes the level as ever.
TEST(RunControl, ZoomCommandsByReleaseAndRun) {
  enum class Where { Editing, FlatRun, SolidRun };
  // From zoom 3, out, out, in gives 4 wherever the level changes. In a current-release 3D run the
  // level stays 3, and the commands become wheel steps of -120 for out and 120 for in.
  const struct {
    const char* name;
    Release release;
    Where where;
    int zoom;
    std::vector<int> wheel;
  } cases[] = {
      {"editing", Release::Current, Where::Editing, 4, {}},
      {"flat run", Release::Current, Where::FlatRun, 4, {}},
      {"3D run", Release::Current, Where::SolidRun, 3, {-120, -120, 120}},
      {"earlier editing", Release::Earlier, Where::Editing, 4, {}},
      {"earlier flat run", Release::Earlier, Where::FlatRun, 4, {}},
      {"earlier 3D run", Release::Earlier, Where::SolidRun, 4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The release is set before the fixture is built and lasts for the whole case.
    ScopedRelease release(c.release);
    RunFixture f;
    WheelCountingScene scene;
    f.core.SetScene3D(&scene);
    if (c.where != Where::Editing) {
      if (c.where == Where::SolidRun) f.core.OnStart3DSimulation();
      else f.core.OnStartSimulation();
      // Both main programs are placed, so the run starts.
      for (const float x : {100.0f, 300.0f}) {
        f.MoveTo(x, -150);
        f.Click(x, -150);
      }
      ASSERT_TRUE(f.core.engine().running());
    }
    ASSERT_EQ(f.core.viewport().zoom(), 3);
    f.core.ZoomOut();
    f.core.ZoomOut();
    f.core.ZoomIn();
    EXPECT_EQ(f.core.viewport().zoom(), c.zoom);
    EXPECT_EQ(scene.steps, c.wheel);
  }
}

// Objects dragged during a run stay where they were put: the field is
// modified, so leaving asks to save it. A drag that moves nothing is no edit.
TEST(RunControl, ThreeDimensionalDragMarksTheFieldModified) {
  for (const bool moves : {false, true}) {
    SCOPED_TRACE(moves ? "moved" : "nothing moved");
    RunFixture f(1);
    WheelCountingScene scene;
    scene.dragMoves = moves;
    f.core.SetScene3D(&scene);
    f.core.OnStart3DSimulation();
    f.MoveTo(100, -150);
    f.Click(100, -150);
    ASSERT_TRUE(f.core.engine().running());
    ASSERT_FALSE(f.host.modified);
    // A press followed by a move with the first button flag set drags the selection; the fake
    // scene decides whether anything moved.
    f.core.MousePress(ViewFixture::At(200, -200), {}, {});
    f.core.MouseMove(ViewFixture::At(220, -200), {}, {true, false, {}});
    // modified and FieldEdited follow the scene's answer, so a drag that moves nothing marks
    // nothing.
    EXPECT_EQ(f.host.modified, moves);
    EXPECT_EQ(f.core.FieldEdited(), moves);
  }
}

TEST(RunControl, LedCommandTogglesItsWindow) {
  RunFixture f;
  EXPECT_FALSE(f.core.ledWindowShown());
  f.core.OnShowLedWindow();
  EXPECT_TRUE(f.core.ledWindowShown());
  // LeaveRun hides the LED window as well.
  f.core.LeaveRun();
  EXPECT_FALSE(f.core.ledWindowShown());
}

// ---- placing --------------------------------------------------------------------

TEST(Placing, ExcludedRobotIsSkippedAndTheReleaseAfterTheLastStarts) {
  RunFixture f(3);
  // Robot 1 is excluded, so after robot 0's press placing moves straight on to robot 2.
  f.dialogs.exclude = {1};
  f.core.OnSelectMainProgram();
  f.core.OnStartSimulation();
  f.MoveTo(100, -100);
  f.core.MousePress(ViewFixture::At(100, -100), {}, {});
  EXPECT_EQ(f.core.engine().placingIndex(), 2);
  // A release after an earlier robot posts no run loop; only the release after the last placed
  // robot starts the run.
  f.core.MouseRelease(ViewFixture::At(100, -100), {});
  EXPECT_EQ(f.host.runLoopsPosted, 0);
  f.MoveTo(300, -200);
  f.core.MousePress(ViewFixture::At(300, -200), {}, {});
  f.core.MouseRelease(ViewFixture::At(300, -200), {});
  EXPECT_EQ(f.host.runLoopsPosted, 1);
  EXPECT_TRUE(f.core.engine().running());
  EXPECT_FLOAT_EQ(f.core.engine().robots()[0].x, 100.0f);
  EXPECT_FLOAT_EQ(f.core.engine().robots()[2].x, 300.0f);
  // Robot 2 sits at x 300, and robot 0 stays selected.
  EXPECT_EQ(f.core.engine().selectedRobot(), 0);
}

TEST(Placing, RobotTouchingAWallOrTheBorderIsRefused) {
  RunFixture f(1);
  // The 40 x 40 wall near (90, -120) and the left border both refuse a robot placed on them.
  f.Add(THING_RECT_WALL, 90, -120, 40, 40);
  f.core.OnStartSimulation();
  f.Click(5, -150);  // over the left border
  f.Click(100, -100);  // on the wall
  // Each refusal shows the same message and leaves placing at robot 0. A clear spot then starts
  // the run, since only one main program exists.
  EXPECT_EQ(f.host.messages, (std::vector<std::string>{"区域无效!", "区域无效!"}));
  EXPECT_EQ(f.host.captions.back(), "提示");
  EXPECT_EQ(f.core.engine().placingIndex(), 0);
  f.Click(300, -200);
  EXPECT_TRUE(f.core.engine().running());
}

TEST(Placing, RightPressSetsTheStartHeadings) {
  RunFixture f(2);
  f.core.OnStartSimulation();
  // The fake dialog returns new degrees for every main program: 90 and 180 for the two robots.
  f.dialogs.newAngles = std::array<float, kMaxMainPrograms>{90, 180, 0, 0, 0};
  f.core.RightPress(ViewFixture::At(100, -100), {});
  // The dialog is shown the current degrees, 0 for robot 0. The answers are stored as radians in
  // the layout and on robot 1, and pane 4 shows 90 degrees.
  EXPECT_FLOAT_EQ(f.dialogs.shownAngles[0], 0.0f);
  EXPECT_NEAR(f.core.engine().world().layouts[0].m_startHeading, kPi / 2, 1e-6);
  EXPECT_NEAR(f.core.engine().robots()[1].heading, kPi, 1e-6);
  EXPECT_EQ(f.host.panes[4], "转角(度)  90.0");
  // With no new angles the dialog shows the stored ones, so robot 1's 180 is still there.
  f.dialogs.newAngles.reset();
  f.core.RightPress(ViewFixture::At(100, -100), {});
  EXPECT_FLOAT_EQ(f.dialogs.shownAngles[1], 180.0f);
}

// ---- during a run ------------------------------------------------------------------

TEST(RunMouse, ClickOnARobotSelectsIt) {
  RunFixture f;
  f.StartWith({{100, -100}, {300, -200}});
  EXPECT_EQ(f.core.engine().selectedRobot(), 0);
  // A click at x 305 is inside robot 1, which was placed at x 300.
  f.Click(305, -200);
  EXPECT_EQ(f.core.engine().selectedRobot(), 1);
  // Its radius away is not on it.
  f.Click(110, -100);
  EXPECT_EQ(f.core.engine().selectedRobot(), 1);
  // Robot 0 is at x 100 with radius 10: x 110 lies on the edge and selects nothing, while x 109 is
  // inside.
  f.Click(109, -100);
  EXPECT_EQ(f.core.engine().selectedRobot(), 0);
}

TEST(RunMouse, BandDragsAcrossARobotButAWallStopsShortOfOne) {
  RunFixture f;
  CThing& band = f.Add(THING_RECT_BAND, 150, -110, 20, 20);
  CThing& wall = f.Add(THING_RECT_WALL, 150, -210, 20, 20);
  f.StartWith({{100, -100}, {100, -200}});
  // Select both with Ctrl+clicks (Ctrl+Shift adds).
  f.Click(160, -100, {.ctrl = true});
  f.Click(160, -200, {.ctrl = true, .shift = true});
  ASSERT_EQ(f.core.edit().selection().size(), 2u);
  ASSERT_FALSE(f.host.modified);
  f.core.MousePress(ViewFixture::At(160, -100), {}, {});
  // The drag goes left one pixel at a time for 60 pixels. The band moves the whole way to 90,
  // through the robot, while the wall halts before it touches the robot at (100, -200).
  for (float x = 160; x >= 100; x -= 1) f.core.MouseMove(ViewFixture::At(x, -100), {}, {true, false, {}});
  EXPECT_TRUE(f.host.modified);  // leaving asks to save the moves
  EXPECT_TRUE(f.core.FieldEdited());
  EXPECT_FLOAT_EQ(band.m_x, 90.0f);    // across the robot
  EXPECT_GT(wall.m_x, 100.0f + 10.0f);  // stopped before touching it
  EXPECT_LT(wall.m_x, 150.0f);
  EXPECT_FALSE(RectThingTouchesCircle(wall, 100, -200, 10));
}

TEST(RunMouse, RobotsMeetADraggedWallWhereItIsNow) {
  RunFixture f;
  CThing& wall = f.Add(THING_CIRCLE_WALL, 350, -250, 10);
  f.StartWith({{100, -100}, {100, -200}});
  f.Click(350, -250, {.ctrl = true});
  ASSERT_EQ(f.core.edit().selection().size(), 1u);
  f.core.MousePress(ViewFixture::At(350, -250), {}, {});
  // Ten steps of 10 pixels bring the circle wall from x 350 to x 250.
  for (float x = 350; x >= 250; x -= 10) f.core.MouseMove(ViewFixture::At(x, -250), {}, {true, false, {}});
  ASSERT_FLOAT_EQ(wall.m_x, 250.0f);
  const SimulationEngine& engine = f.core.engine();
  // Collision tests use the wall's new place: a robot at x 250 collides and one at the old x 350
  // does not.
  EXPECT_TRUE(engine.RobotCollides(250, -250, 10, 0));
  EXPECT_FALSE(engine.RobotCollides(350, -250, 10, 0));
}

// A scene that picks no robot and, for a press at window x = i, selects
// its object i (once) with an outline, as the mouse ray's object is selected.
class PickingScene final : public FieldScene3D {
 public:
  // selection is the core's own selection vector, so SelectObjectAt edits it directly; the window
  // point's x is the index into objects.
  PickingScene(std::vector<CThing*>& selection, std::vector<CThing*> objects)
      : selection_(selection), objects_(std::move(objects)) {}
  bool Build(const FieldObjectLists&, const SimulationEngine&, Colour) override { return true; }
  void ReleaseAll() override {}
  void RenderFrame() override {}
  int PickRobot(WindowPoint) override { return -1; }
  // outlines counts the objects added since the last ClearOutlines, one for each new selection.
  void ClearOutlines() override { outlines = 0; }
  void SelectObjectAt(WindowPoint point) override {
    CThing* object = objects_.at(static_cast<std::size_t>(point.x));
    // An object already selected is not added again, so it is never counted twice.
    if (std::ranges::find(selection_, object) != selection_.end()) return;
    selection_.push_back(object);
    ++outlines;
  }
  bool DragSelection(WindowPoint, WindowPoint) override { return false; }
  void MoveCamera(WindowPoint, WindowPoint, bool) override {}
  void WheelStep(int) override {}
  void PutOutFire(int) override {}

  int outlines = 0;

 private:
  std::vector<CThing*>& selection_;
  std::vector<CThing*> objects_;
};

// During a run a press on no robot selects field objects only with Ctrl:
// Ctrl alone replaces the selection, Ctrl+Shift adds to it, and a plain or
// Shift press leaves it as it is, in two and three dimensions.
TEST(RunMouse, OnlyCtrlPressesSelectObjects) {
  constexpr MouseModifiers kPlain{};
  constexpr MouseModifiers kShift{.shift = true};
  constexpr MouseModifiers kCtrl{.ctrl = true};
  constexpr MouseModifiers kCtrlShift{.ctrl = true, .shift = true};
  struct Press {
    int object;
    MouseModifiers modifiers;
  };
  const struct {
    const char* name;
    std::vector<Press> presses;
    std::vector<int> selected;
  } cases[] = {
      {"plain press", {{0, kPlain}}, {}},
      {"shift press", {{0, kShift}}, {}},
      {"ctrl press", {{0, kCtrl}}, {0}},
      {"ctrl press replaces", {{0, kCtrl}, {1, kCtrl}}, {1}},
      {"ctrl+shift press adds", {{0, kCtrl}, {1, kCtrlShift}}, {0, 1}},
      {"plain press keeps the selection", {{0, kCtrl}, {1, kPlain}}, {0}},
      {"shift press keeps the selection", {{0, kCtrl}, {1, kShift}}, {0}},
  };
  // Two bands clear of the robots, each pressed at its middle.
  constexpr float kPressX[] = {160.0f, 260.0f};
  for (const bool threeD : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(threeD ? "3D " : "2D ") + c.name);
      RunFixture f;
      const std::vector<CThing*> bands = {&f.Add(THING_RECT_BAND, 150, -110, 20, 20),
                                          &f.Add(THING_RECT_BAND, 250, -110, 20, 20)};
      // The scene shares the core's selection, so picks in three dimensions and in two end up in
      // the same vector.
      PickingScene scene(f.core.edit().selection(), bands);
      f.core.SetScene3D(&scene);
      if (threeD) {
        f.core.OnStart3DSimulation();
        for (const float x : {100.0f, 300.0f}) {
          f.MoveTo(x, -250);
          f.Click(x, -250);
        }
      } else {
        f.StartWith({{100, -250}, {300, -250}});
      }
      ASSERT_TRUE(f.core.engine().running());
      for (const Press& press : c.presses) {
        const DevicePoint at = ViewFixture::At(kPressX[press.object], -100);
        // The window point {object, 0} tells the picking scene which band the press means.
        f.core.MousePress(at, {press.object, 0}, press.modifiers);
        f.core.MouseRelease(at, press.modifiers);
      }
      std::vector<CThing*> expected;
      for (const int i : c.selected) expected.push_back(bands[static_cast<std::size_t>(i)]);
      EXPECT_EQ(f.core.edit().selection(), expected);
      if (threeD) {
        // In three dimensions the outline count matches the selection, so a replacing Ctrl press
        // has to clear the old outline first.
        EXPECT_EQ(scene.outlines, static_cast<int>(expected.size()));
      }
    }
  }
}

TEST(RunMouse, DragWithoutPressOnTheSelectionMovesNothing) {
  RunFixture f;
  CThing& band = f.Add(THING_RECT_BAND, 150, -110, 20, 20);
  f.StartWith({{100, -100}, {300, -200}});
  // The band is selected, then a press at (250, -250), away from it, starts the drag.
  f.Click(160, -100, {.ctrl = true});
  f.core.MousePress(ViewFixture::At(250, -250), {}, {});
  f.core.MouseMove(ViewFixture::At(200, -250), {}, {true, false, {}});
  // The band keeps its place and the field stays unmodified.
  EXPECT_FLOAT_EQ(band.m_x, 150.0f);
  EXPECT_FALSE(f.host.modified);
}

}  // namespace
