#pragma once

#include <array>
#include <cstdint>

#include "program/Variables.h"

// One robot's variable values, in slot order of the variable table; all zero
// when a run starts.
using RobotVariables = std::array<std::int32_t, kVariableCount>;
