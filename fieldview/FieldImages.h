#pragma once

#include <cstdint>
#include <span>

#include "field/Painter.h"

// The pictures of the field drawing: 32 by 32 icons of the sensor sources
// and the robot seen from above (64 by 64, on black). The asset generator
// draws them into the assets folder under these names.
enum FieldImage : ImageId {
  kSoundSourceIcon = 205,
  kLightSourceIcon = 206,
  kFireOutIcon = 207,
  kRobotTopView = 212,
  kMagnetIcon = 246,
  kVibrationIcon = 247,
  kHumidityIcon = 248,
  kHumanIcon = 249,
  kSmokeIcon = 250,
  kLightGateIcon = 251,
  kPressureIcon = 252,
  kFireIcon = 253,
};

inline constexpr int kFieldIconSize = 32;
inline constexpr int kRobotImageSize = 64;

struct FieldImageFile {
  FieldImage image;
  const char* name;  // under the assets folder
};

// Every field picture with its file.
std::span<const FieldImageFile> FieldImageFiles();
// The file of one picture; null for an unknown number.
const char* FieldImageFileName(ImageId image);
