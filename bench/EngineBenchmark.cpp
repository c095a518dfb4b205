// Whole run-loop passes: five robots stepping their programs, moving,
// colliding and reading their sensors on fields of 10 to 10,000 objects.
// The field grows with the number of objects (2,500 square centimetres
// each), so a robot has as much around it on every field: a run should go
// as fast on a large field as on a small one. The avoider also runs in one
// walled arena among ever more walls outside it. Each pass moves the run clock
// by 1 ms; `realtime_x` is simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include "bench/EngineScenes.h"

namespace {

void RunPasses(benchmark::State& state, SceneRun& run) {
  for (auto _ : state) run.Pass();
  const double simulatedSeconds = static_cast<double>(state.iterations()) / 1000.0;
  state.counters["realtime_x"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
}

void RunScene(benchmark::State& state, BlockList (*program)(const char*), std::span<const std::int32_t> kinds) {
  FieldObjectLists field;
  std::mt19937 random(1234);
  const FieldArea area = FillField(field, kinds, static_cast<int>(state.range(0)), random);
  SceneRun run(program, field, area, area, random);
  RunPasses(state, run);
}

// The robots in one walled arena of 400 by 300 cm with the same six walls
// of every kind inside, on fields of 10 to 10,000 walls in all: the others
// lie outside the arena, so the robots meet and sense the same walls
// however large the field.
void BM_ObstacleAvoiderArena(benchmark::State& state) {
  FieldObjectLists field;
  std::mt19937 random(1234);
  const ArenaField arena = FillArenaField(field, static_cast<int>(state.range(0)), random);
  state.counters["walls_in_arena"] = static_cast<double>(arena.wallsInArena);
  SceneRun run(ObstacleAvoider, field, arena.area, kArena, random);
  RunPasses(state, run);
}

void BM_LineFollower(benchmark::State& state) { RunScene(state, LineFollower, kEveryListedKind); }
void BM_ObstacleAvoider(benchmark::State& state) { RunScene(state, ObstacleAvoider, kEveryWallKind); }
void BM_EverySensor(benchmark::State& state) { RunScene(state, EverySensor, kEveryListedKind); }

BENCHMARK(BM_LineFollower)->Arg(1000)->UseRealTime();
BENCHMARK(BM_ObstacleAvoider)->RangeMultiplier(10)->Range(10, 10000)->UseRealTime();
BENCHMARK(BM_ObstacleAvoiderArena)->RangeMultiplier(10)->Range(10, 10000)->UseRealTime();
BENCHMARK(BM_EverySensor)->RangeMultiplier(10)->Range(10, 10000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
