#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "simulation/CachedTurn.h"
#include "simulation/CallStack.h"
#include "simulation/ExpressionCache.h"
#include "simulation/FieldIndex.h"
#include "simulation/ClearDiscs.h"
#include "simulation/EchoCones.h"
#include "simulation/RecentAnswers.h"
#include "simulation/RobotRunArrays.h"
#include "simulation/RunClock.h"
#include "simulation/RunSinks.h"
#include "simulation/RunWorld.h"

// One field view's simulation: run control (simulation mode, placing the
// robots, running, pausing, stopping), the run loop with each robot's call
// stack, the block interpreter, and robot motion. It owns the robots'
// RobotRunArrays, which the field view draws from, and reaches everything
// outside through the clock and the sinks it is given.
//
// A window drives a run like this:
//   start command:  the statement check (FindUnrecognisedStatement), then
//                   FreeRunArrays(); EnterSimulationMode() (false: "没有选择主程序。")
//   mouse move:     robots()[placingIndex()].x/.y = the mouse position
//   mouse press:    PlaceRobot(x, y) (false: "区域无效!")
//   release after the last placement (AllRobotsPlaced() and loopIdle()):
//                   StartRun(), then post the run-loop message, whose handler
//                   calls RunLoop() (or BeginRunLoop() and RunPass() until false)
//   stop command:   Stop(); when it answers StopResult::LoopStillRunning,
//                   re-post the command and try again later
//   pause command:  when paused(), SetPaused(false); otherwise SetPaused(true)
//                   and call PausePass() (sleeping 1 ms between) until false
//   robot clicked:  SelectRobot(i)
//   object dragged: move the field object, then FieldObjectMoved(object)
// Every program edit while loopIdle() is false must first stop the run
// (RequestStop(), which the document host's StopSimulationRun maps to): the
// interpreter holds plain pointers into the blocks, and the run loop lets go
// of them at its next pass, before it touches any block.
//
// The world moves in fixed steps of simulated time (1 ms unless a tool
// sets another length), whatever the machine does: each pass of the run
// loop pumps one message, then runs as many steps as keep simulated time
// level with the run clock (the wall clock without the time of long
// dispatches, pauses and open menus), then draws a frame when one is due.
// Frames never change the steps; a machine too busy to keep up makes the
// run fall behind the wall clock, never take longer steps. So the same
// program, field and starts give the same poses at the same simulated
// times in a window, two- or three-dimensional, and without one.
//
// The sensors and the collisions look at the field through an index of it
// (FieldIndex), built on entering simulation mode and again at each run
// start. While in simulation mode the field lists must keep their objects
// (no object added or removed), and every object moved or reshaped (a drag
// during a run) must be reported with FieldObjectMoved before the next
// pass; fires put out or lit again need nothing.
class SimulationEngine {
 public:
  SimulationEngine(const RunClock& clock, RunSinks sinks);

  RunWorld& world() { return world_; }
  const RunWorld& world() const { return world_; }
  RobotRunArrays& robots() { return robots_; }
  const RobotRunArrays& robots() const { return robots_; }

  // --- Main programs -------------------------------------------------------

  // The leading main programs of the program list, at most one per layout.
  int CountMainPrograms() const;
  // The smallest taking-part main program above `after` (-1: the first);
  // -1 when there is none.
  int NextMainProgram(int after) const;

  // --- Simulation mode and placing ------------------------------------------

  // Deletes the previous run's trails and robots.
  void FreeRunArrays();
  // Allocates the robots (an excluded robot keeps its start values: (0, 0)
  // and its layout's start heading) and starts placing the first taking-part
  // robot. False, changing nothing, when no main program takes part.
  bool EnterSimulationMode();
  // Relights every fire, stops any run and placing, and leaves the mode.
  void LeaveSimulationMode();
  bool inSimulationMode() const { return simulationMode_; }

  // The robot being placed, or the robot count once all are placed.
  int placingIndex() const { return placing_; }
  bool AllRobotsPlaced() const { return placing_ >= robots_.count(); }
  // Places the robot being placed at (x, y) and moves on to the next one;
  // false, changing nothing, when its circle would touch the border, a wall
  // or a robot placed before it.
  bool PlaceRobot(float x, float y);

  // --- Running ---------------------------------------------------------------

  // After the last placement: resets the robots' outputs, selects the first
  // taking-part robot, sets the run-clock base and the run flag.
  void StartRun();
  // The whole run loop: returns when the run flag has been cleared.
  void RunLoop();
  // The loop's start (one frame per robot at its program's start block) and
  // one pass: pump one message; run the steps of the world that are due
  // (each: one block step per robot, then motion), at most 100 ms of them
  // and about 20 ms of work; refresh the display; wait when no step is due.
  // RunPass is false once it found the run flag cleared; it has then freed
  // the call stacks, silenced the sound and set the loop idle.
  void BeginRunLoop();
  bool RunPass();

  // Milliseconds of simulated time per step of the world; set before a run.
  void SetStepLength(std::int64_t milliseconds);
  std::int64_t stepLength() const { return stepLength_; }
  // Simulated milliseconds since the run started.
  std::int64_t simulatedTime() const { return simulatedTime_; }

  bool running() const { return running_; }
  bool loopIdle() const { return loopIdle_; }
  // Clears the run flag (and the paused flag): the loop ends at its next pass.
  void RequestStop();

  enum class StopResult { Stopped, LoopStillRunning };
  // The stop command: clears the run flag; once the loop is idle, leaves
  // simulation mode.
  StopResult Stop();
  // A stop that stays in simulation mode: once the loop is idle, placing
  // starts again at robot 0.
  StopResult StopKeepingMode();

  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused && running_; }
  // One pass of the pause loop: pump one message, refresh the display.
  // False once the pause or the run has ended.
  bool PausePass();

  int selectedRobot() const { return selected_; }
  // Makes the robot the selected one and switches the sound to its note
  // and buzzer.
  void SelectRobot(int robot);
  void RestartSelectedRobotSounds();

  // Run time for display: the simulated time, wrapped at one day.
  std::int64_t RunTime() const;
  // Fan animation angle, radians in [0, 2*pi].
  float animationPhase() const { return animationPhase_; }

  // The field view has moved (or reshaped) a field object during
  // simulation mode: sensors and collisions see it where it is now.
  void FieldObjectMoved(const CThing& object);
  // Tests: every query of the field looks at every object of its list, as
  // if there were no index; takes effect on entering simulation mode.
  void UsePlainScan(bool plainScan) { plainScan_ = plainScan; }

  // --- Motion, display --------------------------------------------------------

  // The circle at (x, y) of the robot would leave the field or touch a wall
  // or another robot (while placing: a robot placed before it).
  bool RobotCollides(float x, float y, float radius, int robot) const;
  // One display pass: a frame when more than 50 ms of wall clock have
  // passed since the previous one was drawn.
  void RefreshRunDisplay();

  // The robot's program state during a run (tests, the trace tool).
  const RobotProgramState& program(int robot) const { return programs_[static_cast<std::size_t>(robot)]; }

 private:
  void ResetRobotsForRun();
  void IndexField();
  void EndRunLoop();
  // True while the window holds the run up.
  bool PumpAndCompensate();
  void CatchUp();
  void WaitWhileLevel();
  // One step of the world: every robot's block, then motion.
  void StepWorld();
  void StepRobot(int robot);
  // Kinematics, at most every 2 ms of simulated time.
  void UpdateRobots();
  void ExtendTrail(int robot, float dx, float dy);
  void PutOutFires(int robot);
  bool IsExcluded(int robot) const { return world_.excluded.contains(robot); }
  float RadiusOf(int robot) const { return world_.RobotRadius(robot); }
  // RobotCollides, with the robots' radii by robot at hand (an empty span:
  // worked out here): the border or a wall blocks the circle, or another
  // robot touches it.
  bool Collides(float x, float y, float radius, int robot, std::span<const float> radii) const;
  bool FieldBlocks(float x, float y, float radius, int robot) const;
  bool OtherRobotTouches(float x, float y, float radius, int robot, std::span<const float> radii) const;
  // What the border and the walls answered a robot's three tries of a move
  // (whole, along x, along y), for the move told by its numbers' bits: a
  // robot that pushes against something tries the very same moves step
  // after step. The other robots move, and are asked every time.
  struct MoveTries {
    // Whether the move is the one kept; if not, it is kept from now on,
    // with nothing yet answered. The robot's x, y, the move's dx, dy, its
    // radius, the field's width and height, by their bits.
    bool Renew(const std::array<float, 7>& numbers, std::uint64_t fieldVersion) {
      bool same = fieldVersion == version;
      for (std::size_t k = 0; k < key.size(); ++k) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(numbers[k]);
        same = same && bits == key[k];
        key[k] = bits;
      }
      if (same) return true;
      version = fieldVersion;
      fieldBlocks = {-1, -1, -1};
      return false;
    }
    std::array<std::uint32_t, 7> key{};
    std::uint64_t version = 0;  // no field's version: nothing kept
    std::array<std::int8_t, 3> fieldBlocks{-1, -1, -1};  // 1 blocked, 0 not, -1 not asked
  };
  // Some wall touches the circle (simulation mode: through the index),
  // asked for the robot.
  bool AnyWallTouches(float x, float y, float r, int robot) const;
  // The same in simulation mode for a circle the robot's room does not hold.
  bool NearWallTouches(float x, float y, float r, int robot) const;
  // The walls about a robot, gathered from the index for an area about
  // where it was: while the squares it asks about stay within the area,
  // on the same field (the index's version), no other wall can touch its
  // circle. Each robot keeps its own; a few robots share.
  struct NearWalls {
    FieldBox area{};
    std::uint64_t version = 0;  // no field's version: none gathered
    std::vector<FieldIndex::NearObject> walls;
  };
  static constexpr std::size_t kNearWallSets = 8;

  const RunClock& clock_;
  RunSinks sinks_;
  RunWorld world_;
  RobotRunArrays robots_;

  bool simulationMode_ = false;
  bool running_ = false;
  bool loopIdle_ = true;
  bool paused_ = false;
  int placing_ = 0;
  int selected_ = 0;

  std::int64_t stepLength_ = 1;
  std::int64_t mostCatchUpSteps_ = 1;  // steps in the longest catch-up, set with the step length
  std::int64_t simulatedTime_ = 0;
  std::int64_t runClockBase_ = 0;   // wall clock at run-clock 0
  std::int64_t kinematicsMark_ = 0;  // simulated time of the last kinematics pass
  std::int64_t displayMark_ = 0;     // wall clock when the last frame was drawn
  float animationPhase_ = 0.0f;

  std::vector<RobotProgramState> programs_;
  ExpressionCache expressions_;

  FieldIndex fieldIndex_;
  mutable RecentAnswers wallContacts_;  // AnyWallTouches's answers: 1 touches, 0 not
  mutable ClearDiscs clearOfWalls_;     // and the open ground it found
  mutable std::array<NearWalls, kNearWallSets> nearWalls_{};  // and the walls about each robot
  bool plainScan_ = false;
  std::vector<std::size_t> nearbyFires_;  // PutOutFires' list, kept to save allocations
  std::vector<float> moveRadii_;          // UpdateRobots' radii, kept to save allocations
  std::vector<MoveTries> moveTries_;      // by robot
  std::array<CachedTurn, kMaxMainPrograms> headingTurns_{};  // UpdateRobots' cosines and sines
  SensorTurns sensorTurns_;
  RecentAnswers wallEchoes_;  // the ultrasonic sensors' nearest wall echoes
  RecentAnswers wallSightings_;  // the obstacle sensors' sightings of walls
  EchoCones echoCones_;          // the ultrasonic sensors' cones
};
