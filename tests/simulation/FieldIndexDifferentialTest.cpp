// The engine's index of the field against a plain scan of the lists: on
// random fields with objects of every kind, and a few odd ones, every
// sensor reading and whole runs (moves, collisions, fans) come out the
// same bit for bit, also while objects are dragged about.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "program/Release.h"
#include "simulation/SensorModels.h"
#include "simulation/SimulationEngine.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/simulation/RandomField.h"
#include "tests/simulation/SensorBlockKinds.h"

namespace {

constexpr FieldArea kArea{600.0f, 450.0f};
constexpr int kObjects = 360;
constexpr float kObjectSize = 30.0f;
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// What a field file may hold although the editor makes none of it: kinds
// in lists not their own, sizes negative, not finite or far out, shapes
// with too few points, a fire already out.
void AddOddObjects(FieldObjectLists& field, std::mt19937& random) {
  const auto make = [&](std::int32_t kind) { return RandomObject(kind, kArea, kObjectSize, random); };
  const auto add = [&](FieldList list, std::unique_ptr<CThing> thing) { field[list].push_back(std::move(thing)); };
  add(FieldList::Light, make(THING_RECT_BAND));
  add(FieldList::Bump, make(THING_TRIANGLE_WALL));
  add(FieldList::Fire, make(THING_CURVED_BAND));
  add(FieldList::Walls, make(THING_CURVED_BAND));
  add(FieldList::Walls, make(THING_ARC_BAND));
  add(FieldList::Bands, make(THING_SOUND));
  add(FieldList::Bands, make(THING_RECT_WALL));
  auto negative = make(THING_CIRCLE_WALL);
  negative->m_size1 = -12.0f;
  add(FieldList::Walls, std::move(negative));
  auto negativeSource = make(THING_SOUND);
  negativeSource->m_size1 = -25.0f;
  add(FieldList::Sound, std::move(negativeSource));
  auto long_ = make(THING_RECT_WALL);
  long_->m_size1 = 500.0f;
  long_->m_size2 = 2.0f;
  add(FieldList::Walls, std::move(long_));
  // A band under the whole field, beyond where the grids reach.
  auto under = NewThing(THING_RECT_BAND);
  under->m_x = -2.0e6f;
  under->m_y = -2.0e6f;
  under->m_size1 = 4.0e6f;
  under->m_size2 = 4.0e6f;
  under->m_colour = 0xC3D2DC;
  ThingList& bands = field[FieldList::Bands];
  bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(bands.size() / 2), std::move(under));
  auto farOut = make(THING_CIRCLE_WALL);
  farOut->m_x = 3.0e7f;
  add(FieldList::Walls, std::move(farOut));
  auto noRadius = make(THING_HUMIDITY);
  noRadius->m_size1 = kNotANumber;
  add(FieldList::Humidity, std::move(noRadius));
  auto endless = make(THING_SMOKE);
  endless->m_size1 = kInfinity;
  add(FieldList::Smoke, std::move(endless));
  auto onePoint = NewThing(THING_BEZIER_WALL);
  onePoint->m_pShape = MakeBezier({300.0f}, {-200.0f}, 5.0f);
  add(FieldList::Walls, std::move(onePoint));
  auto noPoints = NewThing(THING_BEZIER_BAND);
  noPoints->m_pShape = std::make_unique<Thing::CBezierThing>();
  add(FieldList::Bands, std::move(noPoints));
  auto flat = NewThing(THING_ELLIPSE_WALL);
  flat->m_pShape = MakeEllipse(200.0f, -100.0f, 0.0f, 0.0f);
  add(FieldList::Walls, std::move(flat));
  auto out = make(THING_FIRE);
  out->m_lit = 0;
  add(FieldList::Fire, std::move(out));
}

FieldObjectLists RandomField(unsigned seed) {
  std::mt19937 random(seed);
  FieldObjectLists field;
  AddRandomObjects(field, kEveryListedKind, kObjects, kArea, kObjectSize, random);
  AddOddObjects(field, random);
  return field;
}

float Between(std::mt19937& random, float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random);
}

// Default layouts, with some sensors moved about and the radius changed.
void ShuffleLayouts(RunWorld& world, std::mt19937& random) {
  for (CSensorCollectInfo& layout : world.layouts) {
    layout.SetDefaults();
    layout.m_robotRadius = Between(random, 6.0f, 14.0f);
    for (std::size_t slot = 0; slot < layout.m_distance.size(); slot += 3) {
      layout.m_distance[slot] = Between(random, 0.0f, 25.0f);
      layout.m_angle[slot] = Between(random, 0.0f, 6.2831855f);
      layout.m_heading[slot] = Between(random, -7.0f, 7.0f);
    }
  }
}

// The object moved by (dx, dy), all its points with it.
void Drag(CThing& thing, float dx, float dy) {
  if (thing.m_pShape) {
    thing.m_pShape->MoveBy(dx, dy);
    return;
  }
  thing.m_x += dx;
  thing.m_y += dy;
  if (KindStoresWidth(thing.m_kind)) {
    thing.m_size1 += dx;
    thing.m_size2 += dy;
    thing.m_angle1 += dx;
    thing.m_angle2 += dy;
  }
}

// Somewhere in one of the lists.
CThing& AnyObject(FieldObjectLists& field, std::mt19937& random) {
  while (true) {
    ThingList& list = field.lists[std::uniform_int_distribution<std::size_t>(0, field.lists.size() - 1)(random)];
    if (!list.empty()) return *list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
  }
}

// A field read by five robots of shuffled layouts, through the grids and
// by a plain scan, with what a run keeps between reads.
struct FieldReaders {
  FieldReaders(FieldObjectLists& field, std::mt19937& random) {
    world.field = &field;
    world.fieldWidth = kArea.width;
    world.fieldHeight = kArea.height;
    ShuffleLayouts(world, random);
    robots.Allocate(5);
    grids.Build(&field, kArea.width, kArea.height);
    plain.Build(&field, kArea.width, kArea.height, true);
  }
  RunWorld world;
  RobotRunArrays robots;
  FieldIndex grids;
  FieldIndex plain;
  SensorTurns turns;
  RecentAnswers echoes;
  RecentAnswers sightings;
  EchoCones cones;
};

class FieldIndexDifferential : public ::testing::TestWithParam<Release> {
 protected:
  ScopedRelease release_{GetParam()};
};

// Robots at random poses, in and out of the field (one nowhere at all),
// read every sensor by every number through the grids and by a plain scan,
// and through the grids with the sensor directions a run keeps between
// reads (some rounds keep the headings and move the robots).
TEST_P(FieldIndexDifferential, EverySensorReadsTheSame) {
  for (const unsigned seed : {11u, 12u}) {
    FieldObjectLists field = RandomField(seed);
    // A wall at no place at all: it touches every circle, so no robot could
    // be placed beside it in a run, but sensors read past it.
    auto noPlace = NewThing(THING_RECT_WALL);
    noPlace->m_y = kNotANumber;
    field[FieldList::Walls].push_back(std::move(noPlace));
    std::mt19937 random(seed * 7);
    // The kept cones move with the robots in rounds that keep the headings.
    FieldReaders readers(field, random);
    auto& [world, robots, grids, plain, turns, echoes, sightings, cones] = readers;
    world.excluded = {3};

    for (int round = 0; round < 40; ++round) {
      world.obstacleRange = {Between(random, 0.0f, 100.0f), 15.0f, 0.0f, round % 7 == 0 ? -5.0f : 400.0f};
      for (int i = 0; i < robots.count(); ++i) {
        robots[i].x = Between(random, -50.0f, kArea.width + 50.0f);
        robots[i].y = Between(random, -kArea.height - 50.0f, 50.0f);
        if (round % 4 != 1) robots[i].heading = Between(random, 0.0f, 6.2831855f);
      }
      if (round == 5) robots[1].x = kNotANumber;
      if (round % 10 == 9) {
        // A drag: the grids hear of it, the plain scan needs not.
        CThing& moved = AnyObject(field, random);
        Drag(moved, Between(random, -80.0f, 80.0f), Between(random, -80.0f, 80.0f));
        grids.ObjectMoved(moved);
      }
      for (std::int32_t kind = 0; kind < 100; ++kind) {
        const SensorBlockModel sensor = SensorModelForKind(kind);
        if (!sensor.model) continue;
        for (int number = 0; number < (sensor.numbered ? 4 : 1); ++number) {
          for (int robot = 0; robot < robots.count(); ++robot) {
            RobotVariables viaGrids{};
            RobotVariables viaScan{};
            RobotVariables viaTurns{};
            sensor.model(SensorContext{world, robots, grids}, robot, number, viaGrids);
            sensor.model(SensorContext{world, robots, plain}, robot, number, viaScan);
            sensor.model(SensorContext{world, robots, grids, &turns}, robot, number, viaTurns);
            // Read twice: the second reading may take what the first kept.
            RobotVariables viaKept{};
            const SensorContext kept{world, robots, grids, &turns, &echoes, &sightings, &cones};
            sensor.model(kept, robot, number, viaKept);
            sensor.model(kept, robot, number, viaKept);
            ASSERT_EQ(viaGrids, viaScan) << "seed " << seed << " round " << round << " kind " << kind << " sensor "
                                         << number << " robot " << robot;
            ASSERT_EQ(viaTurns, viaScan) << "kept directions: seed " << seed << " round " << round << " kind " << kind
                                         << " sensor " << number << " robot " << robot;
            ASSERT_EQ(viaKept, viaScan) << "kept echoes: seed " << seed << " round " << round << " kind " << kind
                                        << " sensor " << number << " robot " << robot;
          }
        }
      }
    }
  }
}

// Robots that read their ultrasonic sensors again and again as they creep
// a few millimetres at a time (on along their headings, back, sideways,
// turning a little, standing), as a run's robots do, with now and then a
// wall dragged across their way: read with what the run keeps between
// reads (the cones and the walls gathered about them), every reading is
// the plain scan's.
TEST_P(FieldIndexDifferential, EchoesReadTheSameWhileCreeping) {
  struct Creep {
    const char* name;
    float along, across;  // centimetres a step, along the heading and to its left
    float turn;           // radians a step
  };
  const Creep kCreeps[] = {
      {"on", 0.5f, 0.0f, 0.0f},       {"fast", 6.0f, 0.0f, 0.0f}, {"back", -0.4f, 0.0f, 0.0f},
      {"sideways", 0.0f, 0.7f, 0.0f}, {"turning", 0.3f, 0.0f, 0.05f}, {"standing", 0.0f, 0.0f, 0.0f},
  };
  FieldObjectLists field = RandomField(15);
  std::mt19937 random(15);
  FieldReaders readers(field, random);
  auto& [world, robots, grids, plain, turns, echoes, sightings, cones] = readers;
  world.obstacleRange = {30.0f, 15.0f, 0.0f, 400.0f};
  for (const Creep& creep : kCreeps) {
    for (int start = 0; start < 4; ++start) {
      for (int i = 0; i < robots.count(); ++i) {
        robots[i].x = Between(random, 0.0f, kArea.width);
        robots[i].y = Between(random, -kArea.height, 0.0f);
        robots[i].heading = Between(random, 0.0f, 6.2831855f);
      }
      for (int step = 0; step < 40; ++step) {
        if (step == 20 && start % 2 == 1) {
          // A round wall put in the way of a robot's front sensor.
          const RobotRunState& r = robots[start % robots.count()];
          const auto round = std::find_if(field[FieldList::Walls].begin(), field[FieldList::Walls].end(),
                                          [](const auto& wall) { return wall->m_kind == THING_CIRCLE_WALL; });
          ASSERT_NE(round, field[FieldList::Walls].end());
          CThing& moved = **round;
          Drag(moved, r.x + 25.0f * std::cos(r.heading) - moved.m_x, r.y + 25.0f * std::sin(r.heading) - moved.m_y);
          grids.ObjectMoved(moved);
        }
        for (int robot = 0; robot < robots.count(); ++robot) {
          RobotRunState& r = robots[robot];
          r.x += creep.along * std::cos(r.heading) - creep.across * std::sin(r.heading);
          r.y += creep.along * std::sin(r.heading) + creep.across * std::cos(r.heading);
          r.heading += creep.turn;
          for (int number = 0; number < 4; ++number) {
            RobotVariables viaScan{};
            RobotVariables viaKept{};
            const SensorContext kept{world, robots, grids, &turns, &echoes, &sightings, &cones};
            ReadUltrasonicSensor(SensorContext{world, robots, plain}, robot, number, viaScan);
            ReadUltrasonicSensor(kept, robot, number, viaKept);
            ASSERT_EQ(viaKept, viaScan) << creep.name << " start " << start << " step " << step << " sensor " << number
                                        << " robot " << robot;
          }
        }
      }
    }
  }
}

CBlock& AddMotors(ProgramBuilder& b, std::int32_t left, float right) {
  CBlock& motors = b.Add(BLOCK_FAST_MOTOR);
  motors.m_nParam = left;
  motors.m_fParam = right;
  return motors;
}

// Fan on, pen down; for ever: every sensor kind, then turn away from what
// the ultrasonic or the first obstacle sensor sees, else drive on, bearing
// a little to one side.
BlockList Wanderer(const char* name, std::int32_t bear) {
  ProgramBuilder b(name);
  b.Add(BLOCK_FAN).m_nParam = 1;
  b.Add(BLOCK_PEN).m_nParam = 2;
  b.Loop(BLOCK_FOREVER, [&] {
    for (std::size_t i = 0; i < std::size(kEverySensorBlockKind); ++i) {
      b.Add(kEverySensorBlockKind[i]).m_nParam = static_cast<std::int32_t>(i % 4);
    }
    b.Add(BLOCK_ULTRASONIC).m_nParam = 0;
    b.Add(BLOCK_IR_OBSTACLE).m_nParam = 0;
    b.If(
        "超声测距变量1<25", [&] { AddMotors(b, -80, 80.0f); },
        [&] { AddMotors(b, 100, static_cast<float>(100 - bear)); });
  });
  return b.Finish();
}

// The fires a fan puts out, in the order the three-dimensional view hears of them.
struct FiresOut final : FireSink {
  void PutOutFire(int fireIndex) override { order.push_back(fireIndex); }
  std::vector<int> order;
};

// One engine over its own copy of the field, shown in three dimensions.
struct EngineRun {
  explicit EngineRun(unsigned seed, bool plainScan) : field(RandomField(seed)) {
    const char* names[] = {"主程序1", "主程序2", "主程序3", "主程序4", "主程序5"};
    for (int i = 0; i < 5; ++i) programs.push_back(std::make_unique<BlockList>(Wanderer(names[i], 10 * i)));
    engine.world().programs = &programs;
    engine.world().field = &field;
    engine.world().fieldWidth = kArea.width;
    engine.world().fieldHeight = kArea.height;
    engine.world().excluded = {2};
    engine.world().obstacleRange = {30.0f, 15.0f, 15.0f, 60.0f};
    engine.world().threeD = true;
    engine.UsePlainScan(plainScan);
  }

  SimulatedRunClock clock{1000};
  ProgramList programs;
  FieldObjectLists field;
  FiresOut firesOut;
  SimulationEngine engine{clock, RunSinks{.fires = &firesOut}};
};

std::string Differences(const EngineRun& a, const EngineRun& b) {
  std::string found;
  for (int i = 0; i < a.engine.robots().count(); ++i) {
    const RobotRunState& p = a.engine.robots()[i];
    const RobotRunState& q = b.engine.robots()[i];
    if (std::bit_cast<std::uint32_t>(p.x) != std::bit_cast<std::uint32_t>(q.x) ||
        std::bit_cast<std::uint32_t>(p.y) != std::bit_cast<std::uint32_t>(q.y) ||
        std::bit_cast<std::uint32_t>(p.heading) != std::bit_cast<std::uint32_t>(q.heading)) {
      found += " robot " + std::to_string(i) + " pose";
    }
    if (p.trails.size() != q.trails.size() || (!p.trails.empty() && p.trails.back().points != q.trails.back().points)) {
      found += " robot " + std::to_string(i) + " trail";
    }
    if (a.engine.program(i).variables != b.engine.program(i).variables) found += " robot " + std::to_string(i) + " variables";
  }
  if (a.firesOut.order != b.firesOut.order) found += " fires";
  return found;
}

// Five robots (one excluded) wander, fans on, with walls dragged under them
// now and then: both engines make the same placements, the same moves, the
// same readings and put out the same fires, pass for pass.
TEST_P(FieldIndexDifferential, WholeRunsGoTheSameWay) {
  for (const unsigned seed : {21u, 22u}) {
    EngineRun grids(seed, false);
    EngineRun plain(seed, true);
    std::mt19937 random(seed);
    ShuffleLayouts(grids.engine.world(), random);
    plain.engine.world().layouts = grids.engine.world().layouts;
    ASSERT_TRUE(grids.engine.EnterSimulationMode());
    ASSERT_TRUE(plain.engine.EnterSimulationMode());
    for (int attempt = 0; !grids.engine.AllRobotsPlaced(); ++attempt) {
      ASSERT_LT(attempt, 1000) << "no room for the robots";
      const float x = Between(random, 0.0f, kArea.width);
      const float y = Between(random, -kArea.height, 0.0f);
      ASSERT_EQ(grids.engine.PlaceRobot(x, y), plain.engine.PlaceRobot(x, y)) << x << "," << y;
    }
    grids.engine.StartRun();
    plain.engine.StartRun();
    grids.engine.BeginRunLoop();
    plain.engine.BeginRunLoop();

    for (int pass = 0; pass < 2400; ++pass) {
      if (pass % 200 == 199) {
        // Drag the same object of both fields, as the field view would.
        const std::size_t list = std::uniform_int_distribution<std::size_t>(0, 12)(random);
        if (!grids.field.lists[list].empty()) {
          const std::size_t k = std::uniform_int_distribution<std::size_t>(0, grids.field.lists[list].size() - 1)(random);
          const float dx = Between(random, -60.0f, 60.0f);
          const float dy = Between(random, -60.0f, 60.0f);
          for (EngineRun* run : {&grids, &plain}) {
            CThing& moved = *run->field.lists[list][k];
            Drag(moved, dx, dy);
            run->engine.FieldObjectMoved(moved);
          }
        }
      }
      grids.clock.Advance(1);
      plain.clock.Advance(1);
      grids.engine.RunPass();
      plain.engine.RunPass();
      const std::string differences = Differences(grids, plain);
      ASSERT_TRUE(differences.empty()) << "seed " << seed << " pass " << pass << ":" << differences;
    }
    for (int probe = 0; probe < 500; ++probe) {
      const float x = Between(random, -20.0f, kArea.width + 20.0f);
      const float y = Between(random, -kArea.height - 20.0f, 20.0f);
      const float radius = Between(random, 1.0f, 30.0f);
      ASSERT_EQ(grids.engine.RobotCollides(x, y, radius, 0), plain.engine.RobotCollides(x, y, radius, 0))
          << x << "," << y << " r " << radius;
    }
    // Radii that make no square about the point, or one too large for the grid.
    for (const float radius : {-3.0f, -0.05f, 0.0f, kNotANumber, kInfinity, 2.0e6f}) {
      const float x = Between(random, 0.0f, kArea.width);
      const float y = Between(random, -kArea.height, 0.0f);
      ASSERT_EQ(grids.engine.RobotCollides(x, y, radius, 1), plain.engine.RobotCollides(x, y, radius, 1))
          << x << "," << y << " r " << radius;
    }
    // Circles creeping a few millimetres a step, as robots do, into walls
    // and out past them.
    for (int creep = 0; creep < 20; ++creep) {
      float x = Between(random, 0.0f, kArea.width);
      float y = Between(random, -kArea.height, 0.0f);
      const float radius = Between(random, 2.0f, 15.0f);
      const float turn = Between(random, 0.0f, 6.2831855f);
      const float step = Between(random, 0.05f, 0.6f);
      for (int s = 0; s < 200; ++s, x += step * std::cos(turn), y += step * std::sin(turn)) {
        ASSERT_EQ(grids.engine.RobotCollides(x, y, radius, creep % 5), plain.engine.RobotCollides(x, y, radius, creep % 5))
            << "creep " << creep << " step " << s << " at " << x << "," << y << " r " << radius;
      }
    }
  }
}

// What the index answers about every list at points over and about the
// field: the objects near each, and the last one whose bounds hold it.
std::vector<std::size_t> IndexAnswers(const FieldIndex& index, const FieldObjectLists& field) {
  std::vector<std::size_t> answers;
  std::vector<std::size_t> near;
  for (std::size_t l = 0; l < field.lists.size(); ++l) {
    const auto list = static_cast<FieldList>(l);
    for (float x = -40.0f; x < kArea.width + 40.0f; x += 23.0f) {
      for (float y = -kArea.height - 40.0f; y < 40.0f; y += 23.0f) {
        index.PositionsNear(list, x, y, 17.0f, near);
        answers.push_back(near.size());
        answers.insert(answers.end(), near.begin(), near.end());
        const CThing* last = index.LastAt(list, x, y, [](const CThing&) { return true; });
        std::size_t position = 0;  // the list's size: none
        while (last && position < field.lists[l].size() && field.lists[l][position].get() != last) ++position;
        answers.push_back(position);
      }
    }
  }
  return answers;
}

// Objects dragged far and wide (into other cells, out of the grids, to no
// place at all) one after another, then put back where they were: the
// index answers as it did before any of it.
TEST_P(FieldIndexDifferential, ObjectsPutBackAreFoundAsBefore) {
  FieldObjectLists field = RandomField(13);
  FieldIndex index;
  index.Build(&field, kArea.width, kArea.height);
  const std::vector<std::size_t> before = IndexAnswers(index, field);

  std::mt19937 random(13);
  struct Kept {
    CThing* thing;
    float x, y, size1, size2, angle1, angle2;
  };
  std::vector<Kept> kept;
  for (int move = 0; move < 120; ++move) {
    CThing& thing = AnyObject(field, random);
    if (thing.m_pShape) continue;
    kept.push_back({&thing, thing.m_x, thing.m_y, thing.m_size1, thing.m_size2, thing.m_angle1, thing.m_angle2});
    switch (move % 4) {
      case 0: Drag(thing, Between(random, -150.0f, 150.0f), Between(random, -150.0f, 150.0f)); break;
      case 1: Drag(thing, 2.0e6f, 0.0f); break;
      case 2: thing.m_x = kNotANumber; break;
      default: Drag(thing, Between(random, -5.0f, 5.0f), Between(random, -5.0f, 5.0f)); break;
    }
    index.ObjectMoved(thing);
  }
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) {
    CThing& thing = *k->thing;
    thing.m_x = k->x;
    thing.m_y = k->y;
    thing.m_size1 = k->size1;
    thing.m_size2 = k->size2;
    thing.m_angle1 = k->angle1;
    thing.m_angle2 = k->angle2;
    index.ObjectMoved(thing);
  }
  EXPECT_EQ(IndexAnswers(index, field), before);
}

// Objects well inside the field nudged within their cells, stepped into
// the next ones and dragged across several: after every move the index
// answers as one built afresh on the field as it now is.
TEST_P(FieldIndexDifferential, MovedObjectsAreFoundAsByAFreshIndex) {
  FieldObjectLists field = RandomField(14);
  FieldIndex index;
  index.Build(&field, kArea.width, kArea.height);
  std::mt19937 random(14);
  const auto inside = [](const CThing& thing) {
    return !thing.m_pShape && thing.m_x > 120.0f && thing.m_x < kArea.width - 120.0f &&
           thing.m_y > -kArea.height + 120.0f && thing.m_y < -120.0f;
  };
  for (const float reach : {0.01f, 0.5f, 4.0f, 30.0f}) {
    for (int move = 0; move < 5; ++move) {
      CThing* thing = &AnyObject(field, random);
      while (!inside(*thing)) thing = &AnyObject(field, random);
      Drag(*thing, Between(random, -reach, reach), Between(random, -reach, reach));
      index.ObjectMoved(*thing);
      FieldIndex fresh;
      fresh.Build(&field, kArea.width, kArea.height);
      ASSERT_EQ(IndexAnswers(index, field), IndexAnswers(fresh, field)) << "move " << move << " within " << reach;
    }
  }
}

// Areas of every size over and about the field: the objects gathered for
// one are those whose bounds meet it and those every query visits, each
// once; every object a query within the area visits is among them.
TEST_P(FieldIndexDifferential, GatheredObjectsHoldWhatQueriesWithinVisit) {
  FieldObjectLists field = RandomField(16);
  FieldIndex index;
  index.Build(&field, kArea.width, kArea.height);
  std::mt19937 random(16);
  std::vector<FieldIndex::NearObject> gathered;
  for (const float half : {0.5f, 3.0f, 25.0f, 140.0f, 700.0f}) {
    for (int area = 0; area < 40; ++area) {
      const float x = Between(random, -60.0f, kArea.width + 60.0f);
      const float y = Between(random, -kArea.height - 60.0f, 60.0f);
      const FieldBox box{x - half, x + half, y - half, y + half};
      for (std::size_t l = 0; l < field.lists.size(); ++l) {
        const auto list = static_cast<FieldList>(l);
        ASSERT_TRUE(index.GatherNear(list, box, gathered));
        std::vector<std::uint32_t> positions;
        for (const FieldIndex::NearObject& object : gathered) positions.push_back(object.position);
        std::sort(positions.begin(), positions.end());
        ASSERT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end()) << "twice, list " << l;
        for (int query = 0; query < 8; ++query) {
          const float reach = Between(random, 0.0f, half);
          const float qx = Between(random, box.minX + reach, box.maxX - reach);
          const float qy = Between(random, box.minY + reach, box.maxY - reach);
          index.AnyNear(list, qx, qy, reach, [&](const CThing& object) {
            const auto& objects = field.lists[l];
            const auto at =
                std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &object; });
            const auto position = static_cast<std::uint32_t>(at - objects.begin());
            EXPECT_TRUE(std::binary_search(positions.begin(), positions.end(), position))
                << "list " << l << " object " << position << " half " << half;
            return false;
          });
        }
      }
    }
  }
  // No area the grid can answer for: nothing is gathered.
  for (const FieldBox odd : {FieldBox{kNotANumber, 1.0f, 0.0f, 1.0f}, FieldBox{-kInfinity, 0.0f, 0.0f, 1.0f},
                             FieldBox{0.0f, 3.0e6f, -1.0f, 0.0f}}) {
    EXPECT_FALSE(index.GatherNear(FieldList::Walls, odd, gathered));
    EXPECT_TRUE(gathered.empty());
  }
  FieldIndex plain;
  plain.Build(&field, kArea.width, kArea.height, true);
  EXPECT_FALSE(plain.GatherNear(FieldList::Walls, FieldBox{0.0f, 10.0f, -10.0f, 0.0f}, gathered));
}

INSTANTIATE_TEST_SUITE_P(BothReleases, FieldIndexDifferential, ::testing::Values(Release::Current, Release::Earlier),
                         [](const auto& info) { return info.param == Release::Current ? "Current" : "Earlier"; });

}  // namespace
