/*
 * Builds the scenes for the benchmark and the trace: block programs made with ProgramBuilder,
 * fields of random objects that grow with their count, and a walled arena surrounded by outside
 * walls. SceneRun joins a field and five copies of one program to a SimulationEngine that runs on
 * its own clock. It places the robots with the same generator that filled the field, so one seed
 * fixes the whole run. Each Pass moves that clock by 1 ms and runs one engine pass.
 */
#include "bench/EngineScenes.h"

#include <cstddef>
#include <iterator>

#include "tests/simulation/SensorBlockKinds.h"

namespace {

CBlock& AddMotor(ProgramBuilder& b, std::int32_t left, float right) {
  CBlock& motor = b.Add(BLOCK_FAST_MOTOR);
  motor.m_nParam = left;
  motor.m_fParam = right;
  return motor;
}

void AvoidObstacles(ProgramBuilder& b) {
  // The sensor is read before the If, so each round's test sees a reading taken in that round.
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

BlockList SensorsThenAvoid(const char* name, bool fan) {
  ProgramBuilder b(name);
  b.Loop(BLOCK_FOREVER, [&] {
    for (std::size_t i = 0; i < std::size(kEverySensorBlockKind); ++i) {
      // The kind at index i reads number i % 4, so index 5 reads number 1.
      b.Add(kEverySensorBlockKind[i]).m_nParam = static_cast<std::int32_t>(i % 4);
    }
    if (fan) b.Add(BLOCK_FAN).m_nParam = 1;
    AvoidObstacles(b);
  });
  return b.Finish();
}

}  // namespace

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

BlockList EverySensor(const char* name) { return SensorsThenAvoid(name, false); }
BlockList EverySensorWithFan(const char* name) { return SensorsThenAvoid(name, true); }

FieldArea FillField(FieldObjectLists& field, std::span<const std::int32_t> kinds, int objects, std::mt19937& random) {
  const FieldArea area = FieldForObjects(objects, kAreaPerObject);
  AddRandomObjects(field, kinds, objects, area, kObjectSize, random);
  return area;
}

ArenaField FillArenaField(FieldObjectLists& field, int walls, std::mt19937& random) {
  constexpr float kSide = 5.0f;
  constexpr int kInside = 6;
  const FieldArea area = FieldForObjects(walls, kAreaPerObject);
  AddRectWall(field, 0.0f, -kSide, kArena.width, kSide);
  AddRectWall(field, 0.0f, -kArena.height, kArena.width, kSide);
  AddRectWall(field, 0.0f, -kArena.height, kSide, kArena.height);
  AddRectWall(field, kArena.width - kSide, -kArena.height, kSide, kArena.height);
  AddRandomObjects(field, kEveryWallKind, kInside, kArena, kObjectSize, random);
  // This count is taken after the four sides and the inside walls, so wallsInArena includes both.
  // If `walls` is no larger than this, no outside walls are added.
  const std::size_t inArena = field[FieldList::Walls].size();
  // k counts draws, not walls kept, so the kind steps through kEveryWallKind on every draw,
  // rejected draws included.
  for (int k = 0; field[FieldList::Walls].size() < static_cast<std::size_t>(walls); ++k) {
    auto wall = RandomObject(kEveryWallKind[static_cast<std::size_t>(k) % std::size(kEveryWallKind)], area, kObjectSize,
                             random);
    // Rejects a wall whose position lies within 40 cm (two object sizes) to the right of or below
    // the arena. For example, (430, -100) is rejected and (450, -100) is kept.
    const bool nearArena = wall->m_x < kArena.width + 2 * kObjectSize && wall->m_y > -kArena.height - 2 * kObjectSize;
    if (!nearArena) AddToField(field, std::move(wall));
  }
  return {area, inArena};
}

// engine_ is built from clock_, which the class declares before it, so clock_ already exists.
SceneRun::SceneRun(BlockList (*program)(const char*), FieldObjectLists& field, FieldArea area, FieldArea place,
                   std::mt19937& random)
    : engine_(clock_, RunSinks{}) {
  const char* names[kSceneRobots] = {"主程序1", "主程序2", "主程序3", "主程序4", "主程序5"};
  for (const char* name : names) programs_.push_back(std::make_unique<BlockList>(program(name)));
  engine_.world().programs = &programs_;
  engine_.world().field = &field;
  engine_.world().fieldWidth = area.width;
  engine_.world().fieldHeight = area.height;
  for (CSensorCollectInfo& layout : engine_.world().layouts) layout.SetDefaults();
  engine_.EnterSimulationMode();
  // Positions stay 20 cm inside each edge of `place`. y is negative because the field runs
  // downward from its top edge at 0.
  std::uniform_real_distribution<float> x(20.0f, place.width - 20.0f);
  std::uniform_real_distribution<float> y(-place.height + 20.0f, -20.0f);
  while (!engine_.AllRobotsPlaced()) engine_.PlaceRobot(x(random), y(random));
  engine_.StartRun();
  engine_.BeginRunLoop();
}

void SceneRun::Pass() {
  // The clock moves first, so each pass runs 1 ms after the one before it.
  clock_.Advance(1);
  engine_.RunPass();
}
