#pragma once

#include <QRect>
#include <QRgb>
#include <optional>

#include "fieldview/PieceStamps.h"

// Ellipses in a box of whole pixels, drawn without smoothing with a solid
// one-pixel pen (or none) and a solid brush, a hatch or none. The raster
// engine fills and outlines every box of one size alike wherever it lies
// whole within the picture and its clip, moved with the box: its points
// differ by the box's corner alone, whole pixels. So the pixels of each
// size are drawn by the engine once, on a clear picture of their own, and
// written again wherever a box of that size comes, in any colours; a
// hatch is laid on the filled pixels as the engine lays it, from the
// picture's corner. The rings, circles and discs of a field's sources and
// its round walls are such ellipses.
namespace EllipseFigures {

// Pixels kept round a box on every side, by which the engine's figure may
// stray past it: the box with these lies within the picture and the clip,
// or the engine draws it.
inline constexpr int kMargin = 2;
// The largest side of a box kept.
inline constexpr int kLargestSide = 512;

struct Figure {
  std::optional<QRgb> pen;  // opaque; none: no outline
  Qt::BrushStyle brush = Qt::NoBrush;  // no brush, solid, or a hatch
  QRgb brushColour = 0;  // opaque
  // The background mode: opaque (in this opaque colour, which shows in a
  // hatch's gaps) or transparent (a hatch's gaps unchanged). The engine
  // outlines figures otherwise under each.
  std::optional<QRgb> opaqueGround;
};

// Writes the ellipse in `box` into the rows of an RGB32 or premultiplied
// ARGB32 picture, which `box` widened by kMargin lies within. False,
// having written nothing, for a figure or a size that is not kept (too
// large, another brush, or the engine's pixels not opaque alone).
bool Put(PixelRows rows, const QRect& box, const Figure& figure);

}  // namespace EllipseFigures
