/*
 * Turns a run's time, a robot's position and heading, and the LED and LCD values into the status
 * pane texts, each through one printf-style helper writing into a fixed buffer.
 */
#include "simulation/RunStatusTexts.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kSecond = 1000;

template <class... Args>
std::string Format(const char* format, Args... args) {
  char text[128];  // the longest pane text is far shorter
  const int length = std::snprintf(text, sizeof text, format, args...);
  // snprintf returns the untruncated length, or a negative number on error, so the clamp keeps the
  // copy inside the buffer: 200 characters of output give 127, an error gives an empty string.
  return std::string(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

}  // namespace

std::string RunTimeText(std::int64_t t) {
  // For example, 3723004 ms prints as hours 1, minutes 2, seconds 3 and milliseconds 4.
  return Format("时间(秒) %2d:%2d:%2d:%3d", static_cast<int>(t / kHour), static_cast<int>(t % kHour / kMinute),
                static_cast<int>(t % kMinute / kSecond), static_cast<int>(t % kSecond));
}

std::string PositionText(float x, float y, float fieldHeight) {
  return Format("位置(厘米) %5.1f,%5.1f", static_cast<double>(x), static_cast<double>(y + fieldHeight));
}

std::string HeadingText(float heading) {
  return Format("转角(度) %5.1f", static_cast<double>(heading * 180.0f / 3.1415927f));
}

std::string LedText(std::int32_t value) { return Format("LED显示 %3d", static_cast<int>(value)); }

std::string LcdText(std::int32_t value) { return Format("LCD显示 %3d", static_cast<int>(value)); }
