/*
 * Reads and writes the obstacle-sensor settings file. IsHeader admits a file by its fixed tag
 * bytes, ParseObstacleDefaults lays each entry it finds over the defaults, and
 * ObstacleDefaultsBytes writes the same layout for all four sensors. The path functions go through
 * the per-user file helpers, with a size limit and the same header test.
 */
#include "fieldview/ObstacleDefaults.h"

#include <cmath>
#include <optional>

#include "program/DataFolder.h"
#include "program/UserFiles.h"

namespace {

constexpr std::size_t kHeaderSize = 12;

// Requires the full 12 bytes (two tag words and the count), so the count read after the 8 tag
// bytes always has its four bytes.
bool IsHeader(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kHeaderSize && bytes[0] == 'z' && bytes[1] == 'e' && bytes[2] == 'p' && bytes[4] == 'r' &&
         bytes[5] == 'e' && bytes[6] == 'd';
}

// The file is a few dozen bytes; one beyond 64 KiB was never written by
// this program, and one with another head is passed over as it always was.
const FileKind kObstacleDefaultsFileKind{std::uint64_t{64} << 10, kHeaderSize, IsHeader};

bool IsDistance(float value) { return std::isfinite(value) && value >= 0.0f && value <= kMaxObstacleDistance; }

}  // namespace

ObstacleDefaultsRead ParseObstacleDefaults(std::span<const std::uint8_t> bytes) {
  ObstacleDefaultsRead read;
  if (!IsHeader(bytes)) return read;
  ArchiveReader ar(bytes.subspan(8), {});
  const std::int32_t count = ar.GetInt32();
  // A negative or oversized count rejects the whole file. A count of 2 reads two distances and
  // then two flags, leaving sensors 2 and 3 at their defaults.
  if (count < 0 || count > kObstacleSensorCount) return read;
  read.accepted = true;
  const auto n = static_cast<std::size_t>(count);
  for (std::size_t i = 0; i < n && ar.Remaining() >= 4; ++i) {
    const float distance = ar.GetFloat();
    if (IsDistance(distance)) read.settings.distance[i] = distance;
  }
  for (std::size_t i = 0; i < n && ar.Remaining() >= 4; ++i) {
    const std::int32_t flag = ar.GetInt32();
    if (flag == 0 || flag == 1) read.settings.showRange[i] = flag;
  }
  return read;
}

Bytes ObstacleDefaultsBytes(const ObstacleSettings& settings) {
  ArchiveWriter ar;
  ar.PutRaw(std::string_view("zep\0red\0", 8));
  // The count written is always four, so every written file is 44 bytes.
  ar.PutInt32(kObstacleSensorCount);
  for (const float distance : settings.distance) ar.PutFloat(distance);
  for (const std::int32_t flag : settings.showRange) ar.PutInt32(flag);
  return ar.bytes();
}

std::filesystem::path ObstacleDefaultsPath() { return UserDataFile("defaultred.def"); }

ObstacleDefaultsRead ReadObstacleDefaults(const std::filesystem::path& path) {
  const FileRead read = ReadUserFile(path.empty() ? ObstacleDefaultsPath() : path, kObstacleDefaultsFileKind);
  if (!read) return {};
  return ParseObstacleDefaults(read.bytes);
}

bool WriteObstacleDefaults(const ObstacleSettings& settings, const std::filesystem::path& path) {
  return SaveUserFile(path.empty() ? ObstacleDefaultsPath() : path, ObstacleDefaultsBytes(settings));
}
