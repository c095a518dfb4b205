/*
 * Measures where a piece would draw on the field layer without drawing it. Each logical point is
 * mapped to a pixel corner by LayerCorner at k_ pixels per unit, and AddPixel grows one running
 * box from it. Arcs and icons each add two opposite corners of their bounding square.
 */
#include "fieldview/PieceExtent.h"

#include <cmath>

#include "fieldview/FieldImageSet.h"
#include "fieldview/QtFieldPainter.h"

// The first pixel sets all four edges, so a lone point gives a box of zero size rather than one
// stretched out to the zero corner.
void PieceExtent::AddPixel(double x, double y) {
  if (empty_) {
    left_ = right_ = x;
    top_ = bottom_ = y;
    empty_ = false;
    return;
  }
  left_ = std::min(left_, x);
  right_ = std::max(right_, x);
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
}

void PieceExtent::Add(DevicePoint p) {
  const QPointF corner = LayerCorner(p, k_);
  AddPixel(corner.x(), corner.y());
}

void PieceExtent::Add(const DeviceRect& rect) {
  Add(DevicePoint{rect.left, rect.top});
  Add(DevicePoint{rect.right, rect.bottom});
}

void PieceExtent::ArcTo(DevicePoint centre, std::int32_t radius, double, double) {
  const QPointF c = LayerCorner(centre, k_);
  // A negative radius counts by its size: radius -5 at k_ 2 gives r 10.
  const double r = std::abs(static_cast<double>(radius)) * k_;
  AddPixel(c.x() - r, c.y() - r);
  AddPixel(c.x() + r, c.y() + r);
}

void PieceExtent::Polyline(std::span<const DevicePoint> points) {
  for (const DevicePoint& p : points) Add(p);
}

Pen PieceExtent::SetPen(const Pen& pen) {
  // Only grows, so a thinner pen set later keeps the widest. Width 3 at k_ 1.5 rounds 4.5 up to 5.
  penWidth_ = std::max(penWidth_, std::round(pen.width * k_));
  return std::exchange(pen_, pen);
}

RasterOp PieceExtent::SetRasterOp(RasterOp op) {
  // Any other operation combines with the ground below, so the piece can no longer be kept as a
  // picture alone.
  if (op != RasterOp::CopyPen) keepable_ = false;
  return std::exchange(rasterOp_, op);
}

std::int32_t PieceExtent::TextHeight() {
  keepable_ = false;
  return 0;
}

void PieceExtent::DrawIcon(ImageId image, DevicePoint centre) {
  const QImage& icon = images_.Image(image);
  // A null image adds nothing to the box.
  if (icon.isNull()) return;
  const QPointF c = LayerCorner(centre, k_);
  const QSizeF size = icon.deviceIndependentSize();
  AddPixel(c.x() - size.width() / 2, c.y() - size.height() / 2);
  AddPixel(c.x() + size.width() / 2, c.y() + size.height() / 2);
}
