#pragma once

#include "tools/corvan-render/RenderCommands.h"

// print FILE.rbt OUT.pdf [--info]: the printout of the file's main-program
// group as the print command makes it (A4 PDF); --info shows every block's
// description as the view's information display does.
int RunPrint(RenderArgs args);
