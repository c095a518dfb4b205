#pragma once

#include <span>
#include <string_view>

// One subcommand of corvan-tool: its arguments after the subcommand name.
// Returns the process exit code (2: the input could not be used).
using CommandArgs = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(CommandArgs args);
};
