/*
 * Helpers for a program list in which each program's name is the text of its start block. Every
 * accessor here reads program.front(), so a program must never be an empty list.
 */
#include "program/ProgramList.h"

const std::string& ProgramName(const BlockList& program) { return program.front()->m_strName; }

void SetProgramName(BlockList& program, std::string name) { program.front()->m_strName = std::move(name); }

bool IsMainProgram(const BlockList& program) {
  return ProgramName(program).find(kMainProgramMarker) != std::string::npos;
}

std::string MainProgramName(int position) {
  return std::string(kMainProgramMarker) + std::to_string(position);
}

std::unique_ptr<BlockList> MakeEmptyProgram(std::string name) {
  auto program = std::make_unique<BlockList>();
  auto start = std::make_unique<CBlock>(BLOCK_START, 0, 0, 0, nullptr, nullptr);
  start->m_strName = std::move(name);
  // The end block is created with the start block as its predecessor. The start block's next link
  // can only be set once the end block exists.
  auto end = std::make_unique<CBlock>(BLOCK_END, 1, 0, 0, start.get(), nullptr);
  start->m_pNext = end.get();
  program->push_back(std::move(start));
  program->push_back(std::move(end));
  return program;
}

int CountLeadingMainPrograms(const ProgramList& programs) {
  int count = 0;
  while (count < static_cast<int>(programs.size()) && IsMainProgram(*programs[count])) ++count;
  return count;
}
