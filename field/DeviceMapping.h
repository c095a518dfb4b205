#pragma once

#include <cmath>
#include <cstdint>

#include "field/IntConvert.h"
#include "field/Painter.h"

// Field centimetres to the field view's device units: trunc(value/scale + 0.9),
// and x shifted right past the ruler margin.
inline constexpr std::int32_t kFieldLeftMargin = 20;

// Maps a run of values; a value that has no device position (NaN)
// marks the whole mapping as failed, and the caller then draws nothing.
class DeviceMapper {
 public:
  explicit DeviceMapper(float scale) : scale_(scale) {}

  std::int32_t Length(float value) { return Checked(Scaled(value)); }
  std::int32_t X(float value) { return Checked(Scaled(value) + kFieldLeftMargin); }
  std::int32_t Y(float value) { return Checked(Scaled(value)); }
  DevicePoint Point(float x, float y) { return {X(x), Y(y)}; }
  bool Failed() const { return failed_; }

 private:
  double Scaled(float value) const { return std::trunc(static_cast<double>(value / scale_) + 0.9); }
  std::int32_t Checked(double value) {
    const auto converted = Geometry::TruncateToInt32(value);
    if (!converted) failed_ = true;
    return converted.value_or(0);
  }

  float scale_;
  bool failed_ = false;
};
