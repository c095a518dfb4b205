#pragma once

#include <QString>
#include <string>
#include <vector>

// Whether a font family is installed, answered as QFontDatabase::hasFamily
// answers it: the name after fontconfig's substitutions, looked for among
// the families Qt has. The substitution runs the name through every rule of
// the system's configuration, which is most of the cost; for a name whose
// substitution was kept (KeepFamilySubstitute) only the lookup is left, and
// none at all when the kept name is a font's first family name: Qt files
// every font fontconfig lists under that name, so it has the family without
// its database being filled first.
bool HasFontFamily(const QString& family);

// fontconfig's first family for `family` after its substitutions, as Qt
// (whose font database on Linux is fontconfig's) asks for it when it checks
// the name; empty when fontconfig has none. Any thread.
std::string SubstitutedFamily(const std::string& family);

// The first family name of each font fontconfig lists (the name Qt files
// the font under), one entry per font; empty when fontconfig lists none.
// Any thread.
std::vector<std::string> FirstFamilyNamesOfFonts();

// Whether `family` is one of `firstNames` (from FirstFamilyNamesOfFonts),
// compared as Qt compares family names: ignoring case.
bool IsFirstFamilyNameOfAFont(const QString& family, const std::vector<std::string>& firstNames);

// Keeps `substituted` (from SubstitutedFamily) as the name HasFontFamily
// looks for when asked about `family`; `firstNameOfAFont` says that it is
// (IsFirstFamilyNameOfAFont). The main thread, before it asks.
void KeepFamilySubstitute(const QString& family, const QString& substituted, bool firstNameOfAFont = false);
