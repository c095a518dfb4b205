#pragma once

#include <cstdint>

#include "simulation/CachedTurn.h"
#include "simulation/CallStack.h"
#include "simulation/EchoCones.h"
#include "simulation/ExpressionCache.h"
#include "simulation/FieldIndex.h"
#include "simulation/RecentAnswers.h"
#include "simulation/RobotRunArrays.h"
#include "simulation/RunSinks.h"
#include "simulation/RunWorld.h"

// Everything one block step of one robot works on.
struct RobotStep {
  int robot = 0;
  FUNCBLOCK& frame;            // the robot's current frame (loop and counter stacks)
  RobotProgramState& program;  // variables, wait timer, scratch
  RobotRunArrays& robots;      // every robot's outputs; this one is robots[robot]
  const RunWorld& world;
  const FieldIndex& field;  // the world's field, indexed for the run
  const ExpressionCache& expressions;  // the run's compiled block texts
  std::int64_t now = 0;  // simulated run time, milliseconds since the run started
  SoundSink* heard = nullptr;  // the sound output when this robot is the selected one, else null
  SensorTurns* turns = nullptr;  // the run's sensor directions, kept between reads
  RecentAnswers* echoes = nullptr;  // the run's wall echoes, kept between reads
  RecentAnswers* sightings = nullptr;  // the run's obstacle sightings of walls, likewise
  EchoCones* cones = nullptr;  // the run's ultrasonic cones, kept while their directions stay

  RobotRunState& self() { return robots[robot]; }
  float radius() const { return world.RobotRadius(robot); }
};
