// Every sensor model read by one robot on fields of 1,000 and 10,000
// objects of every kind (2,500 square centimetres each, so the larger field
// is only larger, not busier), with four more robots about.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "simulation/SensorModels.h"
#include "tests/simulation/RandomField.h"

namespace {

constexpr float kAreaPerObject = 2500.0f;
constexpr float kObjectSize = 20.0f;

struct BusyField {
  explicit BusyField(int objects) {
    const FieldArea area = FieldForObjects(objects, kAreaPerObject);
    // A fixed seed places the same objects on every run, so the results of two builds can be
    // compared.
    std::mt19937 random(7);
    AddRandomObjects(field, kEveryListedKind, objects, area, kObjectSize, random);
    world.field = &field;
    world.fieldWidth = area.width;
    world.fieldHeight = area.height;
    for (auto& layout : world.layouts) layout.SetDefaults();
    world.obstacleRange = {50.0f, 50.0f, 50.0f, 50.0f};
    robots.Allocate(5);
    for (int i = 0; i < robots.count(); ++i) {
      // Robots stand 150 apart along the field's middle: robot 0 at the centre minus 300, robot 4
      // at the centre plus 300.
      robots[i].x = area.width / 2 + 150.0f * static_cast<float>(i - 2);
      robots[i].y = -area.height / 2;
      robots[i].heading = 0.3f * static_cast<float>(i);
    }
    // Built only after the field is filled, so the index holds every object.
    index.Build(&field, area.width, area.height);
  }

  FieldObjectLists field;
  RunWorld world;
  RobotRunArrays robots;
  FieldIndex index;
};

// Both fields are built once, on the first call, and shared by every run; any count other than
// 1000 gets the 10,000-object field.
const BusyField& SceneOf(int objects) {
  static const BusyField thousand(1000);
  static const BusyField tenThousand(10000);
  return objects == 1000 ? thousand : tenThousand;
}

void BM_SensorModel(benchmark::State& state) {
  const BusyField& scene = SceneOf(static_cast<int>(state.range(1)));
  const auto kind = static_cast<std::int32_t>(state.range(0));
  const SensorBlockModel sensor = SensorModelForKind(kind);
  RobotVariables variables{};
  int number = 0;
  for (auto _ : state) {
    // Only robot 0 reads the sensor.
    sensor.model(SensorContext{scene.world, scene.robots, scene.index}, 0, number, variables);
    // Numbered sensors cycle through 0, 1, 2, 3 and back to 0, so each number's reading is timed.
    if (sensor.numbered) number = (number + 1) % 4;
    benchmark::DoNotOptimize(variables);
  }
}

void EverySensorKind(benchmark::internal::Benchmark* bench) {
  // Each kind below 100 that has a model gets two runs: range(0) is the kind, range(1) the field's
  // object count.
  for (std::int32_t kind = 0; kind < 100; ++kind) {
    if (!SensorModelForKind(kind).model) continue;
    bench->Args({kind, 1000});
    bench->Args({kind, 10000});
  }
}

BENCHMARK(BM_SensorModel)->Apply(EverySensorKind);

}  // namespace

BENCHMARK_MAIN();
