/*
 * Pairs each field picture number with its file path under the assets folder in one constant
 * table; FieldImageFiles hands out the whole table, and FieldImageFileName searches it in order.
 */
#include "fieldview/FieldImages.h"

namespace {

constexpr FieldImageFile kFiles[] = {
    {kSoundSourceIcon, "Field/sound-source.png"}, {kLightSourceIcon, "Field/light-source.png"},
    {kFireOutIcon, "Field/fire-out.png"},         {kRobotTopView, "Field/robot.png"},
    {kMagnetIcon, "Field/magnet.png"},            {kVibrationIcon, "Field/vibration-source.png"},
    {kHumidityIcon, "Field/humidity-source.png"}, {kHumanIcon, "Field/human-body.png"},
    {kSmokeIcon, "Field/smoke-source.png"},       {kLightGateIcon, "Field/light-gate.png"},
    {kPressureIcon, "Field/pressure-plate.png"},  {kFireIcon, "Field/fire.png"},
};

}  // namespace

std::span<const FieldImageFile> FieldImageFiles() { return kFiles; }

const char* FieldImageFileName(ImageId image) {
  for (const FieldImageFile& file : kFiles) {
    if (file.image == image) return file.name;
  }
  // A number with no entry in the table gives null.
  return nullptr;
}
