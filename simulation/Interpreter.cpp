/*
 * Runs one block of a robot's program per call and returns the block to run on the robot's next
 * pass. ExecuteBlock sends sensor kinds to ReadSensor and every other kind to the ExecuteStatement
 * switch. Timed blocks (forward, turn and the delays) share step.program.timer through WaitFor:
 * they act on the pass where the timer reads kNoWait, then return the block itself until WaitFor
 * reports the wait over. Loop heads are stacked in step.frame.loops, and each FOR head also has a
 * counter in frame.counters; loop ends, break and continue jump back to the top head or pop it. A
 * parameter naming a general variable is read from the variables at
 * ActiveRelease().generalVariableRow onward, and a slot out of range makes the block do nothing
 * and move on.
 */
#include "simulation/Interpreter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "field/IntConvert.h"
#include "program/Release.h"
#include "simulation/MusicBlock.h"
#include "simulation/RunClock.h"
#include "simulation/SensorModels.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr std::int32_t kCategoryLoopEnd = BLOCK_LOOP_END;  // the category word of kinds 27 and 30

// When TruncateToInt32 gives no value, the result is 0, so such a speed or duration counts as
// zero.
std::int32_t Trunc(double value) { return Geometry::TruncateToInt32(value).value_or(0); }

bool IsSlot(std::int64_t slot) { return slot >= 0 && slot < kVariableCount; }

std::int32_t* Slot(RobotStep& step, std::int64_t slot) {
  // Indices outside [0, kVariableCount) give null, which every caller takes as "skip this block's
  // effect".
  return IsSlot(slot) ? &step.program.variables[static_cast<std::size_t>(slot)] : nullptr;
}

// General variable `index` (0-based): "通用变量<index + 1>".
std::int32_t* GeneralVariable(RobotStep& step, std::int64_t index) {
  // The bounds test applies to the sum, so a negative index is allowed as long as the slot it
  // reaches exists; with a row of 10, index 2 reads slot 12.
  return Slot(step, ActiveRelease().generalVariableRow + index);
}

// The block's integer parameter, or the general variable it names.
std::optional<std::int32_t> IntParam(RobotStep& step, const CBlock& block) {
  // With the flag clear, m_nParam is the value itself; with it set, m_nParam is the index of a
  // general variable.
  if ((block.m_nVarFlags & kVarFlagParam) == 0) return block.m_nParam;
  const std::int32_t* value = GeneralVariable(step, block.m_nParam);
  if (!value) return std::nullopt;
  return *value;
}

// The general variable that trunc(F) names, when the float parameter is one.
std::optional<std::int32_t> FloatParamVariable(RobotStep& step, const CBlock& block) {
  const auto index = Geometry::TruncateToInt32(block.m_fParam);  // NaN names no variable
  if (!index) return std::nullopt;
  const std::int32_t* value = GeneralVariable(step, *index);
  if (!value) return std::nullopt;
  return *value;
}

bool FloatIsVariable(const CBlock& block) { return (block.m_nVarFlags & kVarFlagFloat) != 0; }

float NormalisedHeading(float heading) {
  // Only one correction is made each way, so inputs in (-2π, 4π] land in [0, 2π]: 7.0 becomes
  // about 0.717.
  if (heading > kTwoPi) heading -= kTwoPi;
  if (heading < 0.0f) heading += kTwoPi;
  return heading;
}

void StopWheels(RobotRunState& robot) {
  robot.leftSpeed = 0.0f;
  robot.rightSpeed = 0.0f;
}

// The block after the end of the loop the walk starts in: follows the next
// links from `from`, counting loop heads and ends, to the first end that
// closes no loop entered on the way.
const CBlock* LoopEndFrom(const CBlock* from) {
  // Each head met on the way raises depth and each end lowers it. From inside a while, a nested
  // for and its end bring depth back to 0, and the next end is returned. If the chain runs out
  // first, the result is null.
  int depth = 0;
  for (const CBlock* b = from; b; b = b->m_pNext) {
    const std::int32_t category = GetBlockCategory(b->m_nKind);
    if (category == BCAT_LOOP) {
      ++depth;
    } else if (category == kCategoryLoopEnd) {
      if (depth == 0) return b;
      --depth;
    }
  }
  return nullptr;
}

const CBlock* SkipLoop(const CBlock& from) {
  // The walk starts after `from`, so the head (or break) itself is not counted. When no end is
  // found, the next block is null.
  const CBlock* end = LoopEndFrom(from.m_pNext);
  return end ? end->m_pNext : nullptr;
}

bool IsTop(const FUNCBLOCK& frame, const CBlock& block) {
  // A head reached again from its loop end is already on top, so this check keeps a repeat from
  // pushing it a second time.
  return !frame.loops.empty() && frame.loops.back() == &block;
}

// Forward: the drive time in milliseconds, with a rounding term against
// seconds held in single precision (0.3 s drives 301 ms).
std::optional<std::int64_t> ForwardDuration(RobotStep& step, const CBlock& block) {
  if (!FloatIsVariable(block)) return Trunc((static_cast<double>(block.m_fParam) + 0.001) * 1000.0);
  const auto seconds = FloatParamVariable(step, block);
  if (!seconds) return std::nullopt;
  // A variable gives whole seconds, so 2 becomes 2000 ms; the product is taken in 64 bits.
  return std::int64_t{*seconds} * 1000;
}

const CBlock* Forward(RobotStep& step, const CBlock& block) {
  RobotRunState& robot = step.self();
  std::int64_t wait = 0;
  // kNoWait marks the first pass: speeds are set and the wait is computed only then. Later passes
  // only wait. An unreadable parameter skips the block without moving.
  if (step.program.timer == kNoWait) {
    const auto speed = IntParam(step, block);
    const auto duration = ForwardDuration(step, block);
    if (!speed || !duration) return block.m_pNext;
    SetWheelSpeeds(robot, *speed, *speed);
    wait = *duration;
  }
  // While WaitFor reports false, the block itself is returned, so it runs again on the next pass.
  if (!WaitFor(step.program.timer, wait, step.now)) return &block;
  StopWheels(robot);
  return block.m_pNext;
}

const CBlock* Turn(RobotStep& step, const CBlock& block) {
  RobotRunState& robot = step.self();
  std::int64_t wait = 0;
  if (step.program.timer == kNoWait) {
    std::int32_t speed = block.m_nParam;
    if (block.m_nVarFlags & kVarFlagParam) {
      const auto value = IntParam(step, block);
      if (!value) return block.m_pNext;
      // Only a speed taken from a variable is clamped here; a literal speed is clamped below,
      // before the wheels get it.
      speed = std::clamp(*value, -100, 100);
    }
    float degrees = block.m_fParam;
    if (FloatIsVariable(block)) {
      const auto value = FloatParamVariable(step, block);
      if (!value) return block.m_pNext;
      degrees = static_cast<float>(std::clamp(*value, 0, 360));
    }
    const float radians = degrees * kPi / 180.0f;
    if (speed != 0) {
      // The wheels turn the robot on the spot: each runs along a circle of
      // the robot's radius.
      const float perStep = 2.0f * std::asin(std::clamp(1.0f / step.radius(), -1.0f, 1.0f));
      // The angle is divided by the per-step arc and by a quarter of the speed percent. With
      // radius 10, speed 100 and 90°: 1.5708 / 0.2003 / 25 ≈ 0.314 s, which truncates to 0 s, so
      // the wait is 0 ms.
      const float seconds = radians / perStep / (static_cast<float>(speed) / 100.0f * 50.0f * 0.5f);
      wait = std::abs(std::int64_t{Trunc(seconds)}) * 1000;
    }
    // The final heading is worked out now and kept in scratch until the wait ends. A positive
    // speed subtracts the angle; zero or a negative speed adds it.
    step.program.scratch = NormalisedHeading(speed > 0 ? robot.heading - radians : robot.heading + radians);
    // The wheels take full speed at most; clamping first also keeps the
    // most negative stored speed from overflowing when it is negated.
    const std::int32_t wheel = std::clamp(speed, -100, 100);
    SetWheelSpeeds(robot, wheel, -wheel);
  }
  if (!WaitFor(step.program.timer, wait, step.now)) return &block;
  StopWheels(robot);
  // The stored target replaces whatever heading the motion step integrated during the turn, and
  // scratch is then cleared.
  robot.heading = step.program.scratch;
  step.program.scratch = 0.0f;
  return block.m_pNext;
}

const CBlock* Delay(RobotStep& step, const CBlock& block) {
  std::int64_t duration = 0;
  if (step.program.timer == kNoWait) {
    if (block.m_nVarFlags & kVarFlagParam) {
      const auto seconds = IntParam(step, block);
      if (!seconds) return block.m_pNext;
      duration = std::int64_t{*seconds} * 1000;
    } else {
      // A literal delay is in float seconds: 1.5 becomes 1500 ms.
      duration = Trunc(static_cast<double>(block.m_fParam) * 1000.0);
    }
  }
  return WaitFor(step.program.timer, duration, step.now) ? block.m_pNext : &block;
}

const CBlock* FixedDelay(RobotStep& step, const CBlock& block, std::int64_t milliseconds) {
  return WaitFor(step.program.timer, milliseconds, step.now) ? block.m_pNext : &block;
}

const CBlock* ReadSensor(RobotStep& step, const CBlock& block, SensorBlockModel sensor) {
  int number = 0;
  if (sensor.numbered) {
    // Numbered sensors accept numbers 0 to 3 only.
    if (block.m_nParam < 0 || block.m_nParam > 3) return block.m_pNext;
    number = block.m_nParam;
  }
  const SensorContext context{step.world, step.robots, step.field, step.turns, step.echoes, step.sightings,
                              step.cones};
  // The model writes its readings straight into the program's variables.
  sensor.model(context, step.robot, number, step.program.variables);
  return block.m_pNext;
}

const CBlock* LedDisplay(RobotStep& step, const CBlock& block) {
  // Here m_nParam is a raw slot index, not a general-variable index.
  const std::int32_t* value = Slot(step, block.m_nParam);
  if (!value) return block.m_pNext;
  RobotRunState& robot = step.self();
  robot.led = *value;
  // An excluded robot keeps its led value, but its port arrays are left unchanged.
  const bool excluded = step.world.excluded.contains(step.robot);
  if (!excluded && block.m_nPort >= 0 && block.m_nPort < kLedPortCount) {
    const auto port = static_cast<std::size_t>(block.m_nPort);
    robot.ledPorts.value[port] = *value;
    robot.ledPorts.blank[port] = 0;
  }
  return block.m_pNext;
}

const CBlock* Loop(RobotStep& step, const CBlock& block) {
  FUNCBLOCK& frame = step.frame;
  switch (block.m_nKind) {
    case BLOCK_WHILE:
      if (!IsTop(frame, block)) frame.loops.push_back(&block);
      // The condition is tested each time the head is reached. When it is false, the head is
      // popped and the run continues after the matching end.
      if (step.expressions.Evaluate(block, step.program.variables) != 0) return block.m_pNext;
      frame.loops.pop_back();
      return SkipLoop(block);
    case BLOCK_FOR: {
      if (!IsTop(frame, block)) {
        frame.counters.push_back(0);
        frame.loops.push_back(&block);
      }
      const std::int32_t times = IntParam(step, block).value_or(0);
      // With times 3, the counter goes 0→1, 1→2 and 2→3 with a pass through the body each time,
      // and at 3 the loop is left: three passes. A count of zero or less, or an unreadable
      // variable, skips the body.
      if (!frame.counters.empty() && frame.counters.back() < times) {
        ++frame.counters.back();
        return block.m_pNext;
      }
      if (!frame.counters.empty()) frame.counters.pop_back();
      frame.loops.pop_back();
      return SkipLoop(block);
    }
    default:  // forever, do
      // Forever and do only push the head; a do's condition is tested at its DO_END.
      if (!IsTop(frame, block)) frame.loops.push_back(&block);
      return block.m_pNext;
  }
}

const CBlock* LeaveOrRepeat(RobotStep& step, const CBlock& block) {
  FUNCBLOCK& frame = step.frame;
  switch (block.m_nKind) {
    case BLOCK_LOOP_END:
      // An end with no loop on the stack just falls through.
      return frame.loops.empty() ? block.m_pNext : frame.loops.back();
    case BLOCK_DO_END:
      // A true condition goes back to the head, which is already on top, so it is not pushed
      // again. A false one pops the head and continues.
      if (step.expressions.Evaluate(block, step.program.variables) != 0 && !frame.loops.empty()) {
        return frame.loops.back();
      }
      if (!frame.loops.empty()) frame.loops.pop_back();
      return block.m_pNext;
    case BLOCK_BREAK: {
      if (frame.loops.empty()) return block.m_pNext;
      const CBlock* head = frame.loops.back();
      frame.loops.pop_back();
      // Popping a FOR head's counter along with the head keeps frame.counters matched to the FOR
      // heads left on the stack.
      if (head->m_nKind == BLOCK_FOR && !frame.counters.empty()) frame.counters.pop_back();
      return SkipLoop(block);
    }
    default: {  // continue
      if (frame.loops.empty()) return block.m_pNext;
      const CBlock* head = frame.loops.back();
      // In a do loop the condition at its end decides whether to go round.
      if (head->m_nKind == BLOCK_DO) return LoopEndFrom(block.m_pNext);
      // For other heads, going back to the head makes a while test again and a for count the pass.
      return head;
    }
  }
}

}  // namespace

void SetWheelSpeeds(RobotRunState& robot, std::int32_t left, std::int32_t right) {
  // The clamp is applied before scaling: 150 gives 1.0 and -40 gives -0.4.
  robot.leftSpeed = static_cast<float>(std::clamp(left, -100, 100)) / 100.0f;
  robot.rightSpeed = static_cast<float>(std::clamp(right, -100, 100)) / 100.0f;
}

void SetPen(RobotRunState& robot, std::int32_t mode, std::uint32_t penColour) {
  if (mode == 1) {
    robot.pen = 0;
  } else if (mode == 2 && robot.pen == 0) {
    robot.pen = 1;
    robot.trails.push_back(CFloatLine{penColour, {CFloatPoint{robot.x, robot.y}}});
    // Past kMaxTrailLines, the oldest line is dropped.
    if (robot.trails.size() > kMaxTrailLines) robot.trails.pop_front();
  }
}

namespace {

// Every kind but the sensors, which no case here names.
[[gnu::noinline]] const CBlock* ExecuteStatement(RobotStep& step, const CBlock& block) {
  RobotRunState& robot = step.self();
  const CBlock* next = block.m_pNext;
  switch (block.m_nKind) {
    case BLOCK_END:
      // Returning the end block itself is how the caller sees that the program has finished.
      return &block;
    case BLOCK_FAST_MOTOR: {
      const auto left = IntParam(step, block);
      // The left speed comes from the integer parameter, the right from the float one (truncated)
      // or from the variable it names.
      const auto right = FloatIsVariable(block) ? FloatParamVariable(step, block)
                                                : std::optional<std::int32_t>{Trunc(block.m_fParam)};
      if (left && right) SetWheelSpeeds(robot, *left, *right);
      return next;
    }
    case BLOCK_MOTOR_STOP:
      StopWheels(robot);
      return next;
    case BLOCK_FORWARD:
      return Forward(step, block);
    case BLOCK_TURN:
      return Turn(step, block);
    case BLOCK_MUSIC:
      return StepMusicBlock(block, step);
    case BLOCK_LIGHT:
      robot.light = block.m_nParam;
      return next;
    case BLOCK_FAN:
      robot.fan = block.m_nParam;
      return next;
    case BLOCK_BUZZER:
      robot.buzzer = block.m_nParam;
      // The sound is passed on only when step.heard is set.
      if (step.heard) step.heard->SetBuzzerSound(block.m_nParam);
      return next;
    case BLOCK_PEN:
      SetPen(robot, block.m_nParam, step.world.penColour);
      return next;
    case BLOCK_LED_DISPLAY:
      return LedDisplay(step, block);
    case BLOCK_LCD_DISPLAY:
      if (const std::int32_t* value = Slot(step, block.m_nParam)) robot.lcd = *value;
      return next;
    case BLOCK_COLOR_LED:
      robot.lamp = block.m_nParam;
      return next;
    case BLOCK_DELAY_10MS:
      return FixedDelay(step, block, 10);
    case BLOCK_DELAY_100MS:
      return FixedDelay(step, block, 100);
    case BLOCK_DELAY:
      return Delay(step, block);
    case BLOCK_TIMER:
      // The time is written to the slot just before the general-variable row; when that slot is
      // out of range, nothing is written.
      if (std::int32_t* time = Slot(step, ActiveRelease().generalVariableRow - 1)) {
        *time = static_cast<std::int32_t>(RunTimeOfDay(step.now, 0));
      }
      return next;
    case BLOCK_ASSIGN:
      if (std::int32_t* target = GeneralVariable(step, block.m_nParam)) {
        *target = step.expressions.Evaluate(block, step.program.variables);
      }
      return next;
    case BLOCK_IF:
      // A false condition goes to m_pElse.
      return step.expressions.Evaluate(block, step.program.variables) != 0 ? next : block.m_pElse;
    case BLOCK_WHILE:
    case BLOCK_FOR:
    case BLOCK_FOREVER:
    case BLOCK_DO:
      return Loop(step, block);
    case BLOCK_LOOP_END:
    case BLOCK_DO_END:
    case BLOCK_BREAK:
    case BLOCK_CONTINUE:
      return LeaveOrRepeat(step, block);
    default:
      return next;  // start, join, placeholder, call, and kinds without a simulation
  }
}

}  // namespace

// Most steps of a program that reads its sensors read one: they go
// straight to the sensor, past the statements' dispatch.
const CBlock* ExecuteBlock(RobotStep& step, const CBlock& block) {
  // SensorModelForKind gives an empty model for kinds that are not sensors, and those fall through
  // to the statement switch.
  if (const SensorBlockModel sensor = SensorModelForKind(block.m_nKind); sensor.model) {
    return ReadSensor(step, block, sensor);
  }
  return ExecuteStatement(step, block);
}
