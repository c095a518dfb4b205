#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The pieces of an OpenType font file that the print font is made of
// (GridPrintFont.h): plain bytes, big-endian as the format has them.

// Tables by their four-character tag (the bytes stay the caller's).
using FontTables = std::map<std::string, std::string_view>;
// Characters and the glyphs they lead to, in the order of the characters.
using CharacterMap = std::vector<std::pair<char32_t, std::uint16_t>>;

// The mapping of a "cmap" table's Unicode subtable (format 12, else format
// 4); empty when there is none or it is damaged.
CharacterMap ReadCharacterMap(std::string_view cmap);
// `map` without each character that shares its glyph with another one and
// `standsFor` that other one.
CharacterMap WithoutStandIns(const CharacterMap& map, const std::function<bool(char32_t, char32_t)>& standsFor);
// A "cmap" table of one full Unicode subtable (format 12) holding `map`.
std::string CharacterMapTable(const CharacterMap& map);
// A "name" table naming the family and the style ("Regular", "Bold"); the
// other names of `original` (copyright, licence and the like) stay.
std::string NameTable(std::string_view original, std::u16string_view family, std::u16string_view style);
// The font file of the tables (CFF outlines or TrueType ones): its size,
// and the file written into `out` of that size. A font is large (the CJK
// font's outlines take some 16 MB): its bytes are copied once.
std::size_t FontFileSize(const FontTables& tables);
void WriteFontFile(const FontTables& tables, std::span<char> out);
