#pragma once

#include <functional>
#include <memory>

#include "fieldview/FieldImageSet.h"
#include "fieldview/FieldPictures.h"
#include "fieldview/FieldViewCore.h"
#include "fieldview/SharedWork.h"
#include "platform/View.h"
#include "simulation/RunClock.h"
#include "simulation/SimulatedSound.h"
#include "simulation/SoundLibrary.h"
#include "simulation/SoundMixer.h"

class FieldFrameSite;
class FieldViewCommands;
class FieldScene3D;
class FieldWindowCommands;
class MixerAudioOutput;

// The view of the field document: a thin window over FieldViewCore. It
// owns the two pictures and blits the composite when it paints, maps the
// mouse to logical points, carries the field commands, and gives the
// engine its event loop (PumpPendingEvents), its clock and
// its sound.
class CSimulateView : public View, private FieldViewHost {
  Q_OBJECT

 public:
  explicit CSimulateView(Document* document, QWidget* parent = nullptr);
  ~CSimulateView() override;

  FieldViewCore& core() { return core_; }
  FieldWindowCommands& commands() { return *commands_; }
  const FieldPictures& pictures() const { return pictures_; }

  // The program document's field and programs.
  void Bind(FieldObjectLists* field, const ProgramList* programs);
  // The three-dimensional scene and the window it draws in, which covers
  // the view while a run is shown in three dimensions.
  void SetScene3D(std::unique_ptr<FieldScene3D> scene, QWidget* sceneWindow);
  void SetDialogs(FieldDialogs* dialogs) { core_.SetDialogs(dialogs); }
  void SetLedWindow(LedWindowHook* led) { core_.SetLedWindow(led); }

  void OnInitialUpdate() override;

  bool RunLoopActive() const { return core_.RunLoopActive(); }
  void RequestStop() { core_.RequestStop(); }
  // The field window's exit: the robot builder closes; or else the
  // release's own way of leaving (SetExitHandler), or ReturnToProgram.
  void ExitField();
  void SetExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }
  // Simulation stops and the program frame comes forward.
  void ReturnToProgram();
  // The settings and robot-builder commands and the LED window.
  FieldViewCommands& settingsCommands() { return *settingsCommands_; }
  bool BuilderShown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::unique_ptr<Painter> PaintFieldLayer() override { return pictures_.PaintFieldLayer(); }
  std::unique_ptr<Painter> PaintFieldLayerWithin(const DeviceRect& area) override {
    return pictures_.PaintFieldLayerWithin(area);
  }
  std::int32_t IconReach() const override { return pictures_.IconReach(); }
  PartsSharing* PartsSharer() override { return &PoolSharing(); }
  std::unique_ptr<Painter> PaintFrame() override { return pictures_.PaintFrame(); }
  void CopyFieldLayerToFrame() override { pictures_.CopyFieldLayerToFrame(); }
  void KeepFieldLayer() override { pictures_.KeepFieldLayer(); }
  void RestoreKeptFieldLayer() override { pictures_.RestoreKeptFieldLayer(); }
  void SwapFieldLayerWithAside(int place) override { pictures_.SwapFieldLayerWithAside(place); }
  void CopyFieldLayerAside(int place) override { pictures_.CopyFieldLayerAside(place); }
  void ShowFrame() override;
  std::optional<DevicePoint> MousePosition() const override;
  void ViewportChanged() override;
  void SetPaneText(int pane, std::string_view text) override;
  void SetPauseButtonPaused(bool paused) override;
  void SetWaitCursor(bool on) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  void SetDocumentModified() override;
  void PumpOneMessage() override;
  bool MenuOpen() const override;
  void Sleep(int milliseconds) override;
  void PostRunLoop() override;
  void PostStopCommand(int milliseconds) override;

  void BindCommands();
  // The three-dimensional scene and its window, made at the first
  // three-dimensional start.
  void EnsureScene3D();
  void MakePictures();
  // The pictures made at the window's size and the field drawn on them;
  // before the mouse or a run uses them, when the size changed since.
  void ApplySize();
  void ApplyPendingSize();
  FieldFrameSite* FrameSite() const;
  DevicePoint Logical(const QPointF& point) const { return pictures_.ToLogical(point); }
  void UpdateCursor(const QPointF& point);

  SteadyRunClock clock_;
  TwoVoiceMixer mixer_;
  SoundLibrary soundLibrary_;
  SimulatedSound sound_;
  std::unique_ptr<MixerAudioOutput> audio_;
  FieldImageSet images_;
  FieldPictures pictures_;
  FieldViewCore core_;
  std::unique_ptr<FieldScene3D> scene3D_;
  std::unique_ptr<FieldViewCommands> settingsCommands_;
  std::unique_ptr<FieldWindowCommands> commands_;  // after core_: it works on it
  QWidget* sceneWindow_ = nullptr;
  bool initialised_ = false;
  // The window's size changed since the pictures were made: a window being
  // shown or resized gets several sizes before it paints, and its field
  // is drawn once, for the size it paints at.
  bool sizePending_ = false;
  bool painting_ = false;
  bool waitCursor_ = false;
  std::function<void()> exitHandler_;
};
