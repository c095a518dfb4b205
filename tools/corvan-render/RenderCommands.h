#pragma once

#include <span>
#include <string_view>

// One subcommand of corvan-render: its arguments after the subcommand name.
// Returns the process exit code (2: the input could not be used).
using RenderArgs = std::span<const std::string_view>;

struct RenderCommand {
  std::string_view name;
  std::string_view usage;
  int (*run)(RenderArgs args);
};

int RenderChart(RenderArgs args);
int RenderPalette(RenderArgs args);
// dialog KIND OUT.png [earlier]: a block's property dialog as it opens.
int RenderBlockDialog(RenderArgs args);
int RenderProgramWindow(RenderArgs args);
