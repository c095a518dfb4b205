#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "field/Points.h"
#include "field/Thing.h"

// Edit handles of field objects without a shape object. A handle's code
// says which edges it moves: 1 left, 2 top, 4 right, 8 bottom, their sums
// for corners, 16 the centre (turns a rectangle); 17, 18, 20 and 24 are
// a ring's inner-radius handles. Shape objects number their own handles.
enum HandleCode : int {
  HANDLE_LEFT = 1,
  HANDLE_TOP = 2,
  HANDLE_LEFT_TOP = 3,
  HANDLE_RIGHT = 4,
  HANDLE_TOP_RIGHT = 6,
  HANDLE_BOTTOM = 8,
  HANDLE_LEFT_BOTTOM = 9,
  HANDLE_RIGHT_BOTTOM = 12,
  HANDLE_CENTRE = 16,
  HANDLE_INNER_LEFT = 17,
  HANDLE_INNER_TOP = 18,
  HANDLE_INNER_RIGHT = 20,
  HANDLE_INNER_BOTTOM = 24,
};

// The handle codes of a kind in index order; empty for kinds without handles.
std::span<const int> ThingHandleCodes(std::int32_t kind);

// Where the handle with the code sits, field centimetres; none when the
// object's kind has no such handle.
std::optional<Geometry::PointF> ThingHandlePos(const CThing& thing, int code);

// The 4 cm box around a handle (left, top, right, bottom, y up); the box
// around (0, 0) for a code the kind does not have.
struct FieldRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};
FieldRect GetThingHandleBox(const CThing& thing, int code);

// The handle under the point: a shape object's handle number, otherwise
// the code of the first handle whose box holds it; 0 for none.
int FindThingHandle(const CThing& thing, float x, float y);
