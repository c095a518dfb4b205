/*
 * Builds the clock from real time since construction plus every stall; each frame shown stalls for
 * the fixed frame time.
 */
#include "simulation/SimulatedMachine.h"

SimulatedMachine::SimulatedMachine(std::int64_t frameMilliseconds) : frameMilliseconds_(frameMilliseconds) {}

std::int64_t SimulatedMachine::Milliseconds() const {
  const auto worked = std::chrono::steady_clock::now() - start_;
  return std::chrono::duration_cast<std::chrono::milliseconds>(worked + skipped_).count();
}

void SimulatedMachine::ShowRunFrame() {
  ++frames_;
  Stall(frameMilliseconds_);
}
