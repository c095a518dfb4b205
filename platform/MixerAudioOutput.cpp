#include "platform/MixerAudioOutput.h"

#include <cstdint>
#include <span>

#include "platform/SoundModule.h"
#include "simulation/SoundMixer.h"

namespace {

constexpr qint64 kSampleBytes = sizeof(std::int16_t);
// A tenth of a second: short enough that a note or buzzer switch is heard
// at once.
constexpr qint64 kBufferBytes = TwoVoiceMixer::kOutputRate / 10 * kSampleBytes;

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
  SoundModule* module = LoadedSoundModule();
  if (module == nullptr) return;
  // Unbuffered: a read-ahead buffer would delay every note switch.
  device_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  stream_ = module->PlayMono16(device_, static_cast<int>(TwoVoiceMixer::kOutputRate), kBufferBytes);
}

MixerAudioOutput::~MixerAudioOutput() = default;
