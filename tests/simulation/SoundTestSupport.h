#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "simulation/NoteTable.h"
#include "simulation/SoundMixer.h"
#include "tests/support/TempFolder.h"
#include "tools/music-generator/NoteWave.h"

// Upward zero crossings in one second of the mixer's output: the
// frequency heard.
inline int HeardFrequency(TwoVoiceMixer& mixer) {
  std::vector<std::int16_t> out(TwoVoiceMixer::kOutputRate);
  mixer.Mix(out);
  int crossings = 0;
  for (std::size_t i = 1; i < out.size(); ++i) crossings += out[i - 1] < 0 && out[i] >= 0;
  return crossings;
}

inline bool Silent(TwoVoiceMixer& mixer) {
  std::vector<std::int16_t> out(TwoVoiceMixer::kOutputRate / 10, 1);
  mixer.Mix(out);
  for (std::int16_t sample : out) {
    if (sample != 0) return false;
  }
  return true;
}

// A program folder whose "music" folder holds the generated sounds of the
// given numbers.
class MusicFolder {
 public:
  explicit MusicFolder(const std::vector<std::int32_t>& numbers) {
    std::filesystem::create_directories(folder_.path() / "music");
    for (std::int32_t number : numbers) {
      const auto bytes = NoteWaveBytes(number);
      std::ofstream(SoundFilePath(folder_.path(), number), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
};
