/*
 * Passes notes and the buzzer switch on to the mixer's two voices, taking each note's samples from
 * the library by its frequency.
 */
#include "simulation/SimulatedSound.h"

#include "simulation/NoteTable.h"

SimulatedSound::SimulatedSound(TwoVoiceMixer& mixer, SoundLibrary& library) : mixer_(mixer), library_(library) {
  mixer_.SetBuzzerSamples(library_.Sound(kBuzzerSoundNumber));
  mixer_.SetBuzzerPlaying(false);
  mixer_.SetNoteAudible(false);
}

void SimulatedSound::PlayNote(std::int32_t frequency) {
  // Zero only mutes the voice and leaves its last samples set.
  if (frequency == 0) {
    mixer_.SetNoteAudible(false);
    return;
  }
  mixer_.SetNoteSamples(library_.Sound(frequency));
  mixer_.SetNoteAudible(true);
}

void SimulatedSound::SetBuzzerSound(std::int32_t on) { mixer_.SetBuzzerPlaying(on != 0); }
