#pragma once

#include <string>
#include <vector>

#include "program/ProgramList.h"
#include "simulation/RunWorld.h"

// 选择主程序: the main programs that take part in the next run. One row
// per leading main program (the list stops at the first program whose name
// lacks "主程序"), ticked unless excluded.
struct MainProgramRow {
  int index;  // in the program list
  std::string name;
  bool ticked;
};

std::vector<MainProgramRow> MainProgramRows(const ProgramList& programs, const ExcludedMainPrograms& excluded);

// OK: the excluded set becomes exactly the rows not ticked.
void ApplyMainProgramTicks(const std::vector<MainProgramRow>& rows, ExcludedMainPrograms& excluded);
