#pragma once

#include "field/Painter.h"
#include "field/Thing.h"
#include "fieldview/FieldViewport.h"

// A sensor source (kinds 5 to 15) as the field shows it: the rings of its
// kind, its circle and its icon, in the painter's current pen.
void DrawSource(Painter& painter, const FieldViewport& viewport, const CThing& source);
// A fire that a fan put out: the fire's rings and circle with the
// put-out icon over its own.
void DrawFireOut(Painter& painter, const FieldViewport& viewport, const CThing& fire);
