#pragma once

#include "tools/corvan-tool/Commands.h"

// simulate --program F.rbt [--field F.map] --robot X,Y[,HEADING_DEG] ...
//          --seconds S [--step-ms MS] [--trace MS]
// Runs the file's main programs on a simulated clock, one robot per main
// program placed at field coordinates (centimetres, y from 0 at the top
// edge down to -300), the clock moving MS per pass (default 1), on the
// field of the file (default: empty) 400 by 300 cm. Prints per robot its
// number, x, y, heading in degrees and its 78 variables; --trace prints the
// same lines every MS of run time first.
int RunSimulate(CommandArgs args);
