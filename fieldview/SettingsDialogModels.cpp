/*
 * Turns the obstacle and start-angle forms' numbers into edit texts and reads edited texts back.
 * Each Read parses into a copy and commits it only when ReadFloatEdits returns no refusal.
 */
#include "fieldview/SettingsDialogModels.h"

std::array<std::string, kObstacleSensorCount> ObstacleSettingsForm::DistanceTexts() const {
  std::array<std::string, kObstacleSensorCount> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = FloatText(settings.distance[i]);
  return texts;
}

std::optional<EditRefusal> ObstacleSettingsForm::Read(std::span<const std::string> distanceTexts,
                                                      const std::array<bool, kObstacleSensorCount>& shown) {
  // Because the work is done on a copy, settings stay untouched when any distance is refused, and
  // the show boxes are written only after every distance has parsed.
  ObstacleSettings read = settings;
  if (auto refusal = ReadFloatEdits(distanceTexts, read.distance, &kDistanceRange)) {
    return refusal;
  }
  for (std::size_t i = 0; i < shown.size(); ++i) read.showRange[i] = shown[i] ? 1 : 0;
  settings = read;
  return std::nullopt;
}

std::array<std::string, kMaxMainPrograms> StartAnglesForm::Texts() const {
  std::array<std::string, kMaxMainPrograms> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = FloatText(degrees[i]);
  return texts;
}

std::optional<EditRefusal> StartAnglesForm::Read(std::span<const std::string> texts) {
  std::array<float, kMaxMainPrograms> read = degrees;
  if (auto refusal = ReadFloatEdits(texts, read, &kAngleRange)) return refusal;
  degrees = read;
  return std::nullopt;
}
