/*
 * Owns the field layer, the composite frame, a kept copy and the set-aside layers, all of one
 * pixel size, and hands out painters on them. Resize makes these pictures or clears them. Painters
 * on the field layer draw through the piece cache with the helper threads; the frame's painter
 * smooths and uses neither. Coordinates convert through pixelsPerUnit_, with logical y growing
 * upward.
 */
#include "fieldview/FieldPictures.h"

#include <cmath>

#include "fieldview/QtFieldPainter.h"
#include "fieldview/SharedWork.h"

namespace {

QImage Picture(QSize pixels, double devicePixelRatio) {
  QImage picture(pixels, QImage::Format_RGB32);
  picture.setDevicePixelRatio(devicePixelRatio);
  picture.fill(Qt::white);
  return picture;
}

}  // namespace

void FieldPictures::Resize(QSize size, double devicePixelRatio, double dotsPerInch) {
  // The size is at least 1×1, so no picture is empty. At 96 dots per inch, one unit is 0.96
  // pixels.
  size_ = size.expandedTo(QSize(1, 1));
  pixelsPerUnit_ = dotsPerInch / 100.0;
  const QSize pixels = size_ * devicePixelRatio;
  pieces_.Clear();
  // With the same pixels, only the field layer is whitened and copied to the frame; the kept and
  // aside pictures keep their pixels.
  if (field_.size() == pixels && field_.devicePixelRatio() == devicePixelRatio) {
    field_.fill(Qt::white);
    CopyPixels(field_, frame_);
    return;
  }
  // Every page of the new pictures is touched now, while the window
  // changes size, not at the first gesture.
  field_ = Picture(pixels, devicePixelRatio);
  frame_ = Picture(pixels, devicePixelRatio);
  kept_ = Picture(pixels, devicePixelRatio);
  for (QImage& aside : aside_) aside = Picture(pixels, devicePixelRatio);
  pieces_.Scratch(pixels, devicePixelRatio);
}

// at() throws on a place outside the array.
QImage& FieldPictures::Aside(int place) { return aside_.at(static_cast<std::size_t>(place)); }

// Swapping exchanges the image data without copying any pixels.
void FieldPictures::SwapFieldLayerWithAside(int place) { field_.swap(Aside(place)); }

void FieldPictures::CopyFieldLayerAside(int place) { CopyPixels(field_, Aside(place)); }

void FieldPictures::CopyPixels(const QImage& from, QImage& to) {
  // bits() first gives `to` pixels of its own, should anyone hold a copy of it.
  uchar* const bits = to.bits();
  const auto bytes = static_cast<std::size_t>(from.sizeInBytes());
  CopyShared(std::as_writable_bytes(std::span(bits, bytes)), std::as_bytes(std::span(from.constBits(), bytes)));
}

std::unique_ptr<Painter> FieldPictures::PaintFieldLayer() {
  auto painter =
      std::make_unique<QtFieldPainter>(field_, images_, pixelsPerUnit_, QtFieldPainter::Smoothing::Off, &pieces_);
  painter->SetHelpers(helpers_);
  return painter;
}

std::unique_ptr<Painter> FieldPictures::PaintFieldLayerWithin(const DeviceRect& area) {
  auto painter =
      std::make_unique<QtFieldPainter>(field_, images_, pixelsPerUnit_, QtFieldPainter::Smoothing::Off, &pieces_);
  painter->SetHelpers(helpers_);
  painter->ClipTo(area);
  return painter;
}

std::int32_t FieldPictures::IconReach() const {
  // Half the largest side is turned into units, rounded up, then one is added: a 64-pixel side at
  // 0.96 gives ceil(33.3) + 1 = 35.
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
  // y is negated so that logical y grows upward: window (96, 48) at 0.96 becomes (100, -50).
  return {static_cast<std::int32_t>(std::lround(point.x() / pixelsPerUnit_)),
          static_cast<std::int32_t>(-std::lround(point.y() / pixelsPerUnit_))};
}

QPointF FieldPictures::ToWindow(DevicePoint point) const {
  return {std::round(point.x * pixelsPerUnit_) + 0.5, std::round(-static_cast<double>(point.y) * pixelsPerUnit_) + 0.5};
}
