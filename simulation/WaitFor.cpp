/*
 * Arms the timer on the first call, then answers true and disarms it once it is due or out of
 * range.
 */
#include "simulation/CallStack.h"
#include "simulation/RunClock.h"

bool WaitFor(RobotWaitTimer& timer, std::int64_t duration, std::int64_t now) {
  if (timer == kNoWait) timer = now + duration;
  const std::int64_t left = timer - now;
  if (timer >= 0 && left > 0 && left <= kDayMilliseconds) return false;
  timer = kNoWait;
  return true;
}
