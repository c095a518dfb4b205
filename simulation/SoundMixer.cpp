/*
 * The setters and Mix share one mutex, so a voice never changes halfway through a buffer. Each
 * voice steps through its source at source rate over output rate in 32.32 fixed point, taking the
 * lower neighbouring sample, and the two voices' sum is clamped to 16 bits.
 */
#include "simulation/SoundMixer.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kFractionBits = 32;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

}  // namespace

void TwoVoiceMixer::Voice::Replace(SharedVoiceSamples next) {
  if (next == samples) return;
  samples = std::move(next);
  position = 0;
}

std::int32_t TwoVoiceMixer::Voice::Next() {
  // A silent voice does not advance, so a stopped buzzer keeps its place.
  if (!on || !samples || samples->samples.empty() || samples->samplesPerSecond == 0) return 0;
  const std::uint64_t length = samples->samples.size();
  const std::int32_t value = samples->samples[position >> kFractionBits];
  // For example, 11025 Hz samples advance by 0x80000000 (half a sample) per output sample, so each
  // source sample is heard twice.
  position += (std::uint64_t{samples->samplesPerSecond} << kFractionBits) / kOutputRate;
  if ((position >> kFractionBits) >= length) {
    // Wraps the whole part modulo the length and keeps the fraction, so even a step longer than
    // the whole buffer lands inside it.
    position = ((position >> kFractionBits) % length) << kFractionBits | (position & kFractionMask);
  }
  return value;
}

void TwoVoiceMixer::SetNoteSamples(SharedVoiceSamples samples) {
  const std::lock_guard lock(mutex_);
  note_.Replace(std::move(samples));
}

void TwoVoiceMixer::SetNoteAudible(bool audible) {
  const std::lock_guard lock(mutex_);
  note_.on = audible;
}

void TwoVoiceMixer::SetBuzzerSamples(SharedVoiceSamples samples) {
  const std::lock_guard lock(mutex_);
  buzzer_.Replace(std::move(samples));
}

void TwoVoiceMixer::SetBuzzerPlaying(bool playing) {
  const std::lock_guard lock(mutex_);
  buzzer_.on = playing;
}

void TwoVoiceMixer::Mix(std::span<std::int16_t> out) {
  const std::lock_guard lock(mutex_);
  for (std::int16_t& sample : out) {
    const std::int32_t sum = note_.Next() + buzzer_.Next();
    sample = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum, std::numeric_limits<std::int16_t>::min(),
                                                                std::numeric_limits<std::int16_t>::max()));
  }
}
