#include "platform/FontConfigWarmUp.h"

#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <system_error>
#include <utility>

#include "platform/FontConfigPattern.h"
#include "platform/FontFamilies.h"

namespace {

// The application font's family where no desktop theme names one.
constexpr char kGenericSans[] = "Sans Serif";

// The family fontconfig puts first for the generic name, asked the way Qt
// asks for the fonts behind a family it does not have: upright, in the
// user's language, after the configuration's substitutions.
std::string ResolveGenericSans() {
  const FontConfigPattern pattern(FcPatternCreate());
  const FontConfigPattern defaults(FcPatternCreate());
  if (!pattern || !defaults) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kGenericSans));
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcDefaultSubstitute(defaults.get());
  FcChar8* language = nullptr;
  if (FcPatternGetString(defaults.get(), FC_LANG, 0, &language) == FcResultMatch) {
    FcPatternAddString(pattern.get(), FC_LANG, language);
  }
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return {};
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const FontConfigPattern best(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* family = nullptr;
  if (!best || FcPatternGetString(best.get(), FC_FAMILY, 0, &family) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(family);
}

}  // namespace

// Reading the configuration twice is harmless, only slower: fontconfig
// keeps whichever copy is published first and drops the other. Without a
// thread to spare, Qt reads it itself when it first needs it.
FontConfigWarmUp::FontConfigWarmUp(std::vector<std::string> checkedFamilies)
    : checkedFamilies_(std::move(checkedFamilies)) {
  try {
    thread_ = std::thread([this] {
      FcInit();
      genericSans_ = ResolveGenericSans();
      // The generic name's family is checked too (UseSimplifiedChineseGlyphs).
      if (!genericSans_.empty()) checkedFamilies_.push_back(genericSans_);
      const std::vector<std::string> firstNames = FirstFamilyNamesOfFonts();
      for (const std::string& family : checkedFamilies_) {
        std::string substituted = SubstitutedFamily(family);
        if (substituted.empty()) continue;
        const bool first = IsFirstFamilyNameOfAFont(QString::fromStdString(substituted), firstNames);
        substitutes_.push_back({family, std::move(substituted), first});
      }
    });
  } catch (const std::system_error&) {
  }
}

FontConfigWarmUp::~FontConfigWarmUp() { Finish(); }

void FontConfigWarmUp::Finish() {
  if (!thread_.joinable()) return;
  thread_.join();
  for (const Substitute& kept : substitutes_) {
    KeepFamilySubstitute(QString::fromStdString(kept.family), QString::fromStdString(kept.substituted),
                         kept.firstNameOfAFont);
  }
}

void FontConfigWarmUp::NameTheGenericFamily() const {
  QFont font = QGuiApplication::font();
  if (genericSans_.empty() || font.families() != QStringList{QString::fromLatin1(kGenericSans)}) return;
  font.setFamilies({QString::fromStdString(genericSans_)});
  // Qt's own setter: the widgets' per-class fonts stay as the theme gave them.
  QGuiApplication::setFont(font);
}
