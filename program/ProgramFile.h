#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "program/Archive.h"
#include "program/ProgramList.h"

// The program file (".rbt"): version 1, the number of programs, each
// program's blocks as an object list (written in program-list order, main
// programs first), and, when the project links a field file, the trailer
// "Expand", 1 and that path as stored.

struct ProgramFileContents {
  ProgramList programs;
  std::string fieldPath;  // empty: no linked field
};

// Fills the stored link positions of every block, then writes.
Bytes WriteProgramFile(ProgramList& programs, std::string_view fieldPath);

// The programs with their links restored, main programs first (a file may
// list them in any order after its first program, which is a main program;
// calls are renumbered with their programs), or nothing when the bytes are
// not a usable program file: an archive error, no programs, a broken link,
// a flow that fails its checks (ProgramCheck.h), a first program that is no
// main program, more than five main programs, or a call that names no
// sub-program. A trailer other than "Expand" followed by 1 is ignored.
std::optional<ProgramFileContents> ReadProgramFile(std::span<const std::uint8_t> bytes);
