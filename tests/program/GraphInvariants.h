#pragma once

#include <algorithm>
#include <string>

#include "program/BlockGraph.h"
#include "program/BlockGrid.h"
#include "program/ProgramCheck.h"
#include "program/ProgramList.h"

// What is wrong with a program as the editor must keep it: its links and
// block order (IsConsistentProgram), then its grid: rows one below the
// predecessor (a join below the lower tail), branch codes 2b+1 and 2b+2
// below an if of code b, and the columns a fresh layout gives. Empty when
// nothing is.
inline std::string GraphFault(const BlockList& program) {
  if (!IsConsistentProgram(program)) return "links or block order";
  for (std::size_t i = 0; i < program.size(); ++i) {
    const CBlock& block = *program[i];
    const std::string where = " at block " + std::to_string(i);
    std::int64_t row = 0;
    std::int32_t branch = 0;
    if (block.m_nKind == BLOCK_JOIN) {
      row = std::max(block.m_pPrev->m_nRow, block.m_pPrev2->m_nRow) + 1;
      branch = program[OpeningIndex(program, i)]->m_nBranch;
    } else if (block.m_nKind != BLOCK_START) {
      row = std::int64_t{FlowPredecessor(block)->m_nRow} + 1;
      const CBlock& prev = *block.m_pPrev;
      branch = prev.m_nKind != BLOCK_IF || IsClosingBlock(block) ? prev.m_nBranch
               : prev.m_pNext == &block                         ? ThenBranchCode(prev.m_nBranch)
                                                                : ElseBranchCode(prev.m_nBranch);
    }
    if (block.m_nRow != row) return "row" + where;
    if (block.m_nBranch != branch) return "branch code" + where;
  }
  BlockList laidOut = CopyBlockRun(program, 0, program.size());
  LayoutIfColumns(laidOut);
  for (std::size_t i = 0; i < program.size(); ++i) {
    if (program[i]->m_nColumn != laidOut[i]->m_nColumn) return "column at block " + std::to_string(i);
  }
  return {};
}

// Every program consistent, and every call naming its program by index
// and by name.
inline std::string DocumentFault(const ProgramList& programs) {
  if (!IsWellFormedProgramList(programs)) return "program list";
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const std::string fault = GraphFault(*programs[p]);
    if (!fault.empty()) return "program " + std::to_string(p) + ": " + fault;
    for (const auto& block : *programs[p]) {
      if (IsCallBlock(*block) && ProgramName(*programs[static_cast<std::size_t>(block->m_nParam)]) != block->m_strName) {
        return "call in program " + std::to_string(p) + " names " + block->m_strName;
      }
    }
  }
  return {};
}
