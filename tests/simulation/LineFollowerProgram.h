#pragma once

#include <memory>
#include <string>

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
