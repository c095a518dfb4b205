#include "fieldview/FieldPictures.h"

#include <cmath>

#include "fieldview/QtFieldPainter.h"

void FieldPictures::Resize(QSize size, double devicePixelRatio, double dotsPerInch) {
  size_ = size.expandedTo(QSize(1, 1));
  pixelsPerUnit_ = dotsPerInch / 100.0;
  field_ = QImage(size_ * devicePixelRatio, QImage::Format_RGB32);
  field_.setDevicePixelRatio(devicePixelRatio);
  field_.fill(Qt::white);
  frame_ = field_;
  kept_ = QImage();
  pieces_.Clear();
}

std::unique_ptr<Painter> FieldPictures::PaintFieldLayer() {
  return std::make_unique<QtFieldPainter>(field_, images_, pixelsPerUnit_, QtFieldPainter::Smoothing::Off, &pieces_);
}

std::unique_ptr<Painter> FieldPictures::PaintFieldLayerWithin(const DeviceRect& area) {
  auto painter =
      std::make_unique<QtFieldPainter>(field_, images_, pixelsPerUnit_, QtFieldPainter::Smoothing::Off, &pieces_);
  painter->ClipTo(area);
  return painter;
}

std::int32_t FieldPictures::IconReach() const {
  return static_cast<std::int32_t>(std::ceil(images_.LargestSide() / 2.0 / pixelsPerUnit_)) + 1;
}

std::unique_ptr<Painter> FieldPictures::PaintFrame() {
  return std::make_unique<QtFieldPainter>(frame_, images_, pixelsPerUnit_, QtFieldPainter::Smoothing::On);
}

std::int32_t FieldPictures::logicalWidth() const {
  return static_cast<std::int32_t>(std::lround(size_.width() / pixelsPerUnit_));
}

std::int32_t FieldPictures::logicalHeight() const {
  return static_cast<std::int32_t>(std::lround(size_.height() / pixelsPerUnit_));
}

DevicePoint FieldPictures::ToLogical(QPointF point) const {
  return {static_cast<std::int32_t>(std::lround(point.x() / pixelsPerUnit_)),
          static_cast<std::int32_t>(-std::lround(point.y() / pixelsPerUnit_))};
}

QPointF FieldPictures::ToWindow(DevicePoint point) const {
  return {std::round(point.x * pixelsPerUnit_) + 0.5, std::round(-static_cast<double>(point.y) * pixelsPerUnit_) + 0.5};
}
