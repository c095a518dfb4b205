#pragma once

#include "program/ProgramList.h"

// Checks for programs that come from outside the running system (a file):
// everything that walks a program (the generator, the interpreter, the
// editing operations) relies on these shapes, so a program that fails them
// is refused before anything uses it.

// A start block first and an end block last; no cycle in the next links;
// the flow from the start block, taken the way the generator takes it (an
// if's then-branch up to its join, then its else-branch up to the same
// join), opens and closes every if and loop in nesting order, passes no
// block more often than that walk can, and ends at the end block.
bool IsWellFormedProgram(const BlockList& program);

// At least one program, every program well formed, one to five main
// programs standing before all sub-programs, and every call naming a
// sub-program by its list index.
bool IsWellFormedProgramList(const ProgramList& programs);
