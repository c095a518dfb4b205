/*
 * Loads a sound by number from a WAV file under the program folder and remembers the result,
 * failures included, so each number's file is read at most once.
 */
#include "simulation/SoundLibrary.h"

#include <optional>
#include <utility>

#include "simulation/NoteTable.h"
#include "simulation/WaveFile.h"

SoundLibrary::SoundLibrary(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

SharedVoiceSamples SoundLibrary::Sound(std::int32_t number) {
  const auto known = loaded_.find(number);
  if (known != loaded_.end()) return known->second;
  SharedVoiceSamples samples;
  if (const std::optional<WaveSound> wave = LoadWaveFile(SoundFilePath(programFolder_, number))) {
    auto voice = std::make_shared<VoiceSamples>();
    voice->samples = MonoSamples(*wave);
    voice->samplesPerSecond = wave->samplesPerSecond;
    // A file in an accepted format that holds no whole frame is stored as null, like a missing
    // file.
    if (!voice->samples.empty()) samples = std::move(voice);
  }
  loaded_.emplace(number, samples);
  return samples;
}
