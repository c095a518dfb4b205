/*
 * Reads, shows and checks numbers typed into dialog edits. Texts are trimmed, may start with '+',
 * and must parse completely; NumberRange combines parsing with an inclusive range check, and
 * RangeMessage words the refusal.
 */
#include "platform/DialogNumbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<int> ParseIntText(std::string_view text) {
  text = Trimmed(text);
  // from_chars does not accept a leading '+', so it is removed first: "  +42 " reads 42.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text such as "12abc" fails the end check, and a value past int fails with an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseFloatText(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars reads "inf" and "nan", so non-finite values are refused here.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<float> ParseFloatField(std::string_view text) {
  const std::optional<double> value = ParseFloatText(text);
  // 1e39 is a valid double but no float, so it is refused.
  if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*value);
}

std::string FormatFloat(double value) {
  char buffer[32];
  // Six significant digits: 0.5 shows as "0.5", 1234567 as "1.23457e+06".
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

std::string RangeMessage(double min, double max, bool integer) {
  return "请输入一个介于 " + FormatFloat(min) + " 和 " + FormatFloat(max) + (integer ? " 之间的整数。" : " 之间的数。");
}

std::optional<double> NumberRange::Accept(std::string_view text) const {
  std::optional<double> value;
  if (integer) {
    // Integer edits parse as int, so "2.5" is refused rather than truncated.
    if (const auto n = ParseIntText(text)) value = *n;
  } else {
    value = ParseFloatText(text);
  }
  // Both bounds are inclusive.
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

int TruncToInt(double value) {
  // NaN reads 0; values are truncated toward zero, so -2.7 gives -2.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}
