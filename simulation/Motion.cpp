// Robot motion: wheel speeds into heading and position, collisions with
// the field border, walls and other robots, pen trails and fans.
#include <algorithm>
#include <cmath>
#include <span>

#include "field/KindThing.h"
#include "field/ThingGeometry.h"
#include "simulation/SimulationEngine.h"

namespace {

constexpr float kFullSpeedCmPerSecond = 50.0f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kCollisionMargin = 0.1f;
constexpr float kTiny = 0.001f;
constexpr std::int64_t kKinematicsIntervalMilliseconds = 2;
constexpr std::int64_t kLongestKinematicsStep = 999;
// How far past a robot's circle the collision test looks for walls, to
// know the room about it for the next steps.
constexpr float kLookAround = 10.0f;

bool WallTouchesCircle(const CThing& wall, float x, float y, float r) {
  if (wall.m_pShape) return wall.m_pShape->IntersectsCircle(x, y, r);
  switch (wall.m_kind) {
    case THING_RECT_WALL:
      return RectThingTouchesCircle(wall, x, y, r);
    case THING_CURVED_WALL:
      return CurvedThingTouchesCircle(wall, x, y, r);
    default:
      return CirclesTouch(x, y, r, wall.m_x, wall.m_y, wall.m_size1);
  }
}

// Every wall of the list, as it is now: outside simulation mode the field
// may have changed since the index was built. Kept out of line, so that
// the run's own test, asked for every move, keeps no frame for this one.
[[gnu::noinline]] bool AnyListedWallTouches(const ThingList& walls, float x, float y, float r) {
  return std::any_of(walls.begin(), walls.end(), [&](const auto& wall) { return WallTouchesCircle(*wall, x, y, r); });
}

// CirclesTouch, answered at once for circles further apart along x or y
// than twice their radii and a centimetre: the distance of their centres
// then exceeds the radii by far more than its rounding.
bool RobotsTouch(float x, float y, float r, float otherX, float otherY, float otherR) {
  const float apart = 2.0f * (std::fabs(r) + std::fabs(otherR)) + 1.0f;
  if (std::fabs(x - otherX) > apart || std::fabs(y - otherY) > apart) return false;
  return CirclesTouch(x, y, r, otherX, otherY, otherR);
}

// The heading change of one step whose wheels travelled l and r
// centimetres: the angle of the arc each wheel runs around the other.
float HeadingChange(float delta, float radius) {
  const float eightR2 = 8.0f * radius * radius;
  const float cosine = eightR2 > 0.0f ? (eightR2 - delta * delta) / eightR2 : -1.0f;
  const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
  return delta > 0.0f ? angle : -angle;
}

// The move (dx, dy) carries on the line's last segment (a, b): the last
// point moves instead of a new one being added, so a straight drive keeps
// two points.
bool ContinuesSegment(float a, float b, float dx, float dy) {
  const bool steep = std::abs(dx) < kTiny || std::abs(a) < kTiny;
  if (!steep) {
    const float slope = dy / dx;
    return slope - kTiny < b / a && b / a < slope + kTiny;
  }
  if (std::abs(dy) < kTiny || std::abs(b) < kTiny) return false;
  const float inverse = dx / dy;
  return inverse - kTiny < a / b && a / b < inverse + kTiny;
}

}  // namespace

bool SimulationEngine::RobotCollides(float x, float y, float radius, int robot) const {
  return Collides(x, y, radius, robot, {});
}

bool SimulationEngine::Collides(float x, float y, float radius, int robot, std::span<const float> radii) const {
  if (FieldBlocks(x, y, radius, robot)) return true;
  return simulationMode_ && OtherRobotTouches(x, y, radius, robot, radii);
}

bool SimulationEngine::FieldBlocks(float x, float y, float radius, int robot) const {
  const float r = radius + kCollisionMargin;
  if (x - r < 0.0f || x + r > world_.fieldWidth || y + r > 0.0f || y - r < -world_.fieldHeight) return true;
  return world_.field && AnyWallTouches(x, y, r, robot);
}

bool SimulationEngine::OtherRobotTouches(float x, float y, float radius, int robot,
                                         std::span<const float> radii) const {
  const float r = radius + kCollisionMargin;
  const int others = running_ ? robots_.count() : std::min(placing_, robots_.count());
  const bool someExcluded = !world_.excluded.empty();
  for (int j = 0; j < others; ++j) {
    if (j == robot || (someExcluded && IsExcluded(j))) continue;
    const auto k = static_cast<std::size_t>(j);
    const float otherRadius = k < radii.size() ? radii[k] : RadiusOf(j);
    if (RobotsTouch(x, y, r, robots_[j].x, robots_[j].y, otherRadius)) return true;
  }
  return false;
}

bool SimulationEngine::AnyWallTouches(float x, float y, float r, int robot) const {
  if (!simulationMode_) return AnyListedWallTouches((*world_.field)[FieldList::Walls], x, y, r);
  // A robot in the open moves within the room it had a few steps before:
  // answered here, the rest of the tests apart.
  if (clearOfWalls_.Hold(robot, x, y, r, fieldIndex_.version())) return false;
  return NearWallTouches(x, y, r, robot);
}

bool SimulationEngine::NearWallTouches(float x, float y, float r, int robot) const {
  const auto touches = [&](const CThing& wall) { return WallTouchesCircle(wall, x, y, r); };
  const std::uint64_t version = fieldIndex_.version();
  // A robot pushing against a wall tries the same moves step after step.
  const RecentAnswers::Question question{x, y, r};
  const auto kept = [&](bool touching) {
    wallContacts_.Keep(question, version, touching ? 1.0f : 0.0f);
    return touching;
  };
  // The walls the index would visit for the circle's square are among
  // those about the robot, while the square stays within their area.
  NearWalls& near = nearWalls_[robot > 0 ? static_cast<std::size_t>(robot) % kNearWallSets : 0];
  const FieldBox square{x - r, x + r, y - r, y + r};
  // (A negative radius makes no square: the index visits every wall.)
  const auto within = [&] {
    return r >= 0.0f && near.version == version && near.area.minX <= square.minX && square.maxX <= near.area.maxX &&
           near.area.minY <= square.minY && square.maxY <= near.area.maxY;
  };
  if (!within()) {
    const float around = r + kLookAround;
    near.area = {x - around, x + around, y - around, y + around};
    near.version = fieldIndex_.GatherNear(FieldList::Walls, near.area, near.walls) ? version : 0;
    if (!within()) {
      // No square about here goes through the grid: every wall is visited.
      if (const std::optional<float> answer = wallContacts_.Find(question, version)) return *answer != 0.0f;
      return kept(fieldIndex_.AnyNear(FieldList::Walls, x, y, r, touches));
    }
  }
  // Else the robot is given the room about it, which reaches to the
  // nearest wall's bounds or to the edge of the area, beyond which the
  // others lie. One near a wall is not given room again until it may have
  // enough.
  if (!clearOfWalls_.TooSmall(robot, x, y, r, version)) {
    const double px = x, py = y;
    const double edge = std::min({px - near.area.minX, near.area.maxX - px, py - near.area.minY, near.area.maxY - py});
    double room = edge * edge;
    for (const FieldIndex::NearObject& wall : near.walls) {
      const double dx = std::max({wall.box.minX - px, 0.0, px - wall.box.maxX});
      const double dy = std::max({wall.box.minY - py, 0.0, py - wall.box.maxY});
      room = std::min(room, dx * dx + dy * dy);
    }
    clearOfWalls_.Keep(robot, x, y, static_cast<float>(std::sqrt(room)), version);
    if (clearOfWalls_.Hold(robot, x, y, r, version)) return false;
  }
  const auto meets = [&](const FieldIndex::NearObject& wall) {
    return wall.box.minX <= square.maxX && square.minX <= wall.box.maxX && wall.box.minY <= square.maxY &&
           square.minY <= wall.box.maxY;
  };
  if (const std::optional<float> answer = wallContacts_.Find(question, version)) return *answer != 0.0f;
  return kept(std::any_of(near.walls.begin(), near.walls.end(), [&](const FieldIndex::NearObject& wall) {
    return meets(wall) && touches(fieldIndex_.ObjectAt(FieldList::Walls, wall.position));
  }));
}

void SimulationEngine::UpdateRobots() {
  const std::int64_t elapsed = simulatedTime_ - kinematicsMark_;
  if (elapsed < kKinematicsIntervalMilliseconds) return;
  kinematicsMark_ = simulatedTime_;
  const float dt = static_cast<float>(std::min(elapsed, kLongestKinematicsStep));

  // The radii stay through the step; each move asks for them up to three
  // times over, for every other robot.
  moveRadii_.resize(static_cast<std::size_t>(robots_.count()));
  for (int i = 0; i < robots_.count(); ++i) moveRadii_[static_cast<std::size_t>(i)] = RadiusOf(i);
  const std::span<const float> radii(moveRadii_);
  // What the border and the walls answered a robot's tries is kept while
  // it tries the very same moves on the same field (simulation mode: the
  // index follows every change of the field).
  const bool keepTries = simulationMode_ && world_.field;
  moveTries_.resize(static_cast<std::size_t>(robots_.count()));
  for (int i = 0; i < robots_.count(); ++i) {
    if (IsExcluded(i)) continue;
    RobotRunState& robot = robots_[i];
    const float radius = radii[static_cast<std::size_t>(i)];
    const float l = robot.leftSpeed * kFullSpeedCmPerSecond * dt / 1000.0f;
    const float r = robot.rightSpeed * kFullSpeedCmPerSecond * dt / 1000.0f;
    const float d = (l + r) * 0.5f;
    const float delta = r - l;
    if (delta > kTiny || delta < -kTiny) {
      robot.heading += HeadingChange(delta, radius);
      if (robot.heading > kTwoPi) robot.heading -= kTwoPi;
      if (robot.heading < 0.0f) robot.heading += kTwoPi;
    }
    const CachedTurn::Turn turn = i < kMaxMainPrograms
                                      ? headingTurns_[static_cast<std::size_t>(i)].Of(robot.heading)
                                      : CachedTurn::Turn{std::cos(robot.heading), std::sin(robot.heading)};
    const float dx = turn.cosine * d;
    const float dy = turn.sine * d;

    // Slide: the whole move, else its x part, else its y part.
    const CFloatPoint from{robot.x, robot.y};
    // A robot that moved last step tries new moves: asked as usual.
    MoveTries& tries = moveTries_[static_cast<std::size_t>(i)];
    const bool again =
        keepTries &&
        tries.Renew({robot.x, robot.y, dx, dy, radius, world_.fieldWidth, world_.fieldHeight}, fieldIndex_.version());
    const auto collides = [&](std::size_t k, float x, float y) __attribute__((always_inline)) {
      if (!again) return Collides(x, y, radius, i, radii);
      std::int8_t& blocked = tries.fieldBlocks[k];
      if (blocked < 0) blocked = FieldBlocks(x, y, radius, i) ? 1 : 0;
      return blocked == 1 || OtherRobotTouches(x, y, radius, i, radii);
    };
    if (!collides(0, robot.x + dx, robot.y + dy)) {
      robot.x += dx;
      robot.y += dy;
    } else if (!collides(1, robot.x + dx, robot.y)) {
      robot.x += dx;
    } else if (!collides(2, robot.x, robot.y + dy)) {
      robot.y += dy;
    }
    // The trail follows the move that was made, not the one attempted: a
    // robot pushing against a wall draws nothing into it.
    if (robot.pen && running_) ExtendTrail(i, robot.x - from.x, robot.y - from.y);
    if (robot.fan) PutOutFires(i);
  }
}

void SimulationEngine::ExtendTrail(int robot, float dx, float dy) {
  RobotRunState& state = robots_[robot];
  if ((std::abs(dx) < kTiny && std::abs(dy) < kTiny) || state.trails.empty()) return;
  auto& points = state.trails.back().points;
  const CFloatPoint to{state.x, state.y};
  const CFloatPoint last = points.back();
  if (points.size() > 1) {
    const CFloatPoint before = points[points.size() - 2];
    if (ContinuesSegment(last.x - before.x, last.y - before.y, dx, dy)) {
      points.back() = to;
    } else {
      points.push_back(to);
    }
  } else {
    points.push_back(to);
  }
  if (sinks_.trails && !world_.threeD) sinks_.trails->DrawTrailStroke(robot, last, to, world_.penColour);
  if (points.size() > kMaxTrailPoints) points.pop_front();
}

void SimulationEngine::PutOutFires(int robot) {
  if (!world_.field) return;
  const RobotRunState& state = robots_[robot];
  const float radius = RadiusOf(robot);
  const ThingList& fires = (*world_.field)[FieldList::Fire];
  // The fires within reach, in list order.
  fieldIndex_.PositionsNear(FieldList::Fire, state.x, state.y, radius, nearbyFires_);
  for (const std::size_t k : nearbyFires_) {
    CThing& fire = *fires[k];
    const float reach = fire.m_size1 + radius;
    const float dx = state.x - fire.m_x;
    const float dy = state.y - fire.m_y;
    if (fire.m_lit && reach * reach > dx * dx + dy * dy) {
      fire.m_lit = 0;
      if (sinks_.fires && world_.threeD) sinks_.fires->PutOutFire(static_cast<int>(k));
    }
  }
}
