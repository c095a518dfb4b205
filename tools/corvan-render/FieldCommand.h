#pragma once

#include "tools/corvan-render/RenderCommands.h"

inline constexpr const char* kFieldUsage =
    "FILE.map OUT.png [--zoom Z] [--program F.rbt --robot X,Y[,HEADING_DEG] ... --seconds S]";

// The field as the field view draws it (zoom level 3 to 10, default 5);
// with a program, the robots placed at field centimetres (y negative, down
// from the field's top edge) and their trails after S seconds of a
// headless run.
int RenderField(RenderArgs args);
