#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "program/Block.h"
#include "simulation/RobotVariables.h"

// One frame of a robot's call stack: one active program.
struct FUNCBLOCK {
  // Loop heads entered and not yet left, innermost last (not owned).
  std::vector<const CBlock*> loops;
  // One counter per entered repeat loop, innermost last.
  std::vector<std::int32_t> counters;
  // The block to execute next; null once the program has run off its end.
  const CBlock* current = nullptr;
};

// A sub-program that calls itself without end stops its robot's program at
// this many frames instead of exhausting memory.
inline constexpr std::size_t kMaxCallDepth = 1000;

// Deadline of the block that is waiting, in simulated run milliseconds, or
// kNoWait. One per robot, shared by every waiting block.
using RobotWaitTimer = std::int64_t;
inline constexpr RobotWaitTimer kNoWait = -1;

// The single wait mechanism. The first call (timer kNoWait) sets the
// deadline `duration` from now. True (and the timer back to kNoWait) once
// the wait is over; a duration of 0 is over at once, and so is one that is
// negative or longer than a day. Simulated time stands still while the
// window is in a long dispatch, so no wait is cut short by one.
bool WaitFor(RobotWaitTimer& timer, std::int64_t duration, std::int64_t now);

// What one robot's program keeps for the length of a run.
struct RobotProgramState {
  std::vector<FUNCBLOCK> calls;  // the top frame is the last
  RobotVariables variables{};
  RobotWaitTimer timer = kNoWait;
  float scratch = 0.0f;  // kept between the steps of one block (turn, music)
};
