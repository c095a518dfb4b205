#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "simulation/RobotVariables.h"

// Independent models of the expression language, for differential tests.
// Each works on the text directly and shares no code with the engine.

// Recursive descent with C precedence; 32-bit wrap-around, x/0 = 0.
std::int32_t DescentValue(std::string_view text, const RobotVariables& variables);

// Text reduction: names replaced by their values table-wide, innermost
// groups reduced and spliced back, then operator passes from the highest
// level to the lowest, each applying its leftmost operator and starting
// over. Two signs that meet are folded into one; `folded` tells whether
// that happened.
std::int32_t ReductionValue(std::string_view text, const RobotVariables& variables, bool* folded);

// The checker read literally: names replaced by "变量1" table-wide, the word
// "变量" checked at each occurrence and made "0", then a character scan.
int LiteralCheck(std::string_view text);
