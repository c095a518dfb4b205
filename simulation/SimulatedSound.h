#pragma once

#include <cstdint>

#include "simulation/RunSinks.h"
#include "simulation/SoundLibrary.h"
#include "simulation/SoundMixer.h"

// The field view's sound output: the note voice plays the selected robot's
// note and the buzzer voice loops while its buzzer is on.
class SimulatedSound final : public SoundSink {
 public:
  // Gives the buzzer voice its sound and leaves both voices silent.
  SimulatedSound(TwoVoiceMixer& mixer, SoundLibrary& library);

  // 0 silences the note voice; any other frequency plays its sound, or
  // silence when that sound could not be loaded.
  void PlayNote(std::int32_t frequency) override;
  void SetBuzzerSound(std::int32_t on) override;

 private:
  TwoVoiceMixer& mixer_;
  SoundLibrary& library_;
};
