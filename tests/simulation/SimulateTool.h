#pragma once

#include <array>
#include <cstdio>
#include <string>

// Runs `corvan-tool simulate` with the arguments and returns what it wrote,
// standard error included.
inline std::string RunSimulateTool(const std::string& arguments) {
  const std::string command = std::string(CORVAN_TOOL_PATH) + " simulate " + arguments + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}
