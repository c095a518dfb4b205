#include "platform/SoundModule.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QtDebug>

namespace {

class SilentPreview final : public MediaPreview {
 public:
  explicit SilentPreview(QString reason) : reason_(std::move(reason)) {}
  void Play(const QString&) override {
    if (onError) onError(reason_);
  }
  void Stop() override {}

 private:
  QString reason_;
};

struct LoadedModule {
  SoundModule* module = nullptr;
  QString error;
};

const LoadedModule& ModuleBesideProgram() {
  static const LoadedModule loaded = [] {
    LoadedModule result;
    result.module = LoadSoundModule(QCoreApplication::applicationDirPath(), result.error);
    if (result.module == nullptr) qWarning("No sound: %s", qPrintable(result.error));
    return result;
  }();
  return loaded;
}

}  // namespace

SoundModule* LoadSoundModule(const QString& folder, QString& error) {
  if (folder.isEmpty()) {
    error = QStringLiteral("no program folder to find %1 in").arg(QLatin1String(kSoundModuleFile));
    return nullptr;
  }
  const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kSoundModuleFile));
  void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    error = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }
  auto* entry = reinterpret_cast<SoundModuleEntry*>(dlsym(library, kSoundModuleEntry));
  if (entry == nullptr) {
    error = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }
  return entry();
}

SoundModule* LoadedSoundModule() { return ModuleBesideProgram().module; }

std::unique_ptr<MediaPreview> PreviewWithoutSound(QString reason) {
  return std::make_unique<SilentPreview>(std::move(reason));
}

std::unique_ptr<MediaPreview> MakeMediaPreview() {
  const LoadedModule& loaded = ModuleBesideProgram();
  if (loaded.module != nullptr) return loaded.module->MakePreview();
  return PreviewWithoutSound(loaded.error);
}
