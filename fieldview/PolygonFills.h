#pragma once

#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <Qt>
#include <cstddef>
#include <optional>
#include <span>

#include "fieldview/PieceStamps.h"

// Figures of straight lines filled without smoothing in a solid colour or
// a hatch, written into the pixels as the raster engine fills them: its
// points in 26.6 fixed point, each line's crossings with the rows' pixel
// centres stepped in 16.16 fixed point from the row it starts on, and the
// pixels from one crossing up to the next filled where the lines crossed
// so far wind as the fill rule wants. The hatch lies as the engine lays
// it (Hatches). Polygons and closed paths of a field's walls and bands.
namespace PolygonFills {

struct Paint {
  Qt::BrushStyle brush = Qt::SolidPattern;  // solid or a hatch
  QRgb colour = 0;                          // opaque
  // The background mode: opaque (in this opaque colour, which shows in a
  // hatch's gaps) or transparent (a hatch's gaps unchanged).
  std::optional<QRgb> opaqueGround;
};

// Fills the figures of `points` in pixels of a picture of `picture`'s size,
// each figure from its start in `starts` to the next one's (the last to
// the end of `points`) and closed, its last point joined to its first.
// Only the pixels within `visible` are written, as the engine's clip
// leaves them. False, having written nothing, where a point lies outside
// the picture shrunk by a pixel on every side (the engine cuts its lines
// at the picture's edges otherwise) or the brush is neither solid nor a
// hatch of the engine's.
bool Fill(PixelRows rows, QSize picture, const QRect& visible, std::span<const QPointF> points,
          std::span<const std::size_t> starts, Qt::FillRule rule, const Paint& paint);

}  // namespace PolygonFills
