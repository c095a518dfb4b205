/*
 * Tests the obstacle sensor defaults file: two 4-byte words, an int32 sensor count, that many
 * float distances, then that many int32 flags, all written lowest byte first.
 * ParseObstacleDefaults starts from a distance of 15 and flags of 0 for each of the four sensors,
 * and overwrites only what the bytes validly hold. ObstacleDefaultsBytes builds the file's bytes,
 * and the Read and Write functions move them to and from a path that defaults to the data folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "fieldview/ObstacleDefaults.h"
#include "program/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace {

using ByteList = std::vector<std::uint8_t>;

void AppendInt(ByteList& bytes, std::int32_t value) {
  // The cast to unsigned makes the shifts well defined for negative values, so -1 gives four 0xFF
  // bytes.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

void AppendFloat(ByteList& bytes, float value) {
  std::uint32_t bits = 0;
  // memcpy copies the float's bit pattern without any numeric conversion, which gives the bytes
  // the reader decodes.
  std::memcpy(&bits, &value, 4);
  AppendInt(bytes, static_cast<std::int32_t>(bits));
}

// "zep\0" "red\0", the count, the distances, the flags.
ByteList File(std::int32_t count, const std::vector<float>& distances, const std::vector<std::int32_t>& flags) {
  ByteList bytes = {'z', 'e', 'p', 0, 'r', 'e', 'd', 0};
  // The count is written as given, even when fewer distances or flags follow. This lets the cases
  // build truncated and inconsistent files.
  AppendInt(bytes, count);
  for (const float d : distances) AppendFloat(bytes, d);
  for (const std::int32_t f : flags) AppendInt(bytes, f);
  return bytes;
}

ObstacleSettings Settings(std::array<float, 4> distance, std::array<std::int32_t, 4> shown) {
  ObstacleSettings s;
  s.distance = distance;
  s.showRange = shown;
  return s;
}

// The settings every rejected read is expected to return unchanged.
const ObstacleSettings kDefaults = Settings({15, 15, 15, 15}, {0, 0, 0, 0});

TEST(ObstacleDefaults, ReadingKeepsTheDefaultsForWhatTheFileDoesNotHold) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Bytes 3 and 7, the last byte of each word, are altered and still accepted.
  ByteList fourthBytes = File(4, {10, 20, 30, 40}, {1, 0, 1, 0});
  fourthBytes[3] = 'X';
  fourthBytes[7] = 0xFF;
  // Two whole flags followed by a single byte.
  ByteList cutInFlags = File(4, {10, 20, 30, 40}, {1, 1});
  cutInFlags.push_back(1);  // a flag cut short
  struct Case {
    const char* name;
    ByteList bytes;
    bool accepted;
    ObstacleSettings settings;
  };
  // A file cut short is still accepted, keeping what was whole. Distances outside 0 to 100 or NaN
  // fall back to 15, and flags other than 0 and 1 read as 0. The file is refused for a header cut
  // inside the count, for wrong first bytes of a word, and for a count of -1 or 5.
  const Case cases[] = {
      {"whole", File(4, {10, 20, 30, 40}, {1, 0, 1, 0}), true, Settings({10, 20, 30, 40}, {1, 0, 1, 0})},
      {"fourth bytes not compared", fourthBytes, true, Settings({10, 20, 30, 40}, {1, 0, 1, 0})},
      {"range limits", File(4, {0, 100, 0, 100}, {0, 0, 0, 1}), true, Settings({0, 100, 0, 100}, {0, 0, 0, 1})},
      {"two sensors", File(2, {5, 6}, {1, 1}), true, Settings({5, 6, 15, 15}, {1, 1, 0, 0})},
      {"none", File(0, {}, {}), true, kDefaults},
      {"cut in the flags", cutInFlags, true, Settings({10, 20, 30, 40}, {1, 1, 0, 0})},
      {"cut in the distances", File(4, {10, 20}, {}), true, Settings({10, 20, 15, 15}, {0, 0, 0, 0})},
      {"distances no dialog writes", File(4, {nan, -1, 101, 1e30f}, {2, -1, 1, 0}), true,
       Settings({15, 15, 15, 15}, {0, 0, 1, 0})},
      {"eleven bytes", [] { auto b = File(4, {}, {}); b.resize(11); return b; }(), false, kDefaults},
      {"empty", {}, false, kDefaults},
      {"five sensors", File(5, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}), false, kDefaults},
      {"negative count", File(-1, {1}, {1}), false, kDefaults},
      {"other first word", [] { auto b = File(4, {1, 2, 3, 4}, {}); b[0] = 'Z'; return b; }(), false, kDefaults},
      {"other second word", [] { auto b = File(4, {1, 2, 3, 4}, {}); b[6] = 'x'; return b; }(), false, kDefaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ObstacleDefaultsRead read = ParseObstacleDefaults(c.bytes);
    // Both the accepted flag and the complete settings are compared, so a rejected file must also
    // leave no partial values behind.
    EXPECT_EQ(read.accepted, c.accepted);
    EXPECT_EQ(read.settings, c.settings);
  }
}

TEST(ObstacleDefaults, WritesFourSensorsInTheFilesLayout) {
  const auto settings = Settings({10, 20.5f, 0, 100}, {1, 0, 0, 1});
  // The written bytes have exactly the layout that File builds for the same four distances and
  // flags.
  EXPECT_EQ(ObstacleDefaultsBytes(settings), File(4, {10, 20.5f, 0, 100}, {1, 0, 0, 1}));
}

TEST(ObstacleDefaults, TheFileInTheDataFolderRoundTrips) {
  // This test uses the real data folder path. Removing the file first makes the read start from a
  // missing file, which is refused and returns the defaults.
  std::filesystem::remove(ObstacleDefaultsPath());
  EXPECT_EQ(ObstacleDefaultsPath().filename(), "defaultred.def");
  const ObstacleDefaultsRead missing = ReadObstacleDefaults();
  EXPECT_FALSE(missing.accepted);
  EXPECT_EQ(missing.settings, kDefaults);

  const auto settings = Settings({1, 2, 3, 4}, {0, 1, 0, 1});
  // The bytes on disk must equal ObstacleDefaultsBytes, and reading them back must be accepted
  // unchanged. The file is removed afterwards so other tests start from a missing file again.
  ASSERT_TRUE(WriteObstacleDefaults(settings));
  EXPECT_EQ(ReadFileBytes(ObstacleDefaultsPath()), ObstacleDefaultsBytes(settings));
  const ObstacleDefaultsRead read = ReadObstacleDefaults();
  EXPECT_TRUE(read.accepted);
  EXPECT_EQ(read.settings, settings);
  std::filesystem::remove(ObstacleDefaultsPath());
}

TEST(ObstacleDefaults, AFileThatCannotBeWrittenLeavesNothingBehind) {
  TempFolder folder;
  const auto inMissingFolder = folder.path() / "missing" / "defaultred.def";
  // With the parent folder missing, the write fails and creates no file.
  EXPECT_FALSE(WriteObstacleDefaults(kDefaults, inMissingFolder));
  EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
  // A folder in the file's place is not replaced.
  const auto folderInPlace = folder.path() / "defaultred.def";
  std::filesystem::create_directory(folderInPlace);
  // A directory where the file should be makes the write fail. The directory stays, and reading it
  // yields the defaults.
  EXPECT_FALSE(WriteObstacleDefaults(kDefaults, folderInPlace));
  EXPECT_TRUE(std::filesystem::is_directory(folderInPlace));
  EXPECT_EQ(ReadObstacleDefaults(folderInPlace).settings, kDefaults);
}

TEST(ObstacleDefaults, ALinkUnderTheFilesNameIsNeverFollowed) {
  TempFolder folder;
  const auto target = folder.path() / "elsewhere.def";
  const Bytes planted = File(4, {1, 2, 3, 4}, {1, 1, 1, 1});
  {
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(planted.data()), static_cast<std::streamsize>(planted.size()));
  }
  const auto link = folder.path() / "defaultred.def";
  // The link points to a valid file with different settings. Reading through the link must still
  // return the defaults, and writing through it must fail. The target's bytes and the link itself
  // stay as they were.
  std::filesystem::create_symlink(target, link);
  EXPECT_EQ(ReadObstacleDefaults(link).settings, kDefaults);
  EXPECT_FALSE(WriteObstacleDefaults(kDefaults, link));
  EXPECT_EQ(ReadFileBytes(target), planted);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
