#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The lexical side of the expression language: blanks removed, variable
// names recognised, numbers read. Internal to the checker and the compiler.

enum class TokenKind : std::uint8_t {
  Number,  // a run of decimal digits
  Name,    // a variable name, or the bare word "变量" that names no variable
  Symbol,  // any other single ASCII character
};

struct Token {
  TokenKind kind;
  char symbol = 0;           // Symbol
  std::uint32_t number = 0;  // Number: the digits' value modulo 2^32
  int slot = -1;             // Name: variable slot, -1 for the bare word

  bool IsOperand() const { return kind != TokenKind::Symbol; }
  bool Is(char c) const { return kind == TokenKind::Symbol && symbol == c; }
};

// The bare word that every variable name is built around.
inline constexpr std::string_view kVariableWord = "变量";

// Splits an expression into tokens, with the name rules of the checker:
// a name (or the bare word) must stand at the start or after one of
// ! & ( * + - / < = > |, and must not be followed directly by a digit (the
// bare word by digits reading exactly 1). Names are matched longest first
// among the active release's variable names, so "通用变量10" is never
// "通用变量1" followed by 0. Returns nothing when the text breaks a rule,
// holds a character outside ASCII that begins no name, or is empty once its
// blanks are removed.
std::optional<std::vector<Token>> TokenizeExpression(std::string_view text);
