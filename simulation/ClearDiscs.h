#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Discs of the field that hold no part of any wall's bounds, kept for the
// run's collision tests: a robot that moves about in the open asks whether
// its circle touches a wall step after step, a fraction of a centimetre
// from where it asked before, and a circle within a clear disc touches
// none. A disc holds for the field as the index saw it when it was kept
// (the index's version). Each asker (a robot) keeps its own last disc; a
// few askers share.
class ClearDiscs {
 public:
  // The asker's disc holds the circle, with room to spare for rounding.
  bool Hold(int asker, float x, float y, float r, std::uint64_t version) const {
    const Disc& disc = discs_[Slot(asker)];
    if (disc.version != version) return false;
    const double room = static_cast<double>(disc.radius) - r - kSlack;
    const double dx = static_cast<double>(x) - disc.x;
    const double dy = static_cast<double>(y) - disc.y;
    return room > 0.0 && dx * dx + dy * dy < room * room;
  }
  // Near a wall the asker's room stays too small to hold its circle for a
  // while: the room about (x, y) is no larger than the disc's radius and
  // the distance from the disc's centre (each side given the same slack),
  // so a disc kept here would not hold the circle either. (A disc told
  // less room than there is only means the index is asked again a little
  // later.)
  bool TooSmall(int asker, float x, float y, float r, std::uint64_t version) const {
    const Disc& disc = discs_[Slot(asker)];
    if (disc.version != version) return false;
    const double dx = static_cast<double>(x) - disc.x;
    const double dy = static_cast<double>(y) - disc.y;
    const double most = static_cast<double>(disc.radius) + std::sqrt(dx * dx + dy * dy) + kSlack;
    return most <= static_cast<double>(r) + kSlack;
  }
  // Nothing of any wall's bounds lies within `radius` of (x, y).
  void Keep(int asker, float x, float y, float radius, std::uint64_t version) {
    discs_[Slot(asker)] = Disc{x, y, radius, version};
  }

 private:
  struct Disc {
    float x = 0.0f, y = 0.0f, radius = 0.0f;
    std::uint64_t version = 0;  // no field's version: empty
  };
  // Far more than the rounding of the distances, far less than the margin
  // the bounds keep about the walls.
  static constexpr double kSlack = 0.01;
  static constexpr std::size_t kDiscs = 8;

  static std::size_t Slot(int asker) { return asker > 0 ? static_cast<std::size_t>(asker) % kDiscs : 0; }

  std::array<Disc, kDiscs> discs_{};
};
