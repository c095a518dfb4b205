#pragma once

#include <chrono>
#include <cstdint>

#include "simulation/RunClock.h"
#include "simulation/RunSinks.h"

// A machine without a window for the run loop, to see a run as a slow
// machine would make it: its wall clock moves by the real time the run's
// own work takes, by a fixed time for every frame the display step asks
// for (nothing is drawn), by the stalls it is given, and over the waits of
// a loop that is level with the run clock. No message ever arrives.
class SimulatedMachine final : public RunClock, public MessagePump, public RunDisplay {
 public:
  explicit SimulatedMachine(std::int64_t frameMilliseconds);

  std::int64_t Milliseconds() const override;
  void PumpOneMessage() override {}
  void WaitForRunClock(std::int64_t milliseconds) override { Stall(milliseconds); }
  void ShowRunFrame() override;

  // The machine is busy elsewhere for this long.
  void Stall(std::int64_t milliseconds) { skipped_ += std::chrono::milliseconds(milliseconds); }
  int frames() const { return frames_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::nanoseconds skipped_{0};
  std::int64_t frameMilliseconds_;
  int frames_ = 0;
};
