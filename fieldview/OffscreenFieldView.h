#pragma once

#include <QImage>
#include <QSize>
#include <string>
#include <vector>

#include "fieldview/FieldImageSet.h"
#include "fieldview/FieldPictures.h"
#include "fieldview/FieldViewCore.h"
#include "fieldview/SharedWork.h"
#include "simulation/RunClock.h"

// The field view without a window: its own logic drawing into its own two
// pictures on a simulated clock. It draws exactly what the window draws,
// for pictures in files, pixel tests and benchmarks. Message boxes are
// collected, the event loop is empty, and a run is driven pass by pass.
class OffscreenFieldView final : public FieldViewHost {
 public:
  // A window of `size` device-independent pixels at 96 dots per inch.
  OffscreenFieldView(const FieldImageSet& images, QSize size, double devicePixelRatio = 1.0);

  FieldViewCore& core() { return core_; }
  SimulatedRunClock& clock() { return clock_; }
  const QImage& frame() const { return pictures_.frame(); }
  const FieldPictures& pictures() const { return pictures_; }
  FieldPictures& pictures() { return pictures_; }
  const std::vector<std::string>& messages() const { return messages_; }
  // Where the mouse is for the rulers' marks (none: outside the window).
  void SetMouse(std::optional<DevicePoint> mouse) { mouse_ = mouse; }
  // A run loop was posted and not yet taken (RunPosted), which TakeRunLoop clears.
  bool TakeRunLoop();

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
  void ShowFrame() override {}
  std::optional<DevicePoint> MousePosition() const override { return mouse_; }
  void ViewportChanged() override;
  void SetPaneText(int pane, std::string_view text) override;
  void SetPauseButtonPaused(bool) override {}
  void SetWaitCursor(bool) override {}
  void ShowMessage(std::string_view text, std::string_view, MessageIcon) override { messages_.emplace_back(text); }
  void SetDocumentModified() override {}
  void PumpOneMessage() override {}
  bool MenuOpen() const override { return false; }
  void Sleep(int) override {}
  void PostRunLoop() override { runPosted_ = true; }
  void PostStopCommand(int) override {}

  const std::string& paneText(int pane) const { return panes_.at(static_cast<std::size_t>(pane)); }

 private:
  SimulatedRunClock clock_;
  FieldPictures pictures_;
  FieldViewCore core_;
  QSize size_;
  double devicePixelRatio_;
  std::optional<DevicePoint> mouse_;
  std::vector<std::string> messages_;
  std::array<std::string, 7> panes_;
  bool runPosted_ = false;
};
