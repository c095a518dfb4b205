#pragma once

#include <cstdint>
#include <memory>

#include "field/ThingKinds.h"
#include "program/Archive.h"

namespace Thing {
class CKindThing;
}
struct ThingOutline;

// One field object: a wall, a colour band or a sensor source. Simple
// shapes keep their geometry in the object's own numbers (see ThingKind);
// the free-form kinds 20-31 keep it in a shape object.
//
//   kinds        m_x, m_y     m_size1   m_size2   m_angle1  m_angle2  m_width
//   0, 2         start corner width     height    rotation  -         -
//   1, 5-15      centre       radius    -         -         -         -
//   3            centre       outer r   inner r   -         -         -
//   4            centre       outer r   inner r   start     end       -
//   16, 17       point 1      x2        y2        x3        y3        width
class CThing {
 public:
  static constexpr ArchiveClass kArchiveClass{"CThing", 0};

  CThing();
  ~CThing();
  CThing(const CThing&) = delete;
  CThing& operator=(const CThing&) = delete;

  // Stored form: kind, x, y, size1, size2, lit, angle1, angle2, colour,
  // then the shape's own form for the shape kinds, or the width for the
  // curved kinds. The kind alone chooses what follows, on both sides; a
  // shape kind whose object holds no shape of its class is written with an
  // empty one, so that every written object reads back.
  void Serialize(ArchiveWriter& ar) const;
  void Serialize(ArchiveReader& ar);

  std::int32_t m_kind = 0;  // ThingKind; other values are kept but belong to no list
  float m_x = 0.0f;
  float m_y = 0.0f;
  float m_size1 = 0.0f;
  float m_size2 = 0.0f;
  float m_angle1 = 0.0f;  // radians
  float m_angle2 = 0.0f;
  float m_width = 0.0f;
  std::int32_t m_lit = 1;      // 0: a fire put out during a run
  std::uint32_t m_colour = 0;  // 0x00BBGGRR
  std::unique_ptr<Thing::CKindThing> m_pShape;

  // What the geometric tests build from the numbers above (the corners of
  // a rectangle, the spline and outline of a curved band): made on first
  // use and made again whenever one of the numbers has changed since.
  // Single-threaded, like every use of the field.
  const ThingOutline& Outline() const;

 private:
  mutable std::unique_ptr<ThingOutline> m_outline;
};

// A new object of the kind in its default colour, without a shape object.
std::unique_ptr<CThing> NewThing(std::int32_t kind);

// New objects of the shape kinds with an empty shape object of their class,
// ready to be placed by mouse. Triangles get their shape when placed.
std::unique_ptr<CThing> NewBezierObject(std::int32_t kind);
std::unique_ptr<CThing> NewEllipseObject(std::int32_t kind);
std::unique_ptr<CThing> NewEllipticalRingObject(std::int32_t kind);
std::unique_ptr<CThing> NewRoundedRectangleObject(std::int32_t kind);
