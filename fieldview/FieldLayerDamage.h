#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fieldview/FieldDrawing.h"
#include "fieldview/LayerReaches.h"
#include "fieldview/PainterRecording.h"
#include "fieldview/PartsSharing.h"

// What the field layer shows, piece by piece with how far each piece
// reaches, since it was last drawn whole: after an edit of a few objects
// only the part of the layer that they covered before and cover now needs
// drawing again, and pieces that only come at the end of the drawing order
// (a selection) are drawn over the layer as it stands. Anything else that
// changes the layer (zoom, size, look, trails, marks drawn over it) calls
// for the whole layer again.
//
// Beside it the record keeps the last few layers that a large change
// replaced (the host keeps their pictures in numbered places): when the
// scene is one of them again, as after the undo of a large change, that
// picture comes back instead of being drawn.
class FieldLayerDamage {
 public:
  // The part of the layer to draw again and the pieces, in drawing order,
  // that reach into it. No area: the layer already shows the scene, or
  // only pieces were appended.
  struct Repair {
    std::optional<DeviceRect> area;  // logical units, y up
    std::vector<const LayerPiece*> pieces;
    // Pieces came at the end of the drawing order and nothing else
    // changed: DrawAppended draws them over the layer as it stands.
    bool appended = false;
    // Before that, the layer as it stands is to be copied aside into this place.
    std::optional<int> setAsideTo;
  };

  // Threads that help list and compare the pieces of a large field.
  void SetSharing(PartsSharing* sharing) { sharing_ = sharing; }

  // Places beside the layer for pictures set aside.
  static constexpr int kAsidePlaces = 2;

  // Draws the layer whole, without trails, for the scene, and keeps how
  // far each piece reached (as the painter tells, or measured).
  void DrawWhole(Painter& painter, const FieldScene& scene, std::int32_t iconReach);
  // The layer shows something that no record tells; the pictures set aside
  // stay.
  void Forget() { current_.known = false; }
  // Nor do the pictures set aside (they were made anew).
  void ForgetAll();
  bool known() const { return current_.known; }

  // How to bring the layer to the scene; nullopt: draw it whole. The
  // record holds the scene from here on (as if the repair was drawn).
  std::optional<Repair> RepairFor(const FieldScene& scene, std::int32_t iconReach);
  // Draws the pieces that the last repair found appended.
  void DrawAppended(Painter& painter, const FieldScene& scene);
  // Draws the part of the layer that the last repair found changed (a
  // painter clipped to its area).
  void DrawRepair(Painter& painter, const FieldScene& scene, const Repair& repair);

  // The place whose picture shows the scene, if any.
  std::optional<int> AsideShowing(const FieldScene& scene, std::int32_t iconReach);
  // The place to set the present layer aside into: the one used least lately.
  int AsidePlaceToUse() const;
  // The present record and the one of the place change places, as the
  // host's pictures do.
  void SwapWithAside(int place);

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
  // The pieces and how far each reached, side by side: the scene's pieces
  // as listed become the record's without a copy.
  struct Record {
    bool known = false;
    Frame frame;
    LayerPieceList list;
    LayerReaches reaches;
    std::uint64_t used = 0;  // when it was last the present record
  };

  // What the pieces handed to a batch painter are drawn with.
  struct Batch {
    const FieldViewport* viewport = nullptr;
    const LayerPieceList* list = nullptr;
  };
  // A layer piece as the layer draws it: the piece, and a selection's handles.
  class PieceDrawing final : public Piece {
   public:
    PieceDrawing(const Batch& batch, const LayerPiece& piece) : batch_(batch), piece_(piece) {}
    void Draw(Painter& painter) const override;

   private:
    const Batch& batch_;
    const LayerPiece& piece_;
  };

  static Frame FrameOf(const FieldScene& scene, std::int32_t iconReach);
  std::optional<DeviceRect> Measure(const FieldViewport& viewport, const LayerPiece& piece) const;
  // Draws the piece and tells how far it reached.
  std::optional<DeviceRect> DrawAndReach(Painter& painter, const FieldViewport& viewport,
                                         const LayerPiece& piece) const;
  // Draws the pieces from `from` on and keeps how far each reached.
  void DrawPieces(Painter& painter, const FieldViewport& viewport, std::size_t from);
  // The pieces handed to a batch painter: room for `count`, then each in turn.
  void StartBatch(const FieldViewport& viewport, std::size_t count);
  void AddToBatch(const LayerPiece& piece);
  // The listed pieces have the keys of the record's pieces, which they
  // replace (the record's list becomes the scratch list).
  bool TakeListedIfSame(Record& record);
  // AsideShowing for the pieces listed.
  std::optional<int> AsideShowingListed(const Frame& frame);

  PartsSharing* sharing_ = nullptr;
  Record current_;
  std::array<Record, kAsidePlaces> aside_;
  std::uint64_t uses_ = 0;
  std::size_t appendedFrom_ = 0;
  // Scratch for the scene's pieces; a record's list when it takes them.
  LayerPieceList listed_;
  // Scratch for the pieces handed to a batch painter. Kept, with the room
  // that drawing the whole layer made, so that drawing many pieces over it
  // (a select-all) writes in memory already in use.
  Batch batch_;
  std::vector<PieceDrawing> drawings_;
  std::vector<BatchPiece> batched_;
};
