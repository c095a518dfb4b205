#include "simulation/SensorModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "field/SegmentTests.h"
#include "field/Thing.h"
#include "field/ThingGeometry.h"
#include "program/BlockKinds.h"
#include "program/Release.h"
#include "simulation/SensorGeometry.h"
#include "tests/field/ShapeFixtures.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Robot 0 stands at (100, -100) facing +x with the default layout of radius
// 10: its forward sensors (obstacle 0, ultrasonic 0, sound, chroma...) sit
// at (110, -100), touch and proximity 0 at (112, -100), track and
// brightness 0 at (110, -95) and 1 at (110, -105), the colour sensors at
// the centre. Other robots are added where a case puts them.
class SensorScene {
 public:
  SensorScene() {
    world.field = &field;
    for (auto& layout : world.layouts) layout.SetDefaults();
    world.obstacleRange = {20.0f, 20.0f, 20.0f, 20.0f};
    AddRobot(100.0f, -100.0f, 0.0f);
  }

  int AddRobot(float x, float y, float heading) {
    placed_.push_back({x, y, heading});
    robots.Free();
    robots.Allocate(static_cast<int>(placed_.size()));
    for (int i = 0; i < robots.count(); ++i) {
      robots[i].x = placed_[static_cast<std::size_t>(i)].x;
      robots[i].y = placed_[static_cast<std::size_t>(i)].y;
      robots[i].heading = placed_[static_cast<std::size_t>(i)].heading;
    }
    return robots.count() - 1;
  }

  CThing& Add(std::int32_t kind, float x, float y, float size1, float size2 = 0.0f) {
    auto thing = NewThing(kind);
    thing->m_x = x;
    thing->m_y = y;
    thing->m_size1 = size1;
    thing->m_size2 = size2;
    return *AddToField(field, std::move(thing));
  }

  CThing& AddShape(std::int32_t kind, std::unique_ptr<Thing::CKindThing> shape) {
    auto thing = NewThing(kind);
    thing->m_pShape = std::move(shape);
    return *AddToField(field, std::move(thing));
  }

  CThing& AddBand(float x, float y, float width, float height, std::uint32_t colour) {
    CThing& band = Add(THING_RECT_BAND, x, y, width, height);
    band.m_colour = colour;
    return band;
  }

  std::int32_t Read(std::int32_t kind, int sensor, int slot) {
    RobotVariables variables{};
    variables[static_cast<std::size_t>(slot)] = -7;  // every model writes its slot
    SensorModelForKind(kind).model(Context(), 0, sensor, variables);
    return variables[static_cast<std::size_t>(slot)];
  }

  // The field as it stands now, indexed as a run indexes it.
  SensorContext Context() {
    index.Build(world.field, world.fieldWidth, world.fieldHeight);
    return SensorContext{world, robots, index};
  }

  RunWorld world;
  FieldObjectLists field;
  RobotRunArrays robots;
  FieldIndex index;

 private:
  struct Pose {
    float x, y, heading;
  };
  std::vector<Pose> placed_;
};

struct SensorCase {
  std::string name;
  std::int32_t kind;
  int sensor;
  int slot;
  std::function<void(SensorScene&)> build;
  std::int32_t low;
  std::int32_t high;
};

SensorCase Exact(std::string name, std::int32_t kind, int sensor, int slot, std::function<void(SensorScene&)> build,
                 std::int32_t value) {
  return {std::move(name), kind, sensor, slot, std::move(build), value, value};
}

void Nothing(SensorScene&) {}

// A source of the kind whose centre lies `offset` above the forward sensor point.
std::function<void(SensorScene&)> SourceAbove(std::int32_t kind, float offset, float radius, bool lit = true) {
  return [=](SensorScene& s) { s.Add(kind, 110.0f, -100.0f + offset, radius).m_lit = lit; };
}

// A wall across the field 30 cm ahead of the forward sensor point.
void WallAhead(SensorScene& s) { s.Add(THING_RECT_WALL, 140.0f, -200.0f, 10.0f, 200.0f); }

std::vector<SensorCase> CurrentReleaseCases() {
  const std::uint32_t white = 0xFFFFFF;
  return {
      // Presence in a source: strictly inside by 0.001 (sound and the like),
      // radius squared above distance squared (light and flame).
      Exact("sound inside", BLOCK_SOUND_SENSOR, 0, 4, SourceAbove(THING_SOUND, 4.9f, 5.0f), 1),
      Exact("sound on the rim", BLOCK_SOUND_SENSOR, 0, 4, SourceAbove(THING_SOUND, 5.0f, 5.0f), 0),
      Exact("sound within the margin", BLOCK_SOUND_SENSOR, 0, 4, SourceAbove(THING_SOUND, 4.9995f, 5.0f), 0),
      Exact("light within the margin", BLOCK_LIGHT_SENSOR, 0, 5, SourceAbove(THING_LIGHT, 4.9995f, 5.0f), 1),
      Exact("light on the rim", BLOCK_LIGHT_SENSOR, 0, 5, SourceAbove(THING_LIGHT, 5.0f, 5.0f), 0),
      Exact("light switched off", BLOCK_LIGHT_SENSOR, 0, 5, SourceAbove(THING_LIGHT, 0.0f, 5.0f, false), 0),
      Exact("flame", BLOCK_FLAME, 0, 16, SourceAbove(THING_FIRE, 0.0f, 5.0f), 1),
      Exact("fire put out", BLOCK_FLAME, 0, 16, SourceAbove(THING_FIRE, 0.0f, 5.0f, false), 0),
      Exact("magnet", BLOCK_MAGNET, 0, 10, SourceAbove(THING_MAGNET, 1.0f, 5.0f), 1),
      Exact("vibration", BLOCK_VIBRATION, 0, 12, SourceAbove(THING_VIBRATION, 1.0f, 5.0f), 1),
      Exact("light gate", BLOCK_LIGHT_GATE, 0, 13, SourceAbove(THING_LIGHT_GATE, 1.0f, 5.0f), 1),
      Exact("water", BLOCK_WATER_SENSOR, 0, 14, SourceAbove(THING_HUMIDITY, 1.0f, 5.0f), 1),
      Exact("smoke", BLOCK_SMOKE, 0, 15, SourceAbove(THING_SMOKE, 1.0f, 5.0f), 1),
      Exact("human body", BLOCK_BODY_IR, 0, 17, SourceAbove(THING_HUMAN, 1.0f, 5.0f), 1),
      Exact("magnet of another kind", BLOCK_MAGNET, 0, 10, SourceAbove(THING_SMOKE, 1.0f, 5.0f), 0),

      // Strength: 1 - distance/radius over the sources holding the point.
      Exact("temperature at the centre", BLOCK_TEMPERATURE, 0, 32, SourceAbove(THING_FIRE, 0.0f, 10.0f), 100),
      Exact("temperature halfway", BLOCK_TEMPERATURE, 0, 32, SourceAbove(THING_FIRE, 10.0f, 20.0f), 50),
      Exact("temperature at the rim", BLOCK_TEMPERATURE, 0, 32, SourceAbove(THING_FIRE, 10.0f, 10.0f), 0),
      Exact("temperature of a fire put out", BLOCK_TEMPERATURE, 0, 32, SourceAbove(THING_FIRE, 0.0f, 10.0f, false), 0),
      Exact("temperature, nearest centre counts",
            BLOCK_TEMPERATURE, 0, 32,
            [](SensorScene& s) {
              SourceAbove(THING_FIRE, 15.0f, 20.0f)(s);
              SourceAbove(THING_FIRE, 5.0f, 20.0f)(s);
            },
            75),
      Exact("soil humidity halfway", BLOCK_SOIL_HUMIDITY, 0, 33, SourceAbove(THING_HUMIDITY, 10.0f, 20.0f), 50),
      Exact("air humidity halfway", BLOCK_AIR_HUMIDITY, 0, 34, SourceAbove(THING_HUMIDITY, 10.0f, 20.0f), 50),
      Exact("pressure at the centre", BLOCK_PRESSURE, 0, 35, SourceAbove(THING_PRESSURE, 0.0f, 10.0f), 5000),
      Exact("pressure halfway", BLOCK_PRESSURE, 0, 35, SourceAbove(THING_PRESSURE, 10.0f, 20.0f), 2500),
      Exact("no pressure plate", BLOCK_PRESSURE, 0, 35, Nothing, 0),
      // Brightness X sensor 0 sits 5 cm above the forward point.
      Exact("brightness X halfway", BLOCK_BRIGHTNESS_X, 0, 37, SourceAbove(THING_LIGHT, 15.0f, 20.0f), 512),
      Exact("brightness X at a light", BLOCK_BRIGHTNESS_X, 2, 39,
            [](SensorScene& s) { s.Add(THING_LIGHT, 100.0f, -100.0f, 10.0f); }, 1024),
      Exact("sound level in silence", BLOCK_SOUND_LEVEL, 0, 41, Nothing, 40),
      Exact("sound level at a source", BLOCK_SOUND_LEVEL, 0, 41, SourceAbove(THING_SOUND, 0.0f, 10.0f), 120),
      Exact("sound level halfway", BLOCK_SOUND_LEVEL, 0, 41, SourceAbove(THING_SOUND, 10.0f, 20.0f), 80),

      // Contact with walls and other robots.
      Exact("touch in a wall", BLOCK_TOUCH, 0, 6, [](SensorScene& s) { s.Add(THING_RECT_WALL, 111, -110, 5, 20); }, 1),
      Exact("touch short of a wall", BLOCK_TOUCH, 0, 6, [](SensorScene& s) { s.Add(THING_RECT_WALL, 113, -110, 5, 20); },
            0),
      Exact("touch behind, fourth sensor", BLOCK_TOUCH, 3, 9,
            [](SensorScene& s) { s.Add(THING_CIRCLE_WALL, 88, -100, 1); }, 1),
      Exact("touch in another robot", BLOCK_TOUCH, 0, 6, [](SensorScene& s) { s.AddRobot(120, -100, 0); }, 1),
      Exact("touch in an excluded robot", BLOCK_TOUCH, 0, 6,
            [](SensorScene& s) {
              s.AddRobot(120, -100, 0);
              s.world.excluded.insert(1);
            },
            0),
      Exact("proximity in another robot", BLOCK_PROXIMITY, 0, 18, [](SensorScene& s) { s.AddRobot(121, -100, 0); }, 1),
      Exact("tilt on a bump", BLOCK_TILT, 0, 11, [](SensorScene& s) { s.Add(THING_BUMP, 100, -115, 6); }, 1),
      Exact("tilt beside a bump", BLOCK_TILT, 0, 11, [](SensorScene& s) { s.Add(THING_BUMP, 100, -116, 6); }, 0),

      // Colour bands.
      Exact("track over a band", BLOCK_TRACK_SENSOR, 0, 22, [](SensorScene& s) { s.AddBand(105, -94, 10, 3, 0); }, 1),
      Exact("track beside a band", BLOCK_TRACK_SENSOR, 0, 22, [](SensorScene& s) { s.AddBand(105, -92, 10, 3, 0); },
            0),
      // The second track sensor faces up: its probes lie at x 108 and 112.
      Exact("track, probe across its heading", BLOCK_TRACK_SENSOR, 1, 23,
            [](SensorScene& s) { s.AddBand(111.5f, -110, 1.5f, 10, 0); }, 1),
      Exact("chroma", BLOCK_CHROMA, 0, 36, [](SensorScene& s) { s.AddBand(105, -105, 10, 10, 0xC3D2DC); }, 2),
      Exact("chroma of another colour", BLOCK_CHROMA, 0, 36,
            [](SensorScene& s) { s.AddBand(105, -105, 10, 10, 0xC3D2DD); }, 0),
      Exact("chroma reads the top band", BLOCK_CHROMA, 0, 36,
            [](SensorScene& s) {
              s.AddBand(105, -105, 10, 10, 0xC3D2DC);
              s.AddBand(105, -105, 10, 10, 0x0000FF);
            },
            8),
      Exact("colour switch", BLOCK_COLOR_PIO, 1, 48, [](SensorScene& s) { s.AddBand(95, -105, 10, 10, 0xC800FF); },
            5),
      Exact("colour serial", BLOCK_COLOR_UART, 0, 47, [](SensorScene& s) { s.AddBand(95, -105, 10, 10, 0x563412); },
            0x563412),
      Exact("brightness over white", BLOCK_BRIGHTNESS, 0, 37, [=](SensorScene& s) { s.AddBand(105, -96, 10, 2, white); },
            1023),
      Exact("brightness over black", BLOCK_BRIGHTNESS, 0, 37, [](SensorScene& s) { s.AddBand(105, -96, 10, 2, 0); }, 0),
      Exact("brightness over the floor", BLOCK_BRIGHTNESS, 0, 37,
            [](SensorScene& s) { s.world.fieldColour = 0x8BC139; }, 589),

      // Light direction and heading.
      Exact("photo, light to the right", BLOCK_PHOTO_SENSOR, 0, 26,
            [](SensorScene& s) { s.Add(THING_LIGHT, 110, -150, 5); }, 1),
      Exact("photo, light to the left", BLOCK_PHOTO_SENSOR, 0, 26,
            [](SensorScene& s) { s.Add(THING_LIGHT, 110, -50, 5); }, 0),
      Exact("photo without light", BLOCK_PHOTO_SENSOR, 0, 26, Nothing, 0),
      Exact("compass east", BLOCK_COMPASS, 0, 31, Nothing, 270),
      Exact("compass north", BLOCK_COMPASS, 0, 31, [](SensorScene& s) { s.robots[0].heading = kPi / 2; }, 180),
      Exact("compass west", BLOCK_COMPASS, 0, 31, [](SensorScene& s) { s.robots[0].heading = kPi; }, 90),
      Exact("compass south", BLOCK_COMPASS, 0, 31, [](SensorScene& s) { s.robots[0].heading = 1.5f * kPi; }, 360),

      // The obstacle cone: 30 degrees either side, out to the range.
      Exact("obstacle, wall in range", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) { s.Add(THING_RECT_WALL, 125, -200, 10, 200); }, 1),
      Exact("obstacle, wall out of range", BLOCK_IR_OBSTACLE, 0, 0, WallAhead, 0),
      Exact("obstacle, range of its own", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) {
              WallAhead(s);
              s.world.obstacleRange[0] = 35.0f;
            },
            1),
      Exact("obstacle, wall behind", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) { s.Add(THING_RECT_WALL, 85, -200, 10, 200); }, 0),
      Exact("obstacle, rear sensor sees the wall behind", BLOCK_IR_OBSTACLE, 3, 3,
            [](SensorScene& s) { s.Add(THING_RECT_WALL, 75, -200, 10, 200); }, 1),
      Exact("obstacle, circular wall", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) { s.Add(THING_CIRCLE_WALL, 125, -105, 5); }, 1),
      Exact("obstacle, circular wall outside the cone", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) { s.Add(THING_CIRCLE_WALL, 112, -118, 3); }, 0),
      Exact("obstacle, curved wall", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) {
              CThing& wall = s.Add(THING_CURVED_WALL, 125, -130, 128, -100);
              wall.m_angle1 = 125;
              wall.m_angle2 = -70;
              wall.m_width = 3;
            },
            1),
      Exact("obstacle, ellipse wall", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) { s.AddShape(THING_ELLIPSE_WALL, MakeEllipse(130, -100, 8, 20)); }, 1),
      Exact("obstacle, robot", BLOCK_IR_OBSTACLE, 0, 0, [](SensorScene& s) { s.AddRobot(135, -100, 0); }, 1),
      Exact("obstacle, excluded robot", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) {
              s.AddRobot(135, -100, 0);
              s.world.excluded.insert(1);
            },
            0),

      // The ultrasonic cone: 15 degrees either side, any distance.
      Exact("ultrasonic, nothing", BLOCK_ULTRASONIC, 0, 27, Nothing, 99999),
      // 30 / cos(15 degrees) along the cone's edges.
      Exact("ultrasonic, wall ahead", BLOCK_ULTRASONIC, 0, 27, WallAhead, 31),
      Exact("ultrasonic, corner in the cone", BLOCK_ULTRASONIC, 0, 27,
            [](SensorScene& s) { s.Add(THING_RECT_WALL, 140, -100, 10, 200); }, 30),
      Exact("ultrasonic, wall behind", BLOCK_ULTRASONIC, 0, 27,
            [](SensorScene& s) { s.Add(THING_RECT_WALL, 60, -200, 10, 200); }, 99999),
      Exact("ultrasonic, nearest wins", BLOCK_ULTRASONIC, 0, 27,
            [](SensorScene& s) {
              WallAhead(s);
              s.Add(THING_CIRCLE_WALL, 130, -100, 5);
            },
            15),
      // Its centre lies 20.6 degrees off: only the lower cone edge meets it.
      Exact("ultrasonic, circle off the axis", BLOCK_ULTRASONIC, 0, 27,
            [](SensorScene& s) { s.Add(THING_CIRCLE_WALL, 150, -115, 5); }, 39),
      Exact("ultrasonic, robot", BLOCK_ULTRASONIC, 0, 27, [](SensorScene& s) { s.AddRobot(160, -100, 0); }, 40),
      Exact("ultrasonic, excluded robot", BLOCK_ULTRASONIC, 0, 27,
            [](SensorScene& s) {
              s.AddRobot(160, -100, 0);
              s.world.excluded.insert(1);
            },
            99999),
      {"ultrasonic, ellipse wall", BLOCK_ULTRASONIC, 0, 27,
       [](SensorScene& s) { s.AddShape(THING_ELLIPSE_WALL, MakeEllipse(160, -100, 10, 10)); }, 39, 40},
      {"ultrasonic, curved wall", BLOCK_ULTRASONIC, 0, 27,
       [](SensorScene& s) {
         CThing& wall = s.Add(THING_CURVED_WALL, 140, -150, 142, -100);
         wall.m_angle1 = 140;
         wall.m_angle2 = -50;
         wall.m_width = 3;
       },
       28, 33},
      Exact("ultrasonic facing up", BLOCK_ULTRASONIC, 1, 28,
            [](SensorScene& s) { s.Add(THING_RECT_WALL, 0, -60, 300, 10); }, 31),
  };
}

void RunCases(const std::vector<SensorCase>& cases) {
  for (const SensorCase& c : cases) {
    SCOPED_TRACE(c.name);
    SensorScene scene;
    c.build(scene);
    const std::int32_t value = scene.Read(c.kind, c.sensor, c.slot);
    EXPECT_GE(value, c.low);
    EXPECT_LE(value, c.high);
  }
}

TEST(SensorModels, ReadTheFieldAroundTheRobot) { RunCases(CurrentReleaseCases()); }

TEST(SensorModels, EarlierReleaseKnowsWallsByTheirOwnNumbers) {
  const ScopedRelease earlier(Release::Earlier);
  RunCases({
      Exact("ultrasonic, ellipse wall unseen", BLOCK_ULTRASONIC, 0, 27,
            [](SensorScene& s) { s.AddShape(THING_ELLIPSE_WALL, MakeEllipse(160, -100, 10, 10)); }, 99999),
      Exact("ultrasonic, triangle wall as its circle", BLOCK_ULTRASONIC, 0, 27,
            [](SensorScene& s) {
              CThing& wall = s.AddShape(THING_TRIANGLE_WALL, MakeTriangle({140, -120}, {150, -100}, {140, -80}));
              wall.m_x = 170;
              wall.m_y = -100;
              wall.m_size1 = 10;
            },
            50),
      Exact("ultrasonic, rectangle as before", BLOCK_ULTRASONIC, 0, 27, WallAhead, 31),
      Exact("obstacle, ellipse wall as its circle", BLOCK_IR_OBSTACLE, 0, 0,
            [](SensorScene& s) { s.AddShape(THING_ELLIPSE_WALL, MakeEllipse(130, -100, 8, 20)); }, 0),
      Exact("brightness over the floor", BLOCK_BRIGHTNESS, 0, 37,
            [](SensorScene& s) { s.world.fieldColour = 0x8BC139; }, 0),
      Exact("brightness over white", BLOCK_BRIGHTNESS, 0, 37,
            [](SensorScene& s) { s.AddBand(105, -96, 10, 2, 0xFFFFFF); }, 1023),
      Exact("colour serial writes its earlier slot", BLOCK_COLOR_UART, 2, 64,
            [](SensorScene& s) { s.AddBand(95, -105, 10, 10, 0x563412); }, 0x563412),
  });
}

TEST(SensorModels, EmptyFieldGivesTheNothingValues) {
  SensorScene scene;
  scene.world.fieldColour = 0;
  for (std::int32_t kind = 0; kind < 100; ++kind) {
    const SensorBlockModel model = SensorModelForKind(kind);
    if (!model.model) continue;
    RobotVariables variables{};
    variables.fill(-7);
    for (int sensor = 0; sensor < (model.numbered ? 4 : 1); ++sensor) {
      model.model(scene.Context(), 0, sensor, variables);
    }
    for (std::size_t slot = 0; slot < variables.size(); ++slot) {
      if (variables[slot] == -7) continue;
      const std::int32_t nothing = kind == BLOCK_ULTRASONIC ? 99999 : kind == BLOCK_SOUND_LEVEL ? 40
                                   : kind == BLOCK_COMPASS                                  ? 270
                                                                                            : 0;
      EXPECT_EQ(variables[slot], nothing) << "kind " << kind << " slot " << slot;
    }
  }
}

// Another robot about the edges where the contact, obstacle and ultrasonic
// sensors tell a robot far away at once, along the axes and across, with
// odd obstacle ranges and robot sizes: each reading is the one the exact
// tests give.
TEST(SensorModels, OtherRobotsNearTheQuickAnswersReadAsTheExactTests) {
  constexpr float kTolerance = 0.001f;
  const float unit = std::nextafter(1.0f, 2.0f) - 1.0f;  // one unit at 1
  const float ranges[] = {20.0f, 0.0f, -5.0f, 1.0e30f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  std::vector<float> offsets{0.0f, 7.0f};
  for (const float edge : {10.0f, 21.0f, 61.0f, 2.0f * (1.0e30f + 10.0f) + 1.0f, 100021.0f, 100022.0f}) {
    for (const float nudge : {-0.002f, -unit * edge, 0.0f, unit * edge, 0.002f}) offsets.push_back(edge + nudge);
  }
  struct Place {
    float range, radius, along, across, sign;
  };
  std::vector<Place> places;
  for (const float range : ranges) {
    for (const float radius : {10.0f, 0.5f, 1.0e30f}) {
      for (const float along : offsets) {
        for (const float across : {0.0f, 7.07f, 7.08f, along}) {
          for (const float sign : {1.0f, -1.0f}) places.push_back({range, radius, along, across, sign});
        }
      }
    }
  }
  for (const Place& at : places) {
    SCOPED_TRACE(::testing::Message() << "range " << at.range << " radius " << at.radius << " along " << at.along
                                      << " across " << at.across << " sign " << at.sign);
    // Robot 1 placed that far from robot 0's sensor point.
    const auto sceneAbout = [&at](int slot, Geometry::PointF& sensor, Geometry::PointF& other) {
      auto scene = std::make_unique<SensorScene>();
      scene->world.obstacleRange = {at.range, at.range, at.range, at.range};
      scene->world.layouts[1].m_robotRadius = at.radius;
      const SensorMount mount = MountOf(scene->world.layouts[0], slot, 100.0f, -100.0f, 0.0f);
      sensor = {mount.x, mount.y};
      other = {mount.x + at.sign * at.along, mount.y + at.across};
      scene->AddRobot(other.x, other.y, 0.0f);
      return scene;
    };
    Geometry::PointF p, c;
    const auto touch = sceneAbout(6, p, c);
    const float r = touch->world.RobotRadius(1);
    const bool inside = r - kTolerance > std::hypot(p.x - c.x, p.y - c.y);
    EXPECT_EQ(touch->Read(BLOCK_TOUCH, 0, 6), inside ? 1 : 0) << "touch";

    const auto ahead = sceneAbout(0, p, c);
    const SensorMount obstacle = MountOf(ahead->world.layouts[0], 0, 100.0f, -100.0f, 0.0f);
    const bool seen = ConeSeesCircle(p, at.range, ObstacleCone(obstacle.direction), c, r);
    EXPECT_EQ(ahead->Read(BLOCK_IR_OBSTACLE, 0, 0), seen ? 1 : 0) << "obstacle";

    const auto heard = sceneAbout(27, p, c);
    const SensorMount echo = MountOf(heard->world.layouts[0], 27, 100.0f, -100.0f, 0.0f);
    const float nearest = EchoCone(p, echo.direction).FromCircle(c, r);
    EXPECT_EQ(heard->Read(BLOCK_ULTRASONIC, 0, 27), static_cast<std::int32_t>(nearest)) << "ultrasonic";
  }
}

// A robot that reads its ultrasonic or obstacle sensor again from where it
// stands is given back what it found of the walls before; a wall that
// moves, a turn of the robot or another robot coming into the cone is read
// afresh. Each reading with kept answers is the one worked out without.
TEST(SensorModels, KeptWallAnswersReadAsFreshOnes) {
  struct Sensor {
    std::int32_t kind;
    int slot;
  };
  for (const Sensor sensor : {Sensor{BLOCK_ULTRASONIC, 27}, Sensor{BLOCK_IR_OBSTACLE, 0}}) {
    SCOPED_TRACE(sensor.kind);
    SensorScene scene;
    CThing& wall = scene.Add(THING_RECT_WALL, 140.0f, -200.0f, 10.0f, 200.0f);
    scene.index.Build(scene.world.field, scene.world.fieldWidth, scene.world.fieldHeight);
    RecentAnswers echoes;
    RecentAnswers sightings;
    const auto read = [&](bool kept) {
      RobotVariables variables{};
      const SensorContext context{scene.world, scene.robots, scene.index, nullptr, kept ? &echoes : nullptr,
                                  kept ? &sightings : nullptr};
      SensorModelForKind(sensor.kind).model(context, 0, 0, variables);
      return variables[static_cast<std::size_t>(sensor.slot)];
    };
    struct Step {
      const char* what;
      std::function<void()> change;
    };
    const Step steps[] = {
        {"first reading", [] {}},
        {"again from the same place", [] {}},
        {"the wall moved nearer",
         [&] {
           wall.m_x = 125.0f;
           scene.index.ObjectMoved(wall);
         }},
        {"another robot between", [&] { scene.AddRobot(130.0f, -100.0f, 0.0f); }},
        {"the other robot gone again", [&] { scene.robots[1].x = 400.0f; }},
        {"the robot turned away", [&] { scene.robots[0].heading = kPi; }},
        {"the robot turned back", [&] { scene.robots[0].heading = 0.0f; }},
        {"the wall moved away",
         [&] {
           wall.m_x = 300.0f;
           scene.index.ObjectMoved(wall);
         }},
    };
    std::vector<std::int32_t> seen;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change();
      const std::int32_t kept = read(true);
      EXPECT_EQ(kept, read(false));
      EXPECT_EQ(read(true), kept);
      seen.push_back(kept);
    }
    // The steps do change what the sensor finds.
    if (sensor.kind == BLOCK_ULTRASONIC) {
      const std::vector<std::int32_t> expected{seen[0], seen[0], seen[2], seen[3], seen[2], 99999, seen[2], seen[7]};
      EXPECT_EQ(seen, expected);
      EXPECT_GT(seen[0], seen[2]);
      EXPECT_GT(seen[2], seen[3]);
      EXPECT_GT(seen[7], seen[0]);
    } else {
      EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 0, 1, 1, 1, 0, 1, 0}));
    }
  }
}

// Outlines about a sensor point: half of them jumbles of far-flung points,
// half fine loops of many short edges (as shapes make them, with now and
// then a point doubled a hair away), some close by.
std::vector<Geometry::PointF> OutlineAbout(Geometry::PointF p, int round, std::mt19937& random) {
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  std::vector<Geometry::PointF> outline;
  if (round % 2 == 0) {
    for (int n = std::uniform_int_distribution<int>(1, 40)(random); n > 0; --n) {
      const float reach = n % 4 == 0 ? 0.7f : 120.0f;
      const float dx = n % 5 == 0 ? between(-0.0009f, 0.0009f) : between(-reach, reach);
      outline.push_back({p.x + dx, p.y + between(-reach, reach)});
    }
    return outline;
  }
  const Geometry::PointF centre{p.x + between(-90, 90), p.y + between(-90, 90)};
  const float rx = between(0.5f, 60), ry = between(0.5f, 60), turn = between(0, 6.3f);
  const int count = std::uniform_int_distribution<int>(3, 240)(random);
  for (int k = 0; k < count; ++k) {
    const float t = 6.2831855f * static_cast<float>(k) / static_cast<float>(count);
    const float x = rx * std::cos(t), y = ry * std::sin(t);
    const Geometry::PointF point{centre.x + x * std::cos(turn) - y * std::sin(turn),
                                 centre.y + x * std::sin(turn) + y * std::cos(turn)};
    outline.push_back(point);
    if (k % 9 == 4) outline.push_back({point.x, std::nextafter(point.y, k % 2 == 0 ? 1e9f : -1e9f)});
  }
  return outline;
}

// A nearest echo found so far, for the tests that pass one in: none, one
// beyond the echo, the echo itself or a hair either side of it, or one
// anywhere up to 200 cm.
float NearestSoFar(float echo, int round, std::mt19937& random) {
  switch (round % 5) {
    case 0: return kNoEcho;
    case 1: return echo;
    case 2: return std::nextafter(echo, 0.0f);
    case 3: return std::nextafter(echo, kNoEcho);
    default: return std::uniform_real_distribution<float>(0.0f, 200.0f)(random);
  }
}

// An outline's echo as the cone rule has it: every outline point whose
// direction lies strictly inside the cone gives its distance, every edge
// its crossing with either cone edge, and the nearest positive one counts.
float ConeRuleEcho(Geometry::PointF p, float direction, std::vector<Geometry::PointF> outline) {
  outline.push_back(outline.front());
  const float low = direction - kEchoHalfAngle;
  const float high = direction + kEchoHalfAngle;
  float expected = kNoEcho;
  const auto take = [&](float candidate) {
    if (candidate > 0.0f && candidate < expected) expected = candidate;
  };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Geometry::PointF a = outline[i];
    if (AngleInOpenInterval(DirectionAngle(p.x, p.y, a.x, a.y), low, high)) take(std::hypot(a.x - p.x, a.y - p.y));
    if (i == 0) continue;
    const Geometry::PointF b = outline[i - 1];
    take(Geometry::RayToSegmentDistance(p.x, p.y, low, b.x, b.y, a.x, a.y));
    take(Geometry::RayToSegmentDistance(p.x, p.y, high, b.x, b.y, a.x, a.y));
  }
  return expected;
}

// The outline's echo follows the cone rule, alone and given a nearest echo
// so far (picked by `nearness`, see NearestSoFar): then the nearer of the two.
void ExpectOutlineEchoByTheConeRule(Geometry::PointF p, float direction, const std::vector<Geometry::PointF>& outline,
                                    int nearness, std::mt19937& soFarRandom, int round) {
  const ClosedOutline closed(outline);
  const float expected = ConeRuleEcho(p, direction, outline);
  ASSERT_EQ(EchoCone(p, direction).FromOutline(closed), expected) << "round " << round;
  const float soFar = NearestSoFar(expected, nearness, soFarRandom);
  ASSERT_EQ(EchoCone(p, direction).FromOutline(closed, soFar), std::min(expected, soFar))
      << "round " << round << " nearest so far " << soFar;
}

// The cone rule, and given the nearest echo so far, the nearer of the two.
// The sensor faces every way, beyond a whole turn too.
TEST(SensorGeometry, OutlineEchoFollowsTheConeRule) {
  std::mt19937 random(17);
  std::mt19937 soFarRandom(29);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int round = 0; round < 3000; ++round) {
    const Geometry::PointF p{between(-500, 500), between(-500, 500)};
    const float direction = between(-10, 20);
    const std::vector<Geometry::PointF> outline = OutlineAbout(p, round, random);
    ASSERT_NO_FATAL_FAILURE(ExpectOutlineEchoByTheConeRule(p, direction, outline, round / 2, soFarRandom, round));
  }
}

// Long wavy walls of thousands of points (more spans than the echo sorts
// at once), seen along and across; outlines with a point not finite, and
// sensors turned too far for the wedge, which judge no box: the cone rule
// all the same.
TEST(SensorGeometry, OutlineEchoFollowsTheConeRuleOnLongAndUnjudgedOutlines) {
  std::mt19937 random(41);
  std::mt19937 soFarRandom(43);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const float notFinite[] = {kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN()};
  for (int round = 0; round < 300; ++round) {
    const Geometry::PointF p{between(-500, 500), between(-500, 500)};
    float direction = between(-10, 20);
    std::vector<Geometry::PointF> outline;
    switch (round % 3) {
      case 0: {  // a wave from far to one side of the sensor to the other
        const int count = std::uniform_int_distribution<int>(1100, 3000)(random);
        const float turn = between(0, 6.3f), ahead = between(5, 200), amplitude = between(0.1f, 30);
        for (int k = 0; k < count; ++k) {
          const float along = -400.0f + 800.0f * static_cast<float>(k) / static_cast<float>(count);
          const float across = ahead + amplitude * std::sin(static_cast<float>(k) * 0.3f);
          outline.push_back({p.x + along * std::cos(turn) - across * std::sin(turn),
                             p.y + along * std::sin(turn) + across * std::cos(turn)});
        }
        break;
      }
      case 1:  // an outline with a point out of all bounds
        outline = OutlineAbout(p, round, random);
        outline[outline.size() / 2].x = notFinite[static_cast<std::size_t>(round / 3) % std::size(notFinite)];
        break;
      default:  // a sensor turned far beyond a whole turn
        outline = OutlineAbout(p, round, random);
        direction = (round % 2 == 0 ? 1.0f : -1.0f) * between(100, 300);
        break;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectOutlineEchoByTheConeRule(p, direction, outline, round / 3, soFarRandom, round));
  }
}

// An outline whose nearest points lie just outside the cone (within the
// margin of directions judged by rounding) and whose echo is a point
// inside it farther off: the edges cross the cone's edges farther still.
// Seen from many places, facing many ways.
TEST(SensorGeometry, OutlineEchoLooksPastNearerPointsJustOutsideTheCone) {
  std::mt19937 random(53);
  std::mt19937 soFarRandom(59);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int round = 0; round < 200; ++round) {
    const Geometry::PointF p{between(-500, 500), between(-500, 500)};
    const float direction = between(-10, 20);
    const float side = round % 2 == 0 ? -1.0f : 1.0f;  // past the low edge or the high one
    const auto at = [&](float distance, float turn) {
      const float angle = direction + side * turn;
      return Geometry::PointF{p.x + distance * std::cos(angle), p.y + distance * std::sin(angle)};
    };
    const float outside = kEchoHalfAngle + between(0.001f, 0.008f);
    const std::vector<Geometry::PointF> outline = {
        at(between(8, 12), outside),  at(between(8, 12), outside + 0.001f), at(35, kEchoHalfAngle + 0.09f),
        at(20, between(-0.1f, 0.1f)), at(30, 0.1f),                         at(40, kEchoHalfAngle + 0.09f)};
    ASSERT_NO_FATAL_FAILURE(ExpectOutlineEchoByTheConeRule(p, direction, outline, round / 2, soFarRandom, round));
  }
}

// A circle's echo as the cone rule has it: its near side when its centre
// lies strictly inside the cone, its crossings with either cone edge; the
// nearest positive one counts, or the nearest echo so far when nearer. Circles all about, near and far, small and
// large, some about the sensor point, some with radii negative or not
// finite, far out too.
TEST(SensorGeometry, CircleEchoFollowsTheConeRule) {
  std::mt19937 random(23);
  std::mt19937 soFarRandom(31);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int round = 0; round < 20000; ++round) {
    const float far = round % 10 == 9 ? 1.0e6f : 0.0f;
    const Geometry::PointF p{far + between(-500, 500), between(-500, 500)};
    const float direction = between(-10, 20);
    const float reach = round % 3 == 0 ? 30.0f : 300.0f;
    const Geometry::PointF c{p.x + between(-reach, reach), p.y + between(-reach, reach)};
    float r = round % 5 == 0 ? between(0.0f, 3.0f) : between(3.0f, 60.0f);
    if (round % 97 == 0) r = -r;
    if (round % 499 == 0) r = std::numeric_limits<float>::infinity();
    const float low = direction - kEchoHalfAngle;
    const float high = direction + kEchoHalfAngle;
    float expected = kNoEcho;
    const auto take = [&](float candidate) {
      if (candidate > 0.0f && candidate < expected) expected = candidate;
    };
    if (AngleInOpenInterval(DirectionAngle(p.x, p.y, c.x, c.y), low, high)) take(std::hypot(p.x - c.x, p.y - c.y) - r);
    take(RayToCircleDistance(p, low, c, r));
    take(RayToCircleDistance(p, high, c, r));
    ASSERT_EQ(EchoCone(p, direction).FromCircle(c, r), expected)
        << "round " << round << " from " << p.x << "," << p.y << " to " << c.x << "," << c.y << " r " << r;
    const float soFar = NearestSoFar(expected, round / 3, soFarRandom);
    ASSERT_EQ(EchoCone(p, direction).FromCircle(c, r, soFar), std::min(expected, soFar))
        << "round " << round << " nearest so far " << soFar;
  }
}

// The obstacle cone sees an outline when some edge of it has a part within
// range whose directions meet the cone: every edge looked at.
TEST(SensorGeometry, OutlineInRangeFollowsTheEdgeRule) {
  std::mt19937 random(19);
  const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int round = 0; round < 3000; ++round) {
    const Geometry::PointF p{between(-500, 500), between(-500, 500)};
    const float range = round % 9 == 0 ? 0.0f : between(1, 100);
    const AngleInterval cone = ObstacleCone(between(-3, 9));
    std::vector<Geometry::PointF> outline = OutlineAbout(p, round, random);
    const ClosedOutline closed(outline);
    outline.push_back(outline.front());
    bool seen = false;
    for (std::size_t i = 1; i < outline.size() && !seen; ++i) {
      AngleInterval part;
      seen = Geometry::SegmentAnglesInCircle(outline[i - 1].x, outline[i - 1].y, outline[i].x, outline[i].y, p.x, p.y,
                                             range, part.upper, part.lower) != 0 &&
             AngleIntervalsOverlap(cone, part);
    }
    ASSERT_EQ(ConeSeesOutline(p, range, cone, closed), seen) << "round " << round;
  }
}

}  // namespace
