#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers typed into dialog edits: how they are read, shown and refused,
// as the framework's data exchange does it. A ranged edit refuses a number
// outside its range, or a text that is no number, with one message that
// names the range; an edit without a range refuses only a text that is no
// number.

// A whole decimal integer, blanks around it allowed; nothing for any other
// text or a value beyond 32 bits.
std::optional<int> ParseIntText(std::string_view text);
// A whole decimal real number, blanks around it allowed.
std::optional<double> ParseFloatText(std::string_view text);

// A real number as the edits show it: six significant digits.
std::string FormatFloat(double value);

// "请输入一个介于 0 和 100 之间的整数。" for integers, "...之间的数。" for
// real numbers (the bounds shown as the edits show numbers).
std::string RangeMessage(double min, double max, bool integer);

// The refusal of a text that is no number in a real-number edit without a range.
inline constexpr std::string_view kNotANumberMessage = "请输入一个数。";

// A real-number edit without a range, read into a float: nothing for a
// text that is no number or a value no float holds.
std::optional<float> ParseFloatField(std::string_view text);

// The range of one number edit.
struct NumberRange {
  double min;
  double max;
  bool integer;

  // The value when the text is a number within the range.
  std::optional<double> Accept(std::string_view text) const;
  std::string Refusal() const { return RangeMessage(min, max, integer); }
};

// A real parameter read as an integer, truncated toward zero; a value no
// int can hold (infinite, not a number, out of range) clamps or reads 0.
int TruncToInt(double value);
