/*
 * Reads and writes a field object's stored form and makes new objects. Both Serialize directions
 * handle the nine fixed fields in the same order. ShapeClassForKind and KindStoresWidth then pick
 * the tail from the kind just handled, which keeps writer and reader in step. The factories start
 * from NewThing's kind and default colour and add an empty shape object of the requested class.
 */
#include "field/Thing.h"

#include "field/KindThing.h"
#include "field/ThingOutline.h"
#include "field/ThingShapes.h"

CThing::CThing() = default;
CThing::~CThing() = default;

void CThing::Serialize(ArchiveWriter& ar) const {
  ar.PutInt32(m_kind);
  ar.PutFloat(m_x);
  ar.PutFloat(m_y);
  ar.PutFloat(m_size1);
  ar.PutFloat(m_size2);
  ar.PutInt32(m_lit);
  ar.PutFloat(m_angle1);
  ar.PutFloat(m_angle2);
  ar.PutDword(m_colour);
  // The kind alone decides what follows, as it does when reading: a shape
  // kind always writes a shape of its class (an empty one when it holds
  // none), any other kind none, so every object written reads back.
  if (const ThingShapeClass shapeClass = ShapeClassForKind(m_kind); shapeClass != ThingShapeClass::None) {
    // A shape of another class would write a form that the reader, going by the kind, could not
    // take back.
    if (m_pShape && IsShapeOfClass(*m_pShape, shapeClass)) {
      m_pShape->Serialize(ar);
    } else {
      NewShapeOfClass(shapeClass)->Serialize(ar);
    }
  } else if (KindStoresWidth(m_kind)) {
    ar.PutFloat(m_width);
  }
}

void CThing::Serialize(ArchiveReader& ar) {
  // Dropped first so that an object read as a non-shape kind holds no shape left from before.
  m_pShape.reset();
  m_kind = ar.GetInt32();
  m_x = ar.GetFloat();
  m_y = ar.GetFloat();
  m_size1 = ar.GetFloat();
  m_size2 = ar.GetFloat();
  m_lit = ar.GetInt32();
  m_angle1 = ar.GetFloat();
  m_angle2 = ar.GetFloat();
  m_colour = ar.GetDword();
  if (const ThingShapeClass shapeClass = ShapeClassForKind(m_kind); shapeClass != ThingShapeClass::None) {
    auto shape = NewShapeOfClass(shapeClass);
    shape->Serialize(ar);
    // The shape is stored on the object only after it has read its part.
    m_pShape = std::move(shape);
  } else if (KindStoresWidth(m_kind)) {
    // Other kinds leave m_width as it was.
    m_width = ar.GetFloat();
  }
}

std::unique_ptr<CThing> NewThing(std::int32_t kind) {
  auto thing = std::make_unique<CThing>();
  thing->m_kind = kind;
  thing->m_colour = DefaultThingColour(kind);
  return thing;
}

namespace {

std::unique_ptr<CThing> NewObjectWithShape(std::int32_t kind, ThingShapeClass shapeClass) {
  auto thing = NewThing(kind);
  thing->m_pShape = NewShapeOfClass(shapeClass);
  return thing;
}

}  // namespace

std::unique_ptr<CThing> NewBezierObject(std::int32_t kind) {
  return NewObjectWithShape(kind, ThingShapeClass::Bezier);
}

std::unique_ptr<CThing> NewEllipseObject(std::int32_t kind) {
  return NewObjectWithShape(kind, ThingShapeClass::Ellipse);
}

std::unique_ptr<CThing> NewEllipticalRingObject(std::int32_t kind) {
  return NewObjectWithShape(kind, ThingShapeClass::EllipticalRing);
}

std::unique_ptr<CThing> NewRoundedRectangleObject(std::int32_t kind) {
  return NewObjectWithShape(kind, ThingShapeClass::RoundedRectangle);
}
