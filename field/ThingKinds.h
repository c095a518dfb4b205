#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Field-object kinds. The numbers are stored in field files.
enum ThingKind : std::int32_t {
  THING_RECT_WALL = 0,
  THING_CIRCLE_WALL = 1,
  THING_RECT_BAND = 2,
  THING_RING_BAND = 3,
  THING_ARC_BAND = 4,
  THING_LIGHT = 5,
  THING_SOUND = 6,
  THING_MAGNET = 7,
  THING_VIBRATION = 8,
  THING_HUMIDITY = 9,
  THING_SMOKE = 10,
  THING_HUMAN = 11,
  THING_FIRE = 12,
  THING_LIGHT_GATE = 13,
  THING_PRESSURE = 14,
  THING_BUMP = 15,
  THING_CURVED_WALL = 16,
  THING_CURVED_BAND = 17,
  THING_RESERVED_18 = 18,
  THING_RESERVED_19 = 19,
  THING_BEZIER_WALL = 20,
  THING_BEZIER_BAND = 21,
  THING_ELLIPSE_WALL = 22,
  THING_ELLIPSE_BAND = 23,
  THING_TRIANGLE_WALL = 24,
  THING_TRIANGLE_BAND = 25,
  THING_RESERVED_WALL = 26,
  THING_RESERVED_BAND = 27,
  THING_RESERVED_28 = 28,
  THING_ELLIPTICAL_RING_BAND = 29,
  THING_ROUNDED_RECT_WALL = 30,
  THING_ROUNDED_RECT_BAND = 31,
};
inline constexpr int kThingKindCount = 32;

// The thirteen field lists, in the order of the field file.
enum class FieldList : int {
  Walls,
  Bands,
  Light,
  Sound,
  Magnet,
  Vibration,
  Humidity,
  Smoke,
  Human,
  Fire,
  LightGate,
  Pressure,
  Bump,
};
inline constexpr int kFieldListCount = 13;

// The shape class that holds the geometry of a kind (none: the object's
// own numbers do).
enum class ThingShapeClass { None, Bezier, Ellipse, Triangle, EllipticalRing, RoundedRectangle };

// The add-object dialog that offers a kind.
enum class ThingDialog { None, Obstacle, Band, Source };

// The one rule that sorts objects into lists; nullopt for kinds that
// belong to no list (18, 19, 28 and anything outside 0..31).
std::optional<FieldList> ListForKind(std::int32_t kind);

// The shape class of a kind; None outside 0..31.
ThingShapeClass ShapeClassForKind(std::int32_t kind);

// True for the curved wall and band, the only kinds that store a width.
bool KindStoresWidth(std::int32_t kind);

// Colour (0x00BBGGRR) of a new object of the kind; black outside 0..31.
std::uint32_t DefaultThingColour(std::int32_t kind);

// The dialog offering the kind, its caption ("障碍物", "色带", "传感源";
// empty for None) and the kind's radio-button text (empty when no dialog
// offers it).
ThingDialog DialogForKind(std::int32_t kind);
std::string_view ThingDialogCaption(ThingDialog dialog);
std::string_view ThingButtonText(std::int32_t kind);
