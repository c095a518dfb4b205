#pragma once

#include "program/Block.h"
#include "simulation/RobotStep.h"

// One step of a music block: plays the note list of its text item by item,
// each note for its duration through WaitFor, with the robot's scratch value
// as the position in the list. Returns the block itself while it plays, its
// next block when the list is done.
const CBlock* StepMusicBlock(const CBlock& block, RobotStep& step);
