#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtDebug>

// Modules of ours beside the program: libraries it loads when a feature is
// first used (sound, printing, the three-dimensional view's OpenGL), so
// that a start that uses none of them does not load the many libraries
// behind them. Each exports one function that returns its one instance for
// the rest of the process.

// The address of `entry` in the module `file` in `folder`, loading the
// module by its full path (no library path is searched); it stays loaded,
// since what it made may live until the process ends. Null when it is
// missing or does not load, with the loader's reason in `error`.
void* ModuleEntry(const QString& folder, const char* file, const char* entry, QString& error);

// The instance the module's entry returns; null as above.
template <class Module>
Module* LoadModule(const QString& folder, const char* file, const char* entry, QString& error) {
  using Entry = Module* ();
  auto* function = reinterpret_cast<Entry*>(ModuleEntry(folder, file, entry, error));
  return function != nullptr ? function() : nullptr;
}

// A module beside the running program, or why there is none.
template <class Module>
struct ModuleBesideProgram {
  Module* module = nullptr;
  QString error;
};

// Loads the module beside the running program; without it the program
// goes on without `feature`, and says so once on its error output.
template <class Module>
ModuleBesideProgram<Module> LoadBesideProgram(const char* file, const char* entry, const char* feature) {
  ModuleBesideProgram<Module> loaded;
  loaded.module = LoadModule<Module>(QCoreApplication::applicationDirPath(), file, entry, loaded.error);
  if (loaded.module == nullptr) qWarning("No %s: %s", feature, qPrintable(loaded.error));
  return loaded;
}
