/*
 * Reads and writes the field view's settings that live in its look and in its engine's world,
 * converting between the dialogs' forms and the stored forms. Obstacle ranges and shown flags are
 * kept both in the world's arrays and in the look's bool flags, and each obstacle setter updates
 * both. SetObstacles also writes them to the defaults file. Start headings are stored in radians
 * but handed out in degrees. Colour and trail changes redraw the field and present it, with fires
 * drawn only during a simulation.
 */
#include "fieldview/FieldSettingsModel.h"

#include <numbers>

namespace {

// About 57.2958: multiplying radians by it gives degrees, and dividing degrees by it gives
// radians.
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

}  // namespace

void FieldSettingsModel::ReadObstacleFile() {
  const ObstacleDefaultsRead read = ReadObstacleDefaults();
  RunWorld& world = core_.engine().world();
  for (std::size_t i = 0; i < kObstacleSensorCount; ++i) {
    world.obstacleRange[i] = read.settings.distance[i];
    world.obstacleRangeShown[i] = read.settings.showRange[i];
    // The look keeps a bool per sensor, so any nonzero stored flag counts as shown.
    core_.look().showObstacleRange[i] = read.settings.showRange[i] != 0;
  }
}

ObstacleSettings FieldSettingsModel::obstacles() const {
  const RunWorld& world = core_.engine().world();
  ObstacleSettings settings;
  for (std::size_t i = 0; i < kObstacleSensorCount; ++i) {
    settings.distance[i] = world.obstacleRange[i];
    settings.showRange[i] = world.obstacleRangeShown[i];
  }
  return settings;
}

void FieldSettingsModel::SetObstacles(const ObstacleSettings& settings) {
  RunWorld& world = core_.engine().world();
  for (std::size_t i = 0; i < kObstacleSensorCount; ++i) {
    world.obstacleRange[i] = settings.distance[i];
    world.obstacleRangeShown[i] = settings.showRange[i];
    core_.look().showObstacleRange[i] = settings.showRange[i] != 0;
  }
  WriteObstacleDefaults(settings);
}

std::array<float, kMaxMainPrograms> FieldSettingsModel::StartDegrees() const {
  std::array<float, kMaxMainPrograms> degrees{};
  const auto& layouts = core_.engine().world().layouts;
  // For example, a stored heading of 1.5708 radians comes out as 90 degrees.
  for (std::size_t i = 0; i < degrees.size(); ++i) degrees[i] = layouts[i].m_startHeading * kDegreesPerRadian;
  return degrees;
}

void FieldSettingsModel::SetStartDegrees(const std::array<float, kMaxMainPrograms>& degrees) {
  auto& layouts = core_.engine().world().layouts;
  for (std::size_t i = 0; i < degrees.size(); ++i) layouts[i].m_startHeading = degrees[i] / kDegreesPerRadian;
}

SceneColours FieldSettingsModel::colours() const {
  return {core_.look().fieldColour, core_.engine().world().penColour};
}

void FieldSettingsModel::SetColours(const SceneColours& colours) {
  core_.look().fieldColour = colours.field;
  core_.engine().world().fieldColour = colours.field;
  core_.engine().world().penColour = colours.pen;
  core_.RedrawField(false);
  Present();
}

void FieldSettingsModel::ClearTrails() {
  core_.engine().robots().FreePenTrails();
  core_.RedrawField(true);
  Present();
}

void FieldSettingsModel::ShowTrails() {
  core_.RedrawField(true);
  Present();
}

void FieldSettingsModel::Present() {
  // During a run the frame also gets the fires, robots and sensor ranges drawn over it.
  if (core_.InSimulation()) {
    core_.PresentFrameWithFires();
  } else {
    core_.PresentFrame();
  }
}
