#include "simulation/CallStack.h"
#include "simulation/RunClock.h"

bool WaitFor(RobotWaitTimer& timer, std::int64_t duration, std::int64_t now, std::int64_t dt) {
  if (timer == kNoWait) {
    timer = now + duration;
  } else {
    timer += dt;
  }
  const std::int64_t left = timer - now;
  if (timer >= 0 && left > 0 && left <= kDayMilliseconds) return false;
  timer = kNoWait;
  return true;
}
