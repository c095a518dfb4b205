#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <span>

#include "fieldview/PieceStamps.h"

// Lines one pixel wide without smoothing, as the raster engine strokes
// them with a solid pen of width 1 and flat caps, untransformed, in an
// opaque colour: the same pixels, written straight into the rows of an
// RGB32 or premultiplied ARGB32 picture. The engine walks each line in
// fixed point, one pixel per row or column, leaves out a pixel that
// repeats the last line's last one and puts one back where two lines
// would leave a gap; both are followed here step for step, so that tens
// of thousands of short lines cost what their pixels cost.
//
// Only figures whose every point lies within the picture are drawn here:
// where the engine cuts a line at the picture's edge it rounds otherwise.
namespace Hairlines {

struct Canvas {
  PixelRows rows;
  QSize picture;
  QRect clip;   // the pixels written: within the picture
  QRgb colour;  // opaque
};

// The elements of a path as a QPainterPath holds them.
using Elements = std::span<const QPainterPath::Element>;

// Whether every point of the path lies within the picture and each of
// its figures has a line or a curve: then StrokePath draws it.
bool Fits(const QPainterPath& path, QSize picture);
bool Fits(Elements path, QSize picture);
// Whether every point lies within the picture: then StrokePolygon draws it.
bool Fits(std::span<const QPointF> points, QSize picture);

// Strokes a path as QPainter::strokePath does, and as the outline of
// QPainter::drawPath.
void StrokePath(const QPainterPath& path, const Canvas& canvas);
void StrokePath(Elements path, const Canvas& canvas);

// The outline of a polygon that QPainter::drawPolygon fills, closed back
// to its first point.
void StrokePolygon(std::span<const QPointF> points, const Canvas& canvas);

}  // namespace Hairlines
