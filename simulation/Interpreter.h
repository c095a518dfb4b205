#pragma once

#include <cstdint>

#include "program/Block.h"
#include "simulation/RobotStep.h"

// One step of one block for one robot. Returns the block the robot executes
// in its next pass: the block itself while it waits, otherwise the block
// that follows (through branches and loops). An end block is returned
// unchanged (the run loop then leaves the program). A block whose slot,
// port or sensor number is out of range does nothing and moves on.
const CBlock* ExecuteBlock(RobotStep& step, const CBlock& block);

// Each wheel's speed in percent, clamped to [-100, 100].
void SetWheelSpeeds(RobotRunState& robot, std::int32_t left, std::int32_t right);

// Mode 1 lifts the pen; mode 2 lowers a lifted pen and starts a new trail
// line in the pen colour at the robot's position; anything else changes
// nothing.
void SetPen(RobotRunState& robot, std::int32_t mode, std::uint32_t penColour);
