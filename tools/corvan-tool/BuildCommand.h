#pragma once

#include "tools/corvan-tool/Commands.h"

// build FILE.rbt --model N --out DIR [--main K]: compiles main program K
// (1-based) of the file for controller model N on the AVR tool chain from
// PATH, copies main.hex (when make made it) and the four build files into
// DIR and prints the result text; make's output goes to stderr.
int RunBuild(CommandArgs args);
