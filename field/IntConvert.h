#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// Geometry turns floats into integers (device pixels, region coordinates,
// counts). Values read from a file can be huge, infinite or NaN: a plain
// cast would then be undefined, so every such conversion goes through here.
// Out-of-range values saturate; NaN has no integer and is refused.
namespace Geometry {

inline std::optional<std::int32_t> TruncateToInt32(double value) {
  if (std::isnan(value)) return std::nullopt;
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// The value moved so that truncating it toward zero rounds it to the
// nearest whole number, halves away from zero, as std::round does: without
// the library call or a branch, as the outlines of a large field round
// millions of points. The largest double below a half, added with the
// value's sign, carries it past the next whole number exactly when its
// fraction is a half or more (the sum rounds to the nearest double, and
// none lies nearer the next whole number than that); from 2^52 on every
// double is whole and is left as it is.
inline double CarryHalfAway(double value) {
  constexpr double kBelowHalf = 0.49999999999999994;  // 0.5 - 2^-54
  return value + std::copysign(kBelowHalf, value);
}

// std::round but for the sign of a zero.
inline double RoundHalfAway(double value) {
  constexpr double kAllWhole = 4503599627370496.0;  // 2^52
  const double carried = CarryHalfAway(value);
  return std::fabs(carried) < kAllWhole ? static_cast<double>(static_cast<std::int64_t>(carried)) : carried;
}

// Nearest integer, halves away from zero.
inline std::optional<std::int32_t> RoundToInt32(double value) { return TruncateToInt32(CarryHalfAway(value)); }

}  // namespace Geometry
