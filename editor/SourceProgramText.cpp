/*
 * Concatenates generated C for every sub-program, numbered from 1 in list order, and then for one
 * main program. Main programs are counted in the same pass.
 */
#include "editor/SourceProgramText.h"

#include "program/Generator.h"

SourceProgram SourceProgramText(ProgramList& programs, int mainIndex) {
  SourceProgram source;
  int subProgramNumber = 0;
  for (auto& program : programs) {
    // At each sub-program, the count passed on covers only the main programs before it in the
    // list.
    if (IsMainProgram(*program)) {
      ++source.mainPrograms;
      continue;
    }
    int start = -1;
    int end = -1;
    source.text += GenerateProgramC(*program, source.mainPrograms, ++subProgramNumber, nullptr, start, end);
  }
  if (programs.empty()) return source;
  // An out-of-range index falls back to index 0, even when that is a sub-program.
  const bool inList = mainIndex >= 0 && mainIndex < static_cast<int>(programs.size());
  BlockList& shown = *programs[inList ? static_cast<std::size_t>(mainIndex) : 0];
  int start = -1;
  int end = -1;
  source.text += GenerateProgramC(shown, source.mainPrograms, 0, nullptr, start, end);
  return source;
}
