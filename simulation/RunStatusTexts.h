#pragma once

#include <cstdint>
#include <string>

// The texts of the field frame's status panes during a run, and their
// zero forms outside one.
enum RunStatusPane : int {
  kTimePane = 2,
  kPositionPane = 3,
  kHeadingPane = 4,
  kLedPane = 5,
  kLcdPane = 6,
};

// "时间(秒) h:m:s:ms" of a run time in milliseconds.
std::string RunTimeText(std::int64_t milliseconds);
// "位置(厘米) x,y" of a robot, y measured up from the field's bottom edge.
std::string PositionText(float x, float y, float fieldHeight);
// "转角(度) a" of a heading in radians.
std::string HeadingText(float heading);
std::string LedText(std::int32_t value);
std::string LcdText(std::int32_t value);

inline constexpr const char* kZeroTimeText = "时间(秒) 00:00:00:000";
inline constexpr const char* kZeroPositionText = "位置(厘米) 000.0,000.0";
inline constexpr const char* kZeroHeadingText = "转角(度) 000.0";
