/*
 * Turns the program list and the excluded set into tickable rows, and turns the ticked rows back
 * into the excluded set.
 */
#include "fieldview/MainProgramChoice.h"

std::vector<MainProgramRow> MainProgramRows(const ProgramList& programs, const ExcludedMainPrograms& excluded) {
  std::vector<MainProgramRow> rows;
  // The loop stops at the first program that is not a main program, so a main program after it
  // gets no row.
  for (std::size_t i = 0; i < programs.size() && IsMainProgram(*programs[i]); ++i) {
    const int index = static_cast<int>(i);
    rows.push_back({index, ProgramName(*programs[i]), !excluded.contains(index)});
  }
  return rows;
}

void ApplyMainProgramTicks(const std::vector<MainProgramRow>& rows, ExcludedMainPrograms& excluded) {
  // Clearing first means any index without a row is no longer excluded afterwards.
  excluded.clear();
  for (const MainProgramRow& row : rows) {
    if (!row.ticked) excluded.insert(row.index);
  }
}
