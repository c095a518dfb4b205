#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <set>

#include "field/FieldLists.h"
#include "field/SensorLayout.h"
#include "program/ProgramList.h"

// List indexes of the main programs that do not take part in runs. An
// excluded robot is not placed and never moves; collisions, the obstacle
// sensor and the LED port records ignore it; its program still runs.
using ExcludedMainPrograms = std::set<int>;

// Detection distance of each of the four obstacle sensors, centimetres.
using ObstacleSensorRange = std::array<float, 4>;
// Whether the field view shows each obstacle sensor's cone (0 or 1).
using ObstacleRangeShown = std::array<std::int32_t, 4>;

// What a run reads from around it. The field view owns one (inside its
// engine) for as long as it lives: the layouts, the excluded programs and
// the settings are kept across runs; the program list and the field belong
// to the program document and are only pointed at.
struct RunWorld {
  // The programs the robots run. The engine holds plain pointers into their
  // blocks during a run: the program list must not change while a run loop
  // is active (stop the run first).
  const ProgramList* programs = nullptr;
  // The field. A run writes only the lit flag of fires (a running fan puts
  // fires out; leaving simulation mode lights them again).
  FieldObjectLists* field = nullptr;

  std::array<CSensorCollectInfo, kMaxMainPrograms> layouts{};  // one per main program
  ExcludedMainPrograms excluded;

  float fieldWidth = 400.0f;   // centimetres; the field is x in [0, width]
  float fieldHeight = 300.0f;  // and y in [-height, 0]
  std::uint32_t penColour = 0xFFFFFF;    // given to new pen trails
  std::uint32_t fieldColour = 0x8BC139;  // the floor (brightness sensor background)
  // The obstacle-sensor settings start as the settings dialog's defaults,
  // so that a run before any settings exist sees walls 15 cm ahead.
  ObstacleSensorRange obstacleRange{15.0f, 15.0f, 15.0f, 15.0f};
  ObstacleRangeShown obstacleRangeShown{};
  bool threeD = false;  // the run is shown in three dimensions

  // The robot's radius from its layout; a radius that is not a positive
  // number (which would make turning divide by zero) counts as the default.
  float RobotRadius(int robot) const {
    constexpr float kDefaultRadius = 10.0f;
    if (robot < 0 || robot >= static_cast<int>(layouts.size())) return kDefaultRadius;
    const float radius = layouts[static_cast<std::size_t>(robot)].m_robotRadius;
    return std::isfinite(radius) && radius > 0.0f ? radius : kDefaultRadius;
  }
};
