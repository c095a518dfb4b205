#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "simulation/RobotVariables.h"

// The expression language of assignments and conditions: decimal integers,
// variable display names, parentheses, a logical not at the very start, and
// the C operators * / + - < <= > >= == != && ||, in that order of precedence
// (highest first), each level left-associative. Every value is a signed
// 32-bit integer: arithmetic wraps around, a literal too long for 32 bits
// keeps its low 32 bits, division truncates toward zero, and dividing by
// zero gives 0. Comparisons and logical operators give 0 or 1.

// Longest text, in bytes as stored (GBK), that the checker accepts.
inline constexpr std::size_t kMaxExpressionBytes = 4096;

// 0 when the text is an acceptable expression, 1 when it is not.
int CheckStatement(std::string_view text);

// The value of the text for one robot's variables; 0 for a text the
// checker rejects.
std::int32_t EvaluateExpression(std::string_view text, const RobotVariables& variables);

// An expression checked and translated once, to be evaluated many times
// (a block keeps one for its text). Variable names are bound to the slots of
// the release active when it is built.
class CompiledExpression {
 public:
  explicit CompiledExpression(std::string_view text);

  // Whether the checker accepts the text (CheckStatement gives 0).
  bool accepted() const { return accepted_; }

  // Same as EvaluateExpression on the text.
  std::int32_t Evaluate(const RobotVariables& variables) const;

  enum class Op : std::uint8_t {
    Constant, Variable,                     // push
    Negate, Not,                            // prefix
    Multiply, Divide, Add, Subtract,
    Less, LessEqual, Greater, GreaterEqual,
    Equal, NotEqual, And, Or,
  };
  struct Step {
    Op op;
    std::int32_t operand = 0;  // Constant: the value; Variable: the slot
  };

 private:
  bool accepted_ = false;
  std::vector<Step> steps_;  // postfix order
  std::size_t stackDepth_ = 0;
};
