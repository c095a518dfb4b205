/*
 * Fills a field list with a fixed set of objects. AddThing creates each object with NewThing, sets
 * its position and sizes, and hands it to AddToField. The ellipse and triangle walls instead get
 * their shape object set directly. The arc's end angle is set after adding it by reaching for the
 * last band in the list.
 */
#pragma once

#include <memory>

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/FieldLists.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"

// A field of about 400 x 300 cm with an object of every kind the scene
// draws differently: walls of four shapes, colour bands, and one source of
// each kind.
inline void AddThing(FieldObjectLists& field, std::int32_t kind, float x, float y, float size1, float size2 = 0.0f,
                     std::uint32_t colour = 0xFFFFFFFF) {
  auto thing = NewThing(kind);
  thing->m_x = x;
  thing->m_y = y;
  thing->m_size1 = size1;
  thing->m_size2 = size2;
  // 0xFFFFFFFF means "keep the default colour from NewThing", so that exact value can't be set
  // through this call.
  if (colour != 0xFFFFFFFF) thing->m_colour = colour;
  AddToField(field, std::move(thing));
}

inline void BuildShowcaseField(FieldObjectLists& field) {
  AddThing(field, THING_RECT_WALL, 20, -40, 120, 10);
  AddThing(field, THING_CIRCLE_WALL, 330, -70, 20);
  // Ellipses take their centre and radii from the shape object, not from m_x, m_y or the sizes.
  auto ellipse = NewEllipseObject(THING_ELLIPSE_WALL);
  auto* shape = static_cast<Thing::CEllipseThing*>(ellipse->m_pShape.get());
  shape->SetCentre(60, -250);
  shape->SetRadii(30, 15);
  AddToField(field, std::move(ellipse));
  auto triangle = NewThing(THING_TRIANGLE_WALL);
  // The triangle replaces the default shape with three explicit corners.
  auto corners = std::make_unique<Thing::CTriangleThing>();
  corners->SetVertex(0, 300, -240);
  corners->SetVertex(1, 360, -240);
  corners->SetVertex(2, 330, -190);
  triangle->m_pShape = std::move(corners);
  AddToField(field, std::move(triangle));
  AddThing(field, THING_RECT_BAND, 150, -180, 120, 12, 0x000000);          // a black line
  AddThing(field, THING_RING_BAND, 200, -150, 60, 52, 0x00FFFFFF);          // a white ring
  AddThing(field, THING_ARC_BAND, 90, -140, 40, 30, 0x0000A0FF);            // an orange arc
  // This depends on AddToField having just placed the arc at the end of the Bands list.
  field[FieldList::Bands].back()->m_angle2 = 3.1415927f;
  AddThing(field, THING_LIGHT, 260, -230, 25);
  AddThing(field, THING_SOUND, 120, -100, 30);
  AddThing(field, THING_MAGNET, 380, -150, 18);
  AddThing(field, THING_VIBRATION, 40, -90, 20);
  AddThing(field, THING_HUMIDITY, 200, -260, 30);
  AddThing(field, THING_SMOKE, 370, -270, 22);
  AddThing(field, THING_HUMAN, 150, -60, 12);
  AddThing(field, THING_FIRE, 260, -40, 15);
  AddThing(field, THING_LIGHT_GATE, 220, -60, 14);
  AddThing(field, THING_PRESSURE, 140, -240, 18);
  AddThing(field, THING_BUMP, 300, -140, 30);
}
