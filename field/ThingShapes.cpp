/*
 * Maps a ThingShapeClass to its concrete shape class through one switch. WithShapeType passes a
 * null pointer of the chosen type so that a generic lambda can pick the type at compile time.
 * Creating a shape and checking a shape's class both go through it, so a new class needs one new
 * case here.
 */
#include "field/ThingShapes.h"

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"

namespace {

// Calls `visit` with a null pointer of the class's type.
template <class Visit>
auto WithShapeType(ThingShapeClass shapeClass, Visit visit) {
  switch (shapeClass) {
    case ThingShapeClass::Bezier: return visit(static_cast<Thing::CBezierThing*>(nullptr));
    case ThingShapeClass::Ellipse: return visit(static_cast<Thing::CEllipseThing*>(nullptr));
    case ThingShapeClass::Triangle: return visit(static_cast<Thing::CTriangleThing*>(nullptr));
    case ThingShapeClass::EllipticalRing: return visit(static_cast<Thing::CEllipticalRingThing*>(nullptr));
    case ThingShapeClass::RoundedRectangle: return visit(static_cast<Thing::CRoundedRectangleThing*>(nullptr));
    case ThingShapeClass::None: break;
  }
  // None, and any value outside the enum, reach this line; CKindThing here stands for "no class".
  return visit(static_cast<Thing::CKindThing*>(nullptr));
}

}  // namespace

std::unique_ptr<Thing::CKindThing> NewShapeOfClass(ThingShapeClass shapeClass) {
  return WithShapeType(shapeClass, []<class T>(T*) -> std::unique_ptr<Thing::CKindThing> {
    // CKindThing is the None marker, so no object is created for it.
    if constexpr (std::is_same_v<T, Thing::CKindThing>) {
      return nullptr;
    } else {
      return std::make_unique<T>();
    }
  });
}

bool IsShapeOfClass(const Thing::CKindThing& shape, ThingShapeClass shapeClass) {
  return WithShapeType(shapeClass, [&]<class T>(T*) {
    if constexpr (std::is_same_v<T, Thing::CKindThing>) {
      return false;
    } else {
      // dynamic_cast also accepts objects of classes derived from T.
      return dynamic_cast<const T*>(&shape) != nullptr;
    }
  });
}
