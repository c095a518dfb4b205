#pragma once

#include "field/FieldLists.h"
#include "field/Painter.h"
#include "simulation/RunSinks.h"

class SimulationEngine;

// A point in the window, device-independent pixels (the three-dimensional
// scene picks and drags in window coordinates).
struct WindowPoint {
  int x = 0;
  int y = 0;
};

// The three-dimensional picture of a run, plugged into the field view by
// the three-dimensional view. The field view starts it, asks it for a
// frame at every display pass of a run, hands it the mouse while the run
// is shown in three dimensions, and releases it when simulation mode ends.
// It is told when a fan puts out a fire (FireSink).
class FieldScene3D : public FireSink {
 public:
  // Builds the scene from the field, the engine's robots and trails and
  // the floor colour; false when the scene could not be made.
  virtual bool Build(const FieldObjectLists& field, const SimulationEngine& engine, Colour fieldColour) = 0;
  // Releases every resource of the scene (leaving simulation mode).
  virtual void ReleaseAll() = 0;
  // One frame, in place of the two-dimensional picture.
  virtual void RenderFrame() = 0;

  // The robot under the point, or -1.
  virtual int PickRobot(WindowPoint point) = 0;
  virtual void ClearOutlines() = 0;
  // Selects the field object under the point (with its outline).
  virtual void SelectObjectAt(WindowPoint point) = 0;
  // Drags the selected objects as the mouse moved from `from` to `to`;
  // true when an object moved.
  virtual bool DragSelection(WindowPoint from, WindowPoint to) = 0;
  // The right button turns (or with Ctrl tilts) the camera.
  virtual void MoveCamera(WindowPoint from, WindowPoint to, bool tilt) = 0;
  // One wheel step: nearer for a positive delta, farther otherwise.
  virtual void WheelStep(int delta) = 0;
};
