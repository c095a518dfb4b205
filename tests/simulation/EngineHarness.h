#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "field/FieldLists.h"
#include "program/ProgramList.h"
#include "simulation/SimulationEngine.h"
#include "tests/program/ProgramBuilder.h"

// Records what a run sends out; the pump runs a test's action once when
// asked (a command dispatched between two passes) and holds the run while
// a menu is open; a frame runs the test's action for it, if any.
struct RecordingSinks final : MessagePump, RunDisplay, PenTrailSink, SoundSink, FireSink {
  std::function<void()> nextMessage;
  std::function<void()> onFrame;
  bool menuOpen = false;
  int frames = 0;
  int strokes = 0;
  std::vector<std::int32_t> notes;
  std::vector<std::int32_t> buzzer;
  std::vector<int> firesOut;

  void PumpOneMessage() override {
    if (!nextMessage) return;
    auto message = std::move(nextMessage);
    nextMessage = nullptr;
    message();
  }
  bool HoldsRun() const override { return menuOpen; }
  void ShowRunFrame() override {
    ++frames;
    if (onFrame) onFrame();
  }
  void DrawTrailStroke(int, CFloatPoint, CFloatPoint, std::uint32_t) override { ++strokes; }
  void PlayNote(std::int32_t frequency) override { notes.push_back(frequency); }
  void SetBuzzerSound(std::int32_t on) override { buzzer.push_back(on); }
  void PutOutFire(int fireIndex) override { firesOut.push_back(fireIndex); }
};

struct Placement {
  float x = 0.0f;
  float y = 0.0f;
  float heading = 0.0f;
};

// An engine on a simulated clock over programs and a field held here; the
// field is 400 by 300 cm.
class EngineHarness {
 public:
  EngineHarness() {
    engine.world().programs = &programs;
    engine.world().field = &field;
  }

  BlockList& AddProgram(BlockList program) {
    programs.push_back(std::make_unique<BlockList>(std::move(program)));
    return *programs.back();
  }

  // Enters simulation mode, places every taking-part robot and starts the
  // run loop. False when a placement is refused.
  bool Start(const std::vector<Placement>& placements) {
    if (!engine.EnterSimulationMode()) return false;
    for (const Placement& p : placements) {
      if (engine.AllRobotsPlaced()) break;
      engine.robots()[engine.placingIndex()].heading = p.heading;
      if (!engine.PlaceRobot(p.x, p.y)) return false;
    }
    if (!engine.AllRobotsPlaced()) return false;
    engine.StartRun();
    engine.BeginRunLoop();
    return true;
  }

  // Passes with the clock moving `step` ms before each, for `ms` ms.
  void RunFor(std::int64_t ms, std::int64_t step = 1) {
    for (std::int64_t t = 0; t < ms; t += step) {
      clock.Advance(step);
      engine.RunPass();
    }
  }

  // One pass whose message dispatch takes `ms` of run clock.
  void PassWithDispatch(std::int64_t ms) {
    sinks.nextMessage = [this, ms] { clock.Advance(ms); };
    engine.RunPass();
  }

  const RobotRunState& robot(int i = 0) const { return engine.robots()[i]; }
  const RobotVariables& variables(int i = 0) const { return engine.program(i).variables; }

  SimulatedRunClock clock{5000};
  RecordingSinks sinks;
  ProgramList programs;
  FieldObjectLists field;
  SimulationEngine engine{clock, RunSinks{&sinks, &sinks, &sinks, &sinks, &sinks}};
};

// General variable n (1-based) of the current release.
inline constexpr int GeneralSlot(int n) { return 51 + n; }
