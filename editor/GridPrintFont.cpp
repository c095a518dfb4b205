#include "editor/GridPrintFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "editor/GridPainter.h"
#include "editor/GridPrintFontFile.h"

namespace {

constexpr char16_t kPrintFamily[] = u"CorvanVX Print CJK SC";

// The tables a face draws with; the character map and the names are the
// print font's own.
constexpr const char* kDrawingTables[] = {"BASE", "CFF ", "GDEF", "GPOS", "GSUB", "OS/2", "VORG", "cvt ", "fpgm",
                                          "gasp", "glyf", "head", "hhea", "hmtx", "kern", "loca", "maxp", "post",
                                          "prep", "vhea", "vmtx"};

// A character that the font draws with the glyph of another one only
// stands for it: a radical drawn as the ideograph it is taken from, or a
// compatibility form of the other character (a Kangxi radical is both).
bool StandsFor(char32_t character, char32_t other) {
  const bool radical = character >= 0x2E80 && character <= 0x2FDF;
  return radical || QChar::decomposition(character) == QString::fromUcs4(&other, 1);
}

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

// One face of the chart's font made over into the print font; false when
// the chart's font is not there or cannot be read.
bool AddPrintFace(bool bold) {
  QFont font(QtGridCanvas::kChartFamily);
  font.setBold(bold);
  const QRawFont face = QRawFont::fromFont(font);
  if (!face.isValid() || face.familyName() != QtGridCanvas::kChartFamily) return false;
  const CharacterMap characters = ReadCharacterMap(View(face.fontTable("cmap")));
  if (characters.empty()) return false;
  std::vector<QByteArray> drawing;  // the tables' bytes while the file is made
  drawing.reserve(std::size(kDrawingTables));
  FontTables tables;
  for (const char* tag : kDrawingTables) {
    drawing.push_back(face.fontTable(tag));
    if (!drawing.back().isEmpty()) tables.emplace(tag, View(drawing.back()));
  }
  const std::string cmap = CharacterMapTable(WithoutStandIns(characters, StandsFor));
  const std::string name = NameTable(View(face.fontTable("name")), kPrintFamily, bold ? u"Bold" : u"Regular");
  tables["cmap"] = cmap;
  tables["name"] = name;
  QByteArray file(qsizetype(FontFileSize(tables)), Qt::Uninitialized);
  WriteFontFile(tables, {file.data(), std::size_t(file.size())});
  drawing.clear();
  const int id = QFontDatabase::addApplicationFontFromData(file);
  return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QString::fromUtf16(kPrintFamily));
}

}  // namespace

QString GridPrintFamily() {
  static const QString family = AddPrintFace(false) && AddPrintFace(true) ? QString::fromUtf16(kPrintFamily)
                                                                          : QtGridCanvas::kChartFamily;
  return family;
}
