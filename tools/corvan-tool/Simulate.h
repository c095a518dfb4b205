#pragma once

#include "tools/corvan-tool/Commands.h"

// simulate --program F.rbt [--field F.map] --robot X,Y[,HEADING_DEG] ...
//          --seconds S [--step-ms MS] [--trace MS] [--frame-ms T]
// Runs the file's main programs for S seconds of simulated time, one robot
// per main program placed at field coordinates (centimetres, y from 0 at
// the top edge down to -300), the world stepping MS at a time (default 1),
// on the field of the file (default: empty) 400 by 300 cm. Prints per robot
// its number, x, y, heading in degrees and its 78 variables; --trace prints
// the same lines every MS of run time first. With --frame-ms the windows'
// run loop runs on a simulated machine whose every frame takes T ms: the
// lines are the same as without it.
int RunSimulate(CommandArgs args);
