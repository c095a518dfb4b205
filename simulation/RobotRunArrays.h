#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// Per-robot output and position state of a run. The field drawing, the
// three-dimensional scene, the LED window and the sound read it; the
// engine writes it. It is allocated when simulation mode is entered and
// kept after a run until the next start, so the field goes on showing where
// the robots stopped.

// One pen-trail point, field centimetres.
struct CFloatPoint {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const CFloatPoint&, const CFloatPoint&) = default;
};

// One pen-trail segment: the pen colour at the moment the pen went down
// (0x00BBGGRR) and its points, oldest first.
struct CFloatLine {
  std::uint32_t colour = 0;
  std::deque<CFloatPoint> points;
};

// A robot keeps at most this many lines, a line at most this many points;
// beyond that the oldest goes.
inline constexpr std::size_t kMaxTrailLines = 100'000;
inline constexpr std::size_t kMaxTrailPoints = 6000;

inline constexpr int kLedPortCount = 8;

// The value last shown on each LED output port, and whether the port has
// shown anything yet (1: blank).
struct LedPortRecord {
  std::array<std::int32_t, kLedPortCount> value{};
  std::array<std::uint8_t, kLedPortCount> blank{1, 1, 1, 1, 1, 1, 1, 1};

  void BlankAll() { blank.fill(1); }
};

// One robot's entry of the arrays.
struct RobotRunState {
  float heading = 0.0f;  // radians, counter-clockwise from +x, kept in [0, 2*pi]
  float x = 0.0f;        // centre, field centimetres (y up, the field below y = 0)
  float y = 0.0f;
  std::int32_t fan = 0;     // 0 off
  std::int32_t pen = 0;     // 1 down
  std::int32_t buzzer = 0;  // 0 off
  std::int32_t light = 0;
  std::int32_t lamp = 0;  // colour lamp, 0-7
  std::int32_t led = 0;   // value of the last LED block
  LedPortRecord ledPorts;
  std::int32_t lcd = 0;
  std::int32_t note = 0;         // hertz of the note now playing, 0 for none
  float leftSpeed = 0.0f;        // fraction of full speed, -1 to 1
  float rightSpeed = 0.0f;
  std::deque<CFloatLine> trails;  // the current line is the last
};

class RobotRunArrays {
 public:
  // Creates `count` robots when none exist yet (blank LED ports, no
  // trails, everything else zero); existing robots stay as they are.
  void Allocate(int count);
  // Removes every robot together with its trails.
  void Free();
  // Deletes every robot's trail lines.
  void FreePenTrails();

  bool allocated() const { return !robots_.empty(); }
  int count() const { return static_cast<int>(robots_.size()); }
  RobotRunState& operator[](int robot) { return robots_[static_cast<std::size_t>(robot)]; }
  const RobotRunState& operator[](int robot) const { return robots_[static_cast<std::size_t>(robot)]; }

 private:
  std::vector<RobotRunState> robots_;
};
