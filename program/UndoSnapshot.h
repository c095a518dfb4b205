#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "program/Archive.h"
#include "program/ProgramList.h"

// The byte form of one snapshot on an undo or redo stack (a raw file, not
// an archive; little-endian int32 throughout). For each program, in order:
// its blocks, each as a 48-byte undo record, the name's byte length and its
// GBK bytes; then the program's block count and the byte size of those
// records. Last comes the number of programs. Snapshots follow each other,
// the newest last, so the stack is read from its end.

// One snapshot of the programs; their link indices are filled on the way.
Bytes EncodeSnapshot(ProgramList& programs);

struct StoredSnapshot {
  ProgramList programs;  // linked, each a consistent program
  std::uint64_t start;   // where the snapshot begins in the stack
};
// Exactly `count` bytes of the stack from `offset`, or nothing.
using StackReader = std::function<std::optional<Bytes>(std::uint64_t offset, std::size_t count)>;
// The newest snapshot of a stack of `size` bytes, read and checked in full;
// nothing when any part of it is damaged.
std::optional<StoredSnapshot> ReadNewestSnapshot(std::uint64_t size, const StackReader& read);
