#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "field/FieldLists.h"
#include "field/Painter.h"
#include "fieldview/FieldViewport.h"
#include "simulation/RobotRunArrays.h"

class PartsSharing;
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

// How a piece of the field layer is drawn: a colour band filled with its
// colour, a wall hatched in it, a source's rings and icon, or the outline
// of a selected object with its handles.
enum class PieceStyle : std::uint32_t { Band = 1, Wall, Source, Selection };
// One object of the field layer as the layer draws it, its key by its place
// among the keys of the list it belongs to. A selected object's outline
// uses the key of the object's own piece when the two stand at the same
// place in their parts of the list (as after a select-all), all but the
// first word, the style, which the outline has of its own.
struct LayerPiece {
  const CThing* thing = nullptr;
  std::uint32_t key = 0;
  PieceStyle style = PieceStyle::Band;
};
// The pieces of the field layer and their keys.
struct LayerPieceList {
  std::vector<LayerPiece> pieces;
  std::vector<PieceKey> keys;

  // The piece `i` and the piece `j` of `other` draw equal pixels.
  bool SameLook(std::size_t i, const LayerPieceList& other, std::size_t j) const {
    // The first word of a key is its style, which an outline does not share.
    const auto& mine = keys[pieces[i].key].words;
    const auto& theirs = other.keys[other.pieces[j].key].words;
    return pieces[i].style == other.pieces[j].style && std::equal(mine.begin() + 1, mine.end(), theirs.begin() + 1);
  }
  // The key the painter knows the piece by.
  PieceKey FullKey(const LayerPiece& piece) const;
};
// The pieces of the field layer without trails, in the order they are drawn;
// the objects' keys read by helper threads too where `sharing` is given.
void ListLayerPieces(const FieldScene& scene, LayerPieceList& list, PartsSharing* sharing = nullptr);
void DrawLayerPiece(Painter& painter, const FieldViewport& viewport, const LayerPieceList& list,
                    const LayerPiece& piece);
// The floor and grid, then the given pieces of the list in their order: the
// field layer (without trails) where a painter clipped to a part of it shows
// only those pieces.
void RedrawFieldPieces(Painter& painter, const FieldScene& scene, const LayerPieceList& list,
                       std::span<const LayerPiece* const> pieces);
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
