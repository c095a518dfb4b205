#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "field/SensorLayout.h"
#include "program/ProgramList.h"

// The cosine and sine of the angle last asked for. A robot that drives
// straight or stands keeps its heading step after step, and with it the
// directions of its sensors; their cosines and sines, a large part of
// moving a robot and of placing a sensor, are worked out again only when
// the angle changes. Angles are told apart by their bits, so the answer is
// always the very one std::cos and std::sin give.
class CachedTurn {
 public:
  struct Turn {
    float cosine = 1.0f;
    float sine = 0.0f;
  };
  Turn Of(float angle) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(angle);
    if (!known_ || bits != bits_) {
      known_ = true;
      bits_ = bits;
      turn_ = {std::cos(angle), std::sin(angle)};
    }
    return turn_;
  }

 private:
  bool known_ = false;
  std::uint32_t bits_ = 0;
  Turn turn_{};
};

// Each robot's sensor directions, by layout slot.
class SensorTurns {
 public:
  CachedTurn::Turn Of(int robot, int slot, float angle) {
    if (robot < 0 || robot >= kMaxMainPrograms || slot < 0 || slot >= kMaxSensorSlots) {
      return {std::cos(angle), std::sin(angle)};
    }
    return turns_[static_cast<std::size_t>(robot)][static_cast<std::size_t>(slot)].Of(angle);
  }

 private:
  std::array<std::array<CachedTurn, kMaxSensorSlots>, kMaxMainPrograms> turns_{};
};
