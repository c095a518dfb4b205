// What the composite shows over the field layer while robots are on the
// field: put-out fires, the robots and their obstacle-sensor cones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "field/IntConvert.h"
#include "fieldview/DeviceMath.h"
#include "fieldview/FieldDrawing.h"
#include "fieldview/FieldImages.h"
#include "fieldview/SourceDecorations.h"
#include "simulation/SimulationEngine.h"

namespace {

// Lamp values 1 to 7 select entry lamp - 1; any other value, or a robot that is not running, uses
// kLampOff.
constexpr Colour kLampColours[] = {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr Colour kLampOff = 0x7D7D7D;
constexpr Colour kFanColour = 0xC8C8C8;
constexpr Colour kConeColour = 0x0000FF;
constexpr Colour kLabelColour = 0xFFFFFF;
constexpr Colour kSelectedLabelColour = 0x0000FF;
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr float kDegreeF = 3.1415927f / 180.0f;
// The cone spans 30 degrees on each side of the sensor's facing.
constexpr float kConeHalfAngle = 30.0f * kDegreeF;
// Only the first four sensor slots of a layout get range cones.
constexpr int kObstacleSensors = 4;
// A robot wider than this many logical units (a layout's radius from a
// file can be anything) is drawn at this width.
constexpr std::int32_t kWidestRobot = 1'000'000;

std::int32_t Trunc(double value) { return ToLogical(value); }

bool Excluded(const FieldScene& scene, int robot) { return scene.engine.world().excluded.contains(robot); }

void DrawRobot(Painter& painter, const FieldScene& scene, int i, bool running) {
  const FieldViewport& vp = scene.viewport;
  const RobotRunState& robot = scene.engine.robots()[i];
  const float radius = scene.engine.world().RobotRadius(i);
  // d is the robot's diameter in device units. For example, radius 15 at scale 0.5 gives d = 60
  // and half = 30.
  const std::int32_t d = std::min(Trunc(2.0 * radius / vp.scale()), kWidestRobot);
  const std::int32_t half = d / 2;
  const DevicePoint c = vp.FieldToDevice(robot.x, robot.y);
  // The box is exactly d wide and high even when d is odd: with d = 61 and half = 30, x runs from
  // c.x - 30 to c.x + 31, and y from c.y + 30 to c.y - 31.
  const DeviceRect body{Offset(c.x, -half), Offset(c.y, half), Offset(c.x, std::int64_t{d} - half),
                        Offset(c.y, std::int64_t{half} - d)};

  painter.SetPen(NullPen());
  painter.SetBrush(SolidBrush(kBlack));
  painter.Ellipse(body);
  // The robot image is stretched over a black disc in the same box.
  painter.StretchImageOr(kRobotTopView, body);

  const bool lampOn = running && robot.lamp >= 1 && robot.lamp <= 7;
  painter.SetBrush(SolidBrush(lampOn ? kLampColours[robot.lamp - 1] : kLampOff));
  // The two eyes are discs d/10 across, 36 degrees to each side of the heading and half - 3 units
  // from the centre.
  const std::int32_t eye = d / 10;
  for (const double turn : {-36.0, 36.0}) {
    const double a = robot.heading + turn * kDegree;
    const DevicePoint e = Offset(c, Trunc((half - 3) * std::cos(a)), Trunc((half - 3) * std::sin(a)));
    painter.Ellipse(BoxAround(e, eye));
  }

  if (running && robot.fan != 0) {
    painter.SetBrush(SolidBrush(kFanColour));
    // The fan blade is a triangle from the centre to two points sqrt(2) radii out, 30 degrees
    // either side of the animation phase. It turns with the phase, not with the robot's heading.
    const float reach = std::sqrt(2.0f) * radius;
    const float phase = scene.engine.animationPhase();
    const DevicePoint blade[3] = {
        c,
        vp.FieldToDevice(robot.x + reach * std::cos(phase - 30.0f * kDegreeF),
                         robot.y + reach * std::sin(phase - 30.0f * kDegreeF)),
        vp.FieldToDevice(robot.x + reach * std::cos(phase + 30.0f * kDegreeF),
                         robot.y + reach * std::sin(phase + 30.0f * kDegreeF)),
    };
    painter.Polygon(blade);
  }

  // The highlight colour is used only while running; otherwise every label uses kLabelColour.
  const bool selected = running && i == scene.engine.selectedRobot();
  painter.SetTextColour(selected ? kSelectedLabelColour : kLabelColour);
  painter.DrawCentredText(BoxAround(c, 100), std::to_string(i + 1) + "号");
}

void DrawCones(Painter& painter, const FieldScene& scene, int i) {
  const FieldViewport& vp = scene.viewport;
  const RobotRunState& robot = scene.engine.robots()[i];
  const CSensorCollectInfo& layout = scene.engine.world().layouts[static_cast<std::size_t>(i)];
  for (int j = 0; j < kObstacleSensors; ++j) {
    if (!scene.look.showObstacleRange[static_cast<std::size_t>(j)]) continue;
    const float reach = scene.engine.world().obstacleRange[static_cast<std::size_t>(j)];
    // The sensor sits m_distance from the robot's centre, at m_angle from the heading. Its cone
    // faces heading + m_heading.
    const float sx = robot.x + layout.m_distance[j] * std::cos(robot.heading + layout.m_angle[j]);
    const float sy = robot.y + layout.m_distance[j] * std::sin(robot.heading + layout.m_angle[j]);
    const float facing = robot.heading + layout.m_heading[j];
    // The polygon has eight points: the sensor itself, then seven arc points 10 degrees apart,
    // from facing - 30 to facing + 30, each reach away.
    DevicePoint cone[8];
    cone[0] = vp.FieldToDevice(sx, sy);
    for (int m = 0; m <= 6; ++m) {
      const float t = facing - kConeHalfAngle + static_cast<float>(m) * 10.0f * kDegreeF;
      cone[m + 1] = vp.FieldToDevice(sx + reach * std::cos(t), sy + reach * std::sin(t));
    }
    painter.Polygon(cone);
  }
}

}  // namespace

void DrawFiresOut(Painter& painter, const FieldScene& scene) {
  if (!scene.field) return;
  const SelectedTools tools(painter, SolidPen(kWhite), NullBrush());
  for (const auto& fire : (*scene.field)[FieldList::Fire]) {
    // Only fire things whose m_lit is 0 are drawn as put out.
    if (fire->m_kind == THING_FIRE && fire->m_lit == 0) DrawFireOut(painter, scene.viewport, *fire);
  }
}

void DrawRobots(Painter& painter, const FieldScene& scene) {
  const SimulationEngine& engine = scene.engine;
  const bool running = engine.running();
  const int mainPrograms = std::min(engine.CountMainPrograms(), engine.robots().count());
  // Before a run, robots are drawn up to and including the one being placed. With placingIndex 1
  // and five main programs, two robots are drawn.
  const int count = running ? mainPrograms : std::min(engine.placingIndex() + 1, mainPrograms);
  const SelectedTools tools(painter, NullPen(), SolidBrush(kBlack));
  // The background mode and text colour are restored after the loop.
  const BackgroundMode previousMode = painter.SetBackgroundMode(BackgroundMode::Transparent);
  const Colour previousText = painter.SetTextColour(kLabelColour);
  for (int i = 0; i < count; ++i) {
    if (!Excluded(scene, i)) DrawRobot(painter, scene, i, running);
  }
  painter.SetTextColour(previousText);
  painter.SetBackgroundMode(previousMode);
}

void DrawObstacleSensorRanges(Painter& painter, const FieldScene& scene) {
  const SimulationEngine& engine = scene.engine;
  const int mainPrograms = std::min(engine.CountMainPrograms(), engine.robots().count());
  // Without the + 1, cones are drawn only for robots already placed. With placingIndex 1, only
  // robot 0 gets cones.
  const int count = engine.running() ? mainPrograms : std::min(engine.placingIndex(), mainPrograms);
  const SelectedTools tools(painter, NullPen(), HatchBrush(Brush::Hatch::BackwardDiagonal, kConeColour));
  const BackgroundMode previousMode = painter.SetBackgroundMode(BackgroundMode::Transparent);
  for (int i = 0; i < count; ++i) {
    if (!Excluded(scene, i)) DrawCones(painter, scene, i);
  }
  painter.SetBackgroundMode(previousMode);
}
