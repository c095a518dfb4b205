#pragma once

#include "tools/corvan-render/RenderCommands.h"

// corvan-render scene FILE.map OUT.png [--size WxH] [--program F.rbt
// --robot X,Y[,H] ... --seconds S]: one frame of the three-dimensional view
// from the start camera, after a headless run of the program when given.
int RunSceneCommand(RenderArgs args);
