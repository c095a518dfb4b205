// Every sensor model read by one robot on a field of 1000 objects: walls
// of every outline kind, bands and sources, spread over a 1000 by 1000 cm
// field, with four more robots about.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "field/EllipseThing.h"
#include "field/FieldLists.h"
#include "field/Thing.h"
#include "simulation/SensorModels.h"

namespace {

constexpr float kFieldSize = 1000.0f;
constexpr int kObjects = 1000;

// The object kinds of the field, drawn in turn.
constexpr std::int32_t kKinds[] = {THING_RECT_WALL, THING_CIRCLE_WALL, THING_CURVED_WALL, THING_ELLIPSE_WALL,
                                   THING_RECT_BAND, THING_RING_BAND,   THING_ARC_BAND,    THING_LIGHT,
                                   THING_SOUND,     THING_MAGNET,      THING_VIBRATION,   THING_HUMIDITY,
                                   THING_SMOKE,     THING_HUMAN,       THING_FIRE,        THING_LIGHT_GATE,
                                   THING_PRESSURE,  THING_BUMP};

std::unique_ptr<CThing> RandomThing(std::int32_t kind, std::mt19937& random) {
  std::uniform_real_distribution<float> place(0.0f, kFieldSize);
  std::uniform_real_distribution<float> size(5.0f, 40.0f);
  auto thing = NewThing(kind);
  thing->m_x = place(random);
  thing->m_y = -place(random);
  thing->m_size1 = size(random);
  thing->m_size2 = thing->m_size1 / 2;
  thing->m_angle1 = 0.5f;
  thing->m_angle2 = 2.5f;
  if (kind == THING_CURVED_WALL) {
    thing->m_size1 = thing->m_x + 20;
    thing->m_size2 = thing->m_y + 10;
    thing->m_angle1 = thing->m_x + 40;
    thing->m_angle2 = thing->m_y;
    thing->m_width = 4;
  }
  if (kind == THING_ELLIPSE_WALL) {
    auto ellipse = std::make_unique<Thing::CEllipseThing>();
    ellipse->SetCentre(thing->m_x, thing->m_y);
    ellipse->SetRadii(size(random), size(random));
    thing->m_pShape = std::move(ellipse);
  }
  return thing;
}

struct BusyField {
  BusyField() {
    std::mt19937 random(7);
    for (int i = 0; i < kObjects; ++i) AddToField(field, RandomThing(kKinds[i % std::size(kKinds)], random));
    world.field = &field;
    for (auto& layout : world.layouts) layout.SetDefaults();
    world.obstacleRange = {50.0f, 50.0f, 50.0f, 50.0f};
    robots.Allocate(5);
    for (int i = 0; i < robots.count(); ++i) {
      robots[i].x = 200.0f + 150.0f * static_cast<float>(i);
      robots[i].y = -500.0f;
      robots[i].heading = 0.3f * static_cast<float>(i);
    }
  }

  FieldObjectLists field;
  RunWorld world;
  RobotRunArrays robots;
};

void BM_SensorModel(benchmark::State& state) {
  static const BusyField scene;
  const auto kind = static_cast<std::int32_t>(state.range(0));
  const SensorBlockModel sensor = SensorModelForKind(kind);
  RobotVariables variables{};
  int number = 0;
  for (auto _ : state) {
    sensor.model(SensorContext{scene.world, scene.robots}, 0, number, variables);
    if (sensor.numbered) number = (number + 1) % 4;
    benchmark::DoNotOptimize(variables);
  }
}

void EverySensorKind(benchmark::internal::Benchmark* bench) {
  for (std::int32_t kind = 0; kind < 100; ++kind) {
    if (SensorModelForKind(kind).model) bench->Arg(kind);
  }
}

BENCHMARK(BM_SensorModel)->Apply(EverySensorKind);

}  // namespace

BENCHMARK_MAIN();
