/*
 * Records the opaque pixels a shape's outline leaves on a clear scratch picture as colour-indexed
 * runs relative to the shape's origin. It then writes those runs again, cut to a band, wherever
 * another piece of the same shape lies, and masks the piece's boxes over them. PieceStamps maps
 * each shape's hash and call bytes to a stamp slot, kept in 64 separately locked parts. Place
 * fills a StampedPiece from the shape and the slot Find hands out; the caller stores Take's result
 * into that slot, and PutDown reads it.
 */
#include "fieldview/PieceStamps.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "fieldview/FieldPieceCache.h"
#include "fieldview/QtFieldPainter.h"

namespace {

// The corner form of QRect keeps both corners inside, so right and bottom stay the last column and
// row, as in the box.
QRect ToQRect(const PieceShape::PixelBox& box) {
  return QRect(QPoint(static_cast<int>(box.left), static_cast<int>(box.top)),
               QPoint(static_cast<int>(box.right), static_cast<int>(box.bottom)));
}

QRect ToQRect(const PieceShape::Mask::Box& box) { return QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)); }

QPoint ToQPoint(const PieceShape::Pixel& pixel) { return {static_cast<int>(pixel.x), static_cast<int>(pixel.y)}; }

}  // namespace

// The outline is first cut to visible; nothing is written when the two do not meet.
void MaskOutlinePixels(PixelRows rows, const QRect& outline, const QRect& visible, QRgb pen) {
  const int left = std::max(outline.left(), visible.left());
  const int right = std::min(outline.right(), visible.right());
  const int top = std::max(outline.top(), visible.top());
  const int bottom = std::min(outline.bottom(), visible.bottom());
  if (left > right || top > bottom) return;
  // Only the pen's colour bits count: each written pixel becomes opaque with the pen's bits where
  // the ground's are clear, e.g. pen 0xFF00FF on ground 0x00FF00 gives 0xFFFF00FF.
  pen &= 0xFFFFFFu;
  const auto mask = [pen](QRgb& pixel) { pixel = 0xFF000000u | (pen & ~pixel); };
  const auto maskRow = [&](int y) {
    QRgb* row = rows.Row(y);
    for (int x = left; x <= right; ++x) mask(row[x]);
  };
  // The top and bottom rows whole (one row when the box is one high), the
  // sides between them.
  if (top == outline.top()) maskRow(top);
  // Sides cover only rows strictly between the outline's top and bottom, so corners already
  // written by the top and bottom rows are not masked a second time. Example: an outline over x 0
  // to 3 and y 0 to 2 gives the top row at y 0, sides at y 1 and the bottom row at y 2.
  const int from = std::max(top, outline.top() + 1);
  const int to = std::min(bottom, outline.bottom() - 1);
  if (left == outline.left()) {
    for (int y = from; y <= to; ++y) mask(rows.Row(y)[left]);
  }
  if (right == outline.right()) {
    for (int y = from; y <= to; ++y) mask(rows.Row(y)[right]);
  }
  // The second test keeps a one-high outline's single row from being masked twice, which would
  // change it again.
  if (bottom == outline.bottom() && outline.bottom() != outline.top()) maskRow(bottom);
}

std::optional<PieceStamp> PieceStamp::Take(QImage& scratch, const StampedPiece& piece) {
  const QPoint origin = piece.origin;
  // Only pixels inside both the piece's extent and the scratch picture are read, and later
  // cleared.
  const QRect area = piece.extent & scratch.rect();
  PieceStamp stamp;
  bool stampable = true;
  for (int y = area.top(); y <= area.bottom() && stampable; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = area.left(); x <= area.right();) {
      const QRgb pixel = row[x];
      // Transparent pixels are gaps between runs; any pixel that is neither transparent nor opaque
      // makes the whole outline unstampable.
      if (qAlpha(pixel) == 0) {
        ++x;
        continue;
      }
      if (qAlpha(pixel) != 255) {
        stampable = false;
        break;
      }
      const int from = x;
      while (x <= area.right() && row[x] == pixel) ++x;
      // Colours are kept in first-seen order. A new one is appended before the size check below,
      // so a seventeenth colour fails it.
      const auto colour = std::ranges::find(stamp.colours_, pixel) - stamp.colours_.begin();
      if (colour == std::ssize(stamp.colours_)) stamp.colours_.push_back(pixel);
      // Example: origin (4, 8) and a run at y 10 over x 5 to 7 give dy 2, dx 1 and length 3.
      const int dy = y - origin.y();
      const int dx = from - origin.x();
      // A stamp's runs keep small numbers.
      if (!std::in_range<std::int16_t>(dy) || !std::in_range<std::int16_t>(dx) ||
          !std::in_range<std::uint16_t>(x - from) || stamp.colours_.size() > kMostColours) {
        stampable = false;
        break;
      }
      stamp.runs_.push_back({static_cast<std::int16_t>(dy), static_cast<std::int16_t>(dx),
                             static_cast<std::uint16_t>(x - from), static_cast<std::uint16_t>(colour)});
    }
  }
  // The area is cleared even when the stamp fails, so the next outline drawn on the layer starts
  // from clear pixels.
  FieldPieceCache::ClearPixels(scratch, area);
  if (!stampable) return std::nullopt;
  // Kept at its size: a large selection keeps a thousand stamps.
  stamp.runs_.shrink_to_fit();
  return stamp;
}

void PieceStamp::PutDown(PixelRows rows, const StampedPiece& piece, const QRect& within) const {
  const int atX = piece.origin.x();
  const int atY = piece.origin.y();
  const int top = within.top();
  const int bottom = within.bottom();
  // A band runs across the picture, which a stamped piece lies within:
  // then its runs need no cutting at the sides.
  const bool acrossAll = piece.extent.left() >= within.left() && piece.extent.right() <= within.right();
  // The runs come row by row from the top: only those of the rows within.
  auto it = runs_.begin();
  // partition_point relies on the runs being in row order, as Take writes them; skipping is only
  // needed when the piece starts above the band.
  if (piece.extent.top() < top) {
    it = std::ranges::partition_point(runs_, [&](const Run& run) { return atY + run.dy < top; });
  }
  const QRgb* const colours = colours_.data();
  for (const auto end = runs_.end(); it != end; ++it) {
    const Run& run = *it;
    const int y = atY + run.dy;
    // Rows come in order, so the first row below the band ends the loop.
    if (y > bottom) break;
    int from = atX + run.dx;
    int to = from + run.length - 1;
    if (!acrossAll) {
      from = std::max(from, within.left());
      to = std::min(to, within.right());
      if (from > to) continue;
    }
    std::fill(rows.Row(y) + from, rows.Row(y) + to + 1, colours[run.colour]);
  }
  for (const PieceShape::Mask& mask : piece.masks) {
    // Mask boxes are kept relative to the origin and are masked after the runs, each cut to
    // within.
    MaskOutlinePixels(rows, ToQRect(mask.outline).translated(atX, atY), within, ToQRgb(mask.colour));
  }
}

PieceStamps::Found PieceStamps::Find(const PieceShape& shape) {
  // The top bits pick the part; the map of the part buckets by the low ones.
  Part& part = parts_[static_cast<std::size_t>(shape.hash() >> (64 - kPartBits))];
  {
    // A shared lock first, so lookups of shapes already known do not block one another across
    // threads.
    const std::shared_lock reading(part.mutex);
    const auto found = part.stamps.find(shape);
    if (found != part.stamps.end()) return {&found->second, false};
  }
  // On a miss the lookup is repeated under the exclusive lock: another thread may have inserted
  // the shape between the two locks, and only the inserting thread gets isNew.
  const std::unique_lock writing(part.mutex);
  const auto found = part.stamps.find(shape);
  if (found != part.stamps.end()) return {&found->second, false};
  // The key copies the shape's call bytes, and the slot starts empty. The returned pointer stays
  // valid as the map grows, since unordered_map does not move its elements on rehash.
  return {&part.stamps.emplace(Key{shape.hash(), {shape.callBytes().begin(), shape.callBytes().end()}}, std::nullopt).first->second, true};
}

void PieceStamps::Place(const PieceShape& shape, StampedPiece& piece) {
  const Found found = Find(shape);
  piece.stamp = found.stamp;
  piece.makesStamp = found.isNew;
  piece.origin = ToQPoint(shape.origin());
  // The extent is kept in picture pixels: the shape's own box moved by its origin.
  piece.extent = ToQRect(shape.extent()).translated(piece.origin);
  piece.masks.assign(shape.masks().begin(), shape.masks().end());
}

bool PieceStamps::Fits(const PieceShape& shape, const QRect& pixels) {
  // Unstampable or empty shapes never fit; otherwise the whole extent, moved by the origin, must
  // lie inside pixels, both edges inclusive.
  if (!shape.stampable()) return false;
  const PieceShape::PixelBox extent = shape.extent();
  if (extent.empty()) return false;
  const PieceShape::Pixel origin = shape.origin();
  return origin.x + extent.left >= pixels.left() && origin.y + extent.top >= pixels.top() &&
         origin.x + extent.right <= pixels.right() && origin.y + extent.bottom <= pixels.bottom();
}
