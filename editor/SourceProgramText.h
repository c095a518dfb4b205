#pragma once

#include <string>

#include "program/ProgramList.h"

// The source of one main program as the robot will run it: every
// sub-program in list order, numbered 1, 2, ..., then the main program at
// list index `mainIndex` (the first program when there is none there). No
// block is marked.
struct SourceProgram {
  std::string text;
  int mainPrograms = 0;  // how many main programs the list holds
};

SourceProgram SourceProgramText(ProgramList& programs, int mainIndex);
