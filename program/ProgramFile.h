#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "program/Archive.h"
#include "program/FileKind.h"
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

// Every file that carries programs is far smaller than this: a block takes
// about 60 bytes, so the largest chart anyone draws (a few thousand
// blocks) is a few hundred kilobytes, and the five-megabyte file of 87,000
// blocks that the benchmarks open is more than anyone draws. 64 MiB holds
// over a million blocks, and a larger file is refused before it costs the
// memory of a whole program (or, as a multi-gigabyte file would, more
// memory than the machine has).
inline constexpr std::uint64_t kMaxProgramFileBytes = std::uint64_t{64} << 20;

// Whether `head`, from `offset`, opens a block list that a program could
// be: not empty, its first element a new "CBlock". The bytes must reach
// past that element's class record: a count of up to six bytes and the
// record's twelve.
inline constexpr std::size_t kBlockListHeadBytes = 6 + 12;
bool OpensBlockList(std::span<const std::uint8_t> head, std::size_t offset);

// A program file begins with the version, a number of programs above 0 and
// the first program's block list, which is not empty and opens with the
// class record of "CBlock".
extern const FileKind kProgramFileKind;
