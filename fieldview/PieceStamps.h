#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "fieldview/PieceShape.h"

// The rows of an RGB32 picture's pixels, written from several threads at
// once (each in rows of its own) without the picture's own bookkeeping.
struct PixelRows {
  uchar* bits = nullptr;
  qsizetype bytesPerLine = 0;
  QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits + bytesPerLine * y); }
};

// A box's one-pixel outline ANDed with the inverted ground in the pen's
// colour, as the raster engine draws it: each pixel once. Only the pixels
// of `outline` within `visible` are written.
void MaskOutlinePixels(PixelRows rows, const QRect& outline, const QRect& visible, QRgb pen);

class PieceStamp;

// A piece to be put down from the stamp of its outline: where it lies,
// and its boxes.
struct StampedPiece {
  // Where the stamp is kept (PieceStamps); null: the piece is not stamped.
  std::optional<PieceStamp>* stamp = nullptr;
  // The first piece of a new outline, from which its stamp is made.
  bool makesStamp = false;
  QPoint origin;  // the shape's origin in the picture
  QRect extent;   // the pixels it may touch
  std::vector<PieceShape::Mask> masks;
};

// The pixels of the outline of a piece of one shape (PieceShape), to be
// put down again wherever the shape comes whole within the picture.
class PieceStamp {
 public:
  // The outline's pixels, taken from a clear picture on which only the
  // piece's outline was drawn where it lies; they are cleared there
  // again. Nothing when the outline is not opaque pixels alone, or its
  // runs do not fit small numbers (a piece is then drawn where it lies).
  static std::optional<PieceStamp> Take(QImage& scratch, const StampedPiece& piece);
  // The piece where it lies: the outline's pixels, then its boxes ANDed
  // with the ground, only within `within`.
  void PutDown(PixelRows rows, const StampedPiece& piece, const QRect& within) const;

 private:
  // Opaque pixels of one colour side by side in a row, relative to the
  // origin: small numbers, as a stamp lies within the picture, and a large
  // selection keeps a thousand stamps of some sixty runs each.
  struct Run {
    std::int16_t dy = 0;
    std::int16_t dx = 0;
    std::uint16_t length = 0;
    std::uint16_t colour = 0;  // in colours_
  };
  // A stamp of more colours is not taken.
  static constexpr std::size_t kMostColours = 16;
  std::vector<Run> runs_;  // row by row from the top, each row from the left
  // An outline is drawn in its pen's colour: mostly one.
  std::vector<QRgb> colours_;
};

// The stamps of the outlines met so far; for an outline whose pixels
// cannot be stamped, the note that they cannot.
class PieceStamps {
 public:
  // Where the stamp of the shape's outline is kept (nothing until it is
  // made, and when it cannot be), and whether the outline is new.
  struct Found {
    std::optional<PieceStamp>* stamp = nullptr;
    bool isNew = false;
  };
  // From any thread; the stamps themselves are made and read apart from this.
  Found Find(const PieceShape& shape);
  // The piece lies so that it can be put down from a stamp in a picture of `pixels`.
  static bool Fits(const PieceShape& shape, const QRect& pixels);
  // The shape's piece (one that fits), to be stamped: `piece` is written anew.
  void Place(const PieceShape& shape, StampedPiece& piece);

 private:
  struct Key {
    std::uint64_t hash = 0;
    std::vector<std::uint8_t> calls;
  };
  // Looked up by the shape itself, with the hash it made as it went.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key& key) const { return static_cast<std::size_t>(key.hash); }
    std::size_t operator()(const PieceShape& shape) const { return static_cast<std::size_t>(shape.hash()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a.hash == b.hash && a.calls == b.calls; }
    bool operator()(const PieceShape& a, const Key& b) const {
      return a.hash() == b.hash && std::ranges::equal(a.callBytes(), b.calls);
    }
    bool operator()(const Key& a, const PieceShape& b) const { return (*this)(b, a); }
  };
  // The stamps are kept in parts by their hash, each with its own lock:
  // the threads that look up tens of thousands of outlines at once
  // seldom meet on one.
  struct alignas(64) Part {
    std::shared_mutex mutex;
    std::unordered_map<Key, std::optional<PieceStamp>, KeyHash, KeyEqual> stamps;
  };
  static constexpr int kPartBits = 6;
  std::array<Part, std::size_t{1} << kPartBits> parts_;
};
