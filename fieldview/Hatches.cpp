#include "fieldview/Hatches.h"

#include <QImage>
#include <QPainter>

namespace Hatches {
namespace {

// The hatch of a brush style, taken from the engine filling a picture of
// two repeats with it; nothing when it does not repeat so.
std::optional<Hatch> HatchOf(Qt::BrushStyle style) {
  QImage clear(2 * kSide, 2 * kSide, QImage::Format_ARGB32_Premultiplied);
  clear.fill(0);
  {
    QPainter painter(&clear);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.fillRect(clear.rect(), QBrush(Qt::white, style));
  }
  Hatch hatch{};
  for (int y = 0; y < clear.height(); ++y) {
    for (int x = 0; x < clear.width(); ++x) {
      const QRgb pixel = clear.pixel(x, y);
      if (pixel != 0 && qAlpha(pixel) != 255) return std::nullopt;
      const bool line = pixel != 0;
      if (x < kSide && y < kSide) {
        hatch[y][x] = line;
      } else if (hatch[y % kSide][x % kSide] != line) {
        return std::nullopt;
      }
    }
  }
  return hatch;
}

}  // namespace

const std::optional<Hatch>* HatchFor(Qt::BrushStyle style) {
  static const std::optional<Hatch> cross = HatchOf(Qt::CrossPattern);
  static const std::optional<Hatch> backward = HatchOf(Qt::BDiagPattern);
  static const std::optional<Hatch> diagonalCross = HatchOf(Qt::DiagCrossPattern);
  switch (style) {
    case Qt::CrossPattern:
      return &cross;
    case Qt::BDiagPattern:
      return &backward;
    case Qt::DiagCrossPattern:
      return &diagonalCross;
    default:
      return nullptr;
  }
}

}  // namespace Hatches
