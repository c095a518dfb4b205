#include "simulation/Expression.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "program/Gbk.h"
#include "simulation/ExpressionTokens.h"

namespace {

using Op = CompiledExpression::Op;
using Step = CompiledExpression::Step;

bool IsOneOf(const Token& t, std::string_view symbols) {
  return t.kind == TokenKind::Symbol && symbols.find(t.symbol) != std::string_view::npos;
}

// What may stand before "(", before a logical not, and after ")".
constexpr std::string_view kBeforeParen = "><=!&|+-*/";
constexpr std::string_view kBeforeNot = "><=!&|+-*/(";
constexpr std::string_view kAfterParen = "><=!&|+-*/)";

bool EndsOperand(const Token& t) { return t.IsOperand() || t.Is(')'); }
bool StartsValue(const Token& t) { return t.IsOperand() || IsOneOf(t, "+-("); }

// The checker's scan, one token at a time (a number or a name counts as a
// digit). Every operator needs an operand before it and a value after it; a
// sign needs a number or "(" after it; "(" may not follow an operand, ")" or
// "(" itself; ")" must follow a number or name; parentheses must balance.
bool FollowsGrammar(const std::vector<Token>& tokens) {
  const std::size_t n = tokens.size();
  auto at = [&](std::size_t i) -> const Token* { return i < n ? &tokens[i] : nullptr; };
  int depth = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Token& t = tokens[i];
    if (t.IsOperand()) continue;
    const Token* prev = i > 0 ? &tokens[i - 1] : nullptr;
    const Token* next = at(i + 1);
    const bool afterOperand = prev && EndsOperand(*prev);
    // An operator, with its second character `second` when that follows
    // (or must follow), then a value.
    auto operatorThenValue = [&](char second, bool required) {
      if (!afterOperand || !next) return false;
      if (next->Is(second)) {
        ++i;
      } else if (required) {
        return false;
      }
      const Token* value = at(i + 1);
      return value && StartsValue(*value);
    };
    switch (t.symbol) {
      case '+':
      case '-':
        if (!next || !(next->IsOperand() || next->Is('('))) return false;
        break;
      case '*':
      case '/':
        if (!afterOperand || !next || !StartsValue(*next)) return false;
        break;
      case '!':
        if (next && next->Is('=')) {
          if (!operatorThenValue('=', true)) return false;
        } else {
          if (!next || !StartsValue(*next)) return false;
          if (prev && !IsOneOf(*prev, kBeforeNot)) return false;
        }
        break;
      case '<':
      case '>':
        if (!operatorThenValue('=', false)) return false;
        break;
      case '&':
      case '=':
      case '|':
        if (!operatorThenValue(t.symbol, true)) return false;
        break;
      case '(':
        if (prev && !IsOneOf(*prev, kBeforeParen)) return false;
        if (!next || !StartsValue(*next)) return false;
        ++depth;
        break;
      case ')':
        if (!prev || !prev->IsOperand()) return false;
        if (next && !IsOneOf(*next, kAfterParen)) return false;
        if (--depth < 0) return false;
        break;
      default:
        return false;
    }
  }
  return depth == 0;
}

std::optional<std::vector<Token>> AcceptedTokens(std::string_view text) {
  if (GbkByteLength(text) > kMaxExpressionBytes) return std::nullopt;
  auto tokens = TokenizeExpression(text);
  if (!tokens || !FollowsGrammar(*tokens)) return std::nullopt;
  return tokens;
}

struct BinaryOperator {
  std::string_view spelling;
  Op op;
  int precedence;
};

// Two-character spellings come before the one-character spellings they begin.
constexpr BinaryOperator kBinaryOperators[] = {
    {"*", Op::Multiply, 6},      {"/", Op::Divide, 6},     {"+", Op::Add, 5},
    {"-", Op::Subtract, 5},      {"<=", Op::LessEqual, 4}, {"<", Op::Less, 4},
    {">=", Op::GreaterEqual, 4}, {">", Op::Greater, 4},    {"==", Op::Equal, 3},
    {"!=", Op::NotEqual, 3},     {"&&", Op::And, 2},       {"||", Op::Or, 1},
};
constexpr int kPrefixPrecedence = 7;

bool IsPrefix(Op op) { return op == Op::Negate || op == Op::Not; }

bool SpelledAt(const std::vector<Token>& tokens, std::size_t i, std::string_view spelling) {
  for (char c : spelling) {
    if (i >= tokens.size() || !tokens[i++].Is(c)) return false;
  }
  return true;
}

// The binary operator that starts at tokens[i] of a checked text.
const BinaryOperator& BinaryOperatorAt(const std::vector<Token>& tokens, std::size_t i) {
  for (const BinaryOperator& b : kBinaryOperators) {
    if (SpelledAt(tokens, i, b.spelling)) return b;
  }
  return kBinaryOperators[std::size(kBinaryOperators) - 1];  // unreachable for a checked text
}

// Operator-precedence translation of a checked token list into postfix.
std::vector<Step> ToPostfix(const std::vector<Token>& tokens) {
  struct Pending {
    Op op;
    int precedence;
    bool paren;
  };
  std::vector<Step> out;
  std::vector<Pending> pending;
  auto flush = [&](int precedence) {
    while (!pending.empty() && !pending.back().paren && pending.back().precedence >= precedence) {
      out.push_back({pending.back().op});
      pending.pop_back();
    }
  };
  bool expectOperand = true;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Number) {
      out.push_back({Op::Constant, static_cast<std::int32_t>(t.number)});
      expectOperand = false;
    } else if (t.kind == TokenKind::Name) {
      // The bare word names no variable and reads as 0.
      out.push_back(t.slot >= 0 ? Step{Op::Variable, t.slot} : Step{Op::Constant, 0});
      expectOperand = false;
    } else if (t.symbol == '(') {
      pending.push_back({Op::Constant, 0, true});
    } else if (t.symbol == ')') {
      flush(0);
      if (!pending.empty()) pending.pop_back();
    } else if (expectOperand) {
      // A prefix: a sign or the logical not. "+" changes nothing.
      if (t.symbol == '-') pending.push_back({Op::Negate, kPrefixPrecedence, false});
      if (t.symbol == '!') pending.push_back({Op::Not, kPrefixPrecedence, false});
    } else {
      const BinaryOperator& b = BinaryOperatorAt(tokens, i);
      flush(b.precedence);
      pending.push_back({b.op, b.precedence, false});
      i += b.spelling.size() - 1;
      expectOperand = true;
    }
  }
  flush(0);
  return out;
}

std::size_t StackDepth(const std::vector<Step>& steps) {
  std::size_t depth = 0;
  std::size_t most = 0;
  for (const Step& s : steps) {
    if (s.op == Op::Constant || s.op == Op::Variable) {
      most = std::max(most, ++depth);
    } else if (!IsPrefix(s.op)) {
      --depth;
    }
  }
  return most;
}

std::uint32_t Truth(bool b) { return b ? 1u : 0u; }

// Signed 32-bit arithmetic that wraps around and never traps: the operands
// are held as their two's-complement bits.
std::uint32_t Apply(Op op, std::uint32_t a, std::uint32_t b) {
  const auto sa = static_cast<std::int32_t>(a);
  const auto sb = static_cast<std::int32_t>(b);
  switch (op) {
    case Op::Multiply: return a * b;
    case Op::Divide:
      if (sb == 0) return 0;
      if (sb == -1) return 0u - a;  // the lowest value divided by -1 wraps
      return static_cast<std::uint32_t>(sa / sb);
    case Op::Add: return a + b;
    case Op::Subtract: return a - b;
    case Op::Less: return Truth(sa < sb);
    case Op::LessEqual: return Truth(sa <= sb);
    case Op::Greater: return Truth(sa > sb);
    case Op::GreaterEqual: return Truth(sa >= sb);
    case Op::Equal: return Truth(sa == sb);
    case Op::NotEqual: return Truth(sa != sb);
    case Op::And: return Truth(sa != 0 && sb != 0);
    default: return Truth(sa != 0 || sb != 0);
  }
}

}  // namespace

int CheckStatement(std::string_view text) { return AcceptedTokens(text) ? 0 : 1; }

std::int32_t EvaluateExpression(std::string_view text, const RobotVariables& variables) {
  return CompiledExpression(text).Evaluate(variables);
}

CompiledExpression::CompiledExpression(std::string_view text) {
  const auto tokens = AcceptedTokens(text);
  if (!tokens) return;
  accepted_ = true;
  steps_ = ToPostfix(*tokens);
  stackDepth_ = StackDepth(steps_);
}

std::int32_t CompiledExpression::Evaluate(const RobotVariables& variables) const {
  if (!accepted_) return 0;
  std::array<std::uint32_t, 32> local{};
  std::vector<std::uint32_t> large;
  std::uint32_t* stack = local.data();
  if (stackDepth_ > local.size()) {
    large.resize(stackDepth_);
    stack = large.data();
  }
  std::size_t top = 0;  // number of values on the stack
  for (const Step& s : steps_) {
    switch (s.op) {
      case Op::Constant: stack[top++] = static_cast<std::uint32_t>(s.operand); break;
      case Op::Variable:
        stack[top++] = static_cast<std::uint32_t>(variables[static_cast<std::size_t>(s.operand)]);
        break;
      case Op::Negate: stack[top - 1] = 0u - stack[top - 1]; break;
      case Op::Not: stack[top - 1] = Truth(stack[top - 1] == 0); break;
      default:
        --top;
        stack[top - 1] = Apply(s.op, stack[top - 1], stack[top]);
        break;
    }
  }
  return static_cast<std::int32_t>(stack[0]);
}
