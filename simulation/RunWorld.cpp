/*
 * A robot's layout radius, or 10 when the index is out of range or the radius is not a finite
 * positive number.
 */
#include "simulation/RunWorld.h"

#include <cmath>

float RunWorld::RobotRadius(int robot) const {
  constexpr float kDefaultRadius = 10.0f;
  if (robot < 0 || robot >= static_cast<int>(layouts.size())) return kDefaultRadius;
  const float radius = layouts[static_cast<std::size_t>(robot)].m_robotRadius;
  return std::isfinite(radius) && radius > 0.0f ? radius : kDefaultRadius;
}
