#pragma once

#include <memory>
#include <string>

#include "field/EllipticalRingThing.h"
#include "field/FieldLists.h"
#include "field/Thing.h"
#include "program/BlockKinds.h"
#include "program/Variables.h"
#include "tests/program/ProgramBuilder.h"

// A drawn track: a black ring band 30 cm wide, on a 400 by 300 cm field.
inline constexpr float kCentreX = 200.0f;
inline constexpr float kCentreY = -150.0f;
inline constexpr float kOuterRadius = 110.0f;
inline constexpr float kInnerRadius = 80.0f;

inline void AddTrack(FieldObjectLists& field) {
  auto ring = NewThing(THING_RING_BAND);
  ring->m_x = kCentreX;
  ring->m_y = kCentreY;
  ring->m_size1 = kOuterRadius;
  ring->m_size2 = kInnerRadius;
  ring->m_colour = 0;
  AddToField(field, std::move(ring));
}

// The lesson's track: a black elliptical ring band 30 cm wide, on the same
// field and round the same centre.
inline constexpr float kEllipseOuterX = 160.0f;
inline constexpr float kEllipseOuterY = 115.0f;
inline constexpr float kEllipseInnerX = 130.0f;
inline constexpr float kEllipseInnerY = 85.0f;

inline void AddEllipticalTrack(FieldObjectLists& field) {
  auto ring = NewEllipticalRingObject(THING_ELLIPTICAL_RING_BAND);
  auto& shape = static_cast<Thing::CEllipticalRingThing&>(*ring->m_pShape);
  shape.SetCentre(kCentreX, kCentreY);
  shape.SetRadii(kEllipseInnerX, kEllipseInnerY, kEllipseOuterX, kEllipseOuterY);
  ring->m_colour = 0;
  AddToField(field, std::move(ring));
}

// The robot's centre is on the elliptical band or less than `margin`
// outside its outer edge.
inline bool OnEllipticalTrack(float x, float y, float margin) {
  const auto inside = [&](float rx, float ry) {
    const float u = (x - kCentreX) / rx;
    const float v = (y - kCentreY) / ry;
    return u * u + v * v < 1.0f;
  };
  return inside(kEllipseOuterX + margin, kEllipseOuterY + margin) && !inside(kEllipseInnerX, kEllipseInnerY);
}

inline CBlock& Motors(ProgramBuilder& b, std::int32_t left, std::int32_t right) {
  CBlock& motors = b.Add(BLOCK_FAST_MOTOR);
  motors.m_nParam = left;
  motors.m_fParam = static_cast<float>(right);
  return motors;
}

// Pen down; then for ever: read track sensor 1; on the band bear right
// (outwards), off it bear left (inwards). Driving counter-clockwise, it
// follows the ring's outer edge.
inline BlockList EdgeFollower() {
  ProgramBuilder b("主程序1");
  b.Add(BLOCK_PEN).m_nParam = 2;
  b.Loop(BLOCK_FOREVER, [&] {
    b.Add(BLOCK_TRACK_SENSOR).m_nParam = 0;
    b.If(std::string(VariableAt(22).displayName) + "==1", [&] { Motors(b, 60, 30); }, [&] { Motors(b, 30, 60); });
  });
  return b.Finish();
}
