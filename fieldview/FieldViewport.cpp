/*
 * Maps between field centimetres and logical units. Rebuild derives the field rectangle, the
 * visible extent and the scale from the client size and zoom, and SetZoom rebuilds from the stored
 * size. The conversions read the scale that Rebuild left.
 */
#include "fieldview/FieldViewport.h"

#include <algorithm>
#include <cmath>

#include "field/IntConvert.h"

namespace {

// An empty result from TruncateToInt32 becomes 0.
std::int32_t Saturated(double value) { return Geometry::TruncateToInt32(value).value_or(0); }

}  // namespace

void FieldViewport::Rebuild(std::int32_t clientWidth, std::int32_t clientHeight) {
  clientWidth_ = std::max(clientWidth, 0);
  clientBottom_ = -std::max(clientHeight, 0);
  fieldRect_ = {kRulerWidth, 0, clientWidth_, clientBottom_ + kRulerWidth};
  // Worked example: a 520 by 320 client at zoom 3 gives fieldRect {20, 0, 520, -300},
  // visibleHeight 300, visibleWidth 300 * 500 / 300 = 500, and a scale of 1 cm per unit.
  visibleHeight_ = static_cast<float>(zoom_) * 100.0f;
  // A client smaller than the rulers still gets a field of one unit, so
  // that the scale stays a finite positive number.
  const std::int32_t fieldWidth = std::max(fieldRect_.right - fieldRect_.left, 1);
  const std::int32_t fieldHeight = std::max(fieldRect_.top - fieldRect_.bottom, 1);
  visibleWidth_ = visibleHeight_ * static_cast<float>(fieldWidth) / static_cast<float>(fieldHeight);
  scale_ = visibleWidth_ / static_cast<float>(fieldWidth);
}

bool FieldViewport::SetZoom(int zoom) {
  if (zoom < kMinZoom || zoom > kMaxZoom || zoom == zoom_) return false;
  zoom_ = zoom;
  // The height is stored negated, so it is negated back here.
  Rebuild(clientWidth_, -clientBottom_);
  return true;
}

std::int32_t FieldViewport::Length(float cm) const {
  // Adding 0.9 before truncating rounds up from a tenth: at scale 1, 2.2 cm gives 3 units while
  // 2.05 cm gives 2.
  return Saturated(std::trunc(static_cast<double>(cm / scale_) + 0.9));
}

DevicePoint FieldViewport::FieldToDevice(float x, float y) const {
  return {Saturated(std::trunc(static_cast<double>(x / scale_) + 0.9) + kRulerWidth),
          Saturated(std::trunc(static_cast<double>(y / scale_) + 0.9))};
}

Geometry::PointF FieldViewport::DeviceToField(DevicePoint p) const {
  // The 64-bit subtraction keeps x minus the ruler from overflowing for x near the bottom of the
  // int32 range.
  return {static_cast<float>(static_cast<std::int64_t>(p.x) - kRulerWidth) * scale_, static_cast<float>(p.y) * scale_};
}

DeviceRect FieldViewport::FieldRectToDevice(float left, float top, float right, float bottom) const {
  return {Saturated(std::trunc(static_cast<double>(left / scale_) + 0.9) + kRulerWidth), Length(top),
          Saturated(std::trunc(static_cast<double>(right / scale_) + 0.9) + kRulerWidth), Length(bottom)};
}

bool FieldViewport::InField(DevicePoint p) const {
  return fieldRect_.left <= p.x && p.x < fieldRect_.right && fieldRect_.bottom < p.y && p.y <= fieldRect_.top;
}
