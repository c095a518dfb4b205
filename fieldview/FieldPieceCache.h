#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "field/Painter.h"
#include "fieldview/PainterRecording.h"
#include "fieldview/PieceStamps.h"

// The pictures of the field layer's pieces (its objects) as they were last
// drawn, each for its place in the layer: a redraw puts back every piece
// whose key did not change instead of drawing it again. A piece gets its
// picture when it comes a second time unchanged, so that a field drawn
// once (on opening, at a new zoom) costs no more than drawing it. The
// pieces of the latest redraw are kept, the others dropped; everything goes
// when the layer is made anew (a new size or zoom).
class FieldPieceCache {
 public:
  // Beyond this the pieces are drawn into the layer as they come.
  static constexpr qsizetype kBudgetBytes = qsizetype{32} << 20;

  struct Kept {
    // Put back from its picture; drawn into the layer each time; outside
    // the layer; drawn into the layer once so far.
    enum class Way { Picture, Direct, Outside, Seen };
    Way way = Way::Direct;
    QImage picture;  // the piece on a transparent ground
    QPointF at;      // the picture's top-left corner in the layer, device-independent pixels
  };

  // The piece kept under the key, or null; found pieces stay for this redraw.
  const Kept* Find(const PieceKey& key);
  // Keeps the piece under the key, in place of what was kept there.
  const Kept& Keep(const PieceKey& key, Kept kept);
  // What new pictures may still take of the budget, shared by the
  // threads that draw them.
  class Room {
   public:
    explicit Room(qsizetype bytes) : left_(bytes) {}
    // Too little left for the picture of a small piece.
    bool Full() const { return left_.load() < kBudgetBytes / 1024; }
    // Takes the bytes, when there is room for them.
    bool Take(qsizetype bytes);

   private:
    std::atomic<qsizetype> left_;
  };
  Room FreeRoom() const { return Room(kBudgetBytes - bytes_); }

  // A redraw of the whole layer: what it does not find or keep goes at its end.
  void BeginRedraw() { ++redraw_; }
  // How many redraws drew pieces so far.
  std::uint64_t redraws() const { return redraw_; }
  void EndRedraw();
  // Every piece dropped (the scratch picture stays).
  void Clear();

  // A transparent picture of the layer's size on which new pieces are
  // drawn before their pixels are taken, made anew only when the size
  // changes.
  QImage& Scratch(QSize pixels, double devicePixelRatio);
  // The same for each thread that helps draw pictures, numbered from 0:
  // room for them is made first, the pictures themselves when a helper
  // asks for its own (from its thread).
  void MakeRoomForHelpers(std::size_t helpers);
  QImage& HelperScratch(std::size_t helper, QSize pixels, double devicePixelRatio);
  // Makes the pixels of a scratch picture transparent again.
  static void ClearPixels(QImage& scratch, const QRect& pixels);
  // Recordings of pieces for a drawing shared among threads, kept with
  // their memory from one whole drawing to the next.
  std::vector<PainterRecording>& Recordings() { return recordings_; }
  // The same for the pieces put down from stamps: a batch's and the one's
  // before it, which is put down meanwhile. Each piece's boxes take memory
  // of their own: given back one by one at the end of every large drawing
  // they held up the thread that drew.
  std::array<std::vector<StampedPiece>, 2>& StampedPieces() { return stampedPieces_; }

 private:
  struct KeyHash {
    std::size_t operator()(const PieceKey& key) const;
  };
  struct Entry {
    Kept kept;
    std::uint64_t redraw = 0;
  };

  std::unordered_map<PieceKey, Entry, KeyHash> entries_;
  std::uint64_t redraw_ = 0;
  qsizetype bytes_ = 0;
  QImage scratch_;
  std::vector<QImage> helperScratches_;
  std::vector<PainterRecording> recordings_;
  std::array<std::vector<StampedPiece>, 2> stampedPieces_;
};
