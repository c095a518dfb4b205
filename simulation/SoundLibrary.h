#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

#include "simulation/SoundMixer.h"

// The note and buzzer sounds of the "music" folder beside the executable,
// read on first use and kept. A file that is missing or not accepted gives
// null, every time it is asked for.
class SoundLibrary {
 public:
  explicit SoundLibrary(std::filesystem::path programFolder);

  SharedVoiceSamples Sound(std::int32_t number);

 private:
  std::filesystem::path programFolder_;
  std::map<std::int32_t, SharedVoiceSamples> loaded_;
};
