#pragma once

// The engine benchmark's scenes: five robots running one program on a
// field of random objects that grows with their number (2,500 square
// centimetres each), or in one walled arena among ever more walls outside
// it. Shared by the benchmark and by the trace that prints a run in full.
#include <cstddef>
#include <random>
#include <span>

#include "simulation/SimulationEngine.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/simulation/RandomField.h"

inline constexpr int kSceneRobots = 5;
inline constexpr float kAreaPerObject = 2500.0f;
inline constexpr float kObjectSize = 20.0f;
// The arena of 400 by 300 cm, from the field's top-left corner.
inline constexpr FieldArea kArena{400.0f, 300.0f};

// Steers by the left track sensor (variable slot 22).
BlockList LineFollower(const char* name);
// Turns away when the ultrasonic sensor (slot 27) sees something near,
// else drives straight on.
BlockList ObstacleAvoider(const char* name);
// Reads every sensor kind in turn (the numbered ones by all four numbers
// over the rounds), then avoids obstacles as above.
BlockList EverySensor(const char* name);
// The same with the fan on, so that the robots put out the fires they pass.
BlockList EverySensorWithFan(const char* name);

// `objects` random objects of `kinds` on a field that grows with them.
FieldArea FillField(FieldObjectLists& field, std::span<const std::int32_t> kinds, int objects, std::mt19937& random);
// The arena's four sides and six walls of every kind inside, then walls
// outside it until the field holds `walls` walls in all.
struct ArenaField {
  FieldArea area;
  std::size_t wallsInArena = 0;
};
ArenaField FillArenaField(FieldObjectLists& field, int walls, std::mt19937& random);

// Five robots running `program` on `field`, each placed at random where it
// fits within `place`, the run started; each Pass moves the clock by 1 ms.
class SceneRun {
 public:
  SceneRun(BlockList (*program)(const char*), FieldObjectLists& field, FieldArea area, FieldArea place,
           std::mt19937& random);
  void Pass();
  const SimulationEngine& engine() const { return engine_; }

 private:
  ProgramList programs_;
  SimulatedRunClock clock_;
  SimulationEngine engine_;
};
