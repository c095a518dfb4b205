// The print font's file pieces: character maps read from both subtable
// formats the CJK fonts carry and written back, stand-ins left out, the
// name table and the font file's directory and checksums. Tables are built
// here byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "editor/GridPrintFontFile.h"

namespace {

// Big-endian numbers, as the font format stores them.
std::string U16(std::initializer_list<std::uint32_t> values) {
  std::string bytes;
  for (const std::uint32_t v : values) {
    bytes += static_cast<char>((v >> 8) & 0xFF);
    bytes += static_cast<char>(v & 0xFF);
  }
  return bytes;
}

std::string U32(std::initializer_list<std::uint32_t> values) {
  std::string bytes;
  for (const std::uint32_t v : values) bytes += U16({v >> 16, v & 0xFFFF});
  return bytes;
}

std::uint32_t ReadU16(const std::string& bytes, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
  return (ReadU16(bytes, at) << 16) | ReadU16(bytes, at + 2);
}

// A "cmap" table of the given subtables, each (platform, encoding, bytes).
struct Subtable {
  std::uint32_t platform, encoding;
  std::string bytes;
};
std::string CmapOf(std::initializer_list<Subtable> subtables) {
  std::string header = U16({0, static_cast<std::uint32_t>(subtables.size())});
  std::string data;
  const std::size_t start = 4 + 8 * subtables.size();
  for (const Subtable& s : subtables) {
    header += U16({s.platform, s.encoding}) + U32({static_cast<std::uint32_t>(start + data.size())});
    data += s.bytes;
  }
  return header + data;
}

// Format 12 groups (first, last, first glyph).
std::string Format12(std::initializer_list<std::array<std::uint32_t, 3>> groups) {
  std::string bytes = U16({12, 0}) + U32({static_cast<std::uint32_t>(16 + 12 * groups.size()), 0,
                                          static_cast<std::uint32_t>(groups.size())});
  for (const auto& g : groups) bytes += U32({g[0], g[1], g[2]});
  return bytes;
}

// Format 4: 'A'..'C' by a glyph offset (glyphs 10..12), U+4E00..U+4E02
// by an array of glyphs (7, 0 meaning none, 9), and the closing segment.
std::string Format4() {
  const std::uint32_t segments = 3;
  std::string bytes = U16({4, 0, 0, segments * 2, 0, 0, 0});
  bytes += U16({'C', 0x4E02, 0xFFFF}) + U16({0}) + U16({'A', 0x4E00, 0xFFFF});
  bytes += U16({(10 - 'A') & 0xFFFF, 0, 1});
  // The second segment's glyphs start right after the range offsets: two
  // entries on, plus the third offset.
  bytes += U16({0, 2 * 2, 0});
  bytes += U16({7, 0, 9});
  return bytes;
}

TEST(PrintFontFile, ReadsBothSubtableFormats) {
  const CharacterMap fromFormat4 = ReadCharacterMap(CmapOf({{3, 1, Format4()}}));
  EXPECT_EQ(fromFormat4, (CharacterMap{{'A', 10}, {'B', 11}, {'C', 12}, {0x4E00, 7}, {0x4E02, 9}}));
  const CharacterMap fromFormat12 =
      ReadCharacterMap(CmapOf({{0, 4, Format12({{{'A', 'B', 3}}, {{0x2F26, 0x2F26, 5}}, {{0x20000, 0x20001, 8}}})}}));
  EXPECT_EQ(fromFormat12, (CharacterMap{{'A', 3}, {'B', 4}, {0x2F26, 5}, {0x20000, 8}, {0x20001, 9}}));
  // The full map is read where there are both; the Windows platform's
  // before the Unicode platform's.
  EXPECT_EQ(ReadCharacterMap(CmapOf({{3, 1, Format4()}, {0, 4, Format12({{{'Z', 'Z', 1}}})}})),
            (CharacterMap{{'Z', 1}}));
  EXPECT_EQ(ReadCharacterMap(CmapOf({{0, 4, Format12({{{'Y', 'Y', 1}}})}, {3, 10, Format12({{{'Z', 'Z', 1}}})}})),
            (CharacterMap{{'Z', 1}}));
}

TEST(PrintFontFile, DamagedCharacterMapsReadAsNothing) {
  const std::string good = CmapOf({{3, 10, Format12({{{'A', 'B', 3}}})}});
  const struct {
    const char* name;
    std::string cmap;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 1)},
      {"groups out of order", CmapOf({{3, 10, Format12({{{'C', 'D', 3}}, {{'A', 'B', 1}}})}})},
      {"groups overlapping", CmapOf({{3, 10, Format12({{{'A', 'C', 3}}, {{'C', 'D', 1}}})}})},
      {"past Unicode", CmapOf({{3, 10, Format12({{{0x10FFFF, 0x110000, 3}}})}})},
      {"subtable past the end", U16({0, 1, 3, 10}) + U32({1000})},
      {"no Unicode subtable", CmapOf({{1, 0, Format12({{{'A', 'B', 3}}})}})},
      {"format 4 segments out of order",
       CmapOf({{3, 1, U16({4, 0, 0, 4, 0, 0, 0, 'Z', 'B', 0, 'Y', 'A', 0, 0, 0, 0})}})},
  };
  EXPECT_FALSE(ReadCharacterMap(good).empty());
  for (const auto& c : cases) EXPECT_TRUE(ReadCharacterMap(c.cmap).empty()) << c.name;
}

// Written as one full subtable under both Unicode entries, runs of
// characters on runs of glyphs in one group each, and read back the same.
TEST(PrintFontFile, CharacterMapTableReadsBack) {
  const CharacterMap map{{'A', 3}, {'B', 4}, {'C', 5}, {'E', 6}, {0x5B50, 15353}, {0x5B51, 9}, {0x20000, 7}};
  const std::string table = CharacterMapTable(map);
  EXPECT_EQ(ReadCharacterMap(table), map);
  ASSERT_EQ(ReadU16(table, 2), 2u);
  EXPECT_EQ(U16({ReadU16(table, 4), ReadU16(table, 6)}), U16({0, 4}));
  EXPECT_EQ(U16({ReadU16(table, 12), ReadU16(table, 14)}), U16({3, 10}));
  EXPECT_EQ(ReadU32(table, 8), ReadU32(table, 16));
  EXPECT_EQ(ReadU32(table, 20 + 12), 5u);  // A-C, E, U+5B50, U+5B51, U+20000
  EXPECT_EQ(table.size(), 20 + 16 + 5 * 12u);
}

TEST(PrintFontFile, StandInsSharingAGlyphAreLeftOut) {
  // Two radicals drawn as ideographs, a character standing for one that has
  // a glyph of its own, and two characters sharing a glyph that stand for
  // no other.
  const CharacterMap map{{0x2F26, 1}, {0x5B50, 1}, {0x2F8F, 2}, {0x884C, 2}, {0x00B5, 3},
                         {0x03BC, 4}, {'-', 5},    {0x2010, 5}};
  const auto standsFor = [](char32_t c, char32_t other) {
    return (c == 0x2F26 && other == 0x5B50) || (c == 0x2F8F && other == 0x884C) || (c == 0x00B5 && other == 0x03BC);
  };
  EXPECT_EQ(WithoutStandIns(map, standsFor),
            (CharacterMap{{0x5B50, 1}, {0x884C, 2}, {0x00B5, 3}, {0x03BC, 4}, {'-', 5}, {0x2010, 5}}));
}

// The records of a name table: (platform, encoding, language, id, bytes).
using NameRecords = std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::string>>;
NameRecords RecordsOf(const std::string& table) {
  NameRecords records;
  const std::uint32_t storage = ReadU16(table, 4);
  for (std::uint32_t i = 0; i < ReadU16(table, 2); ++i) {
    const std::size_t at = 6 + 12 * std::size_t{i};
    records.emplace_back(ReadU16(table, at), ReadU16(table, at + 2), ReadU16(table, at + 4), ReadU16(table, at + 6),
                         table.substr(storage + ReadU16(table, at + 10), ReadU16(table, at + 8)));
  }
  return records;
}

std::string Utf16(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) bytes += U16({unit});
  return bytes;
}

TEST(PrintFontFile, NameTableNamesThePrintFontAndKeepsTheRest) {
  // The original: its copyright (id 0), family (1), a localised family
  // (1 in Chinese), its PostScript name (6), licence (13) and a record of a
  // language tag (0x8000).
  const NameRecords original{{3, 1, 0x409, 0, Utf16(u"(c) maker")},   {3, 1, 0x409, 1, Utf16(u"Chart Sans")},
                             {3, 1, 0x804, 1, Utf16(u"图表黑体")},    {3, 1, 0x409, 6, Utf16(u"ChartSans-Bold")},
                             {3, 1, 0x409, 13, Utf16(u"licence")},   {3, 1, 0x8000, 13, Utf16(u"tagged")}};
  std::string records;
  std::string strings;
  for (const auto& [platform, encoding, language, id, text] : original) {
    records += U16({platform, encoding, language, id, static_cast<std::uint32_t>(text.size()),
                    static_cast<std::uint32_t>(strings.size())});
    strings += text;
  }
  const std::string table = U16({0, static_cast<std::uint32_t>(original.size()),
                                 static_cast<std::uint32_t>(6 + 12 * original.size())}) +
                            records + strings;
  EXPECT_EQ(RecordsOf(NameTable(table, u"Print Sans", u"Bold")),
            (NameRecords{{3, 1, 0x409, 0, Utf16(u"(c) maker")},
                         {3, 1, 0x409, 1, Utf16(u"Print Sans")},
                         {3, 1, 0x409, 2, Utf16(u"Bold")},
                         {3, 1, 0x409, 3, Utf16(u"PrintSans-Bold")},
                         {3, 1, 0x409, 4, Utf16(u"Print Sans Bold")},
                         {3, 1, 0x409, 6, Utf16(u"PrintSans-Bold")},
                         {3, 1, 0x409, 13, Utf16(u"licence")}}));
  // A damaged original gives the print font's names alone.
  EXPECT_EQ(RecordsOf(NameTable(table.substr(0, 20), u"P", u"Regular")).size(), 5u);
}

std::string FontFile(const FontTables& tables) {
  std::string font(FontFileSize(tables), '\x55');
  WriteFontFile(tables, font);
  return font;
}

std::uint32_t Checksum(const std::string& bytes) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) sum += ReadU32(bytes, at);
  return sum;
}

TEST(PrintFontFile, FontFileDirectoryAndChecksums) {
  std::string head(54, '\0');
  head.replace(8, 4, "\xFF\xFF\xFF\xFF");  // an old checksum adjustment
  const std::string cmap = CharacterMapTable({{'A', 1}});
  const FontTables tables{{"cmap", cmap}, {"CFF ", "cff"}, {"head", head}, {"OS/2", "os2"}};
  const std::string font = FontFile(tables);
  EXPECT_EQ(font.size(), 12 + 4 * 16 + 4 + 4 + 48 + 56u);  // CFF, OS/2, cmap and head padded
  EXPECT_EQ(font.substr(0, 4), "OTTO");
  ASSERT_EQ(ReadU16(font, 4), 4u);
  EXPECT_EQ(U16({ReadU16(font, 6), ReadU16(font, 8), ReadU16(font, 10)}), U16({64, 2, 0}));
  // The tables in the order of their tags, each where the directory says,
  // on a four-byte boundary, with its checksum.
  std::string previous;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t entry = 12 + 16 * i;
    const std::string tag = font.substr(entry, 4);
    EXPECT_LT(previous, tag);
    previous = tag;
    const std::uint32_t offset = ReadU32(font, entry + 8);
    const std::uint32_t length = ReadU32(font, entry + 12);
    EXPECT_EQ(offset % 4, 0u) << tag;
    std::string stored = font.substr(offset, length);
    if (tag == "head") {
      stored.replace(8, 4, std::string(4, '\0'));  // the table's checksum is taken with no adjustment
    } else {
      EXPECT_EQ(stored, tables.at(tag)) << tag;
    }
    // Padded with zeros to the next table.
    EXPECT_EQ(font.substr(offset + length, (4 - length % 4) % 4), std::string((4 - length % 4) % 4, '\0')) << tag;
    stored.append((4 - length % 4) % 4, '\0');
    EXPECT_EQ(ReadU32(font, entry + 4), Checksum(stored)) << tag;
  }
  // The adjustment makes the whole file sum up to the format's constant.
  EXPECT_EQ(Checksum(font), 0xB1B0AFBAu);
  // Without CFF outlines the file is TrueType.
  EXPECT_EQ(ReadU32(FontFile({{"glyf", "g"}, {"loca", "l"}}), 0), 0x00010000u);
}

}  // namespace
