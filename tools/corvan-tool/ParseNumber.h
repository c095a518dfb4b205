#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// The whole argument read as one number; nothing when any of it is not part of the number.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
