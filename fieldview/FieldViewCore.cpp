/*
 * The view logic behind the field window: it owns the simulation engine, the run displays, the
 * editor, the viewport, the look and the undo stacks, and it reaches the window only through
 * FieldViewHost. Pictures are built on a field layer that is then copied to the frame and shown. A
 * damage record lets small edits repaint only the changed area, or swap back a layer that was set
 * aside earlier. Three flags track whether the layer carries temporary marks, whether a kept copy
 * matches the layer, and whether a gesture's base picture is in place. Mouse input goes to the
 * editor outside a simulation, and to the run or to robot placing inside one.
 */
#include "fieldview/FieldViewCore.h"

#include <cstdio>

#include "field/SensorLayout.h"
#include "fieldview/FieldDrawing.h"
#include "program/Release.h"

namespace {

constexpr int kCoordinatePane = 1;
constexpr std::string_view kApplicationTitle = "CorvanVX";

// Each obstacle sensor's range starts at this value until the settings file is read over it.
constexpr float kDefaultObstacleRange = 15.0f;

std::string CoordinateText(float x, float y) {
  char text[64];
  // Each value gets five characters with one decimal, so 12.34 shows as " 12.3"; snprintf
  // truncates rather than writing past the 64 bytes.
  std::snprintf(text, sizeof text, "坐标(厘米) %5.1f,%5.1f", static_cast<double>(x), static_cast<double>(y));
  return text;
}

}  // namespace

// The engine sends pumping, trail strokes and fire events back to this object, and its display
// output to displays_.
FieldViewCore::FieldViewCore(FieldViewHost& host, const RunClock& clock, SoundSink* sound)
    : host_(host),
      engine_(clock, RunSinks{.pump = this, .display = &displays_, .trails = this, .sound = sound, .fires = this}),
      displays_(engine_, *this, *this, this),
      edit_(viewport_, *this) {
  engine_.world().obstacleRange.fill(kDefaultObstacleRange);
  UpdateWorldSize();
  damage_.SetSharing(host_.PartsSharer());
}

FieldViewCore::~FieldViewCore() = default;

void FieldViewCore::Bind(FieldObjectLists* field, const ProgramList* programs) {
  engine_.world().field = field;
  engine_.world().programs = programs;
  edit_.Bind(field);
}

void FieldViewCore::InitialUpdate(std::int32_t clientWidth, std::int32_t clientHeight, FirstPicture first) {
  edit_.ResetEditMode();
  // The layer is about to be drawn afresh for a new client size, so nothing the damage record knew
  // about it still holds.
  damage_.ForgetAll();
  viewport_.Rebuild(clientWidth, clientHeight);
  UpdateWorldSize();
  // Pen trails are dropped, so the first picture shows none.
  engine_.robots().FreePenTrails();
  // With any other FirstPicture value the field layer is left for a later redraw.
  if (first == FirstPicture::Now) RedrawField(false);
  displays_.ShowRunStatus(RunDisplays::StatusMode::Zero);
  displays_.ShowLedValues(true);
  displays_.ShowLcdValue(true);
  host_.SetPaneText(kCoordinatePane, CoordinateText(0.0f, 0.0f));
  LoadDefaultSensorLayouts(engine_.world().layouts);
}

void FieldViewCore::Resize(std::int32_t clientWidth, std::int32_t clientHeight) {
  // The pictures were made anew.
  damage_.ForgetAll();
  viewport_.Rebuild(clientWidth, clientHeight);
  UpdateWorldSize();
  RedrawField(false);
  displays_.MarkFieldChanged();
  if (InSimulation()) {
    PresentFrameWithFires();
  } else {
    PresentFrame();
  }
}

void FieldViewCore::UpdateWorldSize() {
  engine_.world().fieldWidth = viewport_.visibleWidth();
  engine_.world().fieldHeight = viewport_.visibleHeight();
  // The world's field colour follows the look here, so a colour set only on the look reaches the
  // engine.
  engine_.world().fieldColour = look_.fieldColour;
}

FieldScene FieldViewCore::Scene() const {
  return {viewport_, engine_.world().field, edit_.selection(), look_, engine_};
}

// ---- pictures ------------------------------------------------------------------

void FieldViewCore::RedrawField(bool drawTrails) {
  // Marks over the layer leave it showing what no record tells.
  if (layerMarked_) damage_.Forget();
  // A full redraw invalidates both the gesture base and the kept picture, and leaves the layer
  // without marks.
  gestureBase_ = false;
  keptIsDrawn_ = false;
  layerMarked_ = false;
  const FieldScene scene = Scene();
  if (drawTrails) {
    const auto painter = host_.PaintFieldLayer();
    ::RedrawField(*painter, scene, drawTrails);
    // The damage record cannot reproduce a picture with trails, so it forgets the layer.
    damage_.Forget();
    return;
  }
  // A layer set aside that shows the scene comes back; otherwise the layer
  // as it stands goes aside before the whole layer is drawn.
  const std::int32_t iconReach = host_.IconReach();
  if (const std::optional<int> place = damage_.AsideShowing(scene, iconReach)) {
    host_.SwapFieldLayerWithAside(*place);
    damage_.SwapWithAside(*place);
    return;
  }
  // Only a layer that the record knows is set aside; an unknown layer is simply drawn over.
  if (damage_.known()) {
    const int place = damage_.AsidePlaceToUse();
    host_.SwapFieldLayerWithAside(place);
    damage_.SwapWithAside(place);
  }
  const auto painter = host_.PaintFieldLayer();
  damage_.DrawWhole(*painter, scene, iconReach);
}

void FieldViewCore::RedrawFieldChanges() {
  gestureBase_ = false;
  if (layerMarked_) {
    // Without a kept copy, the marks can only be removed by a full redraw.
    if (!keptIsDrawn_) {
      RedrawField(false);
      return;
    }
    // The kept picture is the layer as drawn, without the marks.
    host_.RestoreKeptFieldLayer();
    layerMarked_ = false;
  }
  const FieldScene scene = Scene();
  const auto repair = damage_.RepairFor(scene, host_.IconReach());
  // When the record cannot describe a repair, the whole field is redrawn.
  if (!repair) {
    RedrawField(false);
    return;
  }
  if (repair->appended) {
    keptIsDrawn_ = false;
    // When the record asks for it, the layer is copied aside first, so a later RedrawField can
    // swap it back.
    if (repair->setAsideTo) host_.CopyFieldLayerAside(*repair->setAsideTo);
    // Clipped to the whole picture: a part drawn over is no redraw of the
    // layer, which would drop the other pieces' pictures.
    const auto painter = host_.PaintFieldLayerWithin({0, 0, viewport_.clientWidth(), viewport_.clientBottom()});
    damage_.DrawAppended(*painter, scene);
    return;
  }
  // Nothing visible changed, so the layer stays as it is.
  if (!repair->area) return;
  keptIsDrawn_ = false;
  const auto painter = host_.PaintFieldLayerWithin(*repair->area);
  damage_.DrawRepair(*painter, scene, *repair);
}

void FieldViewCore::PresentFrame() {
  {
    const auto painter = host_.PaintFieldLayer();
    DrawRulers(*painter, Scene(), host_.MousePosition());
  }
  host_.CopyFieldLayerToFrame();
  host_.ShowFrame();
}

void FieldViewCore::PresentFrameWithFires() {
  {
    const auto painter = host_.PaintFieldLayer();
    DrawRulers(*painter, Scene(), host_.MousePosition());
  }
  host_.CopyFieldLayerToFrame();
  {
    const auto painter = host_.PaintFrame();
    const FieldScene scene = Scene();
    DrawFiresOut(*painter, scene);
    DrawRobots(*painter, scene);
    DrawObstacleSensorRanges(*painter, scene);
  }
  host_.ShowFrame();
}

void FieldViewCore::Render3D() {
  if (scene3D_) scene3D_->RenderFrame();
}

void FieldViewCore::DrawTrailStroke(int, CFloatPoint from, CFloatPoint to, std::uint32_t colour) {
  gestureBase_ = false;
  keptIsDrawn_ = false;
  // A trail stroke changes the layer in a way that neither the damage record nor the kept copy
  // knows about.
  damage_.Forget();
  const auto painter = host_.PaintFieldLayer();
  ::DrawTrailStroke(*painter, viewport_, from, to, colour);
}

void FieldViewCore::WaitForRunClock(std::int64_t milliseconds) {
  // At most one step's length: a millisecond in a window.
  host_.Sleep(static_cast<int>(milliseconds));
}

void FieldViewCore::PutOutFire(int fireIndex) {
  if (scene3D_) scene3D_->PutOutFire(fireIndex);
}

void FieldViewCore::ShowValues(std::span<const LedPortRecord> records, int mainPrograms) {
  if (led_) led_->ShowValues(records, mainPrograms);
}

void FieldViewCore::ClearValues() {
  if (led_) led_->ClearValues();
}

// ---- editing -------------------------------------------------------------------

bool FieldViewCore::PushSnapshot() {
  // With no field bound, nothing is pushed, yet the edit still counts and the document is marked
  // modified. A failed push reports the error and marks nothing.
  if (const FieldObjectLists* lists = field(); lists && !undo_.PushSnapshot(*lists, false, true)) {
    ReportStackWriteFailed(false);
    return false;
  }
  fieldEdited_ = true;
  host_.SetDocumentModified();
  return true;
}

void FieldViewCore::ReportStackWriteFailed(bool redo) {
  host_.ShowMessage(UndoStackWriteFailedMessage(undo_.StackFile(redo)), kApplicationTitle, FieldViewHost::MessageIcon::Stop);
}

void FieldViewCore::RedrawWithPreview() {
  // The field does not change during a gesture: it is brought up to date
  // at its first move, and each later move starts again from that picture.
  if (gestureBase_) {
    host_.RestoreKeptFieldLayer();
  } else {
    RedrawFieldChanges();
    // The copy is taken only when the kept picture does not already match the layer, and it is
    // reused by every later move.
    if (!keptIsDrawn_) host_.KeepFieldLayer();
    keptIsDrawn_ = true;
    gestureBase_ = true;
  }
  {
    const auto painter = host_.PaintFieldLayer();
    edit_.DrawPreview(*painter);
  }
  // The preview sits on the layer itself, so the next change must first take it off.
  layerMarked_ = true;
  PresentFrame();
}

void FieldViewCore::RedrawAndPresent() {
  RedrawFieldChanges();
  PresentFrame();
}

void FieldViewCore::ShowCoordinates(float x, float y) { host_.SetPaneText(kCoordinatePane, CoordinateText(x, y)); }

PropertyDialogResult FieldViewCore::EditObjectProperties(CThing& thing) {
  gestureBase_ = false;
  // The reference marks go straight onto the layer; setting layerMarked_ makes the next redraw
  // take them off.
  layerMarked_ = true;
  {
    const auto painter = host_.PaintFieldLayer();
    DrawReferenceMarks(*painter, viewport_, thing);
  }
  PresentFrame();
  // Without a dialog provider, the result is default-constructed.
  if (!dialogs_) return {};
  return dialogs_->EditObject(thing, viewport_.visibleHeight());
}

void FieldViewCore::StartPlacing(std::int32_t kind) {
  if (InSimulation()) return;
  edit_.StartPlacing(kind);
}

void FieldViewCore::Restore(bool fromRedo) {
  FieldObjectLists* lists = field();
  if (InSimulation() || !lists) return;
  // The selection points into the lists about to be replaced.
  edit_.ResetEditMode();
  switch (undo_.RestoreSnapshot(*lists, fromRedo)) {
    case FieldUndoStacks::Restore::Done:
      break;
    case FieldUndoStacks::Restore::NotStored:
      // NotStored means the current field could not go onto the other stack, so that stack's file
      // is reported: with fromRedo false, the redo stack.
      ReportStackWriteFailed(!fromRedo);
      return;
    case FieldUndoStacks::Restore::Nothing:
      return;
  }
  RedrawAndPresent();
  host_.SetDocumentModified();
}

// ---- mouse ---------------------------------------------------------------------

void FieldViewCore::MousePress(DevicePoint p, WindowPoint window, MouseModifiers modifiers) {
  if (!InSimulation()) {
    edit_.Press(p, modifiers);
    return;
  }
  if (engine_.running()) {
    RunPress(p, window, modifiers);
  } else {
    PlacingPress(p);
  }
}

void FieldViewCore::MouseMove(DevicePoint p, WindowPoint window, const MouseState& state) {
  if (!InSimulation()) {
    edit_.Move(p);
    return;
  }
  if (viewport_.InField(p)) {
    const Geometry::PointF f = viewport_.DeviceToField(p);
    // The shown y is the field y shifted by the visible height: a field y of -50 with a visible
    // height of 300 shows as 250.
    ShowCoordinates(f.x, f.y + viewport_.visibleHeight());
  }
  if (engine_.running()) {
    RunMove(p, window, state);
  } else {
    PlacingMove(p);
  }
}

void FieldViewCore::MouseRelease(DevicePoint p, MouseModifiers modifiers) {
  if (!InSimulation()) {
    edit_.Release(p, modifiers);
    return;
  }
  // During a run, a release does nothing.
  if (!engine_.running()) PlacingRelease();
}

void FieldViewCore::RightPress(DevicePoint p, WindowPoint window) {
  if (!InSimulation()) {
    edit_.RightPress(p);
    return;
  }
  if (engine_.running()) {
    // The window point is kept only in a three-dimensional run.
    if (engine_.world().threeD) lastWindowPoint_ = window;
  } else {
    PlacingRightPress();
  }
}

void FieldViewCore::Wheel(int delta) {
  // Wheel steps reach only a three-dimensional run whose scene exists; otherwise they are ignored.
  if (InSimulation() && engine_.running() && engine_.world().threeD && scene3D_) scene3D_->WheelStep(delta);
}

FieldCursor FieldViewCore::CursorAt(DevicePoint p) const {
  if (InSimulation()) return FieldCursor::Default;
  return edit_.CursorAt(p);
}

// ---- view commands ---------------------------------------------------------------

bool FieldViewCore::ZoomMovesCamera() const {
  // The earlier release changes the level only, also in three dimensions.
  return InSimulation() && engine_.world().threeD && ActiveRelease().release != Release::Earlier;
}

void FieldViewCore::ZoomIn() {
  if (ZoomMovesCamera()) {
    // 120 is one wheel notch in Qt's units and moves the camera in; ZoomOut uses -120.
    Wheel(120);
    return;
  }
  // A lower zoom level zooms in. When SetZoom refuses the level, the world size and the host stay
  // as they were.
  if (!viewport_.SetZoom(viewport_.zoom() - 1)) return;
  UpdateWorldSize();
  host_.ViewportChanged();
}

void FieldViewCore::ZoomOut() {
  if (ZoomMovesCamera()) {
    Wheel(-120);
    return;
  }
  if (!viewport_.SetZoom(viewport_.zoom() + 1)) return;
  UpdateWorldSize();
  host_.ViewportChanged();
}

void FieldViewCore::ToggleGrid() {
  look_.showGrid = !look_.showGrid;
  // The grid belongs to the field picture, so the displays are told, and the changed parts are
  // redrawn and presented.
  displays_.MarkFieldChanged();
  RedrawAndPresent();
}
