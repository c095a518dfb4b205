/*
 * Exercises the archive round trip of CThing, its factories and the field lists things are added
 * to. Stored writes a thing through ArchiveWriter, and ReadThing reads bytes into a fresh CThing
 * through an ArchiveReader given CThing's archive class. Forms are built with FieldBytes: a
 * 36-byte head holding kind, position, two sizes, the lit flag, two angles and colour. A 4-byte
 * width follows for kinds that store one, and a shape form follows for kinds with a shape class.
 * On both read and write, the tests check that the shape object follows the kind rather than
 * whatever shape the thing held before.
 */
#include <gtest/gtest.h>

#include "field/FieldLists.h"
#include "field/KindThing.h"
#include "field/Thing.h"
#include "field/ThingShapes.h"
#include "tests/field/FieldBytes.h"

namespace {

// Returns exactly the bytes that Serialize writes, so whole forms can be compared byte for byte.
Bytes Stored(const CThing& thing) {
  ArchiveWriter ar;
  thing.Serialize(ar);
  return ar.TakeBytes();
}

// When left is given, it receives the count of unread bytes. A complete form must leave 0.
std::unique_ptr<CThing> ReadThing(const Bytes& bytes, std::size_t* left = nullptr) {
  ArchiveReader ar(bytes, {&CThing::kArchiveClass});
  auto thing = std::make_unique<CThing>();
  thing->Serialize(ar);
  if (left) *left = ar.Remaining();
  return thing;
}

// A default thing has kind 0, zero numbers, lit set to 1 and no shape.
TEST(Thing, NewObject) {
  const CThing thing;
  EXPECT_EQ(thing.m_kind, 0);
  EXPECT_EQ(thing.m_x, 0.0f);
  EXPECT_EQ(thing.m_angle2, 0.0f);
  EXPECT_EQ(thing.m_width, 0.0f);
  EXPECT_EQ(thing.m_lit, 1);
  EXPECT_EQ(thing.m_colour, 0u);
  EXPECT_EQ(thing.m_pShape, nullptr);
}

TEST(Thing, StoredFieldOrderPutsLitBetweenSizesAndAngles) {
  CThing thing;
  thing.m_kind = THING_CURVED_BAND;
  thing.m_x = 1.0f;
  thing.m_y = 2.0f;
  thing.m_size1 = 3.0f;
  thing.m_size2 = 4.0f;
  thing.m_lit = 0;
  thing.m_angle1 = 5.0f;
  thing.m_angle2 = 6.0f;
  thing.m_colour = 0x00112233;
  thing.m_width = 7.0f;
  // Kind 17 stores a width, so the form is the 36-byte head plus one float, 40 bytes in all. The
  // lit flag goes after the sizes and before the angles.
  const Bytes expected =
      FieldBytes().ThingHead(17, 1.0f, 2.0f, 3.0f, 4.0f, 0, 5.0f, 6.0f, 0x00112233).Float(7.0f).bytes();
  EXPECT_EQ(Stored(thing), expected);
  EXPECT_EQ(expected.size(), 40u);
  const auto back = ReadThing(expected);
  EXPECT_EQ(back->m_width, 7.0f);
  EXPECT_EQ(back->m_lit, 0);
  EXPECT_EQ(back->m_colour, 0x00112233u);
  EXPECT_EQ(back->m_angle2, 6.0f);
}

TEST(Thing, StoredSizeAndShapeByKind) {
  for (std::int32_t kind = -2; kind <= 40; ++kind) {
    SCOPED_TRACE(kind);
    FieldBytes form;
    form.SampleThing(kind, 3.0f);
    // The first 12 bytes are the class record. The object is constructed here and Serialize reads
    // only its body.
    const Bytes bytes(form.bytes().begin() + 12, form.bytes().end());  // without the class record
    // Starts at 99 so that a reader which never sets it cannot pass as leaving 0.
    std::size_t left = 99;
    const auto thing = ReadThing(bytes, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(thing->m_kind, kind);
    const ThingShapeClass shapeClass = ShapeClassForKind(kind);
    if (shapeClass == ThingShapeClass::None) {
      EXPECT_EQ(thing->m_pShape, nullptr);
      // Plain kinds take 36 bytes, or 40 when they store a width. Shape kinds have a longer form
      // whose length depends on the shape.
      EXPECT_EQ(bytes.size(), KindStoresWidth(kind) ? 40u : 36u);
    } else {
      ASSERT_NE(thing->m_pShape, nullptr);
      EXPECT_TRUE(IsShapeOfClass(*thing->m_pShape, shapeClass));
    }
    EXPECT_EQ(thing->m_width, KindStoresWidth(kind) ? 6.5f : 0.0f);
    // Writing the thing just read must reproduce the input for every kind from -2 to 40, unknown
    // kinds included.
    EXPECT_EQ(Stored(*thing), bytes);
  }
}

// Reading kind 1, which has no shape class, into a thing that held a Bezier shape must drop that
// shape.
TEST(Thing, ReadingReplacesAFormerShape) {
  auto thing = NewBezierObject(THING_BEZIER_WALL);
  const Bytes circle = FieldBytes().ThingHead(1, 5.0f, 5.0f, 2.0f, 0.0f, 1, 0.0f, 0.0f, 0).bytes();
  ArchiveReader ar(circle, {&CThing::kArchiveClass});
  thing->Serialize(ar);
  EXPECT_EQ(thing->m_kind, 1);
  EXPECT_EQ(thing->m_pShape, nullptr);
}

// When the shape is missing or of the wrong class, an empty shape of the kind's class is written,
// so the form still reads back fully and leaves 0 bytes.
TEST(Thing, ShapeKindWithoutItsShapeIsWrittenWithAnEmptyOne) {
  struct Case {
    std::int32_t kind;
    ThingShapeClass held;  // None: no shape object at all
  };
  const Case cases[] = {
      {THING_TRIANGLE_WALL, ThingShapeClass::None},
      {THING_BEZIER_BAND, ThingShapeClass::None},
      {THING_ELLIPSE_WALL, ThingShapeClass::Bezier},
      {THING_ROUNDED_RECT_BAND, ThingShapeClass::EllipticalRing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CThing thing;
    thing.m_kind = c.kind;
    thing.m_pShape = NewShapeOfClass(c.held);
    std::size_t left = 99;
    const auto back = ReadThing(Stored(thing), &left);
    EXPECT_EQ(left, 0u);
    ASSERT_NE(back->m_pShape, nullptr);
    EXPECT_TRUE(IsShapeOfClass(*back->m_pShape, ShapeClassForKind(c.kind)));
  }
}

// Kind 1 has no shape class, so the held ellipse is ignored and only the 36-byte head is written.
TEST(Thing, ShapeHeldByAPlainKindIsNotWritten) {
  CThing thing;
  thing.m_kind = THING_CIRCLE_WALL;
  thing.m_pShape = NewShapeOfClass(ThingShapeClass::Ellipse);
  EXPECT_EQ(Stored(thing).size(), 36u);
}

TEST(Thing, ShortShapeFormIsAnArchiveError) {
  FieldBytes form;
  form.SampleThing(THING_BEZIER_WALL, 1.0f);
  // Cutting the last 4 bytes truncates the Bezier shape form. Reading it must throw ArchiveError
  // instead of returning a partial thing.
  Bytes bytes(form.bytes().begin() + 12, form.bytes().end() - 4);
  EXPECT_THROW(ReadThing(bytes), ArchiveError);
}

TEST(Thing, Factories) {
  struct Case {
    std::unique_ptr<CThing> (*make)(std::int32_t);
    std::int32_t kind;
    ThingShapeClass shapeClass;
  };
  const Case cases[] = {
      {NewBezierObject, THING_BEZIER_WALL, ThingShapeClass::Bezier},
      {NewBezierObject, THING_BEZIER_BAND, ThingShapeClass::Bezier},
      {NewEllipseObject, THING_ELLIPSE_BAND, ThingShapeClass::Ellipse},
      {NewEllipticalRingObject, THING_ELLIPTICAL_RING_BAND, ThingShapeClass::EllipticalRing},
      {NewRoundedRectangleObject, THING_ROUNDED_RECT_WALL, ThingShapeClass::RoundedRectangle},
  };
  for (const Case& c : cases) {
    const auto thing = c.make(c.kind);
    EXPECT_EQ(thing->m_kind, c.kind);
    EXPECT_EQ(thing->m_colour, 0u);
    ASSERT_NE(thing->m_pShape, nullptr);
    EXPECT_TRUE(IsShapeOfClass(*thing->m_pShape, c.shapeClass));
  }
  // NewThing sets a colour that depends on the kind and leaves source kinds without a shape.
  EXPECT_EQ(NewThing(THING_LIGHT)->m_colour, 0x0000FFFFu);  // yellow
  EXPECT_EQ(NewThing(THING_FIRE)->m_colour, 0x000000FFu);   // red
  EXPECT_EQ(NewThing(THING_RECT_WALL)->m_colour, 0u);
  EXPECT_EQ(NewThing(THING_FIRE)->m_pShape, nullptr);
}

TEST(FieldLists, AddClearAndEmpty) {
  FieldObjectLists field;
  EXPECT_TRUE(AreFieldListsEmpty(field));
  EXPECT_NE(AddToField(field, NewThing(THING_BUMP)), nullptr);
  EXPECT_FALSE(AreFieldListsEmpty(field));
  EXPECT_EQ(field[FieldList::Bump].size(), 1u);

  // AddToField returns null for a kind that has no list, and returns the added thing otherwise.
  // The reserved wall kind still goes into Walls.
  EXPECT_EQ(AddToField(field, NewThing(THING_RESERVED_28)), nullptr);
  EXPECT_EQ(AddToField(field, NewThing(THING_RESERVED_WALL))->m_kind, THING_RESERVED_WALL);
  EXPECT_EQ(field[FieldList::Walls].size(), 1u);
  AddToField(field, NewBezierObject(THING_BEZIER_BAND));
  AddToField(field, NewThing(THING_ARC_BAND));
  EXPECT_EQ(field[FieldList::Bands].size(), 2u);

  ClearFieldLists(field);
  EXPECT_TRUE(AreFieldListsEmpty(field));
}

}  // namespace
