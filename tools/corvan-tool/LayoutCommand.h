#pragma once

#include "tools/corvan-tool/Commands.h"

// layout FILE.rbt [--model 0|1|2] [--main K] [--program P]: one program's
// chart layout tree and connectors, in absolute chart units, with the box
// image sizes read from the assets folder beside the executable.
int RunLayout(CommandArgs args);
