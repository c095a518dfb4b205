// Simulation mode, placing the robots, and starting, stopping and pausing
// a run.
#include <algorithm>

#include "simulation/SimulationEngine.h"

SimulationEngine::SimulationEngine(const RunClock& clock, RunSinks sinks) : clock_(clock), sinks_(sinks) {
  // A step of 1 ms lets one catch-up pass take up to 100 steps.
  SetStepLength(1);
}

int SimulationEngine::CountMainPrograms() const {
  if (!world_.programs) return 0;
  // Capped at the number of layouts so that each robot index has a start heading in
  // world_.layouts.
  return std::min(CountLeadingMainPrograms(*world_.programs), static_cast<int>(world_.layouts.size()));
}

int SimulationEngine::NextMainProgram(int after) const {
  const int count = CountMainPrograms();
  // Starts from after + 1 (0 for -1) and returns the first program that is not excluded, or -1
  // when there is none.
  for (int i = std::max(after + 1, 0); i < count; ++i) {
    if (!IsExcluded(i)) return i;
  }
  return -1;
}

void SimulationEngine::FreeRunArrays() {
  robots_.FreePenTrails();
  robots_.Free();
}

bool SimulationEngine::EnterSimulationMode() {
  const int first = NextMainProgram(-1);
  // Without any included main program, simulation mode is not entered.
  if (first < 0) return false;
  // Arrays kept from an earlier start are reused only while they still
  // have one robot per main program.
  if (!robots_.allocated() || robots_.count() != CountMainPrograms()) {
    robots_.Free();
    robots_.Allocate(CountMainPrograms());
    // Every robot starts at the field's corner facing its start heading;
    // the placed ones move, the excluded ones stay there.
    for (int i = 0; i < robots_.count(); ++i) robots_[i].heading = world_.layouts[static_cast<std::size_t>(i)].m_startHeading;
  }
  simulationMode_ = true;
  running_ = false;
  placing_ = first;
  IndexField();
  // Reused arrays keep their old headings, so the first robot to place is turned back to its start
  // heading here.
  robots_[first].heading = world_.layouts[static_cast<std::size_t>(first)].m_startHeading;
  return true;
}

void SimulationEngine::LeaveSimulationMode() {
  if (world_.field) {
    // Relights every fire that was put out during the run.
    for (const auto& fire : (*world_.field)[FieldList::Fire]) fire->m_lit = 1;
  }
  simulationMode_ = false;
  running_ = false;
  paused_ = false;
  placing_ = 0;
  fieldIndex_.Build(nullptr, 0.0f, 0.0f);
}

void SimulationEngine::IndexField() {
  fieldIndex_.Build(world_.field, world_.fieldWidth, world_.fieldHeight, plainScan_);
}

void SimulationEngine::FieldObjectMoved(const CThing& object) {
  // Outside simulation mode the index holds no field, so moves are not tracked.
  if (simulationMode_) fieldIndex_.ObjectMoved(object);
}

bool SimulationEngine::PlaceRobot(float x, float y) {
  if (!simulationMode_ || running_ || AllRobotsPlaced()) return false;
  // A robot is placed only where it does not collide; its own index is passed along with its
  // radius.
  if (RobotCollides(x, y, RadiusOf(placing_), placing_)) return false;
  robots_[placing_].x = x;
  robots_[placing_].y = y;
  const int next = NextMainProgram(placing_);
  // After the last included program, placing_ becomes the robot count, past every robot.
  placing_ = next < 0 ? robots_.count() : next;
  if (!AllRobotsPlaced()) robots_[placing_].heading = world_.layouts[static_cast<std::size_t>(placing_)].m_startHeading;
  return true;
}

void SimulationEngine::StartRun() {
  // loopIdle_ is set only when the previous run loop has ended, so a new run waits for it.
  if (!simulationMode_ || !AllRobotsPlaced() || !loopIdle_) return;
  running_ = true;
  placing_ = 0;
  IndexField();
  ResetRobotsForRun();
}

void SimulationEngine::ResetRobotsForRun() {
  animationPhase_ = 0.0f;
  selected_ = std::max(NextMainProgram(-1), 0);
  for (int i = 0; i < robots_.count(); ++i) {
    RobotRunState& robot = robots_[i];
    // Only outputs are reset here; positions, headings and pen trails carry over from placing.
    robot.fan = robot.pen = robot.light = robot.buzzer = 0;
    robot.led = robot.lcd = robot.note = robot.lamp = 0;
    robot.leftSpeed = robot.rightSpeed = 0.0f;
    robot.ledPorts.BlankAll();
  }
  const std::int64_t now = clock_.Milliseconds();
  // The run clock and the display mark both count from now, and simulated time restarts at 0.
  runClockBase_ = now;
  displayMark_ = now;
  simulatedTime_ = 0;
  kinematicsMark_ = 0;
}

void SimulationEngine::RequestStop() {
  running_ = false;
  paused_ = false;
}

SimulationEngine::StopResult SimulationEngine::Stop() {
  if (!simulationMode_) return StopResult::Stopped;
  RequestStop();
  // running_ is already false, so the loop ends at its next pass. Simulation mode is left only by
  // a later call made after the loop has ended.
  if (!loopIdle_) return StopResult::LoopStillRunning;
  LeaveSimulationMode();
  return StopResult::Stopped;
}

SimulationEngine::StopResult SimulationEngine::StopKeepingMode() {
  RequestStop();
  if (!loopIdle_) return StopResult::LoopStillRunning;
  placing_ = 0;
  return StopResult::Stopped;
}

bool SimulationEngine::PausePass() {
  if (sinks_.pump) sinks_.pump->PumpOneMessage();
  RefreshRunDisplay();
  // A stop during a pause ends the pause, so the caller's pause loop exits.
  if (!running_) paused_ = false;
  return paused_;
}

void SimulationEngine::SelectRobot(int robot) {
  if (robot < 0 || robot >= robots_.count()) return;
  selected_ = robot;
  RestartSelectedRobotSounds();
}

void SimulationEngine::RestartSelectedRobotSounds() {
  if (!sinks_.sound || selected_ >= robots_.count()) return;
  sinks_.sound->PlayNote(robots_[selected_].note);
  sinks_.sound->SetBuzzerSound(robots_[selected_].buzzer);
}

// Counted from simulated time, not the wall clock, and wrapped at one day: 86,400,500 ms shows as
// 500.
std::int64_t SimulationEngine::RunTime() const { return RunTimeOfDay(simulatedTime_, 0); }
