/*
 * Pins down the archive's byte layout by comparing exact hex dumps and reading each one back. The
 * writer puts little-endian primitives, length-prefixed GBK strings and counts, and object records
 * made of class tags, new objects and back-references numbered from one shared index sequence. The
 * reader must replay the same sequence to resolve references, and it throws ArchiveError on
 * truncated, foreign or inconsistent input.
 */
#include <gtest/gtest.h>

#include "program/Archive.h"

namespace {

// The smallest serialisable class: a record named CItem with schema 0 and one int32 field, with
// one Serialize for each direction.
struct Item {
  static constexpr ArchiveClass kArchiveClass{"CItem", 0};
  std::int32_t value = 0;
  void Serialize(ArchiveWriter& ar) const { ar.PutInt32(value); }
  void Serialize(ArchiveReader& ar) { value = ar.GetInt32(); }
};

// Never registered by ReaderOf, so a stream that introduces it fails to read unless a reader lists
// it.
constexpr ArchiveClass kOther{"COther", 0};

std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  // Two uppercase digits per byte, separated by spaces, so n bytes give 3n - 1 characters.
  std::string s;
  for (auto b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

ArchiveReader ReaderOf(const Bytes& bytes) { return ArchiveReader(bytes, {&Item::kArchiveClass}); }

TEST(Archive, PrimitivesAreLittleEndian) {
  ArchiveWriter ar;
  ar.PutByte(0xAB);
  ar.PutWord(0x1234);
  ar.PutInt32(-2);
  ar.PutFloat(1.0f);
  ar.PutRaw("Expand");
  // -2 is FE FF FF FF in two's complement, and 1.0f is the IEEE single 00 00 80 3F, low byte
  // first; PutRaw adds no length prefix.
  EXPECT_EQ(Hex(ar.bytes()), "AB 34 12 FE FF FF FF 00 00 80 3F 45 78 70 61 6E 64");
  const Bytes bytes = ar.TakeBytes();
  ArchiveReader in = ReaderOf(bytes);
  EXPECT_EQ(in.GetByte(), 0xAB);
  EXPECT_EQ(in.GetWord(), 0x1234);
  EXPECT_EQ(in.GetInt32(), -2);
  EXPECT_EQ(in.GetFloat(), 1.0f);
  EXPECT_EQ(in.GetRaw(6), "Expand");
  // GetRaw returns empty at the end of the stream instead of throwing, unlike GetByte.
  EXPECT_EQ(in.GetRaw(6), "");  // a short raw read is no error
  EXPECT_THROW(in.GetByte(), ArchiveError);
}

TEST(Archive, StringPrefixLengths) {
  struct Case {
    std::size_t length;
    std::string prefix;
  };
  // One byte up to 254; FF and a word up to 0xFFFD; past that FF FFFF and a dword, since the words
  // FFFE and FFFF are reserved. For example, 70000 is 0x00011170, written as 70 11 01 00.
  const Case cases[] = {
      {0, "00"},
      {7, "07"},
      {254, "FE"},
      {255, "FF FF 00"},
      {65533, "FF FD FF"},
      {65534, "FF FF FF FE FF 00 00"},
      {70000, "FF FF FF 70 11 01 00"},
  };
  for (const auto& c : cases) {
    ArchiveWriter ar;
    const std::string text(c.length, 'x');
    ar.PutString(text);
    const Bytes bytes = ar.TakeBytes();
    // Inverts the 3n - 1 rule above: "FF FF 00" has 8 characters, which gives 3 bytes.
    const std::size_t prefixBytes = (c.prefix.size() + 1) / 3;
    ASSERT_EQ(bytes.size(), prefixBytes + c.length);
    EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(prefixBytes))), c.prefix)
        << c.length;
    ArchiveReader in = ReaderOf(bytes);
    EXPECT_EQ(in.GetString(), text);
    // Nothing left means the reader consumed exactly the prefix and the text.
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

TEST(Archive, StringsAreStoredAsGbk) {
  ArchiveWriter ar;
  ar.PutString("主程序1");
  ar.PutString("乗\\");  // trail byte 0x5C followed by a real backslash
  const Bytes bytes = ar.TakeBytes();
  // The lengths count GBK bytes: 07 covers three two-byte characters and a digit, and 03 covers
  // one two-byte character plus the backslash.
  EXPECT_EQ(Hex(bytes), "07 D6 F7 B3 CC D0 F2 31 03 81 5C 5C");
  ArchiveReader in = ReaderOf(bytes);
  EXPECT_EQ(in.GetString(), "主程序1");
  // A trail byte 0x5C must not be taken as a backslash when the string is read back.
  EXPECT_EQ(in.GetString(), "乗\\");
}

TEST(Archive, GbkNameOf255BytesRoundTrips) {
  std::string name;
  for (int i = 0; i < 127; ++i) name += "主";
  // 127 two-byte characters and one letter make 255 bytes, the first length that needs FF plus a
  // word.
  name += "x";  // 255 GBK bytes
  ArchiveWriter ar;
  ar.PutString(name);
  const Bytes bytes = ar.TakeBytes();
  ASSERT_EQ(bytes.size(), 3u + 255u);
  EXPECT_EQ(bytes[0], 0xFF);
  ArchiveReader in = ReaderOf(bytes);
  EXPECT_EQ(in.GetString(), name);
}

TEST(Archive, ReadsTheWideStringForm) {
  // 0xFF 0xFFFE marks UTF-16; then its own length prefix in characters.
  const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x02, 0x3B, 0x4E, 0x31, 0x00};
  ArchiveReader in = ReaderOf(bytes);
  EXPECT_EQ(in.GetString(), "主1");
  // The same form, one byte short of its second UTF-16 unit, must throw.
  const Bytes cut = {0xFF, 0xFE, 0xFF, 0x02, 0x3B, 0x4E, 0x31};
  ArchiveReader short_ = ReaderOf(cut);
  EXPECT_THROW(short_.GetString(), ArchiveError);
}

TEST(Archive, Counts) {
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0, "00 00"}, {3, "03 00"}, {0xFFFE, "FE FF"}, {0xFFFF, "FF FF FF FF 00 00"}};
  for (const auto& [count, hex] : cases) {
    ArchiveWriter ar;
    ar.PutCount(count);
    const Bytes bytes = ar.TakeBytes();
    EXPECT_EQ(Hex(bytes), hex);
    ArchiveReader in = ReaderOf(bytes);
    EXPECT_EQ(in.GetCount(), count);
  }
}

std::vector<std::unique_ptr<Item>> Items(std::initializer_list<std::int32_t> values) {
  std::vector<std::unique_ptr<Item>> list;
  for (auto v : values) {
    list.push_back(std::make_unique<Item>());
    list.back()->value = v;
  }
  return list;
}

TEST(Archive, ObjectListsShareOneClassRecord) {
  ArchiveWriter ar;
  WriteObjectList(ar, Items({}));
  // The first element introduces the class with tag FF FF, schema 00 00, name length 05 00 and the
  // name; the second names it by 01 80, class index 1 with the high bit set.
  WriteObjectList(ar, Items({7, 8}));
  // Class numbering persists across lists written by one writer, so this list reuses 01 80 with no
  // new class record.
  WriteObjectList(ar, Items({9}));
  const Bytes bytes = ar.TakeBytes();
  EXPECT_EQ(Hex(bytes),
            "00 00 "
            "02 00 FF FF 00 00 05 00 43 49 74 65 6D 07 00 00 00 01 80 08 00 00 00 "
            "01 00 01 80 09 00 00 00");
  ArchiveReader in = ReaderOf(bytes);
  EXPECT_TRUE(ReadObjectList<Item>(in).empty());
  auto second = ReadObjectList<Item>(in);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1]->value, 8);
  auto third = ReadObjectList<Item>(in);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0]->value, 9);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, LongReferenceFormsPastIndex32766) {
  // The class takes index 1 and objects 2, 3, ...: 32766 objects later the
  // class index is still short, but object indices reach the long form.
  ArchiveWriter ar;
  std::vector<Item> items(32767);
  for (auto& item : items) {
    ar.BeginNewObject(Item::kArchiveClass, &item);
    item.Serialize(ar);
  }
  const std::size_t before = ar.bytes().size();
  // The class is index 1 and items[i] is object i + 2, so items[32764] is 32766, the last short
  // form (FE 7F); 32767 is escaped as FF 7F followed by a dword.
  ASSERT_TRUE(ar.PutExistingObject(&items[32764]));  // index 32766
  ASSERT_TRUE(ar.PutExistingObject(&items[32765]));  // index 32767
  // The writer itself was never written, so it has no index to refer to.
  EXPECT_FALSE(ar.PutExistingObject(&ar));
  const Bytes bytes = ar.TakeBytes();
  EXPECT_EQ(Hex(Bytes(bytes.begin() + static_cast<long>(before), bytes.end())),
            "FE 7F FF 7F FF 7F 00 00");

  ArchiveReader in = ReaderOf(bytes);
  // The reader numbers objects only as it meets them, so it must replay every object before the
  // references resolve.
  for (int i = 0; i < 32767; ++i) {
    in.BeginNewObject(Item::kArchiveClass);
    in.GetInt32();
  }
  auto ref = in.GetReference();
  EXPECT_EQ(ref.kind, ArchiveReader::Reference::Kind::Existing);
  EXPECT_EQ(ref.index, 32766u);
  ref = in.GetReference();
  EXPECT_EQ(ref.kind, ArchiveReader::Reference::Kind::Existing);
  EXPECT_EQ(ref.index, 32767u);
}

TEST(Archive, LongClassTagPastIndex32766) {
  // A class first written at index 32767 is named by word 0x7FFF and dword 0x80007FFF.
  ArchiveWriter ar;
  std::vector<Item> items(32766);
  ar.BeginNewObject(kOther, &ar);  // class 1, object 2
  // Object 2 and these 32764 objects use indices up to 32766, so Item's class record takes 32767
  // and its first object 32768.
  for (int i = 0; i < 32764; ++i) ar.BeginNewObject(kOther, &items[static_cast<std::size_t>(i)]);
  // indices 3 .. 32766 used; the next class takes 32767
  ar.BeginNewObject(Item::kArchiveClass, &items[32764]);
  const std::size_t before = ar.bytes().size();
  ar.BeginNewObject(Item::kArchiveClass, &items[32765]);
  const Bytes bytes = ar.TakeBytes();
  EXPECT_EQ(Hex(Bytes(bytes.begin() + static_cast<long>(before), bytes.end())), "FF 7F FF 7F 00 80");

  // Both classes are registered here, because the stream introduces COther.
  ArchiveReader in(bytes, {&Item::kArchiveClass, &kOther});
  for (int i = 0; i < 32765; ++i) in.BeginNewObject(kOther);
  in.BeginNewObject(Item::kArchiveClass);
  in.BeginNewObject(Item::kArchiveClass);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, MalformedStreamsRaiseArchiveErrors) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Among these, the huge count escapes to a dword of FFFFFFFF that the stream cannot hold, null
  // and back-references are refused inside an object list, and index 1 names the class rather than
  // an object.
  const Case cases[] = {
      {"empty", {}},
      {"count cut short", {0x01}},
      {"element missing", {0x01, 0x00}},
      {"class name cut short", {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00, 'C', 'I'}},
      {"foreign class", {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x06, 0x00, 'C', 'O', 't', 'h', 'e', 'r', 1, 0, 0, 0}},
      {"wrong schema", {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C', 'I', 't', 'e', 'm', 1, 0, 0, 0}},
      {"null element", {0x01, 0x00, 0x00, 0x00}},
      {"unknown class index", {0x01, 0x00, 0x01, 0x80, 1, 0, 0, 0}},
      {"back-reference", {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00, 'C', 'I', 't', 'e', 'm', 1, 0, 0, 0, 0x02, 0x00}},
      {"reference to the class as object",
       {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00, 'C', 'I', 't', 'e', 'm', 1, 0, 0, 0, 0x01, 0x00}},
      {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"field cut short", {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00, 'C', 'I', 't', 'e', 'm', 1, 0}},
  };
  for (const auto& c : cases) {
    ArchiveReader in = ReaderOf(c.bytes);
    EXPECT_THROW(ReadObjectList<Item>(in), ArchiveError) << c.what;
  }
}

TEST(Archive, StringLongerThanTheStreamIsAnError) {
  // FF FFFF escapes to a dword length of 0x7FFFFFFF with only one byte behind it, which must throw
  // rather than be read.
  const Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
  ArchiveReader in = ReaderOf(bytes);
  EXPECT_THROW(in.GetString(), ArchiveError);
}

TEST(Archive, GeneralReferencesAcceptNullsAndBackReferences) {
  Item a;
  ArchiveWriter ar;
  ar.PutNullObject();
  ar.BeginNewObject(Item::kArchiveClass, &a);
  a.Serialize(ar);
  ASSERT_TRUE(ar.PutExistingObject(&a));
  const Bytes bytes = ar.TakeBytes();
  ArchiveReader in = ReaderOf(bytes);
  EXPECT_EQ(in.GetReference().kind, ArchiveReader::Reference::Kind::Null);
  const auto created = in.GetReference();
  EXPECT_EQ(created.kind, ArchiveReader::Reference::Kind::New);
  EXPECT_EQ(created.cls, &Item::kArchiveClass);
  // The class record takes index 1, so the first object gets 2, and the back-reference below names
  // that same 2.
  EXPECT_EQ(created.index, 2u);
  in.GetInt32();
  const auto again = in.GetReference();
  EXPECT_EQ(again.kind, ArchiveReader::Reference::Kind::Existing);
  EXPECT_EQ(again.index, 2u);
}

}  // namespace
