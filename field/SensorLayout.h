#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "program/FileKind.h"

// Where one robot carries its sensors: for every sensor slot the mounting
// distance and angle from the robot's centre and the direction the sensor
// faces, plus the robot's radius and its start heading. Slots are the
// sensors' variable indices; the earlier release uses the first 47.
inline constexpr int kMaxSensorSlots = 51;

// The layout file: "zep", "sdd", version 3, slot count, bytes per value,
// then the three arrays and the radius.
inline constexpr std::size_t kLayoutHeaderSize = 20;

// A layout file is 636 bytes (588 in the earlier release), and only those
// are read; 64 KiB leaves room for any tail a file may carry, and a larger
// file is refused unread. The head is the file's tags.
extern const FileKind kSensorLayoutFileKind;

class CSensorCollectInfo {
 public:
  // The default layout: mounting points by sensor group.
  void SetDefaults();

  // A file holding at least a valid header loads whatever it holds; values
  // beyond its end keep their old contents. A layout whose radius would
  // not be a positive finite number is refused. False leaves the layout
  // unchanged.
  bool Load(const std::filesystem::path& path);
  bool LoadFromBytes(std::span<const std::uint8_t> bytes);

  // The file in the active release's slot count (636 or 588 bytes),
  // written to a temporary file and renamed over the target.
  bool Save(const std::filesystem::path& path) const;
  std::vector<std::uint8_t> ToFileBytes() const;

  // Bytes 0-2 are "zep" and bytes 4-6 "sdd"; nothing else is looked at.
  static bool IsLayoutHeader(std::span<const std::uint8_t> header);

  std::array<float, kMaxSensorSlots> m_distance{};  // centimetres from the centre
  std::array<float, kMaxSensorSlots> m_angle{};     // radians from the robot's heading
  std::array<float, kMaxSensorSlots> m_heading{};   // facing, relative to the robot's heading
  float m_robotRadius = 10.0f;                      // centimetres
  float m_startHeading = 0.0f;                      // radians; set per run, never stored

 private:
  std::vector<std::uint8_t> ImageOf(int slots) const;
  void TakeImage(std::span<const std::uint8_t> image, int slots);
};

// The five robots' layouts kept between sessions, "defaultsensor%d.def"
// in the data folder (per-user files: never through a link, UserFiles.h).
inline constexpr int kDefaultLayoutCount = 5;
using DefaultSensorLayouts = std::array<CSensorCollectInfo, kDefaultLayoutCount>;

std::filesystem::path DefaultSensorLayoutPath(int robot);
// Every layout gets the defaults and then its file, when there is one.
void LoadDefaultSensorLayouts(DefaultSensorLayouts& layouts);
// Creates the data folder when needed; false when any file fails.
bool SaveDefaultSensorLayouts(const DefaultSensorLayouts& layouts);
