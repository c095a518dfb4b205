#include "simulation/SensorModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "field/CurvedBand.h"
#include "field/IntConvert.h"
#include "field/KindThing.h"
#include "field/ThingGeometry.h"
#include "field/ThingOutline.h"
#include "program/Release.h"
#include "simulation/SensorGeometry.h"

namespace {

using Geometry::PointF;

// Variable slots of the sensors; the numbered ones take four consecutive
// slots from here. A sensor's layout slot is its variable slot, except for
// the colour sensors, whose variables move with the release.
enum SensorSlot : int {
  kObstacleSlot = 0,
  kSoundSlot = 4,
  kLightSlot = 5,
  kTouchSlot = 6,
  kMagnetSlot = 10,
  kTiltSlot = 11,
  kVibrationSlot = 12,
  kLightGateSlot = 13,
  kWaterSlot = 14,
  kSmokeSlot = 15,
  kFlameSlot = 16,
  kBodySlot = 17,
  kProximitySlot = 18,
  kTrackSlot = 22,
  kPhotoSlot = 26,
  kUltrasonicSlot = 27,
  kCompassSlot = 31,
  kTemperatureSlot = 32,
  kSoilHumiditySlot = 33,
  kAirHumiditySlot = 34,
  kPressureSlot = 35,
  kChromaSlot = 36,
  kBrightnessSlot = 37,
  kSoundLevelSlot = 41,
  kColourMountSlot = 47,
};

constexpr float kTrackProbeOffset = 2.0f;
constexpr float kPhotoProbeOffset = 5.0f;
constexpr float kTolerance = 0.001f;

struct Rgb {
  std::int32_t red;
  std::int32_t green;
  std::int32_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colours a chroma sensor tells apart, by index.
constexpr std::array<Rgb, 10> ChromaColourTable{{{0, 0, 0},
                                                 {95, 130, 165},
                                                 {220, 210, 195},
                                                 {250, 130, 0},
                                                 {0, 110, 65},
                                                 {250, 200, 150},
                                                 {15, 45, 90},
                                                 {110, 40, 170},
                                                 {255, 0, 0},
                                                 {255, 255, 255}}};

Rgb ColourOf(std::uint32_t colour) {
  return {static_cast<std::int32_t>(colour & 0xFFu), static_cast<std::int32_t>((colour >> 8) & 0xFFu),
          static_cast<std::int32_t>((colour >> 16) & 0xFFu)};
}

std::int32_t& Variable(RobotVariables& variables, int slot) { return variables[static_cast<std::size_t>(slot)]; }

PointF Centre(const CThing& thing) { return {thing.m_x, thing.m_y}; }

float Distance(PointF a, PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

SensorMount Mount(const SensorContext& context, int robot, int slot) {
  const RobotRunState& self = context.robots[robot];
  const CSensorCollectInfo& layout = context.world.layouts[static_cast<std::size_t>(robot)];
  if (!context.turns) return MountOf(layout, slot, self.x, self.y, self.heading);
  // MountOf, with the direction's cosine and sine as the last read left them.
  const auto s = static_cast<std::size_t>(slot);
  const float distance = layout.m_distance[s];
  const CachedTurn::Turn turn = context.turns->Of(robot, slot, self.heading + layout.m_angle[s]);
  return {self.x + distance * turn.cosine, self.y + distance * turn.sine, self.heading + layout.m_heading[s]};
}

PointF PointOf(const SensorMount& mount) { return {mount.x, mount.y}; }

bool Excluded(const SensorContext& context, int robot) { return context.world.excluded.contains(robot); }

// Calls `visit(centre, radius)` for every robot that other robots sense.
template <class Visit>
bool AnyOtherRobot(const SensorContext& context, int robot, Visit visit) {
  for (int other = 0; other < context.robots.count(); ++other) {
    if (other == robot || Excluded(context, other)) continue;
    const RobotRunState& state = context.robots[other];
    if (visit(PointF{state.x, state.y}, context.world.RobotRadius(other))) return true;
  }
  return false;
}

// --- Sources ------------------------------------------------------------------

// Some source of the list has the point within its radius, by a margin.
bool SourcePresentAt(const SensorContext& context, FieldList list, PointF p) {
  return context.field.AnyNear(list, p.x, p.y, 0.0f,
                               [p](const CThing& s) { return s.m_size1 - kTolerance > Distance(p, Centre(s)); });
}

// Some lit source of the list has the point strictly within its radius.
bool LitSourceCovers(const SensorContext& context, FieldList list, PointF p) {
  return context.field.AnyNear(list, p.x, p.y, 0.0f, [p](const CThing& s) {
    const float dx = p.x - s.m_x;
    const float dy = p.y - s.m_y;
    return s.m_lit != 0 && s.m_size1 * s.m_size1 > dx * dx + dy * dy;
  });
}

// How far out the point lies in the lit source that holds it nearest its
// centre: 0 at a centre, 1 at the rim or outside every source.
float NearestRimFraction(const SensorContext& context, FieldList list, PointF p) {
  float nearest = 1.0f;
  context.field.AnyNear(list, p.x, p.y, 0.0f, [&](const CThing& s) {
    if (s.m_lit == 0 || !PointInThing(s, p.x, p.y)) return false;
    const float distance = Distance(p, Centre(s));
    const float fraction = distance == 0.0f ? 0.0f : distance / s.m_size1;
    nearest = std::min(nearest, fraction);
    return false;
  });
  return nearest;
}

std::int32_t Trunc(float value) { return Geometry::TruncateToInt32(value).value_or(0); }

// trunc((1 - q) * steps), at most `cap`.
std::int32_t Strength(const SensorContext& context, FieldList list, PointF p, float steps, std::int32_t cap) {
  return std::min(Trunc((1.0f - NearestRimFraction(context, list, p)) * steps), cap);
}

void WritePresence(const SensorContext& context, int robot, int slot, FieldList list, RobotVariables& variables) {
  Variable(variables, slot) = SourcePresentAt(context, list, PointOf(Mount(context, robot, slot)));
}

void WriteLitPresence(const SensorContext& context, int robot, int slot, FieldList list, RobotVariables& variables) {
  Variable(variables, slot) = LitSourceCovers(context, list, PointOf(Mount(context, robot, slot)));
}

// A percentage-like strength: 0 outside, up to `cap` at a centre.
void WriteStrength(const SensorContext& context, int robot, int slot, FieldList list, float steps, std::int32_t cap,
                   RobotVariables& variables) {
  Variable(variables, slot) = Strength(context, list, PointOf(Mount(context, robot, slot)), steps, cap);
}

// --- Walls --------------------------------------------------------------------

// How the obstacle and ultrasonic sensors know a wall: by a closed outline,
// as a circle, or not at all.
enum class WallForm { Outline, Circle, Unseen };
struct WallView {
  WallForm form;
  const ClosedOutline* outline = nullptr;
};

WallView ViewOf(const CThing& wall, bool ultrasonic) {
  const ReleaseProfile& release = ActiveRelease();
  if (wall.m_pShape && release.sensorsSeeShapeOutlines) return {WallForm::Outline, &wall.m_pShape->SensorOutline()};
  switch (wall.m_kind) {
    case THING_RECT_WALL:
    case THING_CURVED_WALL:
      return {WallForm::Outline, &wall.Outline().closed};
    case THING_BEZIER_WALL:
    case THING_ELLIPSE_WALL:
      // Without outlines these walls carry no geometry of their own that
      // an echo could come from.
      if (ultrasonic && !release.sensorsSeeShapeOutlines) return {WallForm::Unseen};
      return {WallForm::Circle};
    default:
      return {WallForm::Circle};
  }
}

bool WallSeenInCone(const CThing& wall, PointF p, float range, AngleInterval cone) {
  const WallView view = ViewOf(wall, false);
  switch (view.form) {
    case WallForm::Outline: return ConeSeesOutline(p, range, cone, *view.outline);
    case WallForm::Circle: return ConeSeesCircle(p, range, cone, Centre(wall), wall.m_size1);
    case WallForm::Unseen: break;
  }
  return false;
}

// The nearer of the wall's echo and `nearest`.
float EchoFromWall(const CThing& wall, const EchoCone& cone, float nearest) {
  const WallView view = ViewOf(wall, true);
  switch (view.form) {
    case WallForm::Outline: return cone.FromOutline(*view.outline, nearest);
    case WallForm::Circle: return cone.FromCircle(Centre(wall), wall.m_size1, nearest);
    case WallForm::Unseen: break;
  }
  return nearest;
}

// Touch and proximity: the point lies in a wall or in another robot.
void WriteContact(const SensorContext& context, int robot, int slot, RobotVariables& variables) {
  std::int32_t& value = Variable(variables, slot);
  const PointF p = PointOf(Mount(context, robot, slot));
  value = context.field.AnyNear(FieldList::Walls, p.x, p.y, 0.0f,
                                [p](const CThing& w) { return PointInThing(w, p.x, p.y); });
  if (value == 0) {
    value = AnyOtherRobot(context, robot, [p](PointF c, float r) {
      // A robot at least its radius away along x or y is as far by the
      // distance, which is never less than either part: answered at once.
      if (std::fabs(p.x - c.x) >= r || std::fabs(p.y - c.y) >= r) return false;
      return r - kTolerance > Distance(p, c);
    });
  }
}

// --- Colour bands -------------------------------------------------------------

// The band drawn last among those under the point: it lies on top.
const CThing* TopBandAt(const SensorContext& context, PointF p) {
  return context.field.LastAt(FieldList::Bands, p.x, p.y, [p](const CThing& b) { return PointInThing(b, p.x, p.y); });
}

bool OnAnyBand(const SensorContext& context, PointF p) {
  return context.field.AnyNear(FieldList::Bands, p.x, p.y, 0.0f,
                               [p](const CThing& b) { return PointInThing(b, p.x, p.y); });
}

std::int32_t ChromaIndex(Rgb colour) {
  const auto found = std::find(ChromaColourTable.begin(), ChromaColourTable.end(), colour);
  return found == ChromaColourTable.end() ? 0 : static_cast<std::int32_t>(found - ChromaColourTable.begin());
}

std::int32_t Brightness(Rgb colour) {
  const float weighted = 0.3f * static_cast<float>(colour.red) + 0.6f * static_cast<float>(colour.green) +
                         0.1f * static_cast<float>(colour.blue);
  return Trunc(weighted * 4.0118f + 0.5f);
}

// Colour sensor n: where it sits and which variable it writes.
struct ColourSensor {
  PointF at;
  int slot;
};
ColourSensor ColourSensorOf(const SensorContext& context, int robot, int sensor) {
  return {PointOf(Mount(context, robot, kColourMountSlot + sensor)), ActiveRelease().colourVariableRow + sensor};
}

}  // namespace

// --- Presence -------------------------------------------------------------------

void ReadSoundSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WritePresence(context, robot, kSoundSlot, FieldList::Sound, variables);
}

void ReadMagnetSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WritePresence(context, robot, kMagnetSlot, FieldList::Magnet, variables);
}

void ReadVibrationSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WritePresence(context, robot, kVibrationSlot, FieldList::Vibration, variables);
}

void ReadLightGateSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WritePresence(context, robot, kLightGateSlot, FieldList::LightGate, variables);
}

void ReadWaterSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WritePresence(context, robot, kWaterSlot, FieldList::Humidity, variables);
}

void ReadSmokeSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WritePresence(context, robot, kSmokeSlot, FieldList::Smoke, variables);
}

void ReadBodySensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WritePresence(context, robot, kBodySlot, FieldList::Human, variables);
}

void ReadLightSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WriteLitPresence(context, robot, kLightSlot, FieldList::Light, variables);
}

void ReadFlameSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WriteLitPresence(context, robot, kFlameSlot, FieldList::Fire, variables);
}

// --- Strength -------------------------------------------------------------------

void ReadTemperatureSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WriteStrength(context, robot, kTemperatureSlot, FieldList::Fire, 101.0f, 100, variables);
}

void ReadSoilHumiditySensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WriteStrength(context, robot, kSoilHumiditySlot, FieldList::Humidity, 101.0f, 100, variables);
}

void ReadAirHumiditySensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  WriteStrength(context, robot, kAirHumiditySlot, FieldList::Humidity, 101.0f, 100, variables);
}

void ReadBrightnessXSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  WriteStrength(context, robot, kBrightnessSlot + sensor, FieldList::Light, 1024.0f, 1024, variables);
}

void ReadPressureSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  // Steps of 100 up to 5000; the very centre would make 5100.
  constexpr std::int32_t kMaxPressure = 5000;
  WriteStrength(context, robot, kPressureSlot, FieldList::Pressure, 51.0f, kMaxPressure / 100, variables);
  Variable(variables, kPressureSlot) *= 100;
}

void ReadSoundLevelSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  constexpr std::int32_t kQuiet = 40;
  WriteStrength(context, robot, kSoundLevelSlot, FieldList::Sound, 81.0f, 80, variables);
  Variable(variables, kSoundLevelSlot) += kQuiet;
}

// --- Contact --------------------------------------------------------------------

void ReadTouchSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  WriteContact(context, robot, kTouchSlot + sensor, variables);
}

void ReadProximitySensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  WriteContact(context, robot, kProximitySlot + sensor, variables);
}

void ReadTiltSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  const RobotRunState& self = context.robots[robot];
  const float radius = context.world.RobotRadius(robot);
  Variable(variables, kTiltSlot) =
      context.field.AnyNear(FieldList::Bump, self.x, self.y, radius, [&](const CThing& bump) {
        return Distance({self.x, self.y}, Centre(bump)) - radius - bump.m_size1 <= -kTolerance;
      });
}

// --- Colour bands ---------------------------------------------------------------

void ReadTrackSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  const int slot = kTrackSlot + sensor;
  const ProbePair probes = ProbesAcross(Mount(context, robot, slot), kTrackProbeOffset);
  Variable(variables, slot) = OnAnyBand(context, probes.left) || OnAnyBand(context, probes.right);
}

void ReadChromaSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  const CThing* band = TopBandAt(context, PointOf(Mount(context, robot, kChromaSlot)));
  Variable(variables, kChromaSlot) = band ? ChromaIndex(ColourOf(band->m_colour)) : 0;
}

void ReadColorPioSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  const ColourSensor colourSensor = ColourSensorOf(context, robot, sensor);
  std::int32_t value = 0;
  if (const CThing* band = TopBandAt(context, colourSensor.at)) {
    const Rgb c = ColourOf(band->m_colour);
    value = (c.red > 128) + 2 * (c.green > 128) + 4 * (c.blue > 128);
  }
  Variable(variables, colourSensor.slot) = value;
}

void ReadColorUartSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  const ColourSensor colourSensor = ColourSensorOf(context, robot, sensor);
  std::int32_t value = 0;
  if (const CThing* band = TopBandAt(context, colourSensor.at)) {
    const Rgb c = ColourOf(band->m_colour);
    value = c.red | c.green << 8 | c.blue << 16;
  }
  Variable(variables, colourSensor.slot) = value;
}

void ReadBrightnessSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  const int slot = kBrightnessSlot + sensor;
  std::int32_t value = 0;
  if (const CThing* band = TopBandAt(context, PointOf(Mount(context, robot, slot)))) {
    value = Brightness(ColourOf(band->m_colour));
  } else if (ActiveRelease().brightnessReadsFloor) {
    value = Brightness(ColourOf(context.world.fieldColour));
  }
  Variable(variables, slot) = value;
}

// --- Light direction and heading ------------------------------------------------

void ReadPhotoSensor(const SensorContext& context, int robot, int, RobotVariables& variables) {
  std::int32_t& value = Variable(variables, kPhotoSlot);
  value = 0;
  if (!context.world.field) return;
  const ProbePair probes = ProbesAcross(Mount(context, robot, kPhotoSlot), kPhotoProbeOffset);
  // Every lit light counts, added up in list order.
  value = FartherFromLights(probes.left, probes.right, context.field.LitLights());
}

void ReadCompass(const SensorContext& context, int robot, int, RobotVariables& variables) {
  const std::int32_t degrees = Trunc(context.robots[robot].heading * 180.0f / 3.1415927f);
  std::int32_t value = 630 - degrees;
  if (value > 360) value -= 360;
  Variable(variables, kCompassSlot) = value;
}

// --- Obstacle cone and echo ------------------------------------------------------

void ReadObstacleSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  const int slot = kObstacleSlot + sensor;
  const SensorMount mount = Mount(context, robot, slot);
  const PointF p = PointOf(mount);
  const float range = context.world.obstacleRange[static_cast<std::size_t>(sensor)];
  const AngleInterval cone = ObstacleCone(mount.direction);
  // A robot more than twice the range and its radius away along x or y
  // lies far beyond the range, by more than any rounding of the cone's
  // tests: none of them can see it. (Not so for a range or radius whose
  // square the tests could not hold.)
  constexpr float kLargest = 1.0e6f;
  const bool rangeUsable = range >= 0.0f && range <= kLargest;
  // Whether a wall is seen depends on nothing but the point, the
  // direction, the range and the field; the other robots move.
  const RecentAnswers::Question question{p.x, p.y, mount.direction, range};
  const std::uint64_t version = context.field.version();
  const std::optional<float> kept = context.sightings ? context.sightings->Find(question, version) : std::nullopt;
  const bool wallSeen = kept ? *kept != 0.0f
                             : context.field.AnyNear(FieldList::Walls, p.x, p.y, range, [&](const CThing& wall) {
                                 return WallSeenInCone(wall, p, range, cone);
                               });
  if (context.sightings && !kept) context.sightings->Keep(question, version, wallSeen ? 1.0f : 0.0f);
  Variable(variables, slot) =
      wallSeen ||
      AnyOtherRobot(context, robot, [&](PointF c, float r) {
        const float far = 2.0f * (range + r) + 1.0f;
        if (rangeUsable && r <= kLargest && (std::fabs(p.x - c.x) > far || std::fabs(p.y - c.y) > far)) return false;
        return ConeSeesCircle(p, range, cone, c, r);
      });
}

void ReadUltrasonicSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables) {
  const int slot = kUltrasonicSlot + sensor;
  const SensorMount mount = Mount(context, robot, slot);
  const PointF p = PointOf(mount);
  // Worked out only when asked: a kept echo and far robots need none.
  std::optional<EchoCone> built;
  const EchoCone* cone = nullptr;
  const auto coneOf = [&]() -> const EchoCone& {
    if (!cone) {
      cone = context.cones ? &context.cones->At(robot, sensor, p, mount.direction)
                           : &built.emplace(p, mount.direction);
    }
    return *cone;
  };
  // The walls' echo depends on nothing but the point, the direction and
  // the field; the other robots move, and are looked at every time.
  const RecentAnswers::Question question{p.x, p.y, mount.direction};
  const std::uint64_t version = context.field.version();
  const std::optional<float> kept = context.echoes ? context.echoes->Find(question, version) : std::nullopt;
  float nearest = kept ? *kept
                       : context.field.NearestAlongCone(FieldList::Walls, p, mount.direction - kEchoHalfAngle,
                                                        mount.direction + kEchoHalfAngle, kNoEcho,
                                                        [&](const CThing& wall, float nearer) {
                                                          return EchoFromWall(wall, coneOf(), nearer);
                                                        },
                                                        context.cones ? context.cones->Neighbours(robot, sensor)
                                                                      : nullptr);
  if (context.echoes && !kept) context.echoes->Keep(question, version, nearest);
  AnyOtherRobot(context, robot, [&](PointF c, float r) {
    // Every echo from a circle lies no nearer than its centre's distance
    // less twice its radius (along the cone's edges too, as they meet it
    // only within a radius of the centre's line); a robot that far past
    // the nearest echo along x or y, with a centimetre and far more than
    // the rounding to spare, cannot be nearer.
    const float apart = std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y));
    if (apart - 2.0f * r - 1.0f - 1.0e-5f * apart > nearest) return false;
    nearest = coneOf().FromCircle(c, r, nearest);
    return false;
  });
  Variable(variables, slot) = Trunc(nearest);
}
