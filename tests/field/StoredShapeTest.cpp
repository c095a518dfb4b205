/*
 * Checks the stored form of each shape class. The same Serialize call writes into an ArchiveWriter
 * or reads from an ArchiveReader, so one shape can be written, read into another and written again
 * for comparison. Stored turns a shape into bytes and Hex turns bytes into text, so a failure
 * shows the layout. The tests cover exact sizes and field order, refusal of a wrong leading number
 * or a short stream, and whether reading throws away an outline cached before it.
 */
#include <gtest/gtest.h>

#include "ShapeFixtures.h"

namespace {

using namespace Thing;

// Writes each byte as two upper-case hex digits, high half first, with single spaces between, so
// the byte 63 reads as "3F".
std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (auto b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

Bytes Stored(const CKindThing& shape) {
  ArchiveWriter ar;
  shape.Serialize(ar);
  return ar.TakeBytes();
}

struct StoredCase {
  NamedShape shape;
  std::size_t size;
};

std::vector<StoredCase> StoredCases() {
  const auto shapes = EveryShape();
  // Bezier with three points: 4 + 4 + 4 + 3 * 8.
  const std::size_t sizes[] = {36, 24, 32, 28, 28};
  std::vector<StoredCase> cases;
  for (std::size_t i = 0; i < shapes.size(); ++i) cases.push_back({shapes[i], sizes[i]});
  return cases;
}

TEST(StoredShape, EachFormRoundTripsByteForByteAtItsSize) {
  for (const auto& c : StoredCases()) {
    const auto original = c.shape.make();
    original->SetAngle(original->Angle() + 0.25f);  // kept by the classes that store it
    const Bytes bytes = Stored(*original);
    EXPECT_EQ(bytes.size(), c.size) << c.shape.name;
    // Every form starts with the int32 1, and readers compare it: the next test changes the first
    // byte to 2 and expects a throw.
    EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + 4)), "01 00 00 00") << c.shape.name;
    const auto copy = original->Derive().Clone();
    auto empty = c.shape.make();
    ArchiveReader in(bytes, {});
    empty->Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u) << c.shape.name;
    // Storing the read object again gives the same bytes, which shows that every field, the turned
    // angle included, was read back.
    EXPECT_EQ(Stored(*empty), bytes) << c.shape.name;
  }
}

TEST(StoredShape, FieldOrder) {
  const auto e = MakeEllipse(1, 2, 3, 4, 0.5f);
  EXPECT_EQ(Hex(Stored(*e)), "01 00 00 00 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40 00 00 00 3F");
  const auto r = MakeRing(1, 2, 3, 4, 5, 6, 0);
  EXPECT_EQ(Hex(Stored(*r)),
            "01 00 00 00 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40 00 00 A0 40 00 00 C0 40 00 00 00 00");
  const auto t = MakeTriangle({1, 2}, {3, 4}, {5, 6});
  EXPECT_EQ(Hex(Stored(*t)), "01 00 00 00 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40 00 00 A0 40 00 00 C0 40");
  const auto rr = MakeRoundedRect(1, 2, 3, 4, 0.5f, 2);
  EXPECT_EQ(Hex(Stored(*rr)), "01 00 00 00 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40 00 00 00 3F 00 00 00 40");
  const auto b = MakeBezier({1}, {2}, 3);
  EXPECT_EQ(Hex(Stored(*b)), "01 00 00 00 00 00 40 40 01 00 00 00 00 00 80 3F 00 00 00 40");
}

TEST(StoredShape, AnotherSchemaOrAShortStreamIsRejected) {
  for (const auto& c : StoredCases()) {
    Bytes bytes = Stored(*c.shape.make());
    Bytes wrongSchema = bytes;
    wrongSchema[0] = 2;
    auto target = c.shape.make();
    ArchiveReader wrong(wrongSchema, {});
    EXPECT_THROW(target->Serialize(wrong), ArchiveError) << c.shape.name;
    // One byte short leaves the last field incomplete, and reading it must throw.
    Bytes shortened(bytes.begin(), bytes.end() - 1);
    ArchiveReader cut(shortened, {});
    EXPECT_THROW(target->Serialize(cut), ArchiveError) << c.shape.name;
  }
}

TEST(StoredShape, BezierWithNoPointsKeepsItsWidth) {
  const auto b = MakeBezier({}, {}, 7.5f);
  const Bytes bytes = Stored(*b);
  // Without points the form is the int32, the width float and a zero count: 4 + 4 + 4.
  EXPECT_EQ(bytes.size(), 12u);
  CBezierThing read;
  read.AddPoint(1, 1);  // reading replaces what was there
  ArchiveReader in(bytes, {});
  read.Serialize(in);
  EXPECT_EQ(read.GetHandleCount(), 0);
  EXPECT_EQ(read.BandWidth(), 7.5f);
}

TEST(StoredShape, BezierCountBeyondTheStreamFailsWithoutHugeAllocation) {
  ArchiveWriter ar;
  ar.PutInt32(1);
  ar.PutFloat(2);
  // The count promises 0x7FFFFFFF points but only one point's two floats follow, so reading must
  // stop with ArchiveError.
  ar.PutInt32(0x7FFFFFFF);
  ar.PutFloat(1);
  ar.PutFloat(2);
  const Bytes bytes = ar.TakeBytes();
  CBezierThing read;
  ArchiveReader in(bytes, {});
  EXPECT_THROW(read.Serialize(in), ArchiveError);
}

TEST(StoredShape, ReadingDropsTheCachedOutline) {
  const auto there = MakeEllipse(20, 10, 8, 4);
  EXPECT_TRUE(there->HitTest(20, 10));
  const Bytes elsewhere = Stored(*MakeEllipse(200, 10, 8, 4));
  ArchiveReader in(elsewhere, {});
  there->Serialize(in);
  EXPECT_FALSE(there->HitTest(20, 10));
  EXPECT_TRUE(there->HitTest(200, 10));
}

}  // namespace
