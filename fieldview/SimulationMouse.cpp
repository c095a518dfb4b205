// The mouse in simulation mode: placing the robots before a run, and
// during a run choosing the robot that is shown and heard, and selecting
// and dragging field objects (walls never into a robot).
#include <algorithm>
#include <cmath>

#include "field/ThingGeometry.h"
#include "fieldview/FieldViewCore.h"
#include "simulation/DragClearance.h"

namespace {

// A press must fall short of a robot's radius by this margin to count as a hit, so a point on the
// rim picks nothing.
constexpr float kTiny = 0.001f;
// Start headings are kept in radians and edited in degrees: π/2 shows as 90.
constexpr float kDegreesPerRadian = 180.0f / 3.1415927f;

}  // namespace

// ---- placing ---------------------------------------------------------------------

void FieldViewCore::PlacingMove(DevicePoint p) {
  const int robot = engine_.placingIndex();
  // The robot follows the mouse only while the point is inside the field and the index names both
  // a main program and an existing robot. Outside the field it stays where it was last put. The
  // frame is presented either way.
  if (robot < engine_.CountMainPrograms() && robot < engine_.robots().count() && viewport_.InField(p)) {
    const Geometry::PointF f = viewport_.DeviceToField(p);
    engine_.robots()[robot].x = f.x;
    engine_.robots()[robot].y = f.y;
    displays_.ShowRunStatus(RunDisplays::StatusMode::PlacingPosition);
  }
  PresentFrameWithFires();
}

void FieldViewCore::PlacingPress(DevicePoint p) {
  if (engine_.AllRobotsPlaced()) return;
  const Geometry::PointF f = viewport_.DeviceToField(p);
  // When PlaceRobot rejects the point, a message is shown and placing goes on.
  if (!engine_.PlaceRobot(f.x, f.y)) host_.ShowMessage("区域无效!", "提示", FieldViewHost::MessageIcon::None);
}

void FieldViewCore::PlacingRelease() {
  // The run starts on the release after the last placement, and only while the engine's loop is
  // idle.
  if (engine_.AllRobotsPlaced() && engine_.loopIdle()) StartRun();
}

void FieldViewCore::PlacingRightPress() {
  if (engine_.AllRobotsPlaced() || !dialogs_) return;
  auto& layouts = engine_.world().layouts;
  std::array<float, kMaxMainPrograms> degrees{};
  // The dialog edits every layout slot, but only robots that exist and have a main program take
  // the new heading at once. Cancelling the dialog changes nothing.
  for (std::size_t i = 0; i < degrees.size(); ++i) degrees[i] = layouts[i].m_startHeading * kDegreesPerRadian;
  if (!dialogs_->EditStartAngles(degrees)) return;
  for (std::size_t i = 0; i < degrees.size(); ++i) layouts[i].m_startHeading = degrees[i] / kDegreesPerRadian;
  const int count = std::min(engine_.CountMainPrograms(), engine_.robots().count());
  for (int i = 0; i < count; ++i) engine_.robots()[i].heading = layouts[static_cast<std::size_t>(i)].m_startHeading;
  displays_.ShowRunStatus(RunDisplays::StatusMode::PlacingHeading);
  PresentFrameWithFires();
}

// ---- during a run -------------------------------------------------------------------

int FieldViewCore::RobotAtPoint(DevicePoint p, WindowPoint window) const {
  // Without a three-dimensional scene nothing is hit. In two dimensions the lowest index whose
  // disc holds the point wins when robots overlap.
  if (engine_.world().threeD) return scene3D_ ? scene3D_->PickRobot(window) : -1;
  const Geometry::PointF f = viewport_.DeviceToField(p);
  const int count = std::min(engine_.CountMainPrograms(), engine_.robots().count());
  for (int i = 0; i < count; ++i) {
    const RobotRunState& robot = engine_.robots()[i];
    if (std::hypot(f.x - robot.x, f.y - robot.y) < engine_.world().RobotRadius(i) - kTiny) return i;
  }
  return -1;
}

void FieldViewCore::RunPress(DevicePoint p, WindowPoint window, MouseModifiers modifiers) {
  // The field point is recorded even on a press that hits a robot; the window point is recorded
  // only when none is hit.
  lastFieldPoint_ = viewport_.DeviceToField(p);
  const int robot = RobotAtPoint(p, window);
  if (robot >= 0) {
    if (robot != engine_.selectedRobot()) engine_.SelectRobot(robot);
    return;
  }
  lastWindowPoint_ = window;
  // Field objects are picked with Ctrl held (with Shift too, one more is
  // added); a plain press only marks where a drag of the selection starts.
  if (!modifiers.ctrl) return;
  const bool threeD = engine_.world().threeD;
  if (!modifiers.shift) {
    const bool hadSelection = !edit_.selection().empty();
    edit_.ClearSelection();
    // The two-dimensional field is redrawn only when something was selected, so the old selection
    // stops showing.
    if (hadSelection && !threeD) RedrawField(true);
    if (threeD && scene3D_) scene3D_->ClearOutlines();
  }
  if (threeD) {
    if (scene3D_) scene3D_->SelectObjectAt(window);
  } else if (edit_.SelectObjectAt(lastFieldPoint_.x, lastFieldPoint_.y)) {
    RedrawField(true);
  }
}

void FieldViewCore::RunMove(DevicePoint p, WindowPoint window, const MouseState& state) {
  if (engine_.world().threeD) {
    if (!scene3D_) return;
    if (state.right) {
      // Both branches advance lastWindowPoint_, so each camera move or drag is measured from the
      // previous event.
      scene3D_->MoveCamera(lastWindowPoint_, window, state.modifiers.ctrl);
      lastWindowPoint_ = window;
    } else if (state.left && !state.modifiers.ctrl) {
      if (scene3D_->DragSelection(lastWindowPoint_, window)) FieldMovedDuringRun();
      lastWindowPoint_ = window;
    }
    return;
  }
  if (!state.left || state.modifiers.ctrl) return;
  const Geometry::PointF from = lastFieldPoint_;
  const Geometry::PointF to = viewport_.DeviceToField(p);
  // The start point advances before the test, so every step measures from the previous mouse
  // point.
  lastFieldPoint_ = to;
  const bool onSelection = std::ranges::any_of(
      edit_.selection(), [from](const CThing* thing) { return PointInThing(*thing, from.x, from.y); });
  if (!onSelection) return;
  if (DragSelectionDuringRun(from, to)) FieldMovedDuringRun();
  displays_.MarkFieldChanged();
}

bool FieldViewCore::DragSelectionDuringRun(Geometry::PointF from, Geometry::PointF to) {
  bool moved = false;
  // Every selected object gets the same offset. The |= keeps going past blocked objects and
  // reports whether any call moved one.
  for (CThing* thing : edit_.selection()) moved |= MoveClearOfRobots(engine_, *thing, to.x - from.x, to.y - from.y);
  return moved;
}

void FieldViewCore::FieldMovedDuringRun() {
  // The objects stay where the learner put them: leaving asks to save them.
  fieldEdited_ = true;
  host_.SetDocumentModified();
}
