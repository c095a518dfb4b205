#pragma once

#include "tools/corvan-render/RenderCommands.h"

// robot-builder OUT.png [--size WxH] [--robot N] [--all]: the robot builder
// page over sample programs, with every used sensor ticked, the mouse
// inside the placement circle, and (--all) the list of every sensor.
inline constexpr std::string_view kRobotBuilderUsage = "OUT.png [--size WxH] [--robot N] [--all]";
int RenderRobotBuilder(RenderArgs args);
