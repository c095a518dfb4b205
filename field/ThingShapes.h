#pragma once

#include <memory>

#include "field/ThingKinds.h"

namespace Thing {
class CKindThing;
}

// The shape classes by their ThingShapeClass: what the stored form of a
// field object reads and writes for its kind.
std::unique_ptr<Thing::CKindThing> NewShapeOfClass(ThingShapeClass shapeClass);  // null for None
bool IsShapeOfClass(const Thing::CKindThing& shape, ThingShapeClass shapeClass);
