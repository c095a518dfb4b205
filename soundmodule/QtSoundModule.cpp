// The sound module: the mixer's stream on Qt's audio output and the media
// player of the preview, in a library of their own that the program loads
// when a sound is first needed.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/SoundModule.h"

namespace {

class SinkStream final : public SoundStream {
 public:
  explicit SinkStream(std::unique_ptr<QAudioSink> sink) : sink_(std::move(sink)) {}
  // Stops the sink before it is destroyed, which ends its pulls from the samples device; that
  // device must outlive the stream.
  ~SinkStream() override { sink_->stop(); }

 private:
  std::unique_ptr<QAudioSink> sink_;
};

class PlayerPreview final : public MediaPreview {
 public:
  void Play(const QString& path) override {
    // The player and its output are made on the first Play and reused for every later path.
    if (!player_) {
      player_ = std::make_unique<QMediaPlayer>();
      output_ = std::make_unique<QAudioOutput>();
      player_->setAudioOutput(output_.get());
      // With player_ as the context object, the connection goes away with the player. The handler
      // forwards Qt's message only when onError is set.
      QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                       [this](QMediaPlayer::Error, const QString& text) {
        if (onError) onError(text);
      });
    }
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
  }
  void Stop() override {
    if (player_) player_->stop();
  }

 private:
  // Declared before player_, so it is destroyed after the player that was given it.
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
};

class QtSoundModule final : public SoundModule {
 public:
  // Returns null when there is no default output, when that output rejects mono Int16 at this
  // rate, or when the sink reports an error on start.
  std::unique_ptr<SoundStream> PlayMono16(QIODevice& samples, int sampleRate, qint64 bufferBytes) override {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull() || !output.isFormatSupported(format)) return nullptr;
    auto sink = std::make_unique<QAudioSink>(output, format);
    sink->setBufferSize(bufferBytes);
    sink->start(&samples);
    if (sink->error() != QAudio::NoError) return nullptr;
    return std::make_unique<SinkStream>(std::move(sink));
  }

  std::unique_ptr<MediaPreview> MakePreview() override { return std::make_unique<PlayerPreview>(); }
};

}  // namespace

// C linkage lets the program find this entry by name after loading the library. The module is a
// function-local static, made on the first call and shared by every caller.
extern "C" Q_DECL_EXPORT SoundModule* CorvanSoundModule() {
  static QtSoundModule module;
  return &module;
}
