#pragma once

#include <QIODevice>
#include <QObject>
#include <memory>

class SoundStream;
class TwoVoiceMixer;

// The mixer as an endless read-only stream of 16-bit mono samples at the
// mixer's rate, for the audio device to pull from.
class MixerIODevice final : public QIODevice {
 public:
  explicit MixerIODevice(TwoVoiceMixer& mixer, QObject* parent = nullptr);

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  TwoVoiceMixer& mixer_;
};

// Plays the mixer on the default audio output, through the sound module.
// Without the module, or an output device that takes the mixer's format,
// nothing is played, and runs go on silently; no message is shown.
class MixerAudioOutput final : public QObject {
 public:
  explicit MixerAudioOutput(TwoVoiceMixer& mixer, QObject* parent = nullptr);
  ~MixerAudioOutput() override;

  bool playing() const { return stream_ != nullptr; }

 private:
  MixerIODevice device_;
  std::unique_ptr<SoundStream> stream_;
};
