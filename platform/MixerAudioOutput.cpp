#include "platform/MixerAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <cstdint>
#include <span>

#include "simulation/SoundMixer.h"

namespace {

constexpr qint64 kSampleBytes = sizeof(std::int16_t);
// A tenth of a second: short enough that a note or buzzer switch is heard
// at once.
constexpr qint64 kBufferBytes = TwoVoiceMixer::kOutputRate / 10 * kSampleBytes;

QAudioFormat MixerFormat() {
  QAudioFormat format;
  format.setSampleRate(static_cast<int>(TwoVoiceMixer::kOutputRate));
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

}  // namespace

MixerIODevice::MixerIODevice(TwoVoiceMixer& mixer, QObject* parent) : QIODevice(parent), mixer_(mixer) {}

qint64 MixerIODevice::bytesAvailable() const { return kBufferBytes + QIODevice::bytesAvailable(); }

qint64 MixerIODevice::readData(char* data, qint64 maxSize) {
  const qint64 samples = maxSize / kSampleBytes;
  mixer_.Mix(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(data), static_cast<std::size_t>(samples)));
  return samples * kSampleBytes;
}

qint64 MixerIODevice::writeData(const char*, qint64) { return -1; }

MixerAudioOutput::MixerAudioOutput(TwoVoiceMixer& mixer, QObject* parent) : QObject(parent), device_(mixer, this) {
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  const QAudioFormat format = MixerFormat();
  if (output.isNull() || !output.isFormatSupported(format)) return;
  // Unbuffered: a read-ahead buffer would delay every note switch.
  device_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  sink_ = std::make_unique<QAudioSink>(output, format);
  sink_->setBufferSize(kBufferBytes);
  sink_->start(&device_);
  if (sink_->error() != QAudio::NoError) sink_.reset();
}

MixerAudioOutput::~MixerAudioOutput() {
  if (sink_) sink_->stop();
}
