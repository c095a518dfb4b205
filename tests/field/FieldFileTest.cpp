/*
 * Checks the loading and storing of a field body against bytes built independently by FieldBytes:
 * a body is loaded with LoadFieldBody, inspected through FieldObjectLists, then stored again with
 * StoreFieldBody and compared byte for byte. Every malformed or truncated body must come back as
 * FileError or FormatError and leave the lists empty, even when they held an object before, while
 * a successful load replaces whatever was there. ReadFieldBody is the throwing form, and its typed
 * faults are checked separately. FieldLoadMessage then turns each result into the text shown to
 * the user.
 */
#include <gtest/gtest.h>

#include "field/FieldFile.h"
#include "field/KindThing.h"
#include "field/ThingShapes.h"
#include "tests/field/FieldBytes.h"

namespace {

// A field with objects in every list, the shape kinds among the walls and
// bands, and kinds that belong to no list stored in the walls as found.
FieldBytes MixedField() {
  // A single FieldBytes is used throughout so that only the first object carries the CThing class
  // record and every later one carries the class tag.
  FieldBytes b;
  b.Header();
  // Walls and bands each hold eleven kinds; 44 is one of the kinds that belong to no list, so it
  // sits among the walls.
  const std::vector<std::int32_t> walls = {0, 1, 16, 20, 22, 24, 26, 30, 18, 28, 44};
  const std::vector<std::int32_t> bands = {2, 3, 4, 17, 21, 23, 25, 27, 29, 31, 19};
  for (const auto* list : {&walls, &bands}) {
    b.Word(static_cast<std::uint16_t>(list->size()));
    // Each object's seed is its own kind, so its coordinates and colour differ from every other
    // object's.
    for (std::int32_t kind : *list) b.SampleThing(kind, static_cast<float>(kind));
  }
  // Kinds THING_LIGHT through THING_BUMP each fill one further list: with walls and bands that
  // makes the thirteen lists a body holds.
  for (std::int32_t kind = THING_LIGHT; kind <= THING_BUMP; ++kind) {
    const int count = kind % 3;  // 0, 1 or 2 objects
    b.Word(static_cast<std::uint16_t>(count));
    // The seed kind * 10 + i keeps the two objects of a list apart.
    for (int i = 0; i < count; ++i) b.SampleThing(kind, static_cast<float>(kind * 10 + i));
  }
  return b;
}

// Adds up the objects over every list of the field.
std::size_t ObjectCount(const FieldObjectLists& field) {
  std::size_t n = 0;
  for (const ThingList& list : field.lists) n += list.size();
  return n;
}

// 36 = 4 bytes of version + 6 bytes of tag + 13 lists * 2 bytes for an empty count.
TEST(FieldFile, EmptyFieldIsThirtySixBytes) {
  FieldObjectLists field;
  const Bytes bytes = StoreFieldBody(field);
  const Bytes expected = FieldBytes().Header().EmptyLists(13).bytes();
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), 36u);
  // An object put in before loading shows that a successful load replaces the lists instead of
  // adding to them.
  AddToField(field, NewThing(THING_LIGHT));
  EXPECT_EQ(LoadFieldBody(bytes, field), FieldLoadResult::Loaded);
  EXPECT_TRUE(AreFieldListsEmpty(field));  // what was there before is gone
}

TEST(FieldFile, MixedFieldRoundTripsByteForByte) {
  const Bytes bytes = MixedField().bytes();
  FieldObjectLists field;
  ASSERT_EQ(LoadFieldBody(bytes, field), FieldLoadResult::Loaded);
  // The indices used below pick kinds 16, 20 and 29 from the lists built in MixedField.
  EXPECT_EQ(field[FieldList::Walls].size(), 11u);
  EXPECT_EQ(field[FieldList::Bands].size(), 11u);
  EXPECT_EQ(field[FieldList::Light].size(), 2u);   // 5 % 3
  EXPECT_EQ(field[FieldList::Humidity].size(), 0u);  // 9 % 3
  EXPECT_EQ(field[FieldList::Bump].size(), 0u);
  EXPECT_EQ(field[FieldList::Walls][3]->m_kind, THING_BEZIER_WALL);
  EXPECT_TRUE(IsShapeOfClass(*field[FieldList::Bands][8]->m_pShape, ThingShapeClass::EllipticalRing));
  // Kind 16 stores a width, which SampleThing writes as 6.5.
  EXPECT_EQ(field[FieldList::Walls][2]->m_width, 6.5f);
  EXPECT_EQ(StoreFieldBody(field), bytes);
}

TEST(FieldFile, OneObjectOfEveryKindRoundTrips) {
  // A kind that has no list of its own is placed among the walls, the same place MixedField gives
  // kind 44.
  for (std::int32_t kind = 0; kind < kThingKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const int list = static_cast<int>(ListForKind(kind).value_or(FieldList::Walls));
    FieldBytes b;
    // Before its own list the body has `list` empty counts, and after it kFieldListCount - 1 -
    // list, so there are always kFieldListCount lists in all.
    b.Header().EmptyLists(list).Word(1).SampleThing(kind, 2.0f).EmptyLists(kFieldListCount - 1 - list);
    FieldObjectLists field;
    ASSERT_EQ(LoadFieldBody(b.bytes(), field), FieldLoadResult::Loaded);
    ASSERT_EQ(field.lists[list].size(), 1u);
    EXPECT_EQ(field.lists[list][0]->m_kind, kind);
    EXPECT_EQ(StoreFieldBody(field), b.bytes());
  }
}

TEST(FieldFile, ClassRecordComesWithTheFirstObjectOfTheBody) {
  FieldObjectLists field;
  AddToField(field, NewThing(THING_LIGHT));
  AddToField(field, NewThing(THING_BUMP));
  FieldBytes expected;
  // The light list comes after walls and bands, and nine empty lists separate it from the bump
  // list.
  expected.Header().EmptyLists(2);
  // The light's ThingHead carries colour 0x0000FFFF, while the bump's below carries 0: the colours
  // of freshly made objects of those two kinds. This second NewThingTag writes only the class tag,
  // because FieldBytes remembers that the record went out with the light.
  expected.Word(1).NewThingTag().ThingHead(5, 0, 0, 0, 0, 1, 0, 0, 0x0000FFFF);
  expected.EmptyLists(9);
  expected.Word(1).NewThingTag().ThingHead(15, 0, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(StoreFieldBody(field), expected.bytes());
}

TEST(FieldFile, VersionOneHasNoTag) {
  FieldBytes v1;
  // A version 1 body has the version and then the lists at once, with no tag.
  v1.Int(1).Word(1).SampleThing(THING_CIRCLE_WALL, 4.0f).Word(1).SampleThing(THING_ELLIPSE_BAND, 5.0f).EmptyLists(11);
  FieldBytes v2;
  v2.Header().Word(1).SampleThing(THING_CIRCLE_WALL, 4.0f).Word(1).SampleThing(THING_ELLIPSE_BAND, 5.0f).EmptyLists(11);
  FieldObjectLists field;
  ASSERT_EQ(LoadFieldBody(v1.bytes(), field), FieldLoadResult::Loaded);
  EXPECT_EQ(ObjectCount(field), 2u);
  // Storing always writes version 2 with its tag, so the version 1 input comes back in the version
  // 2 form.
  EXPECT_EQ(StoreFieldBody(field), v2.bytes());
}

TEST(FieldFile, PutOutFireIsStoredBurning) {
  FieldObjectLists field;
  CThing* fire = AddToField(field, NewThing(THING_FIRE));
  fire->m_lit = 0;
  CThing* light = AddToField(field, NewThing(THING_LIGHT));
  light->m_lit = 0;  // only fires are relit
  // After a store and a load the fire is burning again, while the light keeps its value.
  const Bytes bytes = StoreFieldBody(field);
  FieldObjectLists loaded;
  ASSERT_EQ(LoadFieldBody(bytes, loaded), FieldLoadResult::Loaded);
  EXPECT_EQ(loaded[FieldList::Fire][0]->m_lit, 1);
  EXPECT_EQ(loaded[FieldList::Light][0]->m_lit, 0);
}

TEST(FieldFile, BytesAfterTheLastListAreNotLookedAt) {
  FieldBytes b = MixedField();
  b.Raw("trailing");
  FieldObjectLists field;
  EXPECT_EQ(LoadFieldBody(b.bytes(), field), FieldLoadResult::Loaded);
}

// Each case starts from a field holding one smoke object, so the check that the lists are empty
// also proves that a failed load clears them. The split seen here is this: a bad version, a wrong
// tag byte and a null first wall give FileError; running out of bytes and every other structural
// fault give FormatError.
TEST(FieldFile, MalformedBodies) {
  struct Case {
    const char* what;
    FieldBytes body;
    FieldLoadResult result;
  };
  // Builds a well-formed empty body with the given tag, so that only the tag can be at fault.
  const auto withTag = [](std::string_view tag) { return FieldBytes().Int(2).Raw(tag).EmptyLists(13); };
  FieldBytes foreign;
  // A class record naming CBlock instead of CThing.
  foreign.Header().Word(1).Word(0xFFFF).Word(0).Word(6).Raw("CBlock").Int(0).EmptyLists(12);
  FieldBytes wrongSchema;
  // The word after 0xFFFF is 1 here instead of the 0 that NewThingTag writes.
  wrongSchema.Header().Word(1).Word(0xFFFF).Word(1).Word(6).Raw("CThing").ThingHead(1, 0, 0, 0, 0, 1, 0, 0, 0);
  wrongSchema.EmptyLists(12);
  FieldBytes backReference;
  // The second wall is a reference tag 0x0002 instead of a new object.
  backReference.Header().Word(2).SampleThing(1, 1.0f).Word(0x0002).EmptyLists(12);
  FieldBytes secondWallNull;
  // A null reference is a FileError only in the first wall slot; the same null in the second wall
  // slot or in the first band slot is a FormatError.
  secondWallNull.Header().Word(2).SampleThing(1, 1.0f).Word(0).EmptyLists(12);
  FieldBytes firstBandNull;
  firstBandNull.Header().Word(0).Word(1).Word(0).EmptyLists(11);
  FieldBytes unknownClassIndex;
  unknownClassIndex.Header().Word(1).Word(0x8001).ThingHead(1, 0, 0, 0, 0, 1, 0, 0, 0).EmptyLists(12);
  FieldBytes shortShape;
  // Kind 20 is the Bezier wall, whose shape form is Int(1), a float, a point count and then two
  // floats per point.
  shortShape.Header().Word(1).NewThingTag().ThingHead(20, 0, 0, 0, 0, 1, 0, 0, 0).Int(1).Float(2.0f).Int(3);
  shortShape.Floats({0, 0, 1, 1, 2}).EmptyLists(12);  // three points announced, two and a half given
  FieldBytes shapeSchema;
  // Here the shape form begins with 2 where SampleThing writes 1.
  shapeSchema.Header().Word(1).NewThingTag().ThingHead(22, 0, 0, 0, 0, 1, 0, 0, 0).Int(2).Floats({0, 0, 1, 1, 0});
  shapeSchema.EmptyLists(12);

  Case cases[] = {
      {"version 3", FieldBytes().Int(3).Raw("corvan").EmptyLists(13), FieldLoadResult::FileError},
      {"version 0", FieldBytes().Int(0).EmptyLists(13), FieldLoadResult::FileError},
      {"tag differs in its last byte", withTag("corvaN"), FieldLoadResult::FileError},
      {"tag differs in its first byte", withTag("Corvan"), FieldLoadResult::FileError},
      {"body ends inside the tag", FieldBytes().Int(2).Raw("corv"), FieldLoadResult::FormatError},
      {"wrong tag byte before the end", FieldBytes().Int(2).Raw("cx"), FieldLoadResult::FileError},
      {"null first wall", FieldBytes().Header().Word(1).Word(0).EmptyLists(12), FieldLoadResult::FileError},
      {"null second wall", secondWallNull, FieldLoadResult::FormatError},
      {"null first band", firstBandNull, FieldLoadResult::FormatError},
      {"back-reference", backReference, FieldLoadResult::FormatError},
      {"foreign class", foreign, FieldLoadResult::FormatError},
      {"class schema 1", wrongSchema, FieldLoadResult::FormatError},
      {"class tag before any class record", unknownClassIndex, FieldLoadResult::FormatError},
      {"short shape data", shortShape, FieldLoadResult::FormatError},
      {"shape schema 2", shapeSchema, FieldLoadResult::FormatError},
      {"twelve lists only", FieldBytes().Header().EmptyLists(12), FieldLoadResult::FormatError},
      {"empty file", FieldBytes(), FieldLoadResult::FormatError},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldObjectLists field;
    AddToField(field, NewThing(THING_SMOKE));
    const FieldLoadResult result = LoadFieldBody(c.body.bytes(), field);
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(AreFieldListsEmpty(field));
  }
}

// Every proper prefix of the mixed body is tried, from empty up to one byte short, including ones
// that end inside the tag or the header.
TEST(FieldFile, TruncationAtEveryOffsetIsAFormatError) {
  const Bytes bytes = MixedField().bytes();
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    FieldObjectLists field;
    ASSERT_EQ(LoadFieldBody(std::span(bytes).first(size), field), FieldLoadResult::FormatError) << size;
    ASSERT_TRUE(AreFieldListsEmpty(field));
  }
}

// The throwing cases mirror the load results: tag and first-wall faults come as FieldFileError
// with a fault code, an unknown version as FieldFileError, and running out of bytes as
// ArchiveError.
TEST(FieldFile, ReadFieldBodyThrowsTypedErrors) {
  FieldObjectLists field;
  const Bytes badTag = FieldBytes().Int(2).Raw("corvax").EmptyLists(13).bytes();
  try {
    ReadFieldBody(badTag, field);
    FAIL();
  } catch (const FieldFileError& e) {
    EXPECT_EQ(e.fault(), FieldFileFault::WrongTag);
  }
  const Bytes noWall = FieldBytes().Header().Word(1).Word(0).bytes();
  try {
    ReadFieldBody(noWall, field);
    FAIL();
  } catch (const FieldFileError& e) {
    EXPECT_EQ(e.fault(), FieldFileFault::MissingFirstWall);
  }
  EXPECT_THROW(ReadFieldBody(FieldBytes().Int(7).bytes(), field), FieldFileError);
  // A header with no lists after it runs out of bytes.
  EXPECT_THROW(ReadFieldBody(FieldBytes().Header().bytes(), field), ArchiveError);
}

TEST(FieldFile, Messages) {
  EXPECT_EQ(FieldLoadMessage(FieldLoadResult::FileError), "文件错误！");
  EXPECT_EQ(FieldLoadMessage(FieldLoadResult::FormatError), "文件格式错误。");
  // A successful load has no message.
  EXPECT_EQ(FieldLoadMessage(FieldLoadResult::Loaded), "");
}

}  // namespace
