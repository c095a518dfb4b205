#include "simulation/ExpressionTokens.h"

#include <string>

#include "program/Variables.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// The slot of the longest variable name at the start of `text`, or -1.
int LongestNameAt(std::string_view text, std::size_t* length) {
  int best = -1;
  std::size_t bestLength = 0;
  const auto table = VariableTable();
  for (std::size_t slot = 0; slot < table.size(); ++slot) {
    const std::string_view name = table[slot].displayName;
    if (name.size() > bestLength && text.starts_with(name)) {
      best = static_cast<int>(slot);
      bestLength = name.size();
    }
  }
  *length = bestLength;
  return best;
}

// A name may only follow one of these, or stand at the start.
bool MayPrecedeName(const std::vector<Token>& tokens) {
  if (tokens.empty()) return true;
  const Token& last = tokens.back();
  return last.kind == TokenKind::Symbol && std::string_view("!&(*+-/<=>|").find(last.symbol) != std::string_view::npos;
}

std::size_t DigitRunLength(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return n;
}

// Digits that read as exactly 1: any leading zeros, then "1".
bool ReadsAsOne(std::string_view digits) {
  return !digits.empty() && digits.back() == '1' && digits.find_first_not_of('0') == digits.size() - 1;
}

std::uint32_t DigitsModulo32(std::string_view digits) {
  std::uint32_t value = 0;
  for (char c : digits) value = value * 10u + static_cast<std::uint32_t>(c - '0');
  return value;
}

}  // namespace

std::optional<std::vector<Token>> TokenizeExpression(std::string_view original) {
  const std::string text = WithoutBlanks(original);
  if (text.empty()) return std::nullopt;
  std::vector<Token> tokens;
  std::string_view rest = text;
  while (!rest.empty()) {
    if (IsDigit(rest.front())) {
      const std::size_t n = DigitRunLength(rest);
      tokens.push_back({.kind = TokenKind::Number, .number = DigitsModulo32(rest.substr(0, n))});
      rest.remove_prefix(n);
      continue;
    }
    if (IsAscii(rest.front())) {
      tokens.push_back({.kind = TokenKind::Symbol, .symbol = rest.front()});
      rest.remove_prefix(1);
      continue;
    }
    std::size_t length = 0;
    const int slot = LongestNameAt(rest, &length);
    if (slot >= 0) {
      if (!MayPrecedeName(tokens)) return std::nullopt;
      rest.remove_prefix(length);
      if (!rest.empty() && IsDigit(rest.front())) return std::nullopt;
      tokens.push_back({.kind = TokenKind::Name, .slot = slot});
      continue;
    }
    if (rest.starts_with(kVariableWord)) {
      // The bare word is taken as a name when what follows it reads as 1:
      // digits it takes with it, or a "+" and such digits that stay behind.
      if (!MayPrecedeName(tokens)) return std::nullopt;
      rest.remove_prefix(kVariableWord.size());
      const std::size_t digits = DigitRunLength(rest);
      if (digits > 0) {
        if (!ReadsAsOne(rest.substr(0, digits))) return std::nullopt;
        rest.remove_prefix(digits);
      } else if (rest.empty() || rest.front() != '+' || !ReadsAsOne(rest.substr(1, DigitRunLength(rest.substr(1))))) {
        return std::nullopt;
      }
      tokens.push_back({.kind = TokenKind::Name, .slot = -1});
      continue;
    }
    return std::nullopt;
  }
  return tokens;
}
