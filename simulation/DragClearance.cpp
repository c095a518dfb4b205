/*
 * Moves a dragged field object by an offset and refuses the move when a wall would then overlap a
 * robot of the main programs. A shaped object is moved through its shape's MoveBy, and any other
 * object has its stored coordinates shifted directly. After moving, a wall is tested against every
 * such robot's circle. On overlap it is moved back by the opposite offset and the move is refused.
 * The engine is told through FieldObjectMoved whenever the first move went through, whether or not
 * it was undone.
 */
#include "simulation/DragClearance.h"

#include <algorithm>
#include <cmath>

#include "field/KindThing.h"
#include "field/ThingGeometry.h"
#include "simulation/SimulationEngine.h"

namespace {

// A circle wall touches only when it overlaps by at least this much, so mere contact is allowed:
// centres 10 apart, robot radius 4 and wall radius 6 give 0, which is not at most -0.001.
constexpr float kTiny = 0.001f;

bool IsWallShapeKind(std::int32_t kind) {
  return kind == THING_BEZIER_WALL || kind == THING_ELLIPSE_WALL || kind == THING_TRIANGLE_WALL ||
         kind == THING_RESERVED_WALL || kind == THING_ROUNDED_RECT_WALL;
}

// Whether the wall touches the circle of any robot of the main programs.
bool WallTouchesAnyRobot(const SimulationEngine& engine, const CThing& wall) {
  // Taking the smaller count keeps the index within both the main programs and the robot states.
  const int count = std::min(engine.CountMainPrograms(), engine.robots().count());
  for (int i = 0; i < count; ++i) {
    const RobotRunState& robot = engine.robots()[i];
    const float r = engine.world().RobotRadius(i);
    bool touches = false;
    switch (wall.m_kind) {
      case THING_RECT_WALL:
        touches = RectThingTouchesCircle(wall, robot.x, robot.y, r);
        break;
      case THING_CURVED_WALL:
        touches = CurvedThingTouchesCircle(wall, robot.x, robot.y, r);
        break;
      case THING_CIRCLE_WALL:
        touches = std::hypot(wall.m_x - robot.x, wall.m_y - robot.y) - r - wall.m_size1 <= -kTiny;
        break;
      default:
        // Shaped wall kinds ask their shape; an object without a shape, or of any other kind,
        // never touches.
        touches = wall.m_pShape && IsWallShapeKind(wall.m_kind) && wall.m_pShape->IntersectsCircle(robot.x, robot.y, r);
        break;
    }
    if (touches) return true;
  }
  return false;
}

// The anchor point moves; a curved object's two further points move with it.
void Shift(CThing& thing, float dx, float dy) {
  thing.m_x += dx;
  thing.m_y += dy;
  // These kinds keep two further points in their size and angle fields, so an offset of dx = 5
  // also adds 5 to m_size1 and to m_angle1.
  if (thing.m_kind == THING_CURVED_WALL || thing.m_kind == THING_CURVED_BAND) {
    thing.m_size1 += dx;
    thing.m_size2 += dy;
    thing.m_angle1 += dx;
    thing.m_angle2 += dy;
  }
}

bool IsWall(const CThing& thing) {
  return thing.m_kind == THING_RECT_WALL || thing.m_kind == THING_CURVED_WALL || thing.m_kind == THING_CIRCLE_WALL ||
         (thing.m_pShape && IsWallShapeKind(thing.m_kind));
}

}  // namespace

bool MoveClearOfRobots(SimulationEngine& engine, CThing& thing, float dx, float dy) {
  if (thing.m_pShape) {
    // When the shape refuses the move nothing has changed, so the engine is not told.
    if (!thing.m_pShape->MoveBy(dx, dy)) return false;
  } else {
    Shift(thing, dx, dy);
  }
  // Only walls are tested; other objects may come to rest over a robot.
  if (IsWall(thing) && WallTouchesAnyRobot(engine, thing)) {
    if (thing.m_pShape) {
      thing.m_pShape->MoveBy(-dx, -dy);
    } else {
      Shift(thing, -dx, -dy);
    }
    // Put back, it may have been rounded a little: the engine is told too.
    engine.FieldObjectMoved(thing);
    return false;
  }
  engine.FieldObjectMoved(thing);
  return true;
}
