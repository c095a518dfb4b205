#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "fieldview/FieldDrawing.h"

// What the field layer shows, piece by piece with how far each piece
// reaches, since it was last drawn whole: after an edit of a few objects
// only the part of the layer that they covered before and cover now needs
// drawing again. Anything else that changes the layer (zoom, size, look,
// trails, marks drawn over it) calls for the whole layer again.
class FieldLayerDamage {
 public:
  // The part of the layer to draw again and the pieces, in drawing order,
  // that reach into it. No area: the layer already shows the scene.
  struct Repair {
    std::optional<DeviceRect> area;  // logical units, y up
    std::vector<const LayerPiece*> pieces;
  };

  // Draws the layer whole, without trails, for the scene, and keeps how
  // far each piece reached (as the painter tells, or measured).
  void DrawWhole(Painter& painter, const FieldScene& scene, std::int32_t iconReach);
  // The layer shows something that no record tells.
  void Forget() { known_ = false; }
  bool known() const { return known_; }

  // How to bring the layer to the scene; nullopt: draw it whole. The
  // record holds the scene from here on (as if the repair was drawn).
  std::optional<Repair> RepairFor(const FieldScene& scene, std::int32_t iconReach);

  // More changed pieces than this are drawn whole.
  static constexpr std::size_t kMostChangedPieces = 256;

 private:
  // Everything besides the pieces that the layer's picture depends on.
  struct Frame {
    const FieldObjectLists* field = nullptr;
    float scale = 0.0f;
    int zoom = 0;
    DeviceRect fieldRect;
    std::int32_t clientWidth = 0;
    std::int32_t clientBottom = 0;
    Colour fieldColour = 0;
    bool showGrid = false;
    int release = 0;
    std::int32_t iconReach = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  struct Entry {
    LayerPiece piece;
    std::optional<DeviceRect> reach;  // nullopt: everywhere
  };

  static Frame FrameOf(const FieldScene& scene, std::int32_t iconReach);
  std::optional<DeviceRect> Measure(const FieldViewport& viewport, const LayerPiece& piece);

  bool known_ = false;
  Frame frame_;
  std::vector<Entry> entries_;
  std::vector<LayerPiece> listed_;  // scratch for the scene's pieces
};
