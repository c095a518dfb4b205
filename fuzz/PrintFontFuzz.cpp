// The print font's reading of a font's character map and name table, over
// any bytes: what is read is written back and reads the same; every write
// makes a font file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/GridPrintFontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view table(reinterpret_cast<const char*>(bytes), size);
  const CharacterMap map = ReadCharacterMap(table);
  const std::string written = CharacterMapTable(WithoutStandIns(map, [](char32_t c, char32_t) { return c < 0x80; }));
  if (!map.empty() && ReadCharacterMap(CharacterMapTable(map)) != map) std::abort();
  const std::string name = NameTable(table, u"Print", u"Regular");
  const FontTables tables{{"cmap", written}, {"head", table}, {"name", name}};
  std::string font(FontFileSize(tables), '\0');
  if (font.size() % 4 != 0) std::abort();
  WriteFontFile(tables, font);
  return 0;
}
