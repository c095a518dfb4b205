#pragma once

#include <array>
#include <cstdint>

#include "program/Block.h"
#include "program/ProgramList.h"

// Which block uses a controller pin. Before a program is built for the
// controller every port-using block of the main program and of every
// sub-program it calls claims its pins here, so that two uses of one pin
// are caught before the firmware reaches the robot.
struct PortUseRecord {
  std::int32_t kind = -1;       // the using block's kind; -1: the slot is free
  std::int32_t mask = -1;       // what part of the serial link the use takes (kept, not compared)
  const CBlock* block = nullptr;
  std::int32_t parameter = 0;   // uses of one kind agree when their parameters do
  std::int32_t partner = -1;    // a kind that may share the slot with this use
};

inline constexpr int kPortUseSlots = 32;
using PortUseTable = std::array<PortUseRecord, kPortUseSlots>;

// Claims `slot` for `record`; false when the slot is taken by a use that
// cannot share it. A slot outside the table is not checked.
bool StorePortUse(PortUseTable& table, int slot, const PortUseRecord& record);

// Claims the pins of every block of `program` and, through its calls, of
// every program it calls (each walked once per check); true at the first
// conflict.
bool CollectPortUse(const ProgramList& programs, const BlockList& program, PortUseTable& table);

// The check before a build: a fresh table and the walk of `mainProgram`;
// in the earlier release the check of every program below.
bool HasPortConflict(const ProgramList& programs, const BlockList& mainProgram);

// The earlier release's check, with no pin table and no call following:
// over the blocks of every program, two blocks of one group of kinds on one
// port conflict when their kinds differ, two obstacle, touch, proximity or
// ultrasonic blocks on one port also when their parameters differ.
bool HasPortConflictInAnyProgram(const ProgramList& programs);
