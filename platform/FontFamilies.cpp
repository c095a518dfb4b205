#include "platform/FontFamilies.h"

#include <QFontDatabase>
#include <QHash>

#include "platform/FontConfigPattern.h"

namespace {

struct KeptSubstitute {
  QString name;
  bool firstNameOfAFont = false;
};

QHash<QString, KeptSubstitute>& KeptSubstitutes() {
  static QHash<QString, KeptSubstitute> kept;
  return kept;
}

// The form Qt gives a family name before it asks fontconfig: every word
// begins with a capital.
QString QtCapitalized(QString name) {
  bool wordStart = true;
  for (QChar& c : name) {
    if (wordStart) c = c.toUpper();
    wordStart = c.isSpace();
  }
  return name;
}

// Qt lists a family of several foundries once for each, as "Family
// [Foundry]".
QStringView FamilyOf(const QString& listed) {
  const qsizetype foundry = listed.indexOf(QStringLiteral(" ["));
  return foundry >= 0 && listed.endsWith(QLatin1Char(']')) ? QStringView(listed).left(foundry) : QStringView(listed);
}

}  // namespace

bool HasFontFamily(const QString& family) {
  const auto kept = KeptSubstitutes().constFind(family);
  // A name Qt would change, or one with a foundry, is asked as it is.
  if (kept == KeptSubstitutes().constEnd() || QtCapitalized(family) != family || family.contains(QLatin1Char('['))) {
    return QFontDatabase::hasFamily(family);
  }
  // Asking Qt would have it fill its whole database first.
  if (kept->firstNameOfAFont) return true;
  for (const QString& listed : QFontDatabase::families()) {
    if (FamilyOf(listed).compare(kept->name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

std::string SubstitutedFamily(const std::string& family) {
  const FontConfigPattern pattern(FcPatternCreate());
  if (!pattern) return {};
  if (!family.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcChar8* first = nullptr;
  if (FcPatternGetString(pattern.get(), FC_FAMILY, 0, &first) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(first);
}

std::vector<std::string> FirstFamilyNamesOfFonts() {
  std::vector<std::string> names;
  const FontConfigPattern all(FcPatternCreate());
  FcObjectSet* familyOnly = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (!all || familyOnly == nullptr) {
    if (familyOnly != nullptr) FcObjectSetDestroy(familyOnly);
    return names;
  }
  // Listed as Qt lists the fonts for its database: every font, nothing
  // asked of it.
  FcFontSet* fonts = FcFontList(nullptr, all.get(), familyOnly);
  FcObjectSetDestroy(familyOnly);
  if (fonts == nullptr) return names;
  names.reserve(static_cast<std::size_t>(fonts->nfont));
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* first = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &first) == FcResultMatch) {
      names.emplace_back(reinterpret_cast<const char*>(first));
    }
  }
  FcFontSetDestroy(fonts);
  return names;
}

bool IsFirstFamilyNameOfAFont(const QString& family, const std::vector<std::string>& firstNames) {
  for (const std::string& name : firstNames) {
    if (QString::fromStdString(name).compare(family, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void KeepFamilySubstitute(const QString& family, const QString& substituted, bool firstNameOfAFont) {
  KeptSubstitutes().insert(family, KeptSubstitute{substituted, firstNameOfAFont});
}
