/*
 * Tests TwoVoiceMixer on its own. Sounds come either from the music generator's wave bytes, parsed
 * by ReadWave and reduced to mono, or from hand-built sample buffers. The note voice sounds only
 * while it is audible and has samples, and the buzzer only while playing. HeardFrequency and
 * Silent judge the result from the mixer's output.
 */
#include "simulation/SoundMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulation/NoteTable.h"
#include "simulation/WaveFile.h"
#include "tests/simulation/SoundTestSupport.h"
#include "tools/music-generator/NoteWave.h"

namespace {

SharedVoiceSamples GeneratedSound(std::int32_t frequency) {
  const auto wave = ReadWave(NoteWaveBytes(frequency));
  // Returns null when the generated bytes do not parse as a wave.
  if (!wave) return nullptr;
  return std::make_shared<VoiceSamples>(VoiceSamples{MonoSamples(*wave), wave->samplesPerSecond});
}

TEST(TwoVoiceMixer, PlaysEachVoiceAtItsFrequency) {
  TwoVoiceMixer mixer;
  EXPECT_TRUE(Silent(mixer));
  mixer.SetNoteSamples(GeneratedSound(440));
  // Samples alone are not enough: the note voice stays silent until it is made audible.
  EXPECT_TRUE(Silent(mixer));
  mixer.SetNoteAudible(true);
  EXPECT_NEAR(HeardFrequency(mixer), 440, 1);

  mixer.SetNoteAudible(false);
  mixer.SetBuzzerSamples(GeneratedSound(kBuzzerSoundNumber));
  // The buzzer voice is heard on its own, whatever the note voice's audible flag is.
  mixer.SetBuzzerPlaying(true);
  EXPECT_NEAR(HeardFrequency(mixer), 5000, 1);
  mixer.SetBuzzerPlaying(false);
  EXPECT_TRUE(Silent(mixer));
}

TEST(TwoVoiceMixer, ShorterNoteLoopsOnlyItsOwnSamples) {
  TwoVoiceMixer mixer;
  mixer.SetNoteAudible(true);
  mixer.SetNoteSamples(GeneratedSound(131));  // a whole second of samples
  mixer.SetNoteSamples(GeneratedSound(5000));  // 441 samples
  // If the mixer kept looping over the earlier sound's length, the period would not be 441 samples
  // and 5000 Hz would not be heard.
  EXPECT_NEAR(HeardFrequency(mixer), 5000, 1);
}

TEST(TwoVoiceMixer, ConvertsTheSoundsRate) {
  // One period of a square wave in 8 samples at 44 100 per second: 5512.5 Hz.
  auto square = std::make_shared<VoiceSamples>();
  square->samples = {1000, 1000, 1000, 1000, -1000, -1000, -1000, -1000};
  // At twice the output rate, each output sample moves two input samples. The 8-sample period
  // therefore spans 4 output samples, and 22 050 / 4 gives 5512.5.
  square->samplesPerSecond = 2 * TwoVoiceMixer::kOutputRate;
  TwoVoiceMixer mixer;
  mixer.SetNoteSamples(square);
  mixer.SetNoteAudible(true);
  EXPECT_NEAR(HeardFrequency(mixer), 5512, 1);
}

TEST(TwoVoiceMixer, NoSoundIsSilence) {
  TwoVoiceMixer mixer;
  mixer.SetNoteSamples(GeneratedSound(440));
  mixer.SetNoteAudible(true);
  // Clearing the samples while the voice is audible must give silence.
  mixer.SetNoteSamples(nullptr);
  EXPECT_TRUE(Silent(mixer));
}

TEST(TwoVoiceMixer, BothVoicesAtFullScaleAreClipped) {
  auto loud = std::make_shared<VoiceSamples>(VoiceSamples{{30000, -30000}, TwoVoiceMixer::kOutputRate});
  TwoVoiceMixer mixer;
  mixer.SetNoteSamples(loud);
  mixer.SetBuzzerSamples(loud);
  mixer.SetNoteAudible(true);
  mixer.SetBuzzerPlaying(true);
  std::vector<std::int16_t> out(2);
  mixer.Mix(out);
  // The sums 30000 + 30000 = 60000 and −60000 fall outside int16, so they are clamped to 32767 and
  // −32768.
  EXPECT_EQ(out, (std::vector<std::int16_t>{32767, -32768}));
}

}  // namespace
