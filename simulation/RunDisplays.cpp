/*
 * Draws the run's status panes, LED and LCD values, LED window and field picture from the engine's
 * state, which it only reads. ShowRunFrame is the entry point: it updates the text panes first. In
 * three dimensions it then renders the scene; in two it redraws the field only when the field is
 * marked changed, then presents it. Robot turns an index into a pointer and returns null outside
 * the arrays, so each pane copes with no selected or placing robot.
 */
#include "simulation/RunDisplays.h"

#include "simulation/RunStatusTexts.h"
#include "simulation/SimulationEngine.h"

RunDisplays::RunDisplays(const SimulationEngine& engine, FieldPicture& picture, RunStatusBar& status,
                         LedWindow* ledWindow)
    : engine_(engine), picture_(picture), status_(status), ledWindow_(ledWindow) {}

const RobotRunState* RunDisplays::Robot(int robot) const {
  const RobotRunArrays& robots = engine_.robots();
  // Returns null for any index outside the arrays, such as -1 or the robot count, so the panes
  // skip that robot.
  return robot >= 0 && robot < robots.count() ? &robots[robot] : nullptr;
}

void RunDisplays::ShowRunFrame() {
  // The texts first: the three-dimensional frame is shown at once, and an
  // OpenGL child makes every showing of the window compose all of it, so
  // the panes go to the screen with the frame instead of after it.
  ShowRunStatus(StatusMode::Running);
  ShowLedValues(false);
  ShowLcdValue(false);
  if (engine_.world().threeD) {
    picture_.Render3D();
  } else {
    // fieldChanged_ starts true, so the first two-dimensional frame draws the whole field.
    if (fieldChanged_) {
      picture_.RedrawField();
      fieldChanged_ = false;
    }
    picture_.PresentFrameWithFires();
  }
}

void RunDisplays::ShowRunStatus(StatusMode mode) {
  const float fieldHeight = engine_.world().fieldHeight;
  switch (mode) {
    case StatusMode::Running:
      // The time pane stays frozen while paused, but position and heading go on updating.
      if (!engine_.paused()) status_.SetPaneText(kTimePane, RunTimeText(engine_.RunTime()));
      if (const RobotRunState* robot = Robot(engine_.selectedRobot())) {
        status_.SetPaneText(kPositionPane, PositionText(robot->x, robot->y, fieldHeight));
        status_.SetPaneText(kHeadingPane, HeadingText(robot->heading));
      }
      return;
    case StatusMode::PlacingPosition:
      if (const RobotRunState* robot = Robot(engine_.placingIndex())) {
        status_.SetPaneText(kPositionPane, PositionText(robot->x, robot->y, fieldHeight));
      }
      return;
    case StatusMode::PlacingHeading:
      if (const RobotRunState* robot = Robot(engine_.placingIndex())) {
        status_.SetPaneText(kHeadingPane, HeadingText(robot->heading));
      }
      return;
    case StatusMode::Zero:
      break;
  }
  // Zero breaks out of the switch to reach these resets.
  status_.SetPaneText(kTimePane, kZeroTimeText);
  status_.SetPaneText(kPositionPane, kZeroPositionText);
  status_.SetPaneText(kHeadingPane, kZeroHeadingText);
}

void RunDisplays::ShowLedValues(bool clear) {
  const RobotRunState* selected = clear ? nullptr : Robot(engine_.selectedRobot());
  status_.SetPaneText(kLedPane, LedText(selected ? selected->led : 0));
  if (!ledWindow_) return;
  if (clear) {
    ledWindow_->ClearValues();
    return;
  }
  const RobotRunArrays& robots = engine_.robots();
  // The member buffer is refilled each frame with a copy of every robot's LED ports.
  ledRecords_.clear();
  for (int i = 0; i < robots.count(); ++i) ledRecords_.push_back(robots[i].ledPorts);
  ledWindow_->ShowValues(ledRecords_, engine_.CountMainPrograms());
}

void RunDisplays::ShowLcdValue(bool clear) {
  const RobotRunState* selected = clear ? nullptr : Robot(engine_.selectedRobot());
  status_.SetPaneText(kLcdPane, LcdText(selected ? selected->lcd : 0));
}
