#pragma once

#include <initializer_list>

#include "field/BezierThing.h"
#include "field/KindThing.h"

// Drives interactive creation the way the field editor does: the first
// press starts it, mouse moves drag, each release is the next step.
struct Gesture {
  enum Kind { Press, Move, Release, RightButton } kind;
  float x = 0.0f;
  float y = 0.0f;
};

inline void Play(Thing::CKindThing& shape, std::initializer_list<Gesture> gestures) {
  for (const Gesture& g : gestures) {
    switch (g.kind) {
      case Gesture::Press:
        shape.m_handle = 0;
        shape.m_anchorX = g.x;
        shape.m_anchorY = g.y;
        shape.BeginCreate(g.x, g.y);
        break;
      case Gesture::Move:
        shape.DragTo(g.x, g.y);
        break;
      case Gesture::Release:
        ++shape.m_handle;
        shape.CreateStep(shape.m_handle, g.x, g.y);
        break;
      case Gesture::RightButton:
        dynamic_cast<Thing::CBezierThing&>(shape).SetPointsDone(true);
        break;
    }
  }
}

inline Gesture Press(float x, float y) { return {Gesture::Press, x, y}; }
inline Gesture Move(float x, float y) { return {Gesture::Move, x, y}; }
inline Gesture Release(float x, float y) { return {Gesture::Release, x, y}; }
inline Gesture RightButton() { return {Gesture::RightButton}; }
