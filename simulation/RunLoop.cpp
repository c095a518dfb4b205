// The run loop: one message, one block step per robot, motion, display.
#include <algorithm>

#include "simulation/Interpreter.h"
#include "simulation/SimulationEngine.h"

namespace {

// A message dispatch longer than this is not run time: a modal dialog, a
// menu, a pause.
constexpr std::int64_t kLongDispatchMilliseconds = 50;
constexpr std::int64_t kDisplayIntervalMilliseconds = 50;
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
  const std::int64_t dt = PumpAndCompensate();
  if (!running_) {
    EndRunLoop();
    return false;
  }
  const std::int64_t now = clock_.Milliseconds();
  for (int i = 0; i < static_cast<int>(programs_.size()); ++i) StepRobot(i, now, dt);
  UpdateRobots();
  RefreshRunDisplay();
  return true;
}

std::int64_t SimulationEngine::PumpAndCompensate() {
  if (!sinks_.pump) return 0;
  const std::int64_t before = clock_.Milliseconds();
  sinks_.pump->PumpOneMessage();
  const std::int64_t after = clock_.Milliseconds();
  const std::int64_t took = after - before;
  if (took <= kLongDispatchMilliseconds) return 0;
  runClockBase_ += took;
  kinematicsMark_ = after;
  return took;
}

void SimulationEngine::StepRobot(int robot, std::int64_t now, std::int64_t dt) {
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
                 .now = now,
                 .dt = dt,
                 .runClockBase = runClockBase_,
                 .heard = robot == selected_ ? sinks_.sound : nullptr};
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
  const std::int64_t now = clock_.Milliseconds();
  if (now - displayMark_ <= kDisplayIntervalMilliseconds) return;
  animationPhase_ += kAnimationStep;
  if (animationPhase_ > kTwoPi) animationPhase_ -= kTwoPi;
  if (sinks_.display) sinks_.display->ShowRunFrame();
  displayMark_ = now;
}
