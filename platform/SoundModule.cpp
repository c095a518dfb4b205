/*
 * Reaches the sound module beside the program, which is loaded once by Loaded(); a preview comes
 * from the module when it loaded, and otherwise from SilentPreview, which reports the load's error
 * on every play.
 */
#include "platform/SoundModule.h"

#include "platform/ProgramModule.h"

namespace {

class SilentPreview final : public MediaPreview {
 public:
  explicit SilentPreview(QString reason) : reason_(std::move(reason)) {}
  void Play(const QString&) override {
    // The error goes through onError so that the dialog shows it as a player's error; with no
    // handler set, the play is simply dropped.
    if (onError) onError(reason_);
  }
  void Stop() override {}

 private:
  QString reason_;
};

const ModuleBesideProgram<SoundModule>& Loaded() {
  static const auto loaded = LoadBesideProgram<SoundModule>(kSoundModuleFile, kSoundModuleEntry, "sound");
  return loaded;
}

}  // namespace

SoundModule* LoadSoundModule(const QString& folder, QString& error) {
  return LoadModule<SoundModule>(folder, kSoundModuleFile, kSoundModuleEntry, error);
}

SoundModule* LoadedSoundModule() { return Loaded().module; }

std::unique_ptr<MediaPreview> PreviewWithoutSound(QString reason) {
  return std::make_unique<SilentPreview>(std::move(reason));
}

std::unique_ptr<MediaPreview> MakeMediaPreview() {
  const ModuleBesideProgram<SoundModule>& loaded = Loaded();
  if (loaded.module != nullptr) return loaded.module->MakePreview();
  return PreviewWithoutSound(loaded.error);
}
