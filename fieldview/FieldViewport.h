#pragma once

#include <cstdint>

#include "field/Painter.h"
#include "field/Points.h"

// The field view's picture in logical units (0.01 inch, y up): the client
// area, the field area right of the left ruler and above the bottom ruler,
// and the mapping between field centimetres and logical units at the
// current zoom. The zoom level alone decides how many centimetres the
// field area shows: level z shows z * 100 cm of height.
//
// Field coordinates have their origin at the field area's top-left corner,
// x to the right and y up, so the visible field has y from 0 down to
// -visibleHeight. A length becomes trunc(cm / scale + 0.9) logical units,
// and x moves right past the 20-unit ruler.
class FieldViewport {
 public:
  static constexpr int kMinZoom = 3;
  static constexpr int kMaxZoom = 10;
  static constexpr std::int32_t kRulerWidth = 20;
  static constexpr float kMinimumSize = 2.0f;  // cm, the smallest interactive size

  // Recomputes everything from the client size in logical units.
  void Rebuild(std::int32_t clientWidth, std::int32_t clientHeight);

  int zoom() const { return zoom_; }
  // Changes the level within kMinZoom..kMaxZoom and rebuilds; false when
  // the level stays as it is.
  bool SetZoom(int zoom);

  // Client extent: width, and the height as a negative number.
  std::int32_t clientWidth() const { return clientWidth_; }
  std::int32_t clientBottom() const { return clientBottom_; }
  // left, top, right, bottom (top 0, bottom negative).
  const DeviceRect& fieldRect() const { return fieldRect_; }
  float visibleWidth() const { return visibleWidth_; }
  float visibleHeight() const { return visibleHeight_; }
  // Centimetres per logical unit.
  float scale() const { return scale_; }

  // Values too large for a logical unit saturate; a NaN becomes 0.
  std::int32_t Length(float cm) const;
  DevicePoint FieldToDevice(float x, float y) const;
  Geometry::PointF DeviceToField(DevicePoint p) const;
  // Each edge mapped on its own, x moved past the ruler.
  DeviceRect FieldRectToDevice(float left, float top, float right, float bottom) const;
  // The 2 cm minimum in logical units.
  std::int32_t MinimumLength() const { return Length(kMinimumSize); }
  // left <= x < right, bottom < y <= top.
  bool InField(DevicePoint p) const;

 private:
  int zoom_ = kMinZoom;
  std::int32_t clientWidth_ = 0;
  std::int32_t clientBottom_ = 0;
  DeviceRect fieldRect_{kRulerWidth, 0, kRulerWidth, kRulerWidth};
  float visibleWidth_ = 0.0f;
  float visibleHeight_ = kMinZoom * 100.0f;
  float scale_ = 1.0f;
};
