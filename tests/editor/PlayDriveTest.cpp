// The record-and-play module's drive: found by its label among the mounted
// volumes, its sound files listed, and only those files previewed.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/PlayDrive.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes one byte, so the file exists and is not empty.
void Touch(const TempFolder& folder, const std::string& name) { std::ofstream(folder.File(name)) << "x"; }

// Only the first removable volume whose label matches exactly, case included, is taken. A fixed
// volume with the same label is skipped. No match gives an empty path.
TEST(PlayDriveTest, FirstRemovableVolumeLabelledExactly) {
  const std::vector<Volume> volumes{
      {"/", "VX_PLAY", false},             // not removable
      {"/media/a", "vx_play", true},       // the label compares exactly
      {"/media/b", "VX_PLAY1", true},
      {"/media/c", "VX_PLAY", true},
      {"/media/d", "VX_PLAY", true},
  };
  EXPECT_EQ(FindPlayDrive(volumes), "/media/c");
  EXPECT_EQ(FindPlayDrive({{"/media/a", "MUSIC", true}}), "");
  EXPECT_EQ(FindPlayDrive({}), "");
}

// Only regular files ending in .mp3 or .wav, in any case, are listed. All mp3 files come first,
// then all wav files, each group in order. Directories, names with no stem or with a later
// extension, and an empty or missing folder give nothing.
TEST(PlayDriveTest, ListsMp3ThenWavInAnyCase) {
  TempFolder drive;
  for (const char* name : {"b.mp3", "A.MP3", "c.Wav", "a.wav", "notes.txt", "mp3", "x.mp3.bak", ".wav"}) Touch(drive, name);
  std::filesystem::create_directory(drive.path() / "folder.mp3");
  EXPECT_EQ(ListPlayFiles(drive.path().string()), (std::vector<std::string>{"A.MP3", "b.mp3", "a.wav", "c.Wav"}));
  EXPECT_TRUE(ListPlayFiles("").empty());
  EXPECT_TRUE(ListPlayFiles((drive.path() / "missing").string()).empty());
}

TEST(PlayDriveTest, PreviewsOnlyExistingSoundFilesInTheRoot) {
  TempFolder drive;
  Touch(drive, "song.MP3");
  Touch(drive, "notes.txt");
  std::filesystem::create_directory(drive.path() / "sub");
  std::ofstream(drive.path() / "sub" / "deep.mp3") << "x";
  const std::string root = drive.path().string();
  EXPECT_EQ(PreviewFile(root, "song.MP3"), (drive.path() / "song.MP3").string());
  // Each of these is refused: a name that is empty, missing or not a sound file, a path into or
  // out of a folder with either slash, and a directory. Only a name directly in the root is
  // accepted.
  for (const char* refused : {"", "missing.mp3", "notes.txt", "sub/deep.mp3", "../song.MP3", "sub\\deep.mp3", "sub"}) {
    EXPECT_FALSE(PreviewFile(root, refused)) << refused;
  }
  EXPECT_FALSE(PreviewFile("", "song.MP3"));  // no play drive
}

}  // namespace
