#include "platform/FontFamilies.h"

#include <QFontDatabase>
#include <QHash>

#include "platform/FontConfigPattern.h"

namespace {

QHash<QString, QString>& KeptSubstitutes() {
  static QHash<QString, QString> kept;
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
  for (const QString& listed : QFontDatabase::families()) {
    if (FamilyOf(listed).compare(*kept, Qt::CaseInsensitive) == 0) return true;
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

void KeepFamilySubstitute(const QString& family, const QString& substituted) {
  KeptSubstitutes().insert(family, substituted);
}
