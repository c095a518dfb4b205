/*
 * Tests for reading music items and for the note table. NextMusicItem reads one item of up to four
 * '|'-separated fields, in the order pitch, length, sharp and tempo, from the text at `position`.
 * It moves `position` past that item and past the ',' that ends it, so repeated calls walk a
 * comma-separated list. ReadDecimal reads each field. The note table must supply a sound file for
 * every frequency an item can produce.
 */
#include "simulation/MusicItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simulation/NoteTable.h"

namespace {

// One item's text, with the frequency and duration it must give.
struct ItemCase {
  std::string text;
  std::int32_t frequency;
  std::int32_t durationMs;
};

// Each case is a single item, so after the read the position must stand at the end of the text,
// including the stray spaces and trailing 'x' of the last two cases. Length 16 at tempo 0 gives
// 1000 ms, so "1|7|0|0" gives 7000 / 16 = 437.5, read as 437.
TEST(MusicItems, FrequencyAndDurationOfAnItem) {
  const ItemCase cases[] = {
      {"13|16|0|0", 440, 1000},
      {"13|16|1|0", 467, 1000},   // (440 + 494) / 2
      {"13|8|0|2", 440, 150},
      {"0|16|0|1", 0, 500},       // a rest
      {"0|16|1|1", 0, 500},       // a rest has no sharp
      {"1|200|0|5", 131, 200},    // an unknown tempo takes the length as ms
      {"1|200|0|-1", 131, 200},
      {"1|7|0|0", 131, 437},      // 7000 / 16 truncated
      {"1|-7|0|0", 131, -437},    // truncated toward zero
      {"28|16|1|0", 1975, 1000},  // the top pitch has nothing above it
      {"29|16|0|0", 0, 1000},     // beyond the table: a rest
      {"-1|16|1|0", 0, 1000},
      {" 13 |16|0|0", 440, 1000},
      {"13x|16|0|0", 440, 1000},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t position = 0;
    const MusicItem item = NextMusicItem(c.text, position);
    EXPECT_EQ(item.Frequency(), c.frequency);
    EXPECT_EQ(item.DurationMs(), c.durationMs);
    // A short read would leave part of the item for the next call and shift every later item.
    EXPECT_EQ(position, c.text.size());
  }
}

TEST(MusicItems, FieldsWithoutTheirBarReadZero) {
  std::size_t position = 0;
  // "13|16": the pitch takes "13", the length and sharp find no "|" and
  // read 0, and the tempo reads the rest.
  const MusicItem item = NextMusicItem("13|16", position);
  // With only two fields present, the last field read takes whatever text is left.
  EXPECT_EQ(item.pitch, 13);
  EXPECT_EQ(item.length, 0);
  EXPECT_EQ(item.sharp, 0);
  EXPECT_EQ(item.tempo, 16);

  position = 0;
  // Empty text reads as an all-zero item and leaves the position at 0, so a loop guarded by
  // `position < size` never calls on it.
  const MusicItem empty = NextMusicItem("", position);
  EXPECT_EQ(empty.pitch, 0);
  EXPECT_EQ(empty.tempo, 0);
  EXPECT_EQ(position, 0u);
}

TEST(MusicItems, WalksTheListItemByItem) {
  // The ",," holds an empty item, which reads as pitch 0. Three commas therefore give four items.
  const std::string notes = "13|16|0|0,0|16|0|1,,15|4|1|2";
  std::size_t position = 0;
  std::vector<std::int32_t> pitches;
  while (position < notes.size()) pitches.push_back(NextMusicItem(notes, position).pitch);
  EXPECT_EQ(pitches, (std::vector<std::int32_t>{13, 0, 0, 15}));
  EXPECT_EQ(position, notes.size());
}

// Out-of-range values clamp to the int32 limits instead of wrapping. A leading '+' is accepted,
// and a non-digit first character gives 0.
TEST(MusicItems, ReadDecimalSaturates) {
  EXPECT_EQ(ReadDecimal("99999999999999"), 2147483647);
  EXPECT_EQ(ReadDecimal("-99999999999999"), -2147483647 - 1);
  EXPECT_EQ(ReadDecimal("+12"), 12);
  EXPECT_EQ(ReadDecimal("x12"), 0);
  EXPECT_EQ(ReadDecimal(""), 0);
}

TEST(NoteTable, SoundFilesCoverEveryNoteAndTheBuzzer) {
  const std::vector<std::int32_t> numbers = SoundFileNumbers();
  // The list must be sorted for the binary_search calls below to be valid.
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  // Every pitch from 1 up to kPitchCount - 1, plain and sharp, must have a file named by its
  // frequency. Pitch 0 is a rest and has none.
  for (std::int32_t pitch = 1; pitch < kPitchCount; ++pitch) {
    for (std::int32_t sharp : {0, 1}) {
      EXPECT_TRUE(std::binary_search(numbers.begin(), numbers.end(), NoteFrequency(pitch, sharp)))
          << pitch << ' ' << sharp;
    }
  }
  // The buzzer's file comes after every note, so it is the largest number.
  EXPECT_EQ(numbers.back(), kBuzzerSoundNumber);
  EXPECT_EQ(SoundFilePath("/opt/corvan", 440), "/opt/corvan/music/440.wav");
}

}  // namespace
