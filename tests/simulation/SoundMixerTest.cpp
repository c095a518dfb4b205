#include "simulation/SoundMixer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "simulation/NoteTable.h"
#include "simulation/SimulatedSound.h"
#include "simulation/SoundLibrary.h"
#include "simulation/WaveFile.h"
#include "tests/program/TempFolder.h"
#include "tools/music-generator/NoteWave.h"

namespace {

constexpr std::size_t kOneSecond = TwoVoiceMixer::kOutputRate;

SharedVoiceSamples GeneratedSound(std::int32_t frequency) {
  const auto wave = ReadWave(NoteWaveBytes(frequency));
  if (!wave) return nullptr;
  return std::make_shared<VoiceSamples>(VoiceSamples{MonoSamples(*wave), wave->samplesPerSecond});
}

// Upward zero crossings in one second of output: the frequency heard.
int HeardFrequency(TwoVoiceMixer& mixer) {
  std::vector<std::int16_t> out(kOneSecond);
  mixer.Mix(out);
  int crossings = 0;
  for (std::size_t i = 1; i < out.size(); ++i) crossings += out[i - 1] < 0 && out[i] >= 0;
  return crossings;
}

bool Silent(TwoVoiceMixer& mixer) {
  std::vector<std::int16_t> out(kOneSecond / 10, 1);
  mixer.Mix(out);
  for (std::int16_t sample : out) {
    if (sample != 0) return false;
  }
  return true;
}

TEST(TwoVoiceMixer, PlaysEachVoiceAtItsFrequency) {
  TwoVoiceMixer mixer;
  EXPECT_TRUE(Silent(mixer));
  mixer.SetNoteSamples(GeneratedSound(440));
  EXPECT_TRUE(Silent(mixer));
  mixer.SetNoteAudible(true);
  EXPECT_NEAR(HeardFrequency(mixer), 440, 1);

  mixer.SetNoteAudible(false);
  mixer.SetBuzzerSamples(GeneratedSound(kBuzzerSoundNumber));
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
  EXPECT_NEAR(HeardFrequency(mixer), 5000, 1);
}

TEST(TwoVoiceMixer, ConvertsTheSoundsRate) {
  // One period of a square wave in 8 samples at 44 100 per second: 5512.5 Hz.
  auto square = std::make_shared<VoiceSamples>();
  square->samples = {1000, 1000, 1000, 1000, -1000, -1000, -1000, -1000};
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
  EXPECT_EQ(out, (std::vector<std::int16_t>{32767, -32768}));
}

// A music folder with the generated sounds of the given numbers.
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

TEST(SimulatedSound, PlaysTheSelectedRobotsNoteAndBuzzer) {
  MusicFolder music({440, 467, kBuzzerSoundNumber});
  SoundLibrary library(music.path());
  TwoVoiceMixer mixer;
  SimulatedSound sound(mixer, library);
  EXPECT_TRUE(Silent(mixer));

  sound.PlayNote(467);
  EXPECT_NEAR(HeardFrequency(mixer), 467, 1);
  sound.PlayNote(0);
  EXPECT_TRUE(Silent(mixer));

  // Robot A plays 440 with its buzzer off, robot B is silent with its
  // buzzer on: switching between them switches what is heard.
  sound.RestartSelectedRobotSounds(440, 0);
  EXPECT_NEAR(HeardFrequency(mixer), 440, 1);
  sound.RestartSelectedRobotSounds(0, 1);
  EXPECT_NEAR(HeardFrequency(mixer), 5000, 1);
  sound.RestartSelectedRobotSounds(440, 0);
  EXPECT_NEAR(HeardFrequency(mixer), 440, 1);

  sound.SetBuzzerSound(1);
  sound.Silence();
  EXPECT_TRUE(Silent(mixer));
}

TEST(SimulatedSound, NoteWithoutItsFileIsSilent) {
  MusicFolder music({440, kBuzzerSoundNumber});
  std::ofstream(SoundFilePath(music.path(), 494)) << "not a sound";
  SoundLibrary library(music.path());
  TwoVoiceMixer mixer;
  SimulatedSound sound(mixer, library);
  sound.PlayNote(440);
  sound.PlayNote(494);  // malformed file
  EXPECT_TRUE(Silent(mixer));
  sound.PlayNote(440);
  sound.PlayNote(987);  // no file
  EXPECT_TRUE(Silent(mixer));
}

TEST(SimulatedSound, NoMusicFolderRunsSilently) {
  TempFolder empty;
  SoundLibrary library(empty.path());
  TwoVoiceMixer mixer;
  SimulatedSound sound(mixer, library);
  sound.RestartSelectedRobotSounds(440, 1);
  EXPECT_TRUE(Silent(mixer));
}

}  // namespace
