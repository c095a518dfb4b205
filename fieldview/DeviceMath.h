#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "field/IntConvert.h"
#include "field/Painter.h"

// Logical coordinates of objects read from a file can sit at the ends of
// the int32 range (they saturate there); offsets from them saturate too.
inline std::int32_t Offset(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(a) + b, kMin, kMax));
}

inline DevicePoint Offset(DevicePoint p, std::int64_t dx, std::int64_t dy) { return {Offset(p.x, dx), Offset(p.y, dy)}; }

// The square of half-side `half` about the point (y up).
inline DeviceRect BoxAround(DevicePoint c, std::int64_t half) {
  return {Offset(c.x, -half), Offset(c.y, half), Offset(c.x, half), Offset(c.y, -half)};
}

// A value in logical units truncated to an integer; 0 for NaN.
inline std::int32_t ToLogical(double value) { return Geometry::TruncateToInt32(value).value_or(0); }
