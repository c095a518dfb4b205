/*
 * Reads and writes the OpenType pieces needed to give a font a new family: ReadCharacterMap picks
 * a Unicode cmap subtable and decodes it into character and glyph pairs, WithoutStandIns drops
 * characters that stand for another on the same glyph, CharacterMapTable encodes the rest as one
 * format 12 subtable, NameTable rebuilds the naming records, and FontFileSize and WriteFontFile
 * assemble the tables with their directory and checksums. Every read goes through Reader, which
 * yields nothing rather than reading past the end, and a malformed subtable gives an empty map.
 */
#include "editor/GridPrintFontFile.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <cstring>
#include <vector>

namespace {

// The highest Unicode code point; a format 12 group reaching past it is rejected.
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Big-endian reads that never go past the end: none when they would.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::optional<std::uint32_t> U16(std::size_t at) const { return Number(at, 2); }
  std::optional<std::uint32_t> U32(std::size_t at) const { return Number(at, 4); }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::optional<std::uint32_t> Number(std::size_t at, std::size_t length) const {
    // Checked by subtraction so that at + length cannot overflow.
    if (at > bytes_.size() || bytes_.size() - at < length) return std::nullopt;
    std::uint32_t value = 0;
    // Big-endian: bytes 01 02 read as 0x0102.
    for (std::size_t i = 0; i < length; ++i) value = (value << 8) | static_cast<unsigned char>(bytes_[at + i]);
    return value;
  }
  std::string_view bytes_;
};

void PutU16(std::string& out, std::uint32_t value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value >> 16);
  PutU16(out, value & 0xFFFF);
}

void SetU32(std::string& out, std::size_t at, std::uint32_t value) {
  std::string bytes;
  PutU32(bytes, value);
  // Overwrites four bytes in place; the caller ensures they exist.
  out.replace(at, 4, bytes);
}

// Format 12: groups of consecutive characters on consecutive glyphs, in
// order and apart, as the format demands (so no more characters than
// Unicode has).
std::optional<CharacterMap> ReadFormat12(const Reader& table, std::size_t at) {
  // The group count sits after format, reserved, length and language; groups of 12 bytes follow
  // from offset 16.
  const auto groups = table.U32(at + 12);
  if (!groups) return std::nullopt;
  CharacterMap map;
  std::uint64_t next = 0;  // the lowest character the next group may start at
  for (std::uint32_t i = 0; i < *groups; ++i) {
    const std::size_t group = at + 16 + std::size_t{i} * 12;
    const auto first = table.U32(group);
    const auto last = table.U32(group + 4);
    const auto glyph = table.U32(group + 8);
    // Groups must rise without overlapping; one bad or unreadable group fails the whole subtable.
    if (!first || !last || !glyph || *first < next || *last < *first || *last > kLastCodePoint) return std::nullopt;
    for (std::uint32_t c = *first; c <= *last; ++c) {
      const std::uint64_t g = std::uint64_t{*glyph} + (c - *first);
      // A group 0x4E00 to 0x4E02 from glyph 100 gives glyphs 100, 101 and 102; glyph 0 and ids
      // past 0xFFFF are dropped.
      if (g > 0 && g <= 0xFFFF) map.emplace_back(c, static_cast<std::uint16_t>(g));
    }
    next = std::uint64_t{*last} + 1;
  }
  return map;
}

// Format 4: segments of the Basic Multilingual Plane, each on a glyph
// offset or on an array of glyphs.
std::optional<CharacterMap> ReadFormat4(const Reader& table, std::size_t at) {
  // Layout: the end codes at 14, a 2-byte pad, then the start codes, deltas and range offsets,
  // each segments × 2 bytes.
  const auto segmentsTwice = table.U16(at + 6);
  if (!segmentsTwice) return std::nullopt;
  const std::size_t segments = *segmentsTwice / 2;
  const std::size_t ends = at + 14;
  const std::size_t starts = ends + 2 * segments + 2;
  const std::size_t deltas = starts + 2 * segments;
  const std::size_t rangeOffsets = deltas + 2 * segments;
  CharacterMap map;
  std::uint32_t next = 0;
  for (std::size_t s = 0; s < segments; ++s) {
    const auto last = table.U16(ends + 2 * s);
    const auto first = table.U16(starts + 2 * s);
    const auto delta = table.U16(deltas + 2 * s);
    const auto rangeOffset = table.U16(rangeOffsets + 2 * s);
    if (!last || !first || !delta || !rangeOffset || *first < next || *last < *first) return std::nullopt;
    // Stops before 0xFFFF, the sentinel the last segment ends with.
    for (std::uint32_t c = *first; c <= *last && c < 0xFFFF; ++c) {
      std::uint32_t glyph = 0;
      if (*rangeOffset == 0) {
        // The delta adds modulo 65536: character 0x41 with delta 0xFFE3 maps to glyph 0x24.
        glyph = (c + *delta) & 0xFFFF;
      } else {
        // The range offset counts bytes from its own slot, then two bytes per character past the
        // segment's start.
        const auto fromArray = table.U16(rangeOffsets + 2 * s + *rangeOffset + 2 * (c - *first));
        if (!fromArray) return std::nullopt;
        // A 0 in the glyph array stays unmapped; other entries still take the delta.
        glyph = *fromArray == 0 ? 0 : (*fromArray + *delta) & 0xFFFF;
      }
      if (glyph != 0) map.emplace_back(c, static_cast<std::uint16_t>(glyph));
    }
    next = *last + 1;
  }
  return map;
}

// The UTF-16 big-endian bytes of a name.
std::string NameBytes(std::u16string_view text) {
  std::string bytes;
  // Each UTF-16 unit as two bytes, high byte first.
  for (const char16_t unit : text) PutU16(bytes, unit);
  return bytes;
}

std::string Ascii(std::u16string_view text) {
  std::string ascii;
  for (const char16_t unit : text) {
    // Keeps printable ASCII without spaces: "Print CJK" becomes "PrintCJK".
    if (unit > 0x20 && unit < 0x7F) ascii += static_cast<char>(unit);
  }
  return ascii;
}

struct NameRecord {
  std::uint32_t platform, encoding, language, id;
  std::string text;
  bool operator<(const NameRecord& other) const {
    // The name table wants records sorted by platform, encoding, language and id.
    return std::tie(platform, encoding, language, id) <
           std::tie(other.platform, other.encoding, other.language, other.id);
  }
};

// The name ids that say which family and style a font is; the print font
// gives its own.
bool NamesTheFont(std::uint32_t id) {
  // Copied records with these ids are dropped; NameTable adds new ones for ids 1, 2, 3, 4 and 6
  // only.
  constexpr std::uint32_t kIds[] = {1, 2, 3, 4, 6, 16, 17, 18, 21, 22, 25};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

std::uint32_t Checksum(std::string_view bytes) {
  std::uint32_t sum = 0;
  // Sums big-endian 32-bit words, wrapping modulo 2^32, with a short last word padded by zeros:
  // bytes 00 00 00 01 02 sum to 0x02000001.
  for (std::size_t at = 0; at < bytes.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      word = (word << 8) | (at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0u);
    }
    sum += word;
  }
  return sum;
}

}  // namespace

CharacterMap ReadCharacterMap(std::string_view cmap) {
  const Reader table(cmap);
  // The subtable count; 8-byte encoding records follow from offset 4.
  const auto count = table.U16(2);
  if (!count) return {};
  // The subtable to read: the full Unicode one before the basic one, the
  // Windows platform's before the Unicode platform's.
  std::optional<std::size_t> chosen;
  // Above every real rank (0 to 3), so the first usable subtable is taken; a tie keeps the earlier
  // one.
  int chosenRank = 4;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto platform = table.U16(4 + 8 * std::size_t{i});
    const auto encoding = table.U16(6 + 8 * std::size_t{i});
    const auto offset = table.U32(8 + 8 * std::size_t{i});
    // A truncated record list gives up on the whole table; an unreadable or unsupported subtable
    // is only skipped.
    if (!platform || !encoding || !offset) return {};
    const auto format = table.U16(*offset);
    // Windows encodings 1 (basic plane) and 10 (full Unicode) are read; other Windows encodings
    // are not.
    const bool windows = *platform == 3 && (*encoding == 1 || *encoding == 10);
    if (!format || (*format != 12 && *format != 4) || (!windows && *platform != 0)) continue;
    const int rank = (*format == 12 ? 0 : 2) + (windows ? 0 : 1);
    if (rank < chosenRank) {
      chosen = *offset;
      chosenRank = rank;
    }
  }
  if (!chosen) return {};
  // Ranks 0 and 1 are the format 12 subtables.
  const std::optional<CharacterMap> map = chosenRank < 2 ? ReadFormat12(table, *chosen) : ReadFormat4(table, *chosen);
  return map.value_or(CharacterMap());
}

CharacterMap WithoutStandIns(const CharacterMap& map, const std::function<bool(char32_t, char32_t)>& standsFor) {
  // The characters by glyph; those of a glyph next to each other.
  std::vector<std::pair<std::uint16_t, char32_t>> byGlyph;
  byGlyph.reserve(map.size());
  for (const auto& [c, glyph] : map) byGlyph.emplace_back(glyph, c);
  // Sorting by glyph, then character, makes the characters of each glyph a run in code point
  // order.
  std::sort(byGlyph.begin(), byGlyph.end());
  std::vector<char32_t> standIns;
  for (auto first = byGlyph.begin(); first != byGlyph.end();) {
    const auto last = std::find_if(first, byGlyph.end(), [&](const auto& entry) { return entry.first != first->first; });
    for (auto c = first; c != last; ++c) {
      const bool standIn =
          std::any_of(first, last, [&](const auto& other) { return other != *c && standsFor(c->second, other.second); });
      if (standIn) standIns.push_back(c->second);
    }
    first = last;
  }
  // Sorted for the binary search below.
  std::sort(standIns.begin(), standIns.end());
  CharacterMap kept;
  kept.reserve(map.size() - standIns.size());
  // Keeps the input's order, so a map that rises by character still does.
  for (const auto& entry : map) {
    if (!std::binary_search(standIns.begin(), standIns.end(), entry.first)) kept.push_back(entry);
  }
  return kept;
}

std::string CharacterMapTable(const CharacterMap& map) {
  std::string groups;
  std::uint32_t count = 0;
  for (auto it = map.begin(); it != map.end();) {
    auto last = it;
    // Extends a group while character and glyph both rise by one: (0x41, 36), (0x42, 37), (0x44,
    // 39) make groups 0x41 to 0x42 from glyph 36 and 0x44 from 39. Groups follow the map's order,
    // so it must rise by character.
    while (std::next(last) != map.end() && std::next(last)->first == last->first + 1 &&
           std::next(last)->second == last->second + 1u) {
      ++last;
    }
    PutU32(groups, it->first);
    PutU32(groups, last->first);
    PutU32(groups, it->second);
    ++count;
    it = std::next(last);
  }
  // One subtable, under the Unicode platform and under the Windows one:
  // a font of CFF outlines whose map is under neither Unicode entry alone
  // would be given a map made from glyph names, which CJK fonts lack.
  std::string table;
  PutU16(table, 0);  // version
  PutU16(table, 2);
  for (const auto& [platform, encoding] : {std::pair{0u, 4u}, std::pair{3u, 10u}}) {  // full Unicode
    PutU16(table, platform);
    PutU16(table, encoding);
    // 20 is the 4-byte header plus two 8-byte encoding records; both records point at the same
    // subtable.
    PutU32(table, 20);  // right after this header
  }
  PutU16(table, 12);  // format 12
  PutU16(table, 0);
  // The subtable's length: its 16-byte header plus 12 bytes per group.
  PutU32(table, static_cast<std::uint32_t>(16 + groups.size()));
  PutU32(table, 0);  // any language
  PutU32(table, count);
  return table + groups;
}

std::string NameTable(std::string_view original, std::u16string_view family, std::u16string_view style) {
  std::vector<NameRecord> records;
  const Reader table(original);
  const auto count = table.U16(2);
  const auto storage = table.U16(4);
  // Without a readable count and storage offset no original records are copied.
  for (std::uint32_t i = 0; count && storage && i < *count; ++i) {
    const std::size_t at = 6 + 12 * std::size_t{i};
    const auto platform = table.U16(at);
    const auto encoding = table.U16(at + 2);
    const auto language = table.U16(at + 4);
    const auto id = table.U16(at + 6);
    const auto length = table.U16(at + 8);
    const auto offset = table.U16(at + 10);
    // A truncated record stops the copying; records read so far stay.
    if (!platform || !encoding || !language || !id || !length || !offset) break;
    // Strings live at the storage offset plus each record's offset; one out of bounds skips only
    // its record.
    const std::size_t from = std::size_t{*storage} + *offset;
    // Language tags (ids from 0x8000) live past the records; they go.
    if (NamesTheFont(*id) || *language >= 0x8000 || from > original.size() || original.size() - from < *length) {
      continue;
    }
    records.push_back({*platform, *encoding, *language, *id, std::string(original.substr(from, *length))});
  }
  const std::u16string full = std::u16string(family) + u" " + std::u16string(style);
  // The PostScript name is family-style in ASCII: "Print CJK" and "Bold" give "PrintCJK-Bold".
  const std::string postscript = Ascii(family) + "-" + Ascii(style);
  const std::u16string postscript16(postscript.begin(), postscript.end());
  for (const auto& [id, text] : {std::pair<std::uint32_t, std::u16string>{1, std::u16string(family)},
                                 {2, std::u16string(style)},
                                 {3, postscript16},
                                 {4, full},
                                 {6, postscript16}}) {
    // Added as Windows platform, Unicode BMP encoding, language 0x409.
    records.push_back({3, 1, 0x409, id, NameBytes(text)});  // Windows, Unicode, English
  }
  std::sort(records.begin(), records.end());

  std::string out;
  PutU16(out, 0);  // format
  PutU16(out, static_cast<std::uint32_t>(records.size()));
  // Strings start right after the 6-byte header and the 12-byte records.
  PutU16(out, static_cast<std::uint32_t>(6 + 12 * records.size()));
  std::string strings;
  for (const NameRecord& record : records) {
    PutU16(out, record.platform);
    PutU16(out, record.encoding);
    PutU16(out, record.language);
    PutU16(out, record.id);
    PutU16(out, static_cast<std::uint32_t>(record.text.size()));
    PutU16(out, static_cast<std::uint32_t>(strings.size()));
    strings += record.text;
  }
  return out + strings;
}

std::size_t FontFileSize(const FontTables& tables) {
  // A 12-byte header and a 16-byte directory entry per table, each table padded to four bytes.
  std::size_t size = 12 + 16 * tables.size();
  for (const auto& [tag, bytes] : tables) size += (bytes.size() + 3) / 4 * 4;
  return size;
}

void WriteFontFile(const FontTables& tables, std::span<char> out) {
  const auto count = static_cast<std::uint32_t>(tables.size());
  std::uint32_t power = 1;
  std::uint32_t log = 0;
  while (power * 2 <= count) power *= 2, ++log;
  std::string directory;
  // The version is "OTTO" when CFF outlines are present, else the TrueType version 1.0.
  PutU32(directory, tables.count("CFF ") != 0 ? 0x4F54544F : 0x00010000);  // "OTTO" or TrueType
  PutU16(directory, count);
  PutU16(directory, power * 16);
  PutU16(directory, log);
  PutU16(directory, count * 16 - power * 16);
  // The "head" table goes in with the file's checksum adjustment made 0;
  // the adjustment then makes the whole file's checksum (that of its
  // directory and of every table, each padded to four bytes) the format's
  // constant.
  std::string head;
  std::size_t headAt = 0;
  std::uint32_t sum = 0;
  std::size_t offset = 12 + 16 * tables.size();
  for (const auto& [tag, bytes] : tables) {  // in the order of their tags, as the format demands
    std::string_view table = bytes;
    // The checksum adjustment at offset 8 of head must be 0 while checksums are taken.
    if (tag == "head" && table.size() >= 12) {
      head = table;
      SetU32(head, 8, 0);
      table = head;
      headAt = offset;
    }
    const std::uint32_t checksum = Checksum(table);
    sum += checksum;
    directory += tag.substr(0, 4);
    directory.append(4 - std::min<std::size_t>(tag.size(), 4), ' ');
    PutU32(directory, checksum);
    PutU32(directory, static_cast<std::uint32_t>(offset));
    PutU32(directory, static_cast<std::uint32_t>(table.size()));
    std::memcpy(out.data() + offset, table.data(), table.size());
    // Zero padding to four bytes: a 54-byte table gets 2.
    std::memset(out.data() + offset + table.size(), 0, (4 - table.size() % 4) % 4);
    offset += (table.size() + 3) / 4 * 4;
  }
  // The directory goes in last, once every table's checksum and offset is known; out must hold
  // FontFileSize bytes.
  std::memcpy(out.data(), directory.data(), directory.size());
  if (!head.empty()) {
    std::string adjustment;
    // 0xB1B0AFBA minus the directory's and tables' checksums makes the whole file sum to that
    // constant.
    PutU32(adjustment, 0xB1B0AFBA - (sum + Checksum(directory)));
    std::memcpy(out.data() + headAt + 8, adjustment.data(), 4);
  }
}
