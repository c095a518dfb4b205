/*
 * Tests for the recent-file list: adding and removing entries, the byte form it is serialized to,
 * and saving to and loading from a file. ListOf and BytesOf build lists and bytes only through the
 * public add and serialize calls, so every expectation runs through the same path the program
 * uses. The fixture gives each file test a folder of its own in the temp directory. The file tests
 * show that a bad or missing file loads as an empty list, and that a failed save leaves the
 * earlier file readable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/FileBytes.h"
#include "program/RecentFileList.h"

namespace {

using Paths = std::vector<std::string>;

// Adds the paths in the given order. The list puts the newest first, so {"a", "b"} becomes the
// entries b, a.
RecentFileList ListOf(const Paths& newestLast) {
  RecentFileList list;
  for (const std::string& path : newestLast) AddToRecentFileList(list, path);
  return list;
}

// Serializes through an ArchiveWriter and returns exactly the bytes that a save would hold for
// this list.
Bytes BytesOf(const RecentFileList& list) {
  ArchiveWriter ar;
  SerializeRecentFileList(list, ar);
  return ar.TakeBytes();
}

// Gives count distinct paths, "/p/0.rbt" up to "/p/<count-1>.rbt", in that order.
Paths Numbered(int count) {
  Paths paths;
  for (int i = 0; i < count; ++i) paths.push_back("/p/" + std::to_string(i) + ".rbt");
  return paths;
}

// The folder is named after the running test, so tests never share files. It is removed before
// creation so leftovers from an earlier run cannot change what a test sees.
class RecentFileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("corvan-recent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path File(const char* name) const { return folder_ / name; }
  // An ASSERT inside this void helper returns from the helper only, so a failed write is reported
  // but the calling test goes on.
  void Write(const char* name, const Bytes& bytes) const { ASSERT_TRUE(ReplaceFileContents(File(name), bytes)); }

  std::filesystem::path folder_;
};

// Eleven adds into a list that holds ten. The last add, /p/10.rbt, sits at index 0, and index 9
// holds /p/1.rbt.
TEST(RecentFileList, AddPutsNewestFirstAndKeepsTen) {
  RecentFileList list = ListOf(Numbered(11));
  ASSERT_EQ(list.Size(), 10u);
  EXPECT_EQ(GetRecentFileAt(list, 0), "/p/10.rbt");
  EXPECT_EQ(GetRecentFileAt(list, 9), "/p/1.rbt");  // /p/0.rbt, the oldest, went
}

// The third path matches the first when case is ignored. That entry moves to the front in its new
// spelling instead of being added again, so two entries remain, not three.
TEST(RecentFileList, AddingAgainMovesTheEntryWithTheNewLetterCase) {
  RecentFileList list = ListOf({"/home/A/Prog.rbt", "/home/b.rbt", "/home/a/PROG.rbt"});
  EXPECT_EQ(list.Entries(), (Paths{"/home/a/PROG.rbt", "/home/b.rbt"}));
}

// Only ASCII letters fold. The CJK part must match byte for byte, a path without the extension is
// no match, and the empty string removes nothing. Each case starts from a fresh list, with
// /y/b.rbt first as the newest.
TEST(RecentFileList, RemoveComparesAsciiLettersWithoutCase) {
  struct Case {
    const char* remove;
    Paths expected;
  };
  const Case cases[] = {
      {"/X/程序.RBT", {"/y/b.rbt"}},
      {"/x/程序.rbt", {"/y/b.rbt"}},
      {"/x/程序", {"/y/b.rbt", "/x/程序.rbt"}},
      {"/Y/B.rbt", {"/x/程序.rbt"}},
      {"", {"/y/b.rbt", "/x/程序.rbt"}},
  };
  for (const Case& c : cases) {
    RecentFileList list = ListOf({"/x/程序.rbt", "/y/b.rbt"});
    RemoveFromRecentFileList(c.remove, list);
    EXPECT_EQ(list.Entries(), c.expected) << c.remove;
  }
}

// Traced: the count is 2 as four little-endian bytes. Then each path, newest first, has a one-byte
// length and its GBK bytes. "/a/图.rbt" is 3 + 2 + 4 = 9 bytes, and "b" is 1.
TEST(RecentFileList, StoredAsCountAndGbkStrings) {
  const Bytes bytes = BytesOf(ListOf({"b", "/a/图.rbt"}));
  const Bytes expected = {0x02, 0x00, 0x00, 0x00, 0x09, '/', 'a', '/', 0xCD, 0xBC, '.', 'r', 'b', 't', 0x01, 'b'};
  EXPECT_EQ(bytes, expected);
}

// Twelve stored paths: the list is replaced, so /old.rbt is gone, and only the first ten in file
// order are kept.
TEST(RecentFileList, ReadingKeepsTheFirstTen) {
  ArchiveWriter ar;
  ar.PutInt32(12);
  for (const std::string& path : Numbered(12)) ar.PutString(path);
  ArchiveReader in(ar.bytes(), {});
  RecentFileList list = ListOf({"/old.rbt"});
  SerializeRecentFileList(list, in);
  EXPECT_EQ(list.Entries(), Paths(Numbered(10)));
  EXPECT_EQ(in.Remaining(), 0u);  // the two further strings were read all the same
}

// Loading replaces the stale entry rather than appending to it.
TEST_F(RecentFileFolder, SaveAndLoadRoundTrip) {
  const RecentFileList saved = ListOf({"/a/一.rbt", "/b/two.rbt"});
  ASSERT_TRUE(SaveRecentFileList(saved, File("vendrel.lls")));
  RecentFileList loaded = ListOf({"/stale.rbt"});
  LoadRecentFileList(loaded, File("vendrel.lls"));
  EXPECT_EQ(loaded.Entries(), saved.Entries());
  // No temporary file is left beside the list.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

// Each damaged form must leave the list empty, neither stale nor partly filled. The last case
// claims the largest int32 count but has one string, so the reader runs out of bytes.
TEST_F(RecentFileFolder, UnreadableFilesLoadAsEmptyLists) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Dropping the final byte leaves the last string one byte shorter than its length prefix.
  Bytes truncated = BytesOf(ListOf({"/a.rbt", "/b.rbt"}));
  truncated.pop_back();
  const Case cases[] = {
      {"empty file", {}},
      {"count zero", {0, 0, 0, 0}},
      {"short count", {1, 0}},
      {"truncated string", truncated},
      {"count beyond the strings", {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 'a'}},
  };
  for (const Case& c : cases) {
    Write("Simulate.lls", c.bytes);
    RecentFileList list = ListOf({"/stale.map"});
    LoadRecentFileList(list, File("Simulate.lls"));
    EXPECT_EQ(list.Size(), 0u) << c.name;
  }
  // A file that does not exist also clears the list.
  RecentFileList missing = ListOf({"/stale.map"});
  LoadRecentFileList(missing, File("missing.lls"));
  EXPECT_EQ(missing.Size(), 0u);
}

// Saves fail here because the parent folder is missing, or because a directory stands at the
// target path. Both return false, and the first file keeps /kept.rbt.
TEST_F(RecentFileFolder, FailedSaveKeepsTheOldFile) {
  ASSERT_TRUE(SaveRecentFileList(ListOf({"/kept.rbt"}), File("vendrel.lls")));
  EXPECT_FALSE(SaveRecentFileList(ListOf({"/new.rbt"}), folder_ / "no-such-folder" / "vendrel.lls"));
  std::filesystem::create_directory(File("taken"));  // a folder where the file should go
  EXPECT_FALSE(SaveRecentFileList(ListOf({"/new.rbt"}), File("taken")));
  RecentFileList list;
  LoadRecentFileList(list, File("vendrel.lls"));
  EXPECT_EQ(list.Entries(), (Paths{"/kept.rbt"}));
}

}  // namespace
