#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program/Block.h"

// The dialogs that edit a block's text: the code segment, the condition of
// an if or loop, and the assignment.

// Every line end as CR LF: a CR LF, a lone CR, an LF CR pair and a lone LF
// each become one CR LF (an LF CR after a line end gives an empty line).
std::string NormaliseLineEnds(std::string text);

// A condition needs at least one comparison or logical operator: one of
// "<", ">", "==", "||", "&&" or "!".
bool HasLogicalOperator(std::string_view expression);
inline constexpr std::string_view kMissingLogicalOperator = "表达式缺少逻辑符号。";

// The variables an assignment may set, by target index: "通用变量1" to
// "通用变量10", then "串口输出变量1" to "串口输出变量4".
std::vector<std::string> AssignmentTargetNames();

struct AssignmentModel {
  int target = 0;  // general-variable index, one of the targets above
  std::string expression;

  // A target outside the list is brought to its nearest end, so that the
  // dialog always shows (and stores) a variable it offers.
  static AssignmentModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
};
