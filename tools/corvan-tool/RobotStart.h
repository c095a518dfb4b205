#pragma once

#include <iostream>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "simulation/SimulationEngine.h"
#include "tools/corvan-tool/ParseNumber.h"

// Where a robot of a headless run starts: "X,Y" or "X,Y,HEADING_DEG".
struct RobotStart {
  float x = 0.0f;
  float y = 0.0f;
  std::optional<float> headingDegrees;
};

// Numbers separated by one character; nothing when any part is not a number.
inline std::optional<std::vector<float>> ParseNumbers(std::string_view text, char separator) {
  std::vector<float> numbers;
  while (true) {
    const std::size_t at = text.find(separator);
    const auto number = ParseNumber<float>(text.substr(0, at));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (at == std::string_view::npos) return numbers;
    text.remove_prefix(at + 1);
  }
}

inline std::optional<RobotStart> ParseRobot(std::string_view text) {
  const auto numbers = ParseNumbers(text, ',');
  if (!numbers || numbers->size() < 2 || numbers->size() > 3) return std::nullopt;
  RobotStart start{(*numbers)[0], (*numbers)[1], std::nullopt};
  if (numbers->size() == 3) start.headingDegrees = (*numbers)[2];
  return start;
}

// Places one robot per start, in order, turned to its heading when given;
// false, with the refusal on the error stream, at a place outside the field.
inline bool PlaceRobots(SimulationEngine& engine, std::span<const RobotStart> starts) {
  for (const RobotStart& start : starts) {
    const int robot = engine.placingIndex();
    if (start.headingDegrees) engine.robots()[robot].heading = *start.headingDegrees * 3.1415927f / 180.0f;
    if (!engine.PlaceRobot(start.x, start.y)) {
      std::cerr << "区域无效! (robot " << robot + 1 << ")\n";
      return false;
    }
  }
  return true;
}
