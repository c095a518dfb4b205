// Document files: only regular files are read, and never with an open that
// waits; a file of another kind, or far too large for its kind, is refused
// after its first bytes; a save through a link replaces the file the link
// leads to and keeps the link; a read-only file is refused, not replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "program/FileBytes.h"
#include "program/UserFiles.h"
#include "tests/support/DataGrowthLimit.h"
#include "tests/support/OddFiles.h"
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

// A kind for the tests: files begin with "ok" and hold at most 1 MiB.
bool StartsOk(std::span<const std::uint8_t> head) { return head[0] == 'o' && head[1] == 'k'; }
constexpr FileKind kOkKind{std::uint64_t{1} << 20, 2, StartsOk};

const char* OutcomeName(FileRead::Outcome outcome) {
  switch (outcome) {
    case FileRead::Outcome::Read: return "read";
    case FileRead::Outcome::Unreadable: return "unreadable";
    case FileRead::Outcome::NotOfKind: return "not of the kind";
  }
  return "?";
}

// Every odd file: what cannot be read is Unreadable, what reads but is no
// file of the kind is NotOfKind, and files too short for the head test are
// left to the kind's reader. The 2 GB files are refused while the process
// could not even hold a tenth of them.
TEST(ReadFileOfKind, SortsOddFilesAndBoundsWhatItReads) {
  TempFolder folder;
  const Bytes document = BytesOf("ok, a document");
  int number = 0;
  for (const OddFileCase& c : kOddFiles) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder.path() / ("odd" + std::to_string(++number) + ".ok");
    if (const auto reason = MakeOddFile(c.file, path, document)) {
      std::cout << "[ skipped  ] " << c.name << ": " << *reason << '\n';
      continue;
    }
    FileRead read;
    {
      const DataGrowthLimit limit(std::uint64_t{200} << 20);
      read = ReadFileOfKind(path, kOkKind);
    }
    FileRead::Outcome expected = c.readable ? FileRead::Outcome::NotOfKind : FileRead::Outcome::Unreadable;
    if (c.file == OddFile::Empty || c.file == OddFile::Truncated) expected = FileRead::Outcome::Read;
    EXPECT_STREQ(OutcomeName(read.outcome), OutcomeName(expected));
    EXPECT_TRUE(read.outcome == FileRead::Outcome::Read || read.bytes.empty());
  }
}

TEST(ReadFileOfKind, TakesWholeFilesOfTheKindUpToItsBound) {
  TempFolder folder;
  struct Case {
    const char* name;
    Bytes bytes;
    FileRead::Outcome outcome;
  };
  Bytes largest = BytesOf("ok");
  largest.resize(kOkKind.maxBytes, 'x');
  Bytes tooLarge = largest;
  tooLarge.push_back('x');
  const Case cases[] = {
      {"a document", BytesOf("ok, a document"), FileRead::Outcome::Read},
      {"another head", BytesOf("no, not one"), FileRead::Outcome::NotOfKind},
      {"shorter than the head", BytesOf("o"), FileRead::Outcome::Read},
      {"as large as the kind allows", largest, FileRead::Outcome::Read},
      {"a byte larger", tooLarge, FileRead::Outcome::NotOfKind},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder.path() / "file.ok";
    ASSERT_TRUE(ReplaceFileContents(path, c.bytes));
    const FileRead read = ReadFileOfKind(path, kOkKind);
    EXPECT_STREQ(OutcomeName(read.outcome), OutcomeName(c.outcome));
    if (c.outcome == FileRead::Outcome::Read) {
      EXPECT_EQ(read.bytes, c.bytes);
    }
  }
}

// A file that reports no size (those in /proc) is bounded by what it
// gives: read whole under a bound above it, refused under one below.
TEST(ReadFileOfKind, BoundsAFileThatReportsNoSize) {
  const fs::path status = "/proc/self/status";
  ASSERT_EQ(fs::file_size(status), 0u);
  EXPECT_TRUE(ReadFileOfKind(status, FileKind{std::uint64_t{1} << 20}));
  EXPECT_EQ(ReadFileOfKind(status, FileKind{16}).outcome, FileRead::Outcome::NotOfKind);
}

// Per-user files are read alike: a file far larger than its kind is
// refused unread.
TEST(ReadUserFile, RefusesAFileLargerThanItsKind) {
  TempFolder folder;
  const fs::path path = folder.path() / "vendrel.lls";
  ASSERT_FALSE(MakeOddFile(OddFile::SparseBehindHead, path, BytesOf("ok")));
  const DataGrowthLimit limit(std::uint64_t{200} << 20);
  EXPECT_EQ(ReadUserFile(path, kOkKind).outcome, FileRead::Outcome::NotOfKind);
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
