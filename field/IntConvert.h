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

// Nearest integer, halves away from zero.
inline std::optional<std::int32_t> RoundToInt32(double value) { return TruncateToInt32(std::round(value)); }

}  // namespace Geometry
