#pragma once

#include "tools/corvan-render/RenderCommands.h"

// corvan-render dialog KIND OUT.png [earlier]: the property dialog of a
// block of that kind, as it opens, drawn into a PNG.
int RenderBlockDialog(RenderArgs args);
