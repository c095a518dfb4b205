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
#include <random>
#include <span>
#include <string>
#include <vector>

#include "simulation/SimulationEngine.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/simulation/RandomField.h"

namespace {

constexpr int kRobots = 5;
constexpr float kAreaPerObject = 2500.0f;
constexpr float kObjectSize = 20.0f;

bool quiet = false;

void AvoidObstacles(ProgramBuilder& b) {
  b.Add(BLOCK_ULTRASONIC).m_nParam = 0;
  b.If(
      "超声测距变量1<30",
      [&] {
        CBlock& turn = b.Add(BLOCK_TURN);
        turn.m_nParam = 50;
        turn.m_fParam = 90.0f;
      },
      [&] {
        CBlock& motor = b.Add(BLOCK_FAST_MOTOR);
        motor.m_nParam = 100;
        motor.m_fParam = 100.0f;
      });
}

BlockList ObstacleAvoider(const char* name) {
  ProgramBuilder b(name);
  b.Loop(BLOCK_FOREVER, [&] {
    AvoidObstacles(b);
    b.Add(BLOCK_DELAY_10MS);
  });
  return b.Finish();
}

BlockList SensorsThenAvoid(const char* name, bool fan) {
  constexpr std::int32_t kSensorKinds[] = {
      BLOCK_TRACK_SENSOR, BLOCK_IR_OBSTACLE, BLOCK_SOUND_SENSOR, BLOCK_PHOTO_SENSOR, BLOCK_LIGHT_SENSOR,
      BLOCK_ULTRASONIC,   BLOCK_CHROMA,      BLOCK_BRIGHTNESS_X, BLOCK_COMPASS,      BLOCK_TOUCH,
      BLOCK_MAGNET,       BLOCK_TILT,        BLOCK_VIBRATION,    BLOCK_LIGHT_GATE,   BLOCK_WATER_SENSOR,
      BLOCK_SMOKE,        BLOCK_TEMPERATURE, BLOCK_FLAME,        BLOCK_BODY_IR,      BLOCK_SOIL_HUMIDITY,
      BLOCK_AIR_HUMIDITY, BLOCK_PRESSURE,    BLOCK_PROXIMITY,    BLOCK_SOUND_LEVEL,  BLOCK_COLOR_PIO,
      BLOCK_COLOR_UART,   BLOCK_BRIGHTNESS};
  ProgramBuilder b(name);
  b.Loop(BLOCK_FOREVER, [&] {
    for (std::size_t i = 0; i < std::size(kSensorKinds); ++i) {
      b.Add(kSensorKinds[i]).m_nParam = static_cast<std::int32_t>(i % 4);
    }
    // With the fan on, the robots put out the fires they pass.
    if (fan) b.Add(BLOCK_FAN).m_nParam = 1;
    AvoidObstacles(b);
  });
  return b.Finish();
}

BlockList EverySensor(const char* name) { return SensorsThenAvoid(name, false); }
BlockList EverySensorWithFan(const char* name) { return SensorsThenAvoid(name, true); }

void Trace(const char* scene, int objects, BlockList (*program)(const char*), FieldObjectLists& field, FieldArea area,
           FieldArea place, std::mt19937& random, int passes) {
  if (!quiet) std::printf("scene %s %d\n", scene, objects);
  ProgramList programs;
  const char* names[kRobots] = {"主程序1", "主程序2", "主程序3", "主程序4", "主程序5"};
  for (const char* name : names) programs.push_back(std::make_unique<BlockList>(program(name)));

  SimulatedRunClock clock;
  SimulationEngine engine(clock, RunSinks{});
  engine.world().programs = &programs;
  engine.world().field = &field;
  engine.world().fieldWidth = area.width;
  engine.world().fieldHeight = area.height;
  for (CSensorCollectInfo& layout : engine.world().layouts) layout.SetDefaults();
  engine.EnterSimulationMode();
  std::uniform_real_distribution<float> x(20.0f, place.width - 20.0f);
  std::uniform_real_distribution<float> y(-place.height + 20.0f, -20.0f);
  while (!engine.AllRobotsPlaced()) engine.PlaceRobot(x(random), y(random));
  engine.StartRun();
  engine.BeginRunLoop();

  std::vector<RobotVariables> seen(kRobots, RobotVariables{});
  const ThingList& fires = field[FieldList::Fire];
  std::vector<std::int32_t> lit;
  for (const auto& fire : fires) lit.push_back(fire->m_lit);
  for (int pass = 0; pass < passes; ++pass) {
    clock.Advance(1);
    engine.RunPass();
    if (quiet) continue;
    for (int i = 0; i < kRobots; ++i) {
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
  const FieldArea area = FieldForObjects(objects, kAreaPerObject);
  FieldObjectLists field;
  std::mt19937 random(1234);
  AddRandomObjects(field, kinds, objects, area, kObjectSize, random);
  Trace(scene, objects, program, field, area, area, random, passes);
}

void AddRectWall(FieldObjectLists& field, float x, float y, float width, float height) {
  auto wall = NewThing(THING_RECT_WALL);
  wall->m_x = x;
  wall->m_y = y;
  wall->m_size1 = width;
  wall->m_size2 = height;
  AddToField(field, std::move(wall));
}

void TraceArena(int walls, int passes) {
  constexpr FieldArea kArena{400.0f, 300.0f};
  constexpr float kSide = 5.0f;
  constexpr int kInside = 6;
  const FieldArea area = FieldForObjects(walls, kAreaPerObject);
  FieldObjectLists field;
  AddRectWall(field, 0.0f, -kSide, kArena.width, kSide);
  AddRectWall(field, 0.0f, -kArena.height, kArena.width, kSide);
  AddRectWall(field, 0.0f, -kArena.height, kSide, kArena.height);
  AddRectWall(field, kArena.width - kSide, -kArena.height, kSide, kArena.height);
  std::mt19937 random(1234);
  AddRandomObjects(field, kEveryWallKind, kInside, kArena, kObjectSize, random);
  for (int k = 0; field[FieldList::Walls].size() < static_cast<std::size_t>(walls); ++k) {
    auto wall = RandomObject(kEveryWallKind[static_cast<std::size_t>(k) % std::size(kEveryWallKind)], area, kObjectSize,
                             random);
    const bool nearArena = wall->m_x < kArena.width + 2 * kObjectSize && wall->m_y > -kArena.height - 2 * kObjectSize;
    if (!nearArena) AddToField(field, std::move(wall));
  }
  Trace("arena", walls, ObstacleAvoider, field, area, kArena, random, passes);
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
