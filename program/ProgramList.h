#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program/Block.h"

// The document's programs in order: every main program first (at most
// kMaxMainPrograms), then the sub-programs. Each program is a block list
// that starts with its start block, whose text is the program's name, and
// ends with its end block. Programs are held by pointer so that a program
// keeps its address while the list is reordered.
using ProgramList = std::vector<std::unique_ptr<BlockList>>;

inline constexpr int kMaxMainPrograms = 5;

// The marker in the name of every main program.
inline constexpr std::string_view kMainProgramMarker = "主程序";

const std::string& ProgramName(const BlockList& program);
void SetProgramName(BlockList& program, std::string name);

// A program is a main program when its name contains "主程序" anywhere.
bool IsMainProgram(const BlockList& program);

// "主程序%d" for a 1-based position among the main programs.
std::string MainProgramName(int position);

// A new, empty program: its start block (row 0) with the name, then its
// end block (row 1).
std::unique_ptr<BlockList> MakeEmptyProgram(std::string name);

// Counts the leading main programs, stopping at the first sub-program.
int CountLeadingMainPrograms(const ProgramList& programs);

// A call block holds the list index of the program it calls.
inline bool IsCallBlock(const CBlock& block) { return block.m_nKind == BLOCK_CALL; }
