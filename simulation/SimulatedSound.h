#pragma once

#include <cstdint>

#include "simulation/SoundLibrary.h"
#include "simulation/SoundMixer.h"

// The sound of a run: only the selected robot is heard. The note voice
// plays the selected robot's note and the buzzer voice loops while its
// buzzer is on; the other robots' sounds are tracked by the run but not
// heard.
class SimulatedSound {
 public:
  // Gives the buzzer voice its sound and leaves the note voice silent.
  SimulatedSound(TwoVoiceMixer& mixer, SoundLibrary& library);

  // 0 silences the note voice; any other frequency plays its sound, or
  // silence when that sound could not be loaded.
  void PlayNote(std::int32_t frequency);
  // Non-zero loops the buzzer; zero stops it.
  void SetBuzzerSound(std::int32_t on);
  // After the selection changed: the newly selected robot's note and buzzer.
  void RestartSelectedRobotSounds(std::int32_t note, std::int32_t buzzer);
  // The end of a run: buzzer stopped, note silenced.
  void Silence();

 private:
  TwoVoiceMixer& mixer_;
  SoundLibrary& library_;
};
