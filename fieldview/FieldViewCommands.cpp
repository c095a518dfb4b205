/*
 * Wires the field view's settings and robot commands to their handlers and dialogs, and stands
 * between the view's logic and the LED window. Construction loads the obstacle settings, creates
 * the LED window, registers this object as the view's LED hook and binds the commands; destruction
 * unregisters the hook. Each settings handler copies the current values from FieldSettingsModel,
 * lets a modal dialog edit the copy, and writes the copy back only when the dialog returns true.
 * The robot builder page is made on first use, and its layouts are saved as the defaults when it
 * is left.
 */
#include "fieldview/FieldViewCommands.h"

#include "resources/CommandIds.h"
#include "editor/ViewPrg.h"
#include "field/SensorLayout.h"
#include "fieldview/FieldSites.h"
#include "fieldview/MakeCar.h"
#include "fieldview/SettingsDialogs.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "document/VendrelDoc.h"

FieldViewCommands::FieldViewCommands(CSimulateView& view) : view_(view), settings_(view.core()) {
  // Runs first, so the world's obstacle ranges come from the defaults file before any command or
  // run reads them.
  settings_.ReadObstacleFile();
  led_ = std::make_unique<CLEDShowDlg>(static_cast<LedWindowOwner*>(this), &view_);
  view_.SetLedWindow(static_cast<LedWindowHook*>(this));
  Bind();
}

FieldViewCommands::~FieldViewCommands() {
  // Runs before led_ is destroyed with the members, so the view keeps no hook into this object
  // while it goes away.
  view_.SetLedWindow(nullptr);
}

bool FieldViewCommands::FieldCommandEnabled() const { return !view_.core().InSimulation(); }

void FieldViewCommands::Bind() {
  // Every command bound through `on` is enabled only outside a simulation.
  const auto fieldCommand = [this](CommandUpdate& u) { u.Enable(FieldCommandEnabled()); };
  const auto on = [&](int id, std::function<void()> handler) {
    view_.OnCommand(id, std::move(handler));
    view_.CommandTarget::OnUpdate(id, fieldCommand);
  };
  on(Cmd::kSensorPositions, [this] { OpenBuilder(); });
  on(Cmd::kObstacleSensors, [this] { OnObstacleSettings(); });
  on(Cmd::kStartAngles, [this] { OnStartAngles(); });
  on(Cmd::kSceneColours, [this] { OnSceneColours(); });
  on(Cmd::kColourSensorCount,
     [this] { OnSensorCount(SensorCountForm::Sensor::ColourRecognition, settings_.colourSensors); });
  on(Cmd::kLightSensorCount, [this] { OnSensorCount(SensorCountForm::Sensor::Light, settings_.lightSensors); });
  on(Cmd::kClearTrails, [this] { settings_.ClearTrails(); });
  on(Cmd::kShowTrails, [this] { settings_.ShowTrails(); });
  on(Cmd::kShowProgram, [this] { OnShowProgram(); });
  // The track flag is bound separately: it stays enabled during a run, and its update shows a
  // check mark while showTrack is nonzero.
  view_.OnCommand(Cmd::kToggleTrack, [this] { settings_.ToggleTrack(); });
  view_.CommandTarget::OnUpdate(Cmd::kToggleTrack, [this](CommandUpdate& u) { u.SetCheck(settings_.showTrack != 0); });
}

// ---- the robot builder ------------------------------------------------------------------

void FieldViewCommands::OpenBuilder() {
  FieldViewCore& core = view_.core();
  // While the LED window is shown, this goes through the same call LedWindowClosed uses, before
  // the page covers the view.
  if (core.ledWindowShown()) core.OnShowLedWindow();
  auto& layouts = core.engine().world().layouts;
  ReloadDefaultSensorLayouts(layouts);
  // The page is made once, as a child of the view, and is reused on later opens.
  if (!builder_) {
    builder_ = new CMakeCar(&view_);
    builder_->SetLeave([this] { LeaveBuilder(); });
  }
  if (const Document* document = view_.GetDocument()) builder_->SetFileFolder(document->DialogFolder());
  builder_->setGeometry(view_.rect());
  builderShown_ = true;
  builder_->Open(&layouts, core.engine().world().programs);
}

bool FieldViewCommands::LeaveBuilder() {
  // The flag is cleared before saving, so a second call does nothing and returns false.
  if (!builderShown_) return false;
  builderShown_ = false;
  if (builder_) {
    SaveDefaultSensorLayouts(view_.core().engine().world().layouts);
    builder_->hide();
  }
  view_.setFocus();
  view_.update();
  return true;
}

void FieldViewCommands::Resize() {
  if (builder_) builder_->setGeometry(view_.rect());
}

// ---- settings dialogs -------------------------------------------------------------------------

void FieldViewCommands::OnObstacleSettings() {
  ObstacleSettings obstacles = settings_.obstacles();
  if (RunObstacleSettingsDialog(&view_, obstacles)) settings_.SetObstacles(obstacles);
}

void FieldViewCommands::OnStartAngles() {
  std::array<float, kMaxMainPrograms> degrees = settings_.StartDegrees();
  if (RunStartAnglesDialog(&view_, degrees)) settings_.SetStartDegrees(degrees);
}

void FieldViewCommands::OnSceneColours() {
  SceneColours colours = settings_.colours();
  if (RunSceneColoursDialog(&view_, colours)) settings_.SetColours(colours);
}

void FieldViewCommands::OnSensorCount(SensorCountForm::Sensor sensor, int& count) {
  // count refers to the model's own field, so the dialog changes the setting directly.
  RunSensorCountDialog(&view_, sensor, count);
}

void FieldViewCommands::OnShowProgram() {
  auto* document = qobject_cast<CSimulateDoc*>(view_.GetDocument());
  CVendrelDoc* program = document ? document->Site().FieldProgram() : nullptr;
  // Without a field document, or without a program document linked to it, the command does
  // nothing.
  if (!program) return;
  CViewPrg dialog(program->m_programs, &view_);
  dialog.exec();
}

// ---- the LED window ---------------------------------------------------------------------------

void FieldViewCommands::SetShown(bool shown) { led_->SetShown(shown); }

void FieldViewCommands::ShowValues(std::span<const LedPortRecord> records, int mainPrograms) {
  led_->ShowValues(records, mainPrograms);
}

void FieldViewCommands::ClearValues() { led_->ClearValues(); }

void FieldViewCommands::LedWindowClosed() {
  // The window hides itself; the view forgets that it is shown.
  if (view_.core().ledWindowShown()) view_.core().OnShowLedWindow();
}
