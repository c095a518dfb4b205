/*
 * Finds a module's exported function by opening the module at its full path with dlopen and
 * looking up the entry with dlsym.
 */
#include "platform/ProgramModule.h"

#include <dlfcn.h>

#include <QFile>

void* ModuleEntry(const QString& folder, const char* file, const char* entry, QString& error) {
  if (folder.isEmpty()) {
    error = QStringLiteral("no program folder to find %1 in").arg(QLatin1String(file));
    return nullptr;
  }
  const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(file));
  // RTLD_NOW makes a missing symbol fail here rather than on a later call; RTLD_LOCAL keeps the
  // module's symbols out of later loads.
  void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    error = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }
  void* function = dlsym(library, entry);
  if (function == nullptr) error = QString::fromLocal8Bit(dlerror());
  return function;
}
