// Reads arbitrary bytes as a note sound. An accepted sound holds whole
// frames of its format, and its samples loop through the mixer.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "simulation/SoundMixer.h"
#include "simulation/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sound = ReadWave({data, size});
  if (!sound) return 0;
  const std::size_t frame = std::size_t{sound->channels} * sound->bitsPerSample / 8;
  if (frame == 0 || sound->data.size() % frame != 0 || sound->data.size() > size) __builtin_trap();
  auto voice = std::make_shared<VoiceSamples>(VoiceSamples{MonoSamples(*sound), sound->samplesPerSecond});
  if (voice->samples.size() != sound->data.size() / frame) __builtin_trap();
  TwoVoiceMixer mixer;
  mixer.SetNoteSamples(voice);
  mixer.SetNoteAudible(true);
  std::int16_t out[64];
  mixer.Mix(out);
  return 0;
}
