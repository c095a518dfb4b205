#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fieldview/EditReading.h"
#include "fieldview/ObstacleDefaults.h"
#include "program/ProgramList.h"

// The field view's settings dialogs without their windows.

// 避障设置: each obstacle sensor's detection distance (0..100 cm) and
// whether its range is shown.
struct ObstacleSettingsForm {
  static constexpr NumberRange kDistanceRange{0.0, kMaxObstacleDistance, false};

  ObstacleSettings settings;

  std::array<std::string, kObstacleSensorCount> DistanceTexts() const;
  // The four edits and the four boxes; on a refusal nothing changes.
  std::optional<EditRefusal> Read(std::span<const std::string> distanceTexts,
                                  const std::array<bool, kObstacleSensorCount>& shown);
};

// 机器人角度: the five robots' start headings in degrees (0..360).
struct StartAnglesForm {
  static constexpr NumberRange kAngleRange{0.0, 360.0, false};

  std::array<float, kMaxMainPrograms> degrees{};

  std::array<std::string, kMaxMainPrograms> Texts() const;
  // On a refusal nothing changes.
  std::optional<EditRefusal> Read(std::span<const std::string> texts);
};

// 设置颜色: the field's and the pen's colours (0x00BBGGRR). Each 设置颜色
// button opens the chooser at black, whatever the colour shown.
struct SceneColours {
  static constexpr std::uint32_t kChooserStart = 0x000000;

  std::uint32_t field = 0;
  std::uint32_t pen = 0;
};

// 设置颜色 / 设置光敏: one or two colour-recognition or light sensors.
struct SensorCountForm {
  enum class Sensor { ColourRecognition = 0, Light = 1 };

  Sensor sensor = Sensor::ColourRecognition;
  int count = 2;  // 1 or 2

  std::string_view Caption() const { return sensor == Sensor::Light ? "设置光敏" : "设置颜色"; }
  // The radio index: 0 "一个传感器", 1 "两个传感器".
  int Radio() const { return count - 1; }
  void SetRadio(int radio) { count = radio + 1; }
};
