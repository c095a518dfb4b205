#pragma once

#include <cstdint>

#include "simulation/RobotRunArrays.h"

// What a run does to the world outside the engine goes through these.
// Every pointer of RunSinks may be null: that output is then dropped.

// The window's message queue: a run pumps one message per pass of its loop.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Removes at most one message, translates and dispatches it. Commands
  // dispatched from here (stop, pause, selecting a robot, a drag) run
  // between two steps of the world; a pause nests its own loop in here.
  virtual void PumpOneMessage() = 0;
  // True while the window holds the run up without being inside a long
  // dispatch (a menu is open): that time is not run time either.
  virtual bool HoldsRun() const { return false; }
  // The world is level with the run clock: no step is due for this many
  // milliseconds. A window may sleep until then; a machine on a simulated
  // clock moves its clock on.
  virtual void WaitForRunClock(std::int64_t /*milliseconds*/) {}
};

// The picture and the status displays of the field view.
class RunDisplay {
 public:
  virtual ~RunDisplay() = default;
  // More than 50 ms of wall clock after the previous frame was drawn,
  // after the animation phase has moved on: draw the field and robots (two
  // or three dimensions) and the run status, LED and LCD displays from the
  // engine's state.
  virtual void ShowRunFrame() = 0;
};

// Pen strokes drawn as robots move, in the two-dimensional view only.
class PenTrailSink {
 public:
  virtual ~PenTrailSink() = default;
  // A stroke of width 1 from the line's previous last point to its new one.
  virtual void DrawTrailStroke(int robot, CFloatPoint from, CFloatPoint to, std::uint32_t colour) = 0;
};

// The selected robot's note and buzzer; other robots are not heard.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // Frequency in hertz; 0 silences the note.
  virtual void PlayNote(std::int32_t frequency) = 0;
  // Non-zero plays the buzzer in a loop, 0 stops it.
  virtual void SetBuzzerSound(std::int32_t on) = 0;
};

// The three-dimensional scene, told when a fan puts out a fire.
class FireSink {
 public:
  virtual ~FireSink() = default;
  // The fire's position in the fire list.
  virtual void PutOutFire(int fireIndex) = 0;
};

// Told after every step of the world (the trace of a headless run).
class WorldStepSink {
 public:
  virtual ~WorldStepSink() = default;
  // The world has stepped to this simulated run time, milliseconds.
  virtual void WorldStepped(std::int64_t simulatedTime) = 0;
};

struct RunSinks {
  MessagePump* pump = nullptr;
  RunDisplay* display = nullptr;
  PenTrailSink* trails = nullptr;  // called only when the run is not three-dimensional
  SoundSink* sound = nullptr;
  FireSink* fires = nullptr;       // called only when the run is three-dimensional
  WorldStepSink* steps = nullptr;
};
