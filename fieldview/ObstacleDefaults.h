#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

#include "program/Archive.h"

// The four infrared obstacle sensors' settings, kept between sessions in
// "defaultred.def" in the per-user data folder: each sensor's detection
// distance in centimetres and whether the field view shows its range.
inline constexpr int kObstacleSensorCount = 4;
inline constexpr float kDefaultObstacleDistance = 15.0f;
// The range the settings dialog accepts for a distance.
inline constexpr float kMaxObstacleDistance = 100.0f;

struct ObstacleSettings {
  std::array<float, kObstacleSensorCount> distance{kDefaultObstacleDistance, kDefaultObstacleDistance,
                                                   kDefaultObstacleDistance, kDefaultObstacleDistance};
  std::array<std::int32_t, kObstacleSensorCount> showRange{};  // 0 or 1

  friend bool operator==(const ObstacleSettings&, const ObstacleSettings&) = default;
};

// The file: "zep\0", "red\0", int32 count n (0..4), n float32 distances,
// n int32 flags, little-endian. Only bytes 0-2 and 4-6 of the two words are
// compared. A file that is missing, foreign or claims more than four
// sensors yields the defaults; entries it does not hold (fewer than four,
// or cut short) keep the defaults, and so does an entry that no dialog
// could have written (a distance outside 0..100 or not a number, a flag
// other than 0 and 1).
struct ObstacleDefaultsRead {
  ObstacleSettings settings;
  bool accepted = false;  // the header was whole and the count 0..4
};
ObstacleDefaultsRead ParseObstacleDefaults(std::span<const std::uint8_t> bytes);
Bytes ObstacleDefaultsBytes(const ObstacleSettings& settings);

// "defaultred.def" in the per-user data folder.
std::filesystem::path ObstacleDefaultsPath();
// An empty path stands for ObstacleDefaultsPath(). Reading never fails:
// anything unusable gives the defaults. Neither follows a link planted
// under the file's name (UserFiles.h).
ObstacleDefaultsRead ReadObstacleDefaults(const std::filesystem::path& path = {});
// Replaces the file as a whole; a file that cannot be written is left as
// it was, silently (false).
bool WriteObstacleDefaults(const ObstacleSettings& settings, const std::filesystem::path& path = {});
