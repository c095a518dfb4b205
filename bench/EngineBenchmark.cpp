// Whole run-loop passes: robots stepping their programs, moving and
// colliding on fields of many walls. Reports robot-passes per second.
#include <benchmark/benchmark.h>

#include <random>

#include "simulation/SimulationEngine.h"
#include "tests/field/ShapeFixtures.h"
#include "tests/program/ProgramBuilder.h"

namespace {

constexpr float kFieldWidth = 2000.0f;
constexpr float kFieldHeight = 1500.0f;

CBlock& AddMotor(ProgramBuilder& b, std::int32_t left, float right) {
  CBlock& motor = b.Add(BLOCK_FAST_MOTOR);
  motor.m_nParam = left;
  motor.m_fParam = right;
  return motor;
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

// Turns away when the ultrasonic sensor (slot 27) sees something near.
BlockList ObstacleAvoider(const char* name) {
  ProgramBuilder b(name);
  b.Loop(BLOCK_FOREVER, [&] {
    b.Add(BLOCK_ULTRASONIC).m_nParam = 0;
    b.If(
        "超声测距变量1<30",
        [&] {
          CBlock& turn = b.Add(BLOCK_TURN);
          turn.m_nParam = 50;
          turn.m_fParam = 90.0f;
        },
        [&] { AddMotor(b, 100, 100.0f); });
    b.Add(BLOCK_DELAY_10MS);
  });
  return b.Finish();
}

void AddWalls(FieldObjectLists& field, int count) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> x(0.0f, kFieldWidth);
  std::uniform_real_distribution<float> y(-kFieldHeight, 0.0f);
  for (int i = 0; i < count; ++i) {
    const float cx = x(random);
    const float cy = y(random);
    std::unique_ptr<CThing> wall;
    switch (i % 5) {
      case 0:
        wall = NewThing(THING_RECT_WALL);
        wall->m_x = cx;
        wall->m_y = cy;
        wall->m_size1 = 30.0f;
        wall->m_size2 = 5.0f;
        break;
      case 1:
        wall = NewThing(THING_CIRCLE_WALL);
        wall->m_x = cx;
        wall->m_y = cy;
        wall->m_size1 = 8.0f;
        break;
      case 2:
        wall = NewThing(THING_CURVED_WALL);
        wall->m_x = cx;
        wall->m_y = cy;
        wall->m_size1 = cx + 20.0f;
        wall->m_size2 = cy + 10.0f;
        wall->m_angle1 = cx + 40.0f;
        wall->m_angle2 = cy;
        wall->m_width = 3.0f;
        break;
      case 3:
        wall = NewThing(THING_ELLIPSE_WALL);
        wall->m_pShape = MakeEllipse(cx, cy, 12.0f, 6.0f, 0.3f);
        break;
      default:
        wall = NewThing(THING_TRIANGLE_WALL);
        wall->m_pShape = MakeTriangle({cx, cy}, {cx + 20.0f, cy}, {cx + 10.0f, cy + 15.0f});
        break;
    }
    AddToField(field, std::move(wall));
  }
}

void RunPasses(benchmark::State& state, BlockList (*program)(const char*)) {
  const int robots = static_cast<int>(state.range(0));
  const int walls = static_cast<int>(state.range(1));
  ProgramList programs;
  const char* names[] = {"主程序1", "主程序2", "主程序3", "主程序4", "主程序5"};
  for (int i = 0; i < robots; ++i) programs.push_back(std::make_unique<BlockList>(program(names[i])));
  FieldObjectLists field;
  AddWalls(field, walls);

  SimulatedRunClock clock;
  SimulationEngine engine(clock, RunSinks{});
  engine.world().programs = &programs;
  engine.world().field = &field;
  engine.world().fieldWidth = kFieldWidth;
  engine.world().fieldHeight = kFieldHeight;
  engine.EnterSimulationMode();
  std::mt19937 random(99);
  std::uniform_real_distribution<float> x(20.0f, kFieldWidth - 20.0f);
  std::uniform_real_distribution<float> y(-kFieldHeight + 20.0f, -20.0f);
  while (!engine.AllRobotsPlaced()) engine.PlaceRobot(x(random), y(random));
  engine.StartRun();
  engine.BeginRunLoop();

  for (auto _ : state) {
    clock.Advance(1);
    engine.RunPass();
  }
  state.SetItemsProcessed(state.iterations() * robots);
  state.counters["robot_passes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * robots), benchmark::Counter::kIsRate);
}

void BM_LineFollower(benchmark::State& state) { RunPasses(state, LineFollower); }
void BM_ObstacleAvoider(benchmark::State& state) { RunPasses(state, ObstacleAvoider); }

BENCHMARK(BM_LineFollower)->ArgsProduct({{1, 5}, {10, 100, 1000}});
BENCHMARK(BM_ObstacleAvoider)->ArgsProduct({{1, 5}, {10, 100, 1000}});

}  // namespace

BENCHMARK_MAIN();
