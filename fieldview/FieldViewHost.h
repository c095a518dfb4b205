#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "field/Painter.h"
#include "fieldview/FieldEditController.h"
#include "fieldview/PartsSharing.h"
#include "simulation/RunDisplays.h"
#include "simulation/RunWorld.h"

// What the field view's logic asks of its window. The window owns the two
// pictures (the field layer and the composite shown on screen), the status
// bar, the message boxes and the event loop; tests put a window-less host
// in its place.
class FieldViewHost {
 public:
  virtual ~FieldViewHost() = default;

  // ---- pictures --------------------------------------------------------------
  // A painter on the field layer or on the composite, for as long as it lives.
  virtual std::unique_ptr<Painter> PaintFieldLayer() = 0;
  // A painter on the part of the field layer that the logical area covers,
  // rounded out to whole pixels: what it draws elsewhere is not kept.
  virtual std::unique_ptr<Painter> PaintFieldLayerWithin(const DeviceRect& area) = 0;
  // Half the side of the largest icon the field layer shows, logical units.
  virtual std::int32_t IconReach() const = 0;
  // Threads that may help with the work on a large field; none: the
  // calling thread does it alone.
  virtual PartsSharing* PartsSharer() = 0;
  virtual std::unique_ptr<Painter> PaintFrame() = 0;
  // The composite starts again as a copy of the field layer.
  virtual void CopyFieldLayerToFrame() = 0;
  // The field layer as it is now is kept aside, and made that picture
  // again, so that the moves of a gesture draw over the field as it stood
  // when the gesture began.
  virtual void KeepFieldLayer() = 0;
  virtual void RestoreKeptFieldLayer() = 0;
  // Beside the field layer the host keeps pictures set aside in places
  // numbered from 0 below FieldLayerDamage::kAsidePlaces: the layer changes
  // places with one of them, or is copied into one.
  virtual void SwapFieldLayerWithAside(int place) = 0;
  virtual void CopyFieldLayerAside(int place) = 0;
  // The window shows the composite at its next repaint.
  virtual void ShowFrame() = 0;
  // The mouse in logical units, while it is over the window.
  virtual std::optional<DevicePoint> MousePosition() const = 0;
  // The pictures are made again at the viewport's new size (after a zoom).
  virtual void ViewportChanged() = 0;

  // ---- frame and boxes -------------------------------------------------------
  virtual void SetPaneText(int pane, std::string_view text) = 0;
  // The pause button shows its resume images while paused.
  virtual void SetPauseButtonPaused(bool paused) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  enum class MessageIcon { None, Information, Stop };
  // A modal box with an OK button.
  virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  virtual void SetDocumentModified() = 0;

  // ---- event loop --------------------------------------------------------------
  // Removes at most one pending message and dispatches it.
  virtual void PumpOneMessage() = 0;
  // A menu of the window is open (the run stands still meanwhile).
  virtual bool MenuOpen() const = 0;
  virtual void Sleep(int milliseconds) = 0;
  // The run loop starts from the event loop once the current handler returns.
  virtual void PostRunLoop() = 0;
  // The stop command is issued again after the delay.
  virtual void PostStopCommand(int milliseconds) = 0;
};

// The dialogs the mouse opens; the field's dialog windows implement them.
// Without them the mouse opens nothing.
class FieldDialogs {
 public:
  virtual ~FieldDialogs() = default;
  // An object's property dialog; y values are shown from the bottom edge
  // of the visible field, `visibleHeight` centimetres below the top.
  virtual PropertyDialogResult EditObject(CThing& thing, float visibleHeight) = 0;
  // The five robots' start headings in degrees; false when cancelled.
  virtual bool EditStartAngles(std::array<float, kMaxMainPrograms>& degrees) = 0;
  // Which main programs take part; the dialog edits `excluded` directly.
  virtual void ChooseMainPrograms(const ProgramList& programs, ExcludedMainPrograms& excluded) = 0;
};

// The LED window's side of the field view: it is shown and hidden by the
// LED command, and filled during a run (LedWindow).
class LedWindowHook : public LedWindow {
 public:
  virtual void SetShown(bool shown) = 0;
};
