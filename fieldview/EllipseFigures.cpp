#include "fieldview/EllipseFigures.h"

#include "fieldview/Hatches.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace {

// Pixels of a clear picture round a box drawn on it: far more than the
// engine's figure may stray, so that the picture's edge cuts nothing.
constexpr int kRoom = 8;

// Pixels side by side in a row, relative to the box's corner.
struct Run {
  std::int16_t dy = 0;
  std::int16_t dx = 0;
  std::uint16_t length = 0;
};

using Runs = std::vector<Run>;

bool Same(const Run& a, const Run& b) { return a.dy == b.dy && a.dx == b.dx && a.length == b.length; }

// What the engine draws for a box of one size, outlined alone, filled
// alone or both (it may take another way for each): the filled pixels
// that the outline leaves, and the outline's.
struct Pixels {
  Runs fill;
  Runs outline;
};
enum class Drawing : std::uint32_t { Outlined, Filled, Both };

constexpr QRgb kPenPixel = 0xFFFF0000u;
constexpr QRgb kBrushPixel = 0xFFFFFFFFu;

// The pen as the field layer's painter sets it, in kPenPixel.
QPen OnePixelPen() {
  QPen pen(QColor::fromRgba(kPenPixel));
  pen.setWidthF(1.0);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// The pen's and the brush's pixels of a clear picture, row by row;
// nothing when there are any others.
std::optional<Pixels> RunsOf(const QImage& clear) {
  Pixels pixels;
  for (int y = 0; y < clear.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(clear.constScanLine(y));
    for (int x = 0; x < clear.width();) {
      const QRgb pixel = row[x];
      if (pixel == 0) {
        ++x;
        continue;
      }
      if (pixel != kPenPixel && pixel != kBrushPixel) return std::nullopt;
      const int from = x;
      while (x < clear.width() && row[x] == pixel) ++x;
      (pixel == kPenPixel ? pixels.outline : pixels.fill)
          .push_back({static_cast<std::int16_t>(y - kRoom), static_cast<std::int16_t>(from - kRoom),
                      static_cast<std::uint16_t>(x - from)});
    }
  }
  pixels.fill.shrink_to_fit();
  pixels.outline.shrink_to_fit();
  return pixels;
}

// A box of this size drawn by the engine where it lies wholly inside a
// clear picture, under the background mode; nothing when its pixels are
// not the pen's and the brush's alone.
std::optional<Pixels> DrawnAt(int width, int height, Qt::BGMode mode, Drawing drawing) {
  const QRect box(kRoom, kRoom, width, height);
  QImage clear(width + 2 * kRoom, height + 2 * kRoom, QImage::Format_ARGB32_Premultiplied);
  clear.fill(0);
  {
    QPainter painter(&clear);
    painter.setBackgroundMode(mode);
    painter.setPen(drawing == Drawing::Filled ? QPen(Qt::NoPen) : OnePixelPen());
    painter.setBrush(drawing == Drawing::Outlined ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgba(kBrushPixel)));
    painter.drawEllipse(box);
  }
  return RunsOf(clear);
}

// The figures of the sizes met so far, from any thread: each drawn once
// and read unchanged from then on.
class Kept {
 public:
  const std::optional<Pixels>& Of(int width, int height, Qt::BGMode mode, Drawing drawing) {
    const std::uint64_t key = (static_cast<std::uint64_t>(width) << 32) | (static_cast<std::uint64_t>(height) << 8) |
                              (mode == Qt::OpaqueMode ? 4u : 0u) | static_cast<std::uint32_t>(drawing);
    {
      const std::shared_lock reading(mutex_);
      const auto found = sizes_.find(key);
      if (found != sizes_.end()) return *found->second;
      // Sizes met in a long session of zooms are not kept past a bound:
      // the engine draws those.
      if (sizes_.size() >= kMostSizes) return none_;
    }
    // Drawn outside the lock: another thread may draw the same size
    // meanwhile, and the first one kept stays.
    auto drawn = std::make_unique<const std::optional<Pixels>>(Drawn(width, height, mode, drawing));
    const std::unique_lock writing(mutex_);
    return *sizes_.try_emplace(key, std::move(drawn)).first->second;
  }

 private:
  std::optional<Pixels> Drawn(int width, int height, Qt::BGMode mode, Drawing drawing) {
    std::optional<Pixels> drawn = DrawnAt(width, height, mode, drawing);
    // Put down, the brush's pixels come first and the outline over them,
    // which a hatch's gaps show. Where the engine's outline under a brush
    // is not the whole outline it draws alone, the brush lay over some of
    // it (the engine takes another way for some small boxes): not kept.
    if (drawn && drawing == Drawing::Both) {
      const std::optional<Pixels>& alone = Of(width, height, mode, Drawing::Outlined);
      if (!alone || !std::ranges::equal(drawn->outline, alone->outline, Same)) drawn.reset();
    }
    return drawn;
  }

  // A few megabytes of runs for the sizes of a field's objects, some tens
  // at the most (the largest sizes, each some thousand runs).
  static constexpr std::size_t kMostSizes = 4096;
  const std::optional<Pixels> none_;
  std::shared_mutex mutex_;
  // Behind pointers, so that what a reader holds stays where it is.
  std::unordered_map<std::uint64_t, std::unique_ptr<const std::optional<Pixels>>> sizes_;
};

Kept& Figures() {
  static Kept kept;
  return kept;
}

void Fill(PixelRows rows, const QRect& box, const Runs& runs, QRgb colour) {
  for (const Run& run : runs) {
    QRgb* const from = rows.Row(box.top() + run.dy) + box.left() + run.dx;
    std::fill(from, from + run.length, colour);
  }
}

void Hatched(PixelRows rows, const QRect& box, const Runs& runs, const Hatches::Hatch& hatch, QRgb colour,
             const std::optional<QRgb>& ground) {
  // The box lies within the picture: its pixels count from 0.
  for (const Run& run : runs) {
    const int y = box.top() + run.dy;
    Hatches::PutRun(rows.Row(y), y, box.left() + run.dx, run.length, hatch, colour, ground);
  }
}

}  // namespace

bool EllipseFigures::Put(PixelRows rows, const QRect& box, const Figure& figure) {
  if (box.width() < 1 || box.height() < 1 || box.width() > kLargestSide || box.height() > kLargestSide) return false;
  const std::optional<Hatches::Hatch>* hatch = nullptr;
  if (figure.brush != Qt::NoBrush && figure.brush != Qt::SolidPattern) {
    hatch = Hatches::HatchFor(figure.brush);
    if (!hatch || !*hatch) return false;
  }
  if (!figure.pen && figure.brush == Qt::NoBrush) return true;  // draws nothing
  const Drawing drawing = !figure.pen                  ? Drawing::Filled
                          : figure.brush == Qt::NoBrush ? Drawing::Outlined
                                                        : Drawing::Both;
  const std::optional<Pixels>& pixels = Figures().Of(
      box.width(), box.height(), figure.opaqueGround ? Qt::OpaqueMode : Qt::TransparentMode, drawing);
  if (!pixels) return false;
  // A hatch lies on the filled pixels where its lines pass, as the
  // engine lays it; the outline is opaque over whatever lies below.
  if (hatch) {
    Hatched(rows, box, pixels->fill, **hatch, figure.brushColour, figure.opaqueGround);
  } else if (figure.brush == Qt::SolidPattern) {
    Fill(rows, box, pixels->fill, figure.brushColour);
  }
  if (figure.pen) Fill(rows, box, pixels->outline, *figure.pen);
  return true;
}
