#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

// Runs the steps one after another from timers, each its delay after the
// one before started, so that they are dispatched from inside the run loop
// and the pause loop, as a user's clicks would be.
class Script : public QObject {
 public:
  void Then(int delayMs, std::function<void()> step) { steps_.push_back({delayMs, {}, std::move(step)}); }
  // After at least delayMs, once `ready` holds or timeoutMs has passed: a
  // loaded machine draws software frames slowly, and the step should not
  // judge the run before it had time to move.
  void ThenWhen(int delayMs, std::function<bool()> ready, int timeoutMs, std::function<void()> step) {
    steps_.push_back({delayMs, [ready = std::move(ready), timeoutMs](int waited) { return waited >= timeoutMs || ready(); },
                      std::move(step)});
  }
  void Start() { Next(); }
  bool done() const { return done_; }

 private:
  struct Step {
    int delayMs;
    std::function<bool(int)> ready;  // given the milliseconds waited beyond the delay
    std::function<void()> run;
  };

  void Next() {
    if (next_ == steps_.size()) {
      done_ = true;
      return;
    }
    const std::size_t current = next_++;
    QTimer::singleShot(steps_[current].delayMs, this, [this, current] { RunWhenReady(current, 0); });
  }
  void RunWhenReady(std::size_t current, int waited) {
    if (steps_[current].ready && !steps_[current].ready(waited)) {
      constexpr int kPollMs = 100;
      QTimer::singleShot(kPollMs, this, [this, current, waited] { RunWhenReady(current, waited + kPollMs); });
      return;
    }
    // The next step is timed before this one runs: a step may not return
    // for a while (the pause command runs its own loop).
    Next();
    steps_[current].run();
  }
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool done_ = false;
};
