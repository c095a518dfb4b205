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
// A link that leads out of the list fails the check.
bool IsWellFormedProgram(const BlockList& program);

// The same check for a program whose links DecodeBlockLinks has just set
// from the stored positions: it reads those positions instead of looking
// every link up.
bool IsWellFormedDecodedProgram(const BlockList& program);

// At least one program, every program well formed, one to five main
// programs standing before all sub-programs, and every call naming a
// sub-program by its list index.
bool IsWellFormedProgramList(const ProgramList& programs);

// The stricter shape the editing operations keep and rely on: the blocks
// stand in flow order (an if, its then-branch, its else-branch, its join; a
// loop, its body, its end), every link (next, else, both predecessors)
// names exactly the block the shape gives it, a placeholder is only ever
// the sole block of a branch, and a loop's closing block matches it (a do
// end after a do, a loop end after any other loop). Grid coordinates are
// not checked.
bool IsConsistentProgram(const BlockList& program);

// The same for a run of blocks cut out of a program (a clipboard block):
// whole structures only, no start or end block, links leaving the run
// empty.
bool IsConsistentBlockRun(const BlockList& run);
