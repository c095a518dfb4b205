// Document files: only regular files are read, and never with an open that
// waits; a save through a link replaces the file the link leads to and
// keeps the link; a read-only file is refused, not replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "program/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// A FIFO without a writer would hold a blocking open for ever: the test
// would not end.
TEST(ReadFileBytes, ReadsOnlyRegularFilesAndNeverWaits) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.rbt";
  ASSERT_TRUE(ReplaceFileContents(file, BytesOf("program")));
  const fs::path fifo = folder.path() / "fifo.rbt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder.path() / "folder.rbt");
  fs::create_symlink(file, folder.path() / "link.rbt");
  fs::create_symlink(fifo, folder.path() / "fifo-link.rbt");

  EXPECT_EQ(ReadFileBytes(file), BytesOf("program"));
  EXPECT_EQ(ReadFileBytes(folder.path() / "link.rbt"), BytesOf("program"));
  for (const fs::path& refused : {fifo, folder.path() / "fifo-link.rbt", folder.path() / "folder.rbt",
                                  fs::path("/dev/null"), folder.path() / "missing.rbt"}) {
    EXPECT_EQ(ReadFileBytes(refused), std::nullopt) << refused;
  }
}

class SaveDocument : public testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& text, mode_t mode = 0644) {
    const fs::path path = folder_.path() / name;
    EXPECT_TRUE(ReplaceFileContents(path, BytesOf(text)));
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }
  fs::path Link(const std::string& name, const fs::path& target) {
    const fs::path path = folder_.path() / name;
    fs::create_symlink(target, path);
    return path;
  }

  TempFolder folder_;
};

// The link stays, the file it leads to (through a relative link, an
// absolute one, or a chain of both) takes the new bytes and keeps its mode.
TEST_F(SaveDocument, ThroughALinkReplacesItsTargetAndKeepsTheLink) {
  fs::create_directory(folder_.path() / "real");
  const fs::path target = Write("real/p.rbt", "old", 0640);
  const fs::path relative = Link("relative.rbt", "real/p.rbt");
  const fs::path absolute = Link("absolute.rbt", target);
  const fs::path chain = Link("chain.rbt", "relative.rbt");
  for (const fs::path& link : {relative, absolute, chain}) {
    SCOPED_TRACE(link.filename().string());
    const std::string text = "saved through " + link.filename().string();
    ASSERT_TRUE(SaveDocumentFile(link, BytesOf(text)));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), BytesOf(text));
    EXPECT_EQ(ModeOf(target), 0640u);
  }
  // Nothing was left beside the target or the links.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path() / "real"), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 4);
}

TEST_F(SaveDocument, NewNamesAndLinksToNewNamesAreCreated) {
  ASSERT_TRUE(SaveDocumentFile(folder_.path() / "new.rbt", BytesOf("new")));
  EXPECT_EQ(ReadFileBytes(folder_.path() / "new.rbt"), BytesOf("new"));
  const fs::path link = Link("dangling.rbt", "made.rbt");
  ASSERT_TRUE(SaveDocumentFile(link, BytesOf("made")));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(folder_.path() / "made.rbt"), BytesOf("made"));
}

// Refused with nothing changed: a read-only file (whoever saves), one
// reached through a link, a folder, a FIFO, a loop of links.
TEST_F(SaveDocument, RefusesWhatItMustNotReplace) {
  const fs::path readOnly = Write("read-only.rbt", "kept", 0444);
  const fs::path linkToReadOnly = Link("to-read-only.rbt", readOnly);
  fs::create_directory(folder_.path() / "folder.rbt");
  ASSERT_EQ(::mkfifo((folder_.path() / "fifo.rbt").c_str(), 0600), 0);
  const fs::path loop = Link("loop-a.rbt", "loop-b.rbt");
  Link("loop-b.rbt", "loop-a.rbt");
  for (const fs::path& path : {readOnly, linkToReadOnly, folder_.path() / "folder.rbt", folder_.path() / "fifo.rbt",
                               loop}) {
    EXPECT_FALSE(SaveDocumentFile(path, BytesOf("new"))) << path;
  }
  EXPECT_EQ(ReadFileBytes(readOnly), BytesOf("kept"));
  EXPECT_EQ(ModeOf(readOnly), 0444u);
  EXPECT_TRUE(fs::is_symlink(linkToReadOnly));
  EXPECT_TRUE(fs::is_directory(folder_.path() / "folder.rbt"));
  EXPECT_EQ(fs::status(folder_.path() / "fifo.rbt").type(), fs::file_type::fifo);
}

}  // namespace
