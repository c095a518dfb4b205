#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QIODevice;

// Sound is played by a small module of ours beside the program, loaded when
// a sound is first needed (platform/ProgramModule.h): the audio and media
// libraries behind it are many, and a start that plays nothing need not
// load them.

// A stream being played; it stops when destroyed.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
};

// Plays a sound file inside the program (the preview of the record-and-
// play dialog); errors come back as the player's own text.
class MediaPreview {
 public:
  virtual ~MediaPreview() = default;
  virtual void Play(const QString& path) = 0;
  virtual void Stop() = 0;
  std::function<void(const QString& error)> onError;
};

class SoundModule {
 public:
  // Plays 16-bit mono samples at `sampleRate`, read from `samples` as the
  // default audio output asks for them through a buffer of `bufferBytes`;
  // null when there is no output that takes that format.
  virtual std::unique_ptr<SoundStream> PlayMono16(QIODevice& samples, int sampleRate, qint64 bufferBytes) = 0;
  // A player made on its first use.
  virtual std::unique_ptr<MediaPreview> MakePreview() = 0;

 protected:
  ~SoundModule() = default;
};

// The module's file beside the program, and the function it exports, which
// returns its one instance for the rest of the process.
inline constexpr char kSoundModuleFile[] = "corvan-sound.so";
inline constexpr char kSoundModuleEntry[] = "CorvanSoundModule";

// The module in `folder` (LoadModule).
SoundModule* LoadSoundModule(const QString& folder, QString& error);

// The module beside the running program, loaded by the first call; null
// when it is missing or does not load, and then nothing is played.
SoundModule* LoadedSoundModule();

// The preview without the module: each play ends at once in the error
// `reason`, as a player that cannot reach an audio device does.
std::unique_ptr<MediaPreview> PreviewWithoutSound(QString reason);

// The module's preview, or without the module the one above.
std::unique_ptr<MediaPreview> MakeMediaPreview();
