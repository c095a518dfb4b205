// The run loop: one message, the steps of the world that are due, display.
#include <algorithm>

#include "simulation/Interpreter.h"
#include "simulation/SimulationEngine.h"

namespace {

// A message dispatch longer than this is not run time: a modal dialog, a
// drag of the window, a pause.
constexpr std::int64_t kLongDispatchMilliseconds = 50;
constexpr std::int64_t kDisplayIntervalMilliseconds = 50;
// What one pass of the loop may catch up: at most this much simulated
// time, and no more steps once this much wall clock has gone into them, so
// that the window goes on answering while a run catches up after a stall.
constexpr std::int64_t kLongestCatchUpMilliseconds = 100;
constexpr std::int64_t kCatchUpWorkMilliseconds = 20;
// A run further behind the run clock than this is a machine that cannot
// keep up: the run falls behind the wall clock instead of sprinting after it.
constexpr std::int64_t kLongestLagMilliseconds = 1000;
constexpr float kAnimationStep = 0.5235988f;
constexpr float kTwoPi = 6.2831855f;

// A frame that runs the program from its start block.
FUNCBLOCK StartFrame(const BlockList& program) {
  FUNCBLOCK frame;
  frame.current = program.empty() ? nullptr : program.front().get();
  return frame;
}

}  // namespace

void SimulationEngine::RunLoop() {
  BeginRunLoop();
  while (RunPass()) {
  }
}

void SimulationEngine::BeginRunLoop() {
  const int count = std::min(CountMainPrograms(), robots_.count());
  programs_.assign(static_cast<std::size_t>(count), RobotProgramState{});
  for (int i = 0; i < count; ++i) {
    programs_[static_cast<std::size_t>(i)].calls.push_back(StartFrame(*(*world_.programs)[static_cast<std::size_t>(i)]));
  }
  if (world_.programs) expressions_.Build(*world_.programs);
  loopIdle_ = false;
}

bool SimulationEngine::RunPass() {
  const bool held = PumpAndCompensate();
  if (!running_) {
    EndRunLoop();
    return false;
  }
  if (!held) CatchUp();
  RefreshRunDisplay();
  WaitWhileLevel();
  return true;
}

void SimulationEngine::SetStepLength(std::int64_t milliseconds) {
  stepLength_ = std::max<std::int64_t>(milliseconds, 1);
  mostCatchUpSteps_ = std::max<std::int64_t>(kLongestCatchUpMilliseconds / stepLength_, 1);
}

bool SimulationEngine::PumpAndCompensate() {
  if (!sinks_.pump) return false;
  const std::int64_t before = clock_.Milliseconds();
  sinks_.pump->PumpOneMessage();
  const std::int64_t after = clock_.Milliseconds();
  if (after - before > kLongDispatchMilliseconds) runClockBase_ += after - before;
  if (!sinks_.pump->HoldsRun()) return false;
  // Under an open menu the run clock stands at the simulated time.
  runClockBase_ = after - simulatedTime_;
  return true;
}

void SimulationEngine::CatchUp() {
  const std::int64_t started = clock_.Milliseconds();
  const std::int64_t runClock = started - runClockBase_;
  for (std::int64_t steps = 0; running_ && steps < mostCatchUpSteps_ && simulatedTime_ + stepLength_ <= runClock;
       ++steps) {
    StepWorld();
    if (clock_.Milliseconds() - started >= kCatchUpWorkMilliseconds) break;
  }
  const std::int64_t lag = runClock - simulatedTime_;
  if (lag > kLongestLagMilliseconds) runClockBase_ += lag - kLongestLagMilliseconds;
}

void SimulationEngine::WaitWhileLevel() {
  if (!running_ || !sinks_.pump) return;
  const std::int64_t due = simulatedTime_ + stepLength_ - (clock_.Milliseconds() - runClockBase_);
  if (due > 0) sinks_.pump->WaitForRunClock(due);
}

void SimulationEngine::StepWorld() {
  simulatedTime_ += stepLength_;
  for (int i = 0; i < static_cast<int>(programs_.size()); ++i) StepRobot(i);
  UpdateRobots();
  if (sinks_.steps) sinks_.steps->WorldStepped(simulatedTime_);
}

void SimulationEngine::StepRobot(int robot) {
  RobotProgramState& state = programs_[static_cast<std::size_t>(robot)];
  if (state.calls.empty()) return;
  const std::size_t top = state.calls.size() - 1;
  const CBlock* block = state.calls[top].current;
  if (!block || block->m_nKind == BLOCK_END) {
    state.calls.pop_back();
    return;
  }
  if (block->m_nKind == BLOCK_CALL) {
    const ProgramList& list = *world_.programs;
    const std::int32_t callee = block->m_nParam;
    if (callee >= 0 && callee < static_cast<std::int32_t>(list.size())) {
      if (state.calls.size() >= kMaxCallDepth) {
        state.calls.clear();  // a program that calls itself without end stops here
        return;
      }
      state.calls.push_back(StartFrame(*list[static_cast<std::size_t>(callee)]));
    }
    state.calls[top].current = block->m_pNext;
    return;
  }
  RobotStep step{.robot = robot,
                 .frame = state.calls[top],
                 .program = state,
                 .robots = robots_,
                 .world = world_,
                 .field = fieldIndex_,
                 .expressions = expressions_,
                 .now = simulatedTime_,
                 .heard = robot == selected_ ? sinks_.sound : nullptr,
                 .turns = &sensorTurns_,
                 .echoes = &wallEchoes_,
                 .sightings = &wallSightings_,
                 .cones = &echoCones_};
  state.calls[top].current = ExecuteBlock(step, *block);
}

void SimulationEngine::EndRunLoop() {
  programs_.clear();
  expressions_.Clear();
  if (sinks_.sound) {
    sinks_.sound->SetBuzzerSound(0);
    sinks_.sound->PlayNote(0);
  }
  loopIdle_ = true;
}

void SimulationEngine::RefreshRunDisplay() {
  if (clock_.Milliseconds() - displayMark_ <= kDisplayIntervalMilliseconds) return;
  animationPhase_ += kAnimationStep;
  if (animationPhase_ > kTwoPi) animationPhase_ -= kTwoPi;
  if (sinks_.display) sinks_.display->ShowRunFrame();
  // Marked once the frame is drawn: a slow frame must not be followed at
  // once by the next one.
  displayMark_ = clock_.Milliseconds();
}
