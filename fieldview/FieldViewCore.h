#pragma once

#include <cstdint>
#include <memory>

#include "field/FieldLists.h"
#include "fieldview/FieldDrawing.h"
#include "fieldview/FieldEditController.h"
#include "fieldview/FieldLayerDamage.h"
#include "fieldview/FieldScene3D.h"
#include "fieldview/FieldUndoStacks.h"
#include "fieldview/FieldViewHost.h"
#include "fieldview/FieldViewport.h"
#include "simulation/RunDisplays.h"
#include "simulation/SimulationEngine.h"

// The mouse buttons held during a move, and the keys held.
struct MouseState {
  bool left = false;
  bool right = false;
  MouseModifiers modifiers{};
};

// The field view's logic without a window: the viewport and zoom, the two
// pictures' drawing, the mouse (editing outside a run, placing robots and
// dragging objects in simulation mode), the undo stacks, and the run
// commands around the simulation engine. The window maps its events and
// commands here and implements FieldViewHost; the engine reaches the window
// only through this object.
class FieldViewCore final : private FieldPicture,
                            private RunStatusBar,
                            private PenTrailSink,
                            private MessagePump,
                            private FieldEditHost,
                            private FireSink,
                            private LedWindow {
 public:
  FieldViewCore(FieldViewHost& host, const RunClock& clock, SoundSink* sound);
  ~FieldViewCore() override;
  FieldViewCore(const FieldViewCore&) = delete;
  FieldViewCore& operator=(const FieldViewCore&) = delete;

  // The program document's field lists and programs; the view never owns them.
  void Bind(FieldObjectLists* field, const ProgramList* programs);
  FieldObjectLists* field() const { return engine_.world().field; }
  void SetDialogs(FieldDialogs* dialogs) { dialogs_ = dialogs; }
  void SetScene3D(FieldScene3D* scene) { scene3D_ = scene; }
  FieldScene3D* scene3D() const { return scene3D_; }
  void SetLedWindow(LedWindowHook* led) { led_ = led; }

  // The window's first showing: the robots' default layouts, the first
  // picture and the zero status texts. A window that is not shown yet has
  // no size of its own: its first picture comes with its first Resize.
  enum class FirstPicture { Now, AtFirstResize };
  void InitialUpdate(std::int32_t clientWidth, std::int32_t clientHeight, FirstPicture first = FirstPicture::Now);
  // A new client size in logical units (the window has made its pictures
  // at the new size); the field layer is redrawn.
  void Resize(std::int32_t clientWidth, std::int32_t clientHeight);

  const FieldViewport& viewport() const { return viewport_; }
  SimulationEngine& engine() { return engine_; }
  const SimulationEngine& engine() const { return engine_; }
  FieldEditController& edit() { return edit_; }
  const FieldEditController& edit() const { return edit_; }
  FieldLook& look() { return look_; }
  EditMode mode() const { return edit_.mode(); }
  bool InSimulation() const { return edit_.mode() == EDIT_SIMULATION; }
  FieldScene Scene() const;

  // ---- pictures ----------------------------------------------------------------
  void RedrawField(bool drawTrails);
  // The field layer (without trails) brought up to the field after an
  // edit: only the part that changed is drawn again, when that is known.
  void RedrawFieldChanges();
  void PresentFrame();
  void PresentFrameWithFires() override;

  // ---- mouse -------------------------------------------------------------------
  void MousePress(DevicePoint p, WindowPoint window, MouseModifiers modifiers);
  void MouseMove(DevicePoint p, WindowPoint window, const MouseState& state);
  void MouseRelease(DevicePoint p, MouseModifiers modifiers);
  void RightPress(DevicePoint p, WindowPoint window);
  void Wheel(int delta);
  FieldCursor CursorAt(DevicePoint p) const;

  // ---- view commands -------------------------------------------------------------
  void ZoomIn();
  void ZoomOut();
  void ToggleGrid();
  // Placing objects of a kind from the next press on (the add dialogs).
  void StartPlacing(std::int32_t kind);
  // Set by every undo snapshot: the field was edited since it was last closed.
  bool FieldEdited() const { return fieldEdited_; }
  void ClearFieldEdited() { fieldEdited_ = false; }
  void MarkFieldEdited() { fieldEdited_ = true; }
  bool CanUndo() const { return !InSimulation() && undo_.HasSnapshot(false); }
  bool CanRedo() const { return !InSimulation() && undo_.HasSnapshot(true); }
  void Undo() { Restore(false); }
  void Redo() { Restore(true); }
  // For the edit commands (FieldEditCommands): a snapshot onto the undo
  // stack with the redo stack emptied, the document marked modified (false,
  // after the message, when it could not be stored: nothing may change); the
  // object's reference marks and its property dialog; the stacks themselves.
  [[nodiscard]] bool PushUndoSnapshot() { return PushSnapshot(); }
  PropertyDialogResult EditProperties(CThing& thing) { return EditObjectProperties(thing); }
  FieldUndoStacks& undoStacks() { return undo_; }
  void MarkDocumentModified() { host_.SetDocumentModified(); }

  // ---- run control ---------------------------------------------------------------
  void OnStartSimulation();
  void OnStart3DSimulation();
  void OnStopSimulation();
  void OnPauseSimulation();
  void OnSelectMainProgram();
  void OnShowLedWindow();
  bool ledWindowShown() const { return ledShown_; }
  // The posted run-loop message: returns when the run has ended.
  void RunLoop();
  bool RunLoopActive() const { return !engine_.loopIdle(); }
  // Clears the run flag: the run loop ends at its next pass.
  void RequestStop() { engine_.RequestStop(); }
  // Leaving the field window: the LED window hides and simulation stops.
  void LeaveRun();
  // The LED and LCD panes (and the LED window) show nothing.
  void ClearLedAndLcd();

 private:
  // FieldPicture: during a run the field layer is redrawn with the trails.
  void Render3D() override;
  void RedrawField() override { RedrawField(true); }
  // RunStatusBar
  void SetPaneText(int pane, std::string_view text) override { host_.SetPaneText(pane, text); }
  // PenTrailSink
  void DrawTrailStroke(int robot, CFloatPoint from, CFloatPoint to, std::uint32_t colour) override;
  // MessagePump
  void PumpOneMessage() override { host_.PumpOneMessage(); }
  bool HoldsRun() const override { return host_.MenuOpen(); }
  void WaitForRunClock(std::int64_t milliseconds) override;
  // FieldEditHost
  bool PushSnapshot() override;
  void RedrawWithPreview() override;
  void RedrawAndPresent() override;
  void Present() override { PresentFrame(); }
  void ShowCoordinates(float x, float y) override;
  PropertyDialogResult EditObjectProperties(CThing& thing) override;
  // FireSink
  void PutOutFire(int fireIndex) override;
  // LedWindow
  void ShowValues(std::span<const LedPortRecord> records, int mainPrograms) override;
  void ClearValues() override;

  void UpdateWorldSize();
  // In a three-dimensional run the zoom commands move the camera instead.
  bool ZoomMovesCamera() const;
  bool StatementsRecognised();
  void EnterSimulationMode();
  void LeaveSimulationMode();
  void StartRun();
  void Restore(bool fromRedo);
  // The message of a stack file that could not take a snapshot.
  void ReportStackWriteFailed(bool redo);

  // Simulation-mode mouse.
  void PlacingMove(DevicePoint p);
  void PlacingPress(DevicePoint p);
  void PlacingRelease();
  void PlacingRightPress();
  void RunPress(DevicePoint p, WindowPoint window, MouseModifiers modifiers);
  void RunMove(DevicePoint p, WindowPoint window, const MouseState& state);
  int RobotAtPoint(DevicePoint p, WindowPoint window) const;
  // True when an object moved.
  bool DragSelectionDuringRun(Geometry::PointF from, Geometry::PointF to);
  void FieldMovedDuringRun();

  FieldViewHost& host_;
  FieldDialogs* dialogs_ = nullptr;
  FieldScene3D* scene3D_ = nullptr;
  LedWindowHook* led_ = nullptr;

  FieldViewport viewport_;
  FieldLook look_;
  SimulationEngine engine_;
  RunDisplays displays_;
  FieldEditController edit_;
  FieldUndoStacks undo_;

  bool ledShown_ = false;
  bool fieldEdited_ = false;
  // A gesture is under way: its moves draw their preview over the field
  // layer as it stood at its first move, which the host keeps.
  bool gestureBase_ = false;
  // What the field layer shows as drawn, piece by piece; whether the
  // picture the host keeps is that layer; whether a preview or marks were
  // drawn over the layer since.
  FieldLayerDamage damage_;
  bool keptIsDrawn_ = false;
  bool layerMarked_ = false;
  bool stopping_ = false;  // the wait cursor is shown until the stop completes
  Geometry::PointF lastFieldPoint_;
  WindowPoint lastWindowPoint_;
};
