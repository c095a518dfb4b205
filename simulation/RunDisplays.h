#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "simulation/RobotRunArrays.h"
#include "simulation/RunSinks.h"

class SimulationEngine;

// What the field view paints during a run; the displays decide when.
class FieldPicture {
 public:
  virtual ~FieldPicture() = default;
  // One three-dimensional frame of the scene.
  virtual void Render3D() = 0;
  // The whole field into the back buffer (walls, bands, sources, trails).
  virtual void RedrawField() = 0;
  // The back buffer shown, with the fires and the robots over it.
  virtual void PresentFrameWithFires() = 0;
};

// The field frame's status bar: a pane's text, shown with the window's next paint.
class RunStatusBar {
 public:
  virtual ~RunStatusBar() = default;
  virtual void SetPaneText(int pane, std::string_view text) = 0;
};

// The LED window: every robot's eight LED ports.
class LedWindow {
 public:
  virtual ~LedWindow() = default;
  // One record per robot; `mainPrograms` of them take part in the count.
  virtual void ShowValues(std::span<const LedPortRecord> records, int mainPrograms) = 0;
  virtual void ClearValues() = 0;
};

// The run's displays: the field picture, the status panes and the LED
// window, drawn from the engine's state. The engine calls ShowRunFrame at
// most every 50 ms of run clock, from its run loop and its pause loop.
class RunDisplays final : public RunDisplay {
 public:
  enum class StatusMode : int { Zero = 0, Running = 1, PlacingPosition = 2, PlacingHeading = 3 };

  // The LED window may be null (not created yet).
  RunDisplays(const SimulationEngine& engine, FieldPicture& picture, RunStatusBar& status, LedWindow* ledWindow);

  // The field must be redrawn whole at the next frame (an object changed,
  // a fire went out, the view was resized, a run starts).
  void MarkFieldChanged() { fieldChanged_ = true; }
  bool fieldChanged() const { return fieldChanged_; }

  // The status panes, the LED and LCD panes and the LED window; then, in
  // three dimensions, one frame of the scene, in two the field redrawn when
  // it changed, then presented with the robots.
  void ShowRunFrame() override;

  // Running: time (unless paused), position and heading of the selected
  // robot. Placing: the position, or the heading, of the robot being
  // placed. Zero: the zero texts of all three.
  void ShowRunStatus(StatusMode mode);
  // `clear` shows 0 and empties the LED window (a run stopped); otherwise
  // the selected robot's value and every robot's LED ports.
  void ShowLedValues(bool clear);
  void ShowLcdValue(bool clear);

 private:
  const RobotRunState* Robot(int robot) const;

  const SimulationEngine& engine_;
  FieldPicture& picture_;
  RunStatusBar& status_;
  LedWindow* ledWindow_;
  bool fieldChanged_ = true;
  std::vector<LedPortRecord> ledRecords_;
};
