#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "program/ProgramList.h"
#include "simulation/FieldIndex.h"
#include "simulation/SensorGeometry.h"

// The ultrasonic cones last built, by robot and sensor. A cone's edges and
// turns (a dozen sines, cosines and products) follow its direction alone,
// and a robot that drives straight or stands keeps its sensors'
// directions: the cone is then only moved to the sensor's new point.
// Directions are told apart by their bits, so a kept cone is the very one
// built afresh.
class EchoCones {
 public:
  static constexpr int kSensors = 4;

  const EchoCone& At(int robot, int sensor, Geometry::PointF from, float direction) {
    if (robot < 0 || robot >= kMaxMainPrograms || sensor < 0 || sensor >= kSensors) {
      return spare_.emplace(from, direction);
    }
    Kept& kept = kept_[static_cast<std::size_t>(robot)][static_cast<std::size_t>(sensor)];
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(direction);
    if (!kept.cone || kept.bits != bits) {
      kept.bits = bits;
      return kept.cone.emplace(from, direction);
    }
    kept.cone->MoveTo(from);
    return *kept.cone;
  }
  // The walls about the robot's sensor's last cone, for its next walk along it.
  FieldIndex::ConeNeighbours* Neighbours(int robot, int sensor) {
    if (robot < 0 || robot >= kMaxMainPrograms || sensor < 0 || sensor >= kSensors) return nullptr;
    return &neighbours_[static_cast<std::size_t>(robot)][static_cast<std::size_t>(sensor)];
  }

 private:
  struct Kept {
    std::uint32_t bits = 0;
    std::optional<EchoCone> cone;
  };
  std::array<std::array<Kept, kSensors>, kMaxMainPrograms> kept_{};
  std::optional<EchoCone> spare_;
  std::array<std::array<FieldIndex::ConeNeighbours, kSensors>, kMaxMainPrograms> neighbours_{};
};
