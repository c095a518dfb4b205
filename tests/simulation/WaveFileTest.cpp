/*
 * Checks ReadWave and MonoSamples against files built with WaveBytes. A table of whole files, each
 * either rejected or accepted with an expected payload, runs in one loop with a trace per case
 * name. Separate tests check the parsed format fields and the mono conversion.
 */
#include "simulation/WaveFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/simulation/WaveBytes.h"

namespace {

using Samples = std::vector<std::uint8_t>;

const Samples kFourBytes{0x01, 0x02, 0x03, 0x04};

// One table row; data is compared only when accepted is true.
struct WaveCase {
  std::string name;
  std::vector<std::uint8_t> file;
  bool accepted;
  Samples data;  // when accepted
};

std::vector<WaveCase> WaveCases() {
  // Payloads follow the claimed sizes: data claiming 2 of its 4 bytes gives 2, data claiming
  // 0xFFFFFFF0 gives the 4 present, and 6 bytes of 16-bit stereo (4-byte frames) give 4.
  return {
      {"plain header", WaveBytes().Format(1, 22050, 16).Data(kFourBytes).bytes(), true, kFourBytes},
      {"other chunks are skipped",
       WaveBytes().Chunk("LIST", 4, {9, 9, 9, 9}).Format(1, 22050, 16).Chunk("fact", 4, {0, 0, 0, 0})
           .Data(kFourBytes).bytes(),
       true, kFourBytes},
      {"odd chunk is padded", WaveBytes().Chunk("junk", 3, {7, 7, 7, 0}).Format(1, 8000, 8).Data({5, 6, 7}).bytes(),
       true, {5, 6, 7}},
      {"data longer than claimed stays out", WaveBytes().Format(1, 22050, 16).Chunk("data", 2, kFourBytes).bytes(),
       true, {0x01, 0x02}},
      {"data claims more than the file holds",
       WaveBytes().Format(1, 22050, 16).Chunk("data", 0xFFFFFFF0u, kFourBytes).bytes(), true, kFourBytes},
      {"half a frame is dropped", WaveBytes().Format(2, 22050, 16).Data({1, 2, 3, 4, 5, 6}).bytes(), true, kFourBytes},
      {"no data chunk", WaveBytes().Format(1, 22050, 16).bytes(), false, {}},
      {"data before the format", WaveBytes().Data(kFourBytes).Format(1, 22050, 16).bytes(), false, {}},
      {"format chunk too short", WaveBytes().Chunk("fmt ", 14, Samples(14, 1)).Data(kFourBytes).bytes(), false, {}},
      {"24 bits", WaveBytes().Format(1, 22050, 24).Data(kFourBytes).bytes(), false, {}},
      {"three channels", WaveBytes().Format(3, 22050, 16).Data(kFourBytes).bytes(), false, {}},
      {"no channel", WaveBytes().Format(0, 22050, 16).Data(kFourBytes).bytes(), false, {}},
      {"rate zero", WaveBytes().Format(1, 0, 16).Data(kFourBytes).bytes(), false, {}},
      {"unknown chunk claims the whole range",
       WaveBytes().Format(1, 22050, 16).Chunk("LIST", 0xFFFFFFFFu, kFourBytes).Data(kFourBytes).bytes(), false, {}},
      {"not RIFF", WaveBytes().Format(1, 22050, 16).Data(kFourBytes).bytes(), false, {}},
      {"empty file", {}, false, {}},
      {"tags only", WaveBytes().bytes(), false, {}},
  };
}

TEST(WaveFile, ReadsChunksWithinTheFile) {
  for (WaveCase c : WaveCases()) {
    // The builder always writes RIFF, so this case spoils the first tag here; the loop copies each
    // case, so only the copy changes.
    if (c.name == "not RIFF") c.file[0] = 'X';
    SCOPED_TRACE(c.name);
    const std::optional<WaveSound> sound = ReadWave(c.file);
    // ASSERT ends the test at the first case whose acceptance differs.
    ASSERT_EQ(sound.has_value(), c.accepted);
    if (sound) {
      EXPECT_EQ(sound->data, c.data);
    }
  }
}

TEST(WaveFile, TakesTheFormatFromItsChunk) {
  // Two 8-bit stereo bytes make exactly one whole frame.
  const auto sound = ReadWave(WaveBytes().Format(2, 44100, 8).Data({1, 2}).bytes());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->samplesPerSecond, 44100u);
  EXPECT_EQ(sound->bitsPerSample, 8);
}

TEST(WaveFile, MonoSamplesWidenAndAverage) {
  // The expected values fit (v - 128) * 256 for unsigned 8-bit input: 0 gives -32768, 128 gives 0
  // and 255 gives 127 * 256 = 32512.
  WaveSound eightBit{1, 8000, 8, {0, 128, 255}};
  EXPECT_EQ(MonoSamples(eightBit), (std::vector<std::int16_t>{-32768, 0, 32512}));

  // Left 1000, right -3000; then left -32768, right -32768.
  WaveSound stereo{2, 22050, 16, {0xE8, 0x03, 0x48, 0xF4, 0x00, 0x80, 0x00, 0x80}};
  // Each frame is the mean of its two sides: (1000 + -3000) / 2 = -1000 and (-32768 + -32768) / 2
  // = -32768.
  EXPECT_EQ(MonoSamples(stereo), (std::vector<std::int16_t>{-1000, -32768}));
}

}  // namespace
