// Reads arbitrary bytes as the obstacle-sensor settings file. Whatever it
// holds, the settings are ones the settings dialog could have made, and
// written out they read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fieldview/ObstacleDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ObstacleDefaultsRead read = ParseObstacleDefaults({data, size});
  for (int i = 0; i < kObstacleSensorCount; ++i) {
    const float distance = read.settings.distance[static_cast<std::size_t>(i)];
    const std::int32_t flag = read.settings.showRange[static_cast<std::size_t>(i)];
    if (!std::isfinite(distance) || distance < 0.0f || distance > kMaxObstacleDistance) __builtin_trap();
    if (flag != 0 && flag != 1) __builtin_trap();
  }
  const ObstacleDefaultsRead again = ParseObstacleDefaults(ObstacleDefaultsBytes(read.settings));
  if (!again.accepted || !(again.settings == read.settings)) __builtin_trap();
  return 0;
}
