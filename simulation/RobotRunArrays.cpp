/*
 * Sizes the robot list only when it is empty, so Free must come before resizing.
 */
#include "simulation/RobotRunArrays.h"

void RobotRunArrays::Allocate(int count) {
  if (allocated() || count <= 0) return;
  robots_.resize(static_cast<std::size_t>(count));
}

void RobotRunArrays::Free() { robots_.clear(); }

void RobotRunArrays::FreePenTrails() {
  for (RobotRunState& robot : robots_) robot.trails.clear();
}
