// The run commands of the field view: start in two or three dimensions,
// stop, pause, the choice of main programs and the LED window.
#include "fieldview/FieldViewCore.h"
#include "simulation/ExpressionCache.h"

namespace {

constexpr int kStopRetryMilliseconds = 50;
constexpr int kPauseSleepMilliseconds = 1;

}  // namespace

// Passes when there are no programs or none of their statements is unrecognised; otherwise it
// shows a message and blocks the start.
bool FieldViewCore::StatementsRecognised() {
  const ProgramList* programs = engine_.world().programs;
  if (!programs || !FindUnrecognisedStatement(*programs)) return true;
  host_.ShowMessage("程序存在无法识别语句,无法运行!!", "提示", FieldViewHost::MessageIcon::None);
  return false;
}

void FieldViewCore::OnStartSimulation() {
  if (InSimulation() || !StatementsRecognised()) return;
  // Three-dimensional mode is cleared before the run arrays are freed and the field is redrawn.
  engine_.world().threeD = false;
  engine_.FreeRunArrays();
  RedrawField(false);
  EnterSimulationMode();
}

void FieldViewCore::OnStart3DSimulation() {
  if (InSimulation() || !StatementsRecognised()) return;
  host_.SetWaitCursor(true);
  // The world size and viewport are updated only when the zoom actually changed.
  if (viewport_.SetZoom(FieldViewport::kMinZoom)) {
    UpdateWorldSize();
    host_.ViewportChanged();
  }
  engine_.FreeRunArrays();
  EnterSimulationMode();
  engine_.world().threeD = true;
  bool built = false;
  // The scene is built after simulation mode is entered and threeD is set. Without a scene or a
  // field, nothing is built and the start fails.
  if (scene3D_ && field()) {
    scene3D_->ReleaseAll();
    built = scene3D_->Build(*field(), engine_, look_.fieldColour);
  }
  host_.SetWaitCursor(false);
  if (!built) {
    host_.ShowMessage("3D初始化失败!!", "提示", FieldViewHost::MessageIcon::None);
    LeaveSimulationMode();
    return;
  }
  // Pen trails are freed only after a successful build.
  engine_.robots().FreePenTrails();
  RedrawField(false);
  EnterSimulationMode();
}

void FieldViewCore::EnterSimulationMode() {
  UpdateWorldSize();
  // The engine refuses when no main program is chosen; the edit state and displays are then left
  // untouched.
  if (!engine_.EnterSimulationMode()) {
    host_.ShowMessage("没有选择主程序。", "CorvanVX", FieldViewHost::MessageIcon::Information);
    return;
  }
  edit_.EnterSimulation();
  displays_.ShowRunStatus(RunDisplays::StatusMode::PlacingPosition);
  PresentFrame();
}

void FieldViewCore::LeaveSimulationMode() {
  engine_.LeaveSimulationMode();
  edit_.LeaveSimulation();
  if (engine_.world().threeD && scene3D_) scene3D_->ReleaseAll();
  displays_.ShowRunStatus(RunDisplays::StatusMode::Zero);
  // What the robots drew stays on the field until the next run starts.
  RedrawField(true);
  PresentFrame();
}

void FieldViewCore::StartRun() {
  host_.SetPauseButtonPaused(false);
  engine_.StartRun();
  displays_.MarkFieldChanged();
  RedrawField(false);
  PresentFrameWithFires();
  host_.PostRunLoop();
}

void FieldViewCore::RunLoop() {
  // A posted loop does nothing unless the engine is running and its loop is idle, so it never
  // re-enters a pass.
  if (!engine_.running() || !engine_.loopIdle()) return;
  engine_.RunLoop();
}

void FieldViewCore::OnStopSimulation() {
  if (!InSimulation()) return;
  // Only the first stop request sets the wait cursor. While the loop is still running, the command
  // is posted again every 50 ms until the engine stops.
  if (!stopping_) {
    stopping_ = true;
    host_.SetWaitCursor(true);
  }
  if (engine_.Stop() == SimulationEngine::StopResult::LoopStillRunning) {
    host_.PostStopCommand(kStopRetryMilliseconds);
    return;
  }
  stopping_ = false;
  host_.SetWaitCursor(false);
  LeaveSimulationMode();
  host_.SetPauseButtonPaused(false);
}

void FieldViewCore::OnPauseSimulation() {
  if (!engine_.running()) return;
  // Pausing a paused run resumes it.
  if (engine_.paused()) {
    engine_.SetPaused(false);
    host_.SetPauseButtonPaused(false);
    return;
  }
  host_.SetPauseButtonPaused(true);
  engine_.SetPaused(true);
  // The run loop stands still in here: its pass is one long dispatch,
  // which it takes off the run time.
  while (engine_.PausePass()) host_.Sleep(kPauseSleepMilliseconds);
}

void FieldViewCore::OnSelectMainProgram() {
  // Main programs can be chosen only outside a simulation and when both dialogs and programs
  // exist.
  if (InSimulation() || !dialogs_ || !engine_.world().programs) return;
  dialogs_->ChooseMainPrograms(*engine_.world().programs, engine_.world().excluded);
}

void FieldViewCore::OnShowLedWindow() {
  ledShown_ = !ledShown_;
  if (led_) led_->SetShown(ledShown_);
}

void FieldViewCore::LeaveRun() {
  // An open LED window is closed through the toggle before the run is stopped.
  if (ledShown_) OnShowLedWindow();
  OnStopSimulation();
}

void FieldViewCore::ClearLedAndLcd() {
  displays_.ShowLedValues(true);
  displays_.ShowLcdValue(true);
}
