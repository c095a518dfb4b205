// The engine benchmark's scenes (the obstacle avoider on open fields and in
// its arena, every sensor kind) run for a fixed number of passes, written
// out in full: each robot's pose and wheel speeds after every pass with
// every bit of their values, each variable when it changes, each fire put
// out. Two builds that run the same world print the same text, so a change
// meant only to make the engine faster is checked with `cmp` of their
// outputs.
//
//   engine_trace [passes]   (default 20000 per scene)
//   engine_trace passes scene objects
//                           that scene alone, printing nothing: a fixed run
//                           to count instructions of
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/EngineScenes.h"

namespace {

bool quiet = false;

void Trace(const char* scene, int objects, BlockList (*program)(const char*), FieldObjectLists& field, FieldArea area,
           FieldArea place, std::mt19937& random, int passes) {
  if (!quiet) std::printf("scene %s %d\n", scene, objects);
  SceneRun run(program, field, area, place, random);
  const SimulationEngine& engine = run.engine();
  std::vector<RobotVariables> seen(kSceneRobots, RobotVariables{});
  const ThingList& fires = field[FieldList::Fire];
  std::vector<std::int32_t> lit;
  for (const auto& fire : fires) lit.push_back(fire->m_lit);
  for (int pass = 0; pass < passes; ++pass) {
    run.Pass();
    if (quiet) continue;
    for (int i = 0; i < kSceneRobots; ++i) {
      const RobotRunState& r = engine.robots()[i];
      std::printf("%d %d %a %a %a %a %a\n", pass, i, static_cast<double>(r.x), static_cast<double>(r.y),
                  static_cast<double>(r.heading), static_cast<double>(r.leftSpeed), static_cast<double>(r.rightSpeed));
      const RobotVariables& now = engine.program(i).variables;
      for (std::size_t v = 0; v < now.size(); ++v) {
        if (now[v] != seen[static_cast<std::size_t>(i)][v]) std::printf(" v%zu=%d\n", v, now[v]);
      }
      seen[static_cast<std::size_t>(i)] = now;
    }
    for (std::size_t k = 0; k < fires.size(); ++k) {
      if (fires[k]->m_lit != lit[k]) std::printf(" fire%zu=%d\n", k, fires[k]->m_lit);
      lit[k] = fires[k]->m_lit;
    }
  }
}

void TraceScene(const char* scene, BlockList (*program)(const char*), std::span<const std::int32_t> kinds,
                int objects, int passes) {
  FieldObjectLists field;
  std::mt19937 random(1234);
  const FieldArea area = FillField(field, kinds, objects, random);
  Trace(scene, objects, program, field, area, area, random, passes);
}

void TraceArena(int walls, int passes) {
  FieldObjectLists field;
  std::mt19937 random(1234);
  const ArenaField arena = FillArenaField(field, walls, random);
  Trace("arena", walls, ObstacleAvoider, field, arena.area, kArena, random, passes);
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::atoi(argv[1]) : 20000;
  if (argc > 3) {
    quiet = true;
    const std::string scene = argv[2];
    const int objects = std::atoi(argv[3]);
    if (scene == "every-sensor") TraceScene("every-sensor", EverySensor, kEveryListedKind, objects, passes);
    if (scene == "every-sensor-fan") {
      TraceScene("every-sensor-fan", EverySensorWithFan, kEveryListedKind, objects, passes);
    }
    if (scene == "avoider") TraceScene("avoider", ObstacleAvoider, kEveryWallKind, objects, passes);
    if (scene == "arena") TraceArena(objects, passes);
    return 0;
  }
  for (const int objects : {10, 100, 1000, 10000}) {
    TraceScene("every-sensor", EverySensor, kEveryListedKind, objects, passes);
    TraceScene("every-sensor-fan", EverySensorWithFan, kEveryListedKind, objects, passes);
    TraceScene("avoider", ObstacleAvoider, kEveryWallKind, objects, passes);
    TraceArena(objects, passes);
  }
  return 0;
}
