/*
 * Helpers that build random test fields containing objects of every kind. FieldForObjects sizes a
 * 4:3 area for a given object count and density. RandomObject creates one object of a given kind
 * with kind-specific geometry and a random colour. AddRandomObjects adds objects, cycling through
 * a list of kinds. All randomness comes from one caller-owned std::mt19937, drawn in a fixed
 * order, so the same seed rebuilds the same field.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <span>

#include "field/FieldLists.h"
#include "field/Thing.h"
#include "tests/field/ShapeFixtures.h"

// Random fields with objects of every kind, for the tests that hold the
// engine's broad phase to a plain scan and for the benchmarks.

struct FieldArea {
  // The default is also the smallest area FieldForObjects returns.
  float width = 400.0f;
  float height = 300.0f;
};

// A 4:3 field with `areaPerObject` square centimetres for each object, at
// least 400 by 300 cm: the density stays the same however many objects.
inline FieldArea FieldForObjects(int objects, float areaPerObject) {
  // Example: 1000 objects at 200 cm² each give 200000 cm², which beats the 120000 minimum. The
  // width is then sqrt(200000 · 4/3) ≈ 516.4 and the height is 200000 / 516.4 ≈ 387.3.
  const float area = std::max(400.0f * 300.0f, static_cast<float>(objects) * areaPerObject);
  // Because width² = area · 4/3, width / height = width² / area = 4/3 exactly.
  const float width = std::sqrt(area * 4.0f / 3.0f);
  return {width, area / width};
}

// Every kind that some field list holds.
inline constexpr std::int32_t kEveryListedKind[] = {
    THING_RECT_WALL,      THING_CIRCLE_WALL,          THING_RECT_BAND,         THING_RING_BAND,
    THING_ARC_BAND,       THING_LIGHT,                THING_SOUND,             THING_MAGNET,
    THING_VIBRATION,      THING_HUMIDITY,             THING_SMOKE,             THING_HUMAN,
    THING_FIRE,           THING_LIGHT_GATE,           THING_PRESSURE,          THING_BUMP,
    THING_CURVED_WALL,    THING_CURVED_BAND,          THING_BEZIER_WALL,       THING_BEZIER_BAND,
    THING_ELLIPSE_WALL,   THING_ELLIPSE_BAND,         THING_TRIANGLE_WALL,     THING_TRIANGLE_BAND,
    THING_RESERVED_WALL,  THING_RESERVED_BAND,        THING_ELLIPTICAL_RING_BAND, THING_ROUNDED_RECT_WALL,
    THING_ROUNDED_RECT_BAND};

// The walls the field editor can make.
inline constexpr std::int32_t kEveryWallKind[] = {THING_RECT_WALL,     THING_CIRCLE_WALL,   THING_CURVED_WALL,
                                                  THING_BEZIER_WALL,   THING_ELLIPSE_WALL,  THING_TRIANGLE_WALL,
                                                  THING_ROUNDED_RECT_WALL};

// A rectangular wall from (x, y) to (x + width, y + height).
inline void AddRectWall(FieldObjectLists& field, float x, float y, float width, float height) {
  // m_size1 and m_size2 hold the width and height measured from the corner (x, y).
  auto wall = NewThing(THING_RECT_WALL);
  wall->m_x = x;
  wall->m_y = y;
  wall->m_size1 = width;
  wall->m_size2 = height;
  AddToField(field, std::move(wall));
}

// An object of the kind somewhere on the field, about `size` cm across.
inline std::unique_ptr<CThing> RandomObject(std::int32_t kind, FieldArea area, float size, std::mt19937& random) {
  // Each call builds a new distribution over [low, high). Every extra or reordered draw shifts all
  // later values from the same seed.
  const auto between = [&random](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  const float x = between(0.0f, area.width);
  // The field spans x in [0, width) and y in [-height, 0).
  const float y = between(-area.height, 0.0f);
  // An angle in radians, drawn from [0, 2π).
  const float turn = between(0.0f, 6.2831855f);
  auto thing = NewThing(kind);
  thing->m_x = x;
  thing->m_y = y;
  // The meaning of m_size1, m_size2, m_angle1 and m_angle2 depends on the kind, so each group of
  // kinds fills them differently.
  switch (kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND:
      thing->m_size1 = between(0.5f, 1.5f) * size;
      thing->m_size2 = between(0.2f, 0.6f) * size;
      thing->m_angle1 = turn;
      break;
    case THING_RING_BAND:
    case THING_ARC_BAND:
      thing->m_size1 = between(0.5f, 1.0f) * size;
      // m_size2 is always 30 to 80 percent of m_size1.
      thing->m_size2 = thing->m_size1 * between(0.3f, 0.8f);
      thing->m_angle1 = turn;
      thing->m_angle2 = between(0.0f, 6.2831855f);
      break;
    case THING_CURVED_WALL:
    case THING_CURVED_BAND:
      // For these kinds the four fields hold coordinates near (x, y), each within `size` of it,
      // not lengths and angles.
      thing->m_size1 = x + between(-1.0f, 1.0f) * size;
      thing->m_size2 = y + between(-1.0f, 1.0f) * size;
      thing->m_angle1 = x + between(-1.0f, 1.0f) * size;
      thing->m_angle2 = y + between(-1.0f, 1.0f) * size;
      thing->m_width = between(0.05f, 0.25f) * size;
      break;
    case THING_BEZIER_WALL:
    case THING_BEZIER_BAND: {
      std::vector<float> xs, ys;
      // The bounds are inclusive, giving 2, 3 or 4 points.
      const int points = std::uniform_int_distribution<int>(2, 4)(random);
      for (int i = 0; i < points; ++i) {
        xs.push_back(x + between(-1.0f, 1.0f) * size);
        ys.push_back(y + between(-1.0f, 1.0f) * size);
      }
      thing->m_pShape = MakeBezier(xs, ys, between(0.1f, 0.3f) * size);
      break;
    }
    case THING_ELLIPSE_WALL:
    case THING_ELLIPSE_BAND:
      thing->m_pShape = MakeEllipse(x, y, between(0.2f, 0.6f) * size, between(0.2f, 0.6f) * size, turn);
      break;
    case THING_TRIANGLE_WALL:
    case THING_TRIANGLE_BAND: {
      const auto corner = [&] { return Geometry::PointF{x + between(-0.6f, 0.6f) * size, y + between(-0.6f, 0.6f) * size}; };
      // a and b are drawn in their own statements so the draw order is fixed. The arguments of one
      // call are evaluated in no set order.
      const Geometry::PointF a = corner();
      const Geometry::PointF b = corner();
      thing->m_pShape = MakeTriangle(a, b, corner());
      break;
    }
    case THING_ELLIPTICAL_RING_BAND: {
      const float rx = between(0.2f, 0.4f) * size;
      const float ry = between(0.2f, 0.4f) * size;
      // The second pair of radii is the first pair scaled by one shared factor, so both pairs keep
      // the same proportions.
      const float grow = between(1.3f, 2.0f);
      thing->m_pShape = MakeRing(x, y, rx, ry, rx * grow, ry * grow, turn);
      break;
    }
    case THING_ROUNDED_RECT_WALL:
    case THING_ROUNDED_RECT_BAND:
      thing->m_pShape = MakeRoundedRect(x, y, between(0.3f, 1.0f) * size, between(0.3f, 1.0f) * size,
                                        between(0.0f, 1.0f), turn);
      break;
    case THING_CIRCLE_WALL:
    case THING_RESERVED_WALL:
    case THING_RESERVED_BAND:
      thing->m_size1 = between(0.2f, 0.5f) * size;
      break;
    // Every remaining kind gets only a size.
    default:  // the sources
      thing->m_size1 = between(0.3f, 1.0f) * size;
      break;
  }
  // Bands in colours the colour sensors tell apart, and in others.
  static constexpr std::uint32_t kColours[] = {0x000000, 0xA58260, 0xC3D2DC, 0x0082FA, 0x416E00, 0xFFFFFF, 0x123456};
  // The upper bound of uniform_int_distribution is inclusive, hence size - 1. Each of the seven
  // entries is equally likely.
  thing->m_colour = kColours[std::uniform_int_distribution<std::size_t>(0, std::size(kColours) - 1)(random)];
  return thing;
}

// `count` objects, their kinds taken in turn from `kinds`.
inline void AddRandomObjects(FieldObjectLists& field, std::span<const std::int32_t> kinds, int count, FieldArea area,
                             float size, std::mt19937& random) {
  // Kinds repeat in turn. For example, 58 objects over 29 kinds give each kind twice. `kinds` must
  // not be empty, because the modulo would divide by zero.
  for (int i = 0; i < count; ++i) {
    AddToField(field, RandomObject(kinds[static_cast<std::size_t>(i) % kinds.size()], area, size, random));
  }
}
