#pragma once

#include <cstdint>

// A run is timed in milliseconds. Inside, the engine counts them on a
// monotonic 64-bit clock, so that no deadline or interval is cut short when
// the time of day wraps at midnight; what the user sees (the run time and
// the time variable) is counted modulo one day, as the clock of the day
// would show it.
inline constexpr std::int64_t kDayMilliseconds = 86'400'000;

class RunClock {
 public:
  virtual ~RunClock() = default;
  // Milliseconds since some fixed start; never decreases.
  virtual std::int64_t Milliseconds() const = 0;
};

// Wall-clock time, for runs watched on screen.
class SteadyRunClock final : public RunClock {
 public:
  std::int64_t Milliseconds() const override;
};

// A clock that moves only when told to, for reproducible runs.
class SimulatedRunClock final : public RunClock {
 public:
  explicit SimulatedRunClock(std::int64_t start = 0) : now_(start) {}
  std::int64_t Milliseconds() const override { return now_; }
  void Advance(std::int64_t milliseconds) { now_ += milliseconds; }

 private:
  std::int64_t now_;
};

// Elapsed run time as shown to the user: milliseconds since the run-clock
// base, wrapped at one day.
inline std::int64_t RunTimeOfDay(std::int64_t now, std::int64_t base) {
  const std::int64_t elapsed = (now - base) % kDayMilliseconds;
  return elapsed < 0 ? elapsed + kDayMilliseconds : elapsed;
}
