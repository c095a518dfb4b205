// Whole run-loop passes: five robots stepping their programs, moving,
// colliding and reading their sensors on fields of 10 to 10,000 objects.
// The field grows with the number of objects (2,500 square centimetres
// each), so a robot has as much around it on every field: a run should go
// as fast on a large field as on a small one. The avoider also runs in one
// walled arena among ever more walls outside it. Each pass moves the run clock
// by 1 ms; `realtime_x` is simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <random>
#include <span>

#include "simulation/SimulationEngine.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/simulation/RandomField.h"

namespace {

constexpr int kRobots = 5;
constexpr float kAreaPerObject = 2500.0f;
constexpr float kObjectSize = 20.0f;
constexpr std::int64_t kStepMilliseconds = 1;

CBlock& AddMotor(ProgramBuilder& b, std::int32_t left, float right) {
  CBlock& motor = b.Add(BLOCK_FAST_MOTOR);
  motor.m_nParam = left;
  motor.m_fParam = right;
  return motor;
}

// Turns away when the ultrasonic sensor (slot 27) sees something near,
// else drives straight on.
void AvoidObstacles(ProgramBuilder& b) {
  b.Add(BLOCK_ULTRASONIC).m_nParam = 0;
  b.If(
      "超声测距变量1<30",
      [&] {
        CBlock& turn = b.Add(BLOCK_TURN);
        turn.m_nParam = 50;
        turn.m_fParam = 90.0f;
      },
      [&] { AddMotor(b, 100, 100.0f); });
}

// Steers by the left track sensor (variable slot 22).
BlockList LineFollower(const char* name) {
  ProgramBuilder b(name);
  b.Loop(BLOCK_FOREVER, [&] {
    b.Add(BLOCK_TRACK_SENSOR).m_nParam = 0;
    b.If("轨迹变量1==1", [&] { AddMotor(b, 100, 40.0f); }, [&] { AddMotor(b, 40, 100.0f); });
  });
  return b.Finish();
}

BlockList ObstacleAvoider(const char* name) {
  ProgramBuilder b(name);
  b.Loop(BLOCK_FOREVER, [&] {
    AvoidObstacles(b);
    b.Add(BLOCK_DELAY_10MS);
  });
  return b.Finish();
}

// Reads every sensor kind in turn (the numbered ones by all four numbers
// over the rounds), then avoids obstacles as above.
BlockList EverySensor(const char* name) {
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
    AvoidObstacles(b);
  });
  return b.Finish();
}

// Passes of five robots running the program on the field of `area`, each
// placed at random where it fits within `place` (from the top-left corner).
void RunPasses(benchmark::State& state, BlockList (*program)(const char*), FieldObjectLists& field, FieldArea area,
               FieldArea place, std::mt19937& random) {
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

  for (auto _ : state) {
    clock.Advance(kStepMilliseconds);
    engine.RunPass();
  }
  const double simulatedSeconds = static_cast<double>(state.iterations() * kStepMilliseconds) / 1000.0;
  state.counters["realtime_x"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
}

void RunScene(benchmark::State& state, BlockList (*program)(const char*), std::span<const std::int32_t> kinds) {
  const int objects = static_cast<int>(state.range(0));
  const FieldArea area = FieldForObjects(objects, kAreaPerObject);
  FieldObjectLists field;
  std::mt19937 random(1234);
  AddRandomObjects(field, kinds, objects, area, kObjectSize, random);
  RunPasses(state, program, field, area, area, random);
}

// A rectangular wall from (x, y) to (x + width, y + height).
void AddRectWall(FieldObjectLists& field, float x, float y, float width, float height) {
  auto wall = NewThing(THING_RECT_WALL);
  wall->m_x = x;
  wall->m_y = y;
  wall->m_size1 = width;
  wall->m_size2 = height;
  AddToField(field, std::move(wall));
}

// The robots in one walled arena of 400 by 300 cm with the same six walls
// of every kind inside, on fields of 10 to 10,000 walls in all (the field
// 2,500 square centimetres a wall): the others lie outside the arena, so
// the robots meet and sense the same walls however large the field.
void BM_ObstacleAvoiderArena(benchmark::State& state) {
  const int walls = static_cast<int>(state.range(0));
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
  const std::size_t inArena = field[FieldList::Walls].size();
  for (int k = 0; field[FieldList::Walls].size() < static_cast<std::size_t>(walls); ++k) {
    auto wall = RandomObject(kEveryWallKind[static_cast<std::size_t>(k) % std::size(kEveryWallKind)], area, kObjectSize,
                             random);
    const bool nearArena = wall->m_x < kArena.width + 2 * kObjectSize && wall->m_y > -kArena.height - 2 * kObjectSize;
    if (!nearArena) AddToField(field, std::move(wall));
  }
  state.counters["walls_in_arena"] = static_cast<double>(inArena);
  RunPasses(state, ObstacleAvoider, field, area, kArena, random);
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
