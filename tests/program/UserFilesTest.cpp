// Per-user files never follow a link planted under their names, and atomic
// saves neither take a link target's mode nor leave abandoned temporary
// files behind for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "field/SensorLayout.h"
#include "program/DataFolder.h"
#include "program/FileBytes.h"
#include "document/HeadlessProgramHost.h"
#include "program/RecentFileList.h"
#include "program/UserFiles.h"
#include "document/VendrelDoc.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes RecentListBytes(const std::string& path) {
  RecentFileList list;
  AddToRecentFileList(list, path);
  ArchiveWriter ar;
  SerializeRecentFileList(list, ar);
  return ar.TakeBytes();
}

Bytes LayoutBytes(float radius) {
  CSensorCollectInfo layout;
  layout.SetDefaults();
  layout.m_robotRadius = radius;
  return layout.ToFileBytes();
}

// A document that uses both of its stack files: an edit, its undo (which
// fills the redo stack) and its redo. Returns the stack files' number.
int EditUndoAndRedo() {
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  doc.OnNewDocument();
  doc.EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_INSERT_AFTER);
  EXPECT_TRUE(doc.RestoreSnapshot(false));
  EXPECT_TRUE(doc.RestoreSnapshot(true));
  return doc.m_nTempFileNumber;
}

void SaveRecentList(const char* name) {
  RecentFileList list;
  AddToRecentFileList(list, "/home/u/new.rbt");
  EXPECT_FALSE(SaveRecentFileList(list, UserDataFile(name)));
  LoadRecentFileList(list, UserDataFile(name));
  EXPECT_EQ(list.Size(), 0u);  // not read through the link
}

void SaveDefaultLayouts() {
  DefaultSensorLayouts layouts;
  LoadDefaultSensorLayouts(layouts);
  for (const CSensorCollectInfo& layout : layouts) EXPECT_EQ(layout.m_robotRadius, 10.0f);  // not read through the link
  layouts[0].m_robotRadius = 20.0f;
  EXPECT_FALSE(SaveDefaultSensorLayouts(layouts));
}

class PlantedLinks : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(data_);
    fs::create_directories(outside_);
  }

  // A file outside the data folder and a symbolic link to it under `name`.
  fs::path PlantLink(const std::string& name, const Bytes& target) {
    const fs::path file = outside_ / (name + ".target");
    EXPECT_TRUE(ReplaceFileContents(file, target));
    fs::create_symlink(file, data_ / name);
    return file;
  }

  TempFolder root_;
  fs::path data_ = root_.path() / "data";
  fs::path outside_ = root_.path() / "outside";
  ScopedEnv dataFolder_{"CORVAN_DATA_DIR", data_.string()};
};

// Each per-user file, a link planted under its name to a file that holds
// what that file would hold, and what the program does with the file.
TEST_F(PlantedLinks, LeaveTheirTargetsByteForByte) {
  struct Case {
    std::string name;
    Bytes target;
    std::function<void()> use;
  };
  const auto stacksMoveOn = [] { EXPECT_EQ(EditUndoAndRedo(), 1); };
  std::vector<Case> cases = {
      {"Undo.tmp", BytesOf("kept"), stacksMoveOn},
      {"Redo.tmp", BytesOf("kept"), stacksMoveOn},
      {"vendrel.lls", RecentListBytes("/elsewhere/old.rbt"), [] { SaveRecentList("vendrel.lls"); }},
      {"Simulate.lls", RecentListBytes("/elsewhere/old.map"), [] { SaveRecentList("Simulate.lls"); }},
  };
  for (int robot = 0; robot < kDefaultLayoutCount; ++robot) {
    cases.push_back({DefaultSensorLayoutPath(robot).filename().string(), LayoutBytes(30.0f), SaveDefaultLayouts});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data_);
    fs::create_directories(data_);
    const fs::path target = PlantLink(c.name, c.target);
    c.use();
    EXPECT_EQ(ReadFileBytes(target), c.target);
    EXPECT_TRUE(fs::is_symlink(data_ / c.name));
  }
}

// A link to nowhere makes no file where it points; numbered stack files are
// passed over like the first ones.
TEST_F(PlantedLinks, CreateNothingWhereTheyPoint) {
  const std::vector<std::string> names = {"Undo.tmp", "Redo1.tmp"};
  for (const std::string& name : names) fs::create_symlink(outside_ / (name + ".new"), data_ / name);
  EXPECT_EQ(EditUndoAndRedo(), 2);
  RecentFileList list;
  AddToRecentFileList(list, "/home/u/new.rbt");
  fs::create_symlink(outside_ / "list.new", data_ / kRecentProgramListName);
  EXPECT_FALSE(SaveRecentFileList(list, UserDataFile(kRecentProgramListName)));
  EXPECT_TRUE(fs::is_empty(outside_));
}

// A second name of another file (a hard link), another kind of file, or a
// pipe under a stack file's name is passed over as well.
TEST_F(PlantedLinks, HardLinksFoldersAndPipesAreNoStackFiles) {
  const fs::path kept = outside_ / "kept";
  ASSERT_TRUE(ReplaceFileContents(kept, BytesOf("kept")));
  fs::create_hard_link(kept, data_ / "Undo.tmp");
  fs::create_directory(data_ / "Redo1.tmp");
  ASSERT_EQ(::mkfifo((data_ / "Undo2.tmp").c_str(), 0600), 0);
  EXPECT_EQ(EditUndoAndRedo(), 3);
  EXPECT_EQ(ReadFileBytes(kept), BytesOf("kept"));
  // and reading it does not wait for a writer
  EXPECT_EQ(ReadUserFile(data_ / "Undo2.tmp", FileKind{1024}).outcome, FileRead::Outcome::Unreadable);
}

// A save over a name that is a link replaces the link and takes the mode
// of a new file, not that of the file the link pointed to.
TEST_F(PlantedLinks, SaveOverALinkTakesNoModeFromItsTarget) {
  const fs::path target = PlantLink("doc.rbt", BytesOf("old"));
  ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
  const mode_t savedMask = ::umask(022);
  const bool saved = ReplaceFileContents(data_ / "doc.rbt", BytesOf("new"));
  ::umask(savedMask);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(fs::is_symlink(data_ / "doc.rbt"));
  EXPECT_EQ(ReadFileBytes(target), BytesOf("old"));
  struct stat info {};
  ASSERT_EQ(::stat((data_ / "doc.rbt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  // A regular file keeps its own mode.
  ASSERT_EQ(::chmod((data_ / "doc.rbt").c_str(), 0600), 0);
  ASSERT_TRUE(ReplaceFileContents(data_ / "doc.rbt", BytesOf("newer")));
  ASSERT_EQ(::stat((data_ / "doc.rbt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// A process that has ended: its number is free for the test's purpose.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(AbandonedTemporaries, OfEndedProcessesGoWithTheNextSave) {
  TempFolder folder;
  const fs::path file = folder.path() / "vendrel.lls";
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getppid());
  struct Entry {
    std::string name;
    bool staysAfterTheSave;
  };
  const Entry entries[] = {
      {"vendrel.lls.tmp" + ended + "-0", false},
      {"vendrel.lls.tmp" + ended + "-17", false},
      {"vendrel.lls.tmp" + running + "-0", true},          // its process runs
      {"vendrel.lls.tmp" + std::to_string(::getpid()) + "-5", true},  // this process's own
      {"other.lls.tmp" + ended + "-0", true},              // another file's
      {"vendrel.lls.tmp" + ended, true},                   // not a temporary name
      {"vendrel.lls.tmp" + ended + "-x", true},
      {"vendrel.lls.tmpx-0", true},
  };
  for (const Entry& e : entries) std::ofstream(folder.path() / e.name) << "left";
  ASSERT_TRUE(ReplaceFileContents(file, BytesOf("saved")));
  for (const Entry& e : entries) EXPECT_EQ(fs::exists(folder.path() / e.name), e.staysAfterTheSave) << e.name;
  EXPECT_EQ(ReadFileBytes(file), BytesOf("saved"));
}

}  // namespace
