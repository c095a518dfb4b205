#pragma once

#include <array>
#include <optional>
#include <span>

#include "field/FieldLists.h"
#include "field/Painter.h"
#include "fieldview/FieldViewport.h"
#include "simulation/RobotRunArrays.h"

class SimulationEngine;

// How the field looks apart from its objects.
struct FieldLook {
  static constexpr Colour kDefaultFieldColour = 0x8BC139;
  Colour fieldColour = kDefaultFieldColour;
  bool showGrid = false;
  // Per infrared obstacle sensor: its detection cone is drawn.
  std::array<bool, 4> showObstacleRange{};
};

// Everything the two-dimensional drawing reads: the mapping, the field
// objects, the selection, the look, and the engine's robots.
struct FieldScene {
  const FieldViewport& viewport;
  const FieldObjectLists* field;  // null: nothing bound yet
  std::span<CThing* const> selection;
  const FieldLook& look;
  const SimulationEngine& engine;
};

// The field layer: floor, grid, colour bands, pen trails (when asked),
// walls, sources, and the selection with its handles.
void RedrawField(Painter& painter, const FieldScene& scene, bool drawTrails);
// The ruler strips at the left and bottom with their ticks and labels, and
// the mouse's marks in them when it stands in the field.
void DrawRulers(Painter& painter, const FieldScene& scene, std::optional<DevicePoint> mouse);
// On the composite while robots are shown: fires that a fan put out.
void DrawFiresOut(Painter& painter, const FieldScene& scene);
// The robots taking part (during placing those placed so far and the one
// being placed): body, top view, lamp eyes, fan, label.
void DrawRobots(Painter& painter, const FieldScene& scene);
// The detection cones of the obstacle sensors whose display is on.
void DrawObstacleSensorRanges(Painter& painter, const FieldScene& scene);

// One object in the painter's current pen and brush.
void DrawThing(Painter& painter, const FieldViewport& viewport, const CThing& thing);
// The object's handle boxes, the pen ANDed with the inverted ground.
void DrawThingHandles(Painter& painter, const FieldViewport& viewport, const CThing& thing);
// Guides from the field's left and bottom edges to the object's reference
// points, shown while its property dialog is open.
void DrawReferenceMarks(Painter& painter, const FieldViewport& viewport, const CThing& thing);
// One pen-trail stroke, as a run adds it.
void DrawTrailStroke(Painter& painter, const FieldViewport& viewport, CFloatPoint from, CFloatPoint to,
                     Colour colour);

// The grid spacing of a zoom level, centimetres.
int GridSpacing(int zoom);

// Selects a pen and a brush and puts the previous ones back when it goes.
class SelectedTools {
 public:
  SelectedTools(Painter& painter, const Pen& pen, const Brush& brush)
      : painter_(painter), pen_(painter.SetPen(pen)), brush_(painter.SetBrush(brush)) {}
  ~SelectedTools() {
    painter_.SetPen(pen_);
    painter_.SetBrush(brush_);
  }
  SelectedTools(const SelectedTools&) = delete;
  SelectedTools& operator=(const SelectedTools&) = delete;

 private:
  Painter& painter_;
  Pen pen_;
  Brush brush_;
};
