// Reads arbitrary bytes as a sensor layout file. A layout that loads must
// save and load again unchanged, and pass the layout kind's head test.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "field/SensorLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CSensorCollectInfo layout;
  layout.SetDefaults();
  if (!layout.LoadFromBytes({data, size})) return 0;
  if (kSensorLayoutFileKind.RefusesHead({data, size})) __builtin_trap();
  if (!std::isfinite(layout.m_robotRadius) || layout.m_robotRadius <= 0.0f) __builtin_trap();
  const auto stored = layout.ToFileBytes();
  CSensorCollectInfo again;
  if (!again.LoadFromBytes(stored) || again.ToFileBytes() != stored) __builtin_trap();
  return 0;
}
