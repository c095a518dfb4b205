#include "simulation/MusicBlock.h"

// Placeholder until the simulated sound is written: the block plays nothing.
const CBlock* StepMusicBlock(const CBlock& block, RobotStep&) { return block.m_pNext; }
