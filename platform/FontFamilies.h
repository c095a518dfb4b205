#pragma once

#include <QString>
#include <string>

// Whether a font family is installed, answered as QFontDatabase::hasFamily
// answers it: the name after fontconfig's substitutions, looked for among
// the families Qt has. The substitution runs the name through every rule of
// the system's configuration, which is most of the cost; for a name whose
// substitution was kept (KeepFamilySubstitute) only the lookup is left.
bool HasFontFamily(const QString& family);

// fontconfig's first family for `family` after its substitutions, as Qt
// (whose font database on Linux is fontconfig's) asks for it when it checks
// the name; empty when fontconfig has none. Any thread.
std::string SubstitutedFamily(const std::string& family);

// Keeps `substituted` (from SubstitutedFamily) as the name HasFontFamily
// looks for when asked about `family`. The main thread, before it asks.
void KeepFamilySubstitute(const QString& family, const QString& substituted);
