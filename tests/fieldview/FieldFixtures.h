#pragma once

#include <memory>

#include "field/FieldLists.h"
#include "field/KindThing.h"
#include "field/Thing.h"
#include "fieldview/FieldViewport.h"

// Field objects built from their stored numbers (see CThing), added to a
// field; each call returns the object.
struct FieldFixture {
  FieldObjectLists field;

  CThing& Add(std::int32_t kind, float x, float y, float size1, float size2 = 0.0f, float angle1 = 0.0f,
              float angle2 = 0.0f, float width = 0.0f) {
    auto thing = NewThing(kind);
    thing->m_x = x;
    thing->m_y = y;
    thing->m_size1 = size1;
    thing->m_size2 = size2;
    thing->m_angle1 = angle1;
    thing->m_angle2 = angle2;
    thing->m_width = width;
    return *AddToField(field, std::move(thing));
  }
  CThing& AddShape(std::int32_t kind, std::unique_ptr<Thing::CKindThing> shape) {
    auto thing = NewThing(kind);
    thing->m_pShape = std::move(shape);
    return *AddToField(field, std::move(thing));
  }
};

// A viewport of `width` by `height` logical units at the zoom level. A
// height of 320 at level 3 gives one centimetre per unit.
inline FieldViewport Viewport(std::int32_t width, std::int32_t height, int zoom = FieldViewport::kMinZoom) {
  FieldViewport viewport;
  viewport.Rebuild(width, height);
  viewport.SetZoom(zoom);
  return viewport;
}
