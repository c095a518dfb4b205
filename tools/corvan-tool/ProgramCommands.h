#pragma once

#include "tools/corvan-tool/Commands.h"

// gen-c FILE.rbt [--model 0|1|2] [--main K]: the program-text pane of main
// program K (1-based) of the file, as the document regenerates it.
int RunGenC(CommandArgs args);

// resave IN.rbt OUT.rbt: opens a program file and saves it again.
int RunResave(CommandArgs args);
