/*
 * Steady-clock milliseconds, unaffected by changes to the time of day.
 */
#include "simulation/RunClock.h"

#include <chrono>

std::int64_t SteadyRunClock::Milliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
