/*
 * Maps a pitch and sharp flag to a frequency, and lists and names the sound files a run may need,
 * each numbered by such a frequency.
 */
#include "simulation/NoteTable.h"

#include <algorithm>
#include <string>

std::int32_t NoteFrequency(std::int32_t pitch, std::int32_t sharp) {
  if (pitch < 0 || pitch >= kPitchCount) return 0;
  const auto at = static_cast<std::size_t>(pitch);
  // Example: pitch 13 with sharp gives (440 + 494) / 2 = 467.
  if (sharp == 0 || pitch == 0 || pitch + 1 == kPitchCount) return NoteFrequencyTable[at];
  return (NoteFrequencyTable[at] + NoteFrequencyTable[at + 1]) / 2;
}

std::vector<std::int32_t> SoundFileNumbers() {
  std::vector<std::int32_t> numbers;
  for (std::int32_t pitch = 1; pitch < kPitchCount; ++pitch) {
    numbers.push_back(NoteFrequency(pitch, 0));
    numbers.push_back(NoteFrequency(pitch, 1));
  }
  numbers.push_back(kBuzzerSoundNumber);
  std::sort(numbers.begin(), numbers.end());
  // The top pitch's sharp repeats its natural frequency, so duplicates are dropped after sorting.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

std::filesystem::path SoundFilePath(const std::filesystem::path& programFolder, std::int32_t number) {
  return programFolder / "music" / (std::to_string(number) + ".wav");
}
