/*
 * Tests the undo and redo stacks that a document keeps as files in the user data folder, named by
 * a redo flag and the document's temp-file number. One test decodes the stored layout field by
 * field. Others cover undo, redo and redo clearing, stopping a running simulation, per-document
 * file lifetimes, a damaged stack, New and Open emptying both stacks, calls regaining their
 * programs after undo, and refusing any command whose snapshot cannot be written. Int32At and
 * StackPath read the files directly so the tests see exactly what is stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "program/DataFolder.h"
#include "program/UndoStackFile.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/GraphInvariants.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// A missing file reads as empty, so no file and an empty stack compare the same.
Bytes FileContents(const std::filesystem::path& path) { return ReadFileBytes(path).value_or(Bytes{}); }

std::filesystem::path StackPath(const CVendrelDoc& doc, bool redo) {
  return UserDataFolder() / UndoStackFileName(redo, doc.m_nTempFileNumber);
}

// Little-endian. The top byte is cast to uint32 so that shifting a byte of 0x80 or more by 24 does
// not overflow int.
std::int32_t Int32At(const Bytes& bytes, std::size_t offset) {
  return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// Each block record is 48 fixed bytes, a 4-byte name length and the name: 52 + 7 = 59 for the
// start block and 52 + 4 = 56 for the end block, 115 in all. Each program's records are followed
// by its block count and byte size, 123 bytes per program, and the program count comes last: 2 ×
// 123 + 4 = 250.
TEST(UndoStack, SnapshotOfTwoEmptyMainPrograms) {
  DocumentFixture f;
  f.doc.NewMainProgram();
  ASSERT_TRUE(f.doc.PushSnapshot(false, true));
  const Bytes stack = FileContents(StackPath(f.doc, false));
  ASSERT_EQ(stack.size(), 250u);
  // Program 1: start block record, name "主程序1" (7 GBK bytes), end block record, "结束" (4).
  EXPECT_EQ(Int32At(stack, 0), BLOCK_START);
  EXPECT_EQ(Int32At(stack, 32), 1);   // next index: the end block
  EXPECT_EQ(Int32At(stack, 40), -1);  // no predecessor
  EXPECT_EQ(Int32At(stack, 48), 7);
  EXPECT_EQ(Bytes(stack.begin() + 52, stack.begin() + 59), (Bytes{0xD6, 0xF7, 0xB3, 0xCC, 0xD0, 0xF2, '1'}));
  EXPECT_EQ(Int32At(stack, 59), BLOCK_END);
  EXPECT_EQ(Int32At(stack, 59 + 20), 1);  // row
  EXPECT_EQ(Int32At(stack, 59 + 40), 0);  // predecessor: the start block
  EXPECT_EQ(Int32At(stack, 107), 4);
  EXPECT_EQ(Int32At(stack, 115), 2);    // block count
  EXPECT_EQ(Int32At(stack, 119), 115);  // record bytes
  EXPECT_EQ(Int32At(stack, 123 + 115), 2);
  EXPECT_EQ(Int32At(stack, 246), 2);  // programs
  EXPECT_TRUE(f.host.modified);
}

// RestoreSnapshot(false) undoes and RestoreSnapshot(true) redoes. Each edit first pushes the state
// it replaces, so two edits allow two undo steps.
TEST(UndoStack, UndoAndRedo) {
  DocumentFixture f;
  EXPECT_FALSE(f.doc.RestoreSnapshot(false));  // nothing to undo: nothing pushed either
  EXPECT_FALSE(f.doc.HasSnapshot(true));

  const Bytes empty = f.doc.StoreProgramBytes();
  f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
  const Bytes one = f.doc.StoreProgramBytes();
  f.doc.EditBlock(BLOCK_TURN, CVendrelDoc::EDIT_INSERT_AFTER);
  ASSERT_TRUE(f.doc.RestoreSnapshot(false));
  EXPECT_EQ(f.doc.StoreProgramBytes(), one);
  ASSERT_TRUE(f.doc.RestoreSnapshot(false));
  EXPECT_EQ(f.doc.StoreProgramBytes(), empty);
  EXPECT_FALSE(f.doc.HasSnapshot(false));
  ASSERT_TRUE(f.doc.RestoreSnapshot(true));
  EXPECT_EQ(f.doc.StoreProgramBytes(), one);
  EXPECT_EQ(f.doc.m_posInsert, f.Program(0).front().get());
  // The redo stack keeps one snapshot: start, forward, turn and end blocks.
  EXPECT_EQ(FileContents(StackPath(f.doc, true)).size(), 4 * 52u + 7 + 4 + 8 + 4);
  f.doc.EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_INSERT_AFTER);  // a new edit empties the redo stack
  EXPECT_FALSE(f.doc.HasSnapshot(true));
}

// Both an edit and an undo must stop a run, each adding to runStops.
TEST(UndoStack, EveryEditStopsARunningSimulationFirst) {
  // The interpreter holds plain pointers into the blocks while it runs.
  DocumentFixture f;
  const int before = f.host.runStops;
  f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
  EXPECT_EQ(f.host.runStops, before + 1);
  ASSERT_TRUE(f.doc.RestoreSnapshot(false));
  EXPECT_GT(f.host.runStops, before + 1);
}

// Temp number 0 gives names without a digit and 1 appends "1". Both documents' files exist as soon
// as they are built, even b's unused redo stack, and both are deleted when the fixtures are
// destroyed.
TEST(UndoStack, EveryDocumentHasItsOwnFilesWhileItLives) {
  std::filesystem::path first;
  std::filesystem::path second;
  {
    DocumentFixture a;
    DocumentFixture b;
    EXPECT_EQ(a.doc.m_nTempFileNumber, 0);
    EXPECT_EQ(b.doc.m_nTempFileNumber, 1);
    first = StackPath(a.doc, false);
    second = StackPath(b.doc, true);
    EXPECT_EQ(first.filename(), "Undo.tmp");
    EXPECT_EQ(second.filename(), "Redo1.tmp");
    a.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
    EXPECT_FALSE(b.doc.HasSnapshot(false));
    EXPECT_TRUE(std::filesystem::exists(second));
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
}

TEST(UndoStack, ADamagedStackLeavesTheDocumentAlone) {
  DocumentFixture f;
  f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
  f.doc.EditBlock(BLOCK_TURN, CVendrelDoc::EDIT_INSERT_AFTER);
  const Bytes before = f.doc.StoreProgramBytes();
  Bytes stack = FileContents(StackPath(f.doc, false));
  // Counted from the end: 12 bytes of count, size and program count, 4 name bytes, 4 length bytes,
  // then 8 bytes back into the 48-byte record to offset 40.
  stack[stack.size() - 28] ^= 0x40;  // the end block's predecessor index in the newest snapshot
  WriteBytes(StackPath(f.doc, false).string(), stack);
  // A snapshot that fails to read leaves the programs as they were and empties both stacks.
  EXPECT_FALSE(f.doc.RestoreSnapshot(false));
  EXPECT_EQ(f.doc.StoreProgramBytes(), before);
  EXPECT_FALSE(f.doc.HasSnapshot(false));
  EXPECT_FALSE(f.doc.HasSnapshot(true));
}

// New and Open start a document with no past: neither stack brings back
// anything of the programs they replaced.
TEST(UndoStack, NewAndOpenStartWithEmptyStacks) {
  struct Case {
    const char* name;
    std::function<bool(DocumentFixture&)> replace;
  };
  const Case cases[] = {
      {"new", [](DocumentFixture& f) { return f.doc.OnNewDocument(); }},
      {"open", [](DocumentFixture& f) { return f.Open(ProgramsOf(ProgramBuilder().Finish())); }},
      {"open of a file that is no program file", [](DocumentFixture& f) {
         WriteBytes(f.folder.File("bad.rbt"), Bytes{1, 2, 3});
         return !f.doc.OpenProgramFile(f.folder.File("bad.rbt"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentFixture f;
    f.doc.NewMainProgram();
    f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
    f.doc.EditBlock(BLOCK_TURN, CVendrelDoc::EDIT_INSERT_AFTER);
    ASSERT_TRUE(f.doc.RestoreSnapshot(false));  // something on both stacks
    ASSERT_TRUE(f.doc.HasSnapshot(true));

    ASSERT_TRUE(c.replace(f));
    const Bytes fresh = f.doc.StoreProgramBytes();
    EXPECT_FALSE(f.doc.HasSnapshot(false));
    EXPECT_FALSE(f.doc.HasSnapshot(true));
    EXPECT_EQ(FileContents(StackPath(f.doc, false)).size(), 0u);
    EXPECT_EQ(FileContents(StackPath(f.doc, true)).size(), 0u);
    EXPECT_FALSE(f.doc.RestoreSnapshot(false));
    EXPECT_FALSE(f.doc.RestoreSnapshot(true));
    EXPECT_EQ(f.doc.StoreProgramBytes(), fresh);
    EXPECT_EQ(f.Names(), std::vector<std::string>{"主程序1"});

    // The stacks work on as before for the new document.
    f.doc.EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_INSERT_AFTER);
    ASSERT_TRUE(f.doc.RestoreSnapshot(false));
    EXPECT_EQ(f.doc.StoreProgramBytes(), fresh);
  }
}

// A program holding one call block to the program at index with the given name. A negative index
// gives a program with no call.
BlockList Calling(std::string_view name, std::int32_t index, std::string_view called) {
  ProgramBuilder b(name);
  if (index >= 0) {
    CBlock& call = b.Add(BLOCK_CALL);
    call.m_nParam = index;
    call.m_strName = std::string(called);
  }
  return b.Finish();
}

// Undoing a change of the sub-programs gives every call of a main program
// back the program it called.
TEST(UndoStack, CallsNameTheirProgramsAgainAfterUndo) {
  struct Case {
    const char* name;
    std::function<void(DocumentFixture&)> change;
  };
  const Case cases[] = {
      {"delete", [](DocumentFixture& f) { f.doc.SelectProgram(1, true); f.doc.DeleteCurrentSubProgram(); }},
      {"move", [](DocumentFixture& f) {
         f.doc.SelectProgram(1, true);
         ASSERT_TRUE(f.doc.PushSnapshot(false, true));
         f.doc.MoveProgram(&f.Program(2), &f.Program(1));
       }},
      {"rename", [](DocumentFixture& f) {
         f.doc.SelectProgram(2, true);
         ASSERT_TRUE(f.doc.PushSnapshot(false, true));
         f.doc.RenameProgram("C");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentFixture f;
    ASSERT_TRUE(f.Open(ProgramsOf(Calling("主程序1", 2, "B"), Calling("A", -1, ""), Calling("B", -1, ""))));
    const Bytes before = f.doc.StoreProgramBytes();
    c.change(f);
    EXPECT_EQ(DocumentFault(f.doc.m_programs), "");
    ASSERT_TRUE(f.doc.RestoreSnapshot(false));
    EXPECT_EQ(DocumentFault(f.doc.m_programs), "");
    EXPECT_EQ(f.doc.StoreProgramBytes(), before);
    EXPECT_FALSE(f.doc.IsCurrentProgramMain());  // the sub-program group stays on screen
    EXPECT_EQ(f.doc.m_pCurrent, &f.Program(1));
  }
}

// With the data folder full, a command whose snapshot cannot be stored
// says so and changes nothing: no edit happens that undo could not take
// back, and no undo or redo replaces programs it could not keep.
TEST(UndoStack, NothingChangesWithoutItsSnapshotStored) {
  // Leaves one undo step and one redo step on the stacks, so each case below has something to
  // refuse.
  DocumentFixture f;
  ASSERT_TRUE(f.Open(ProgramsOf(Calling("主程序1", -1, ""), Calling("主程序2", -1, ""))));
  const Bytes opened = f.doc.StoreProgramBytes();
  ASSERT_NE(f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER), nullptr);
  const Bytes one = f.doc.StoreProgramBytes();
  ASSERT_NE(f.doc.EditBlock(BLOCK_TURN, CVendrelDoc::EDIT_INSERT_AFTER), nullptr);
  const Bytes two = f.doc.StoreProgramBytes();
  ASSERT_TRUE(f.doc.RestoreSnapshot(false));
  const Bytes undoStack = FileContents(StackPath(f.doc, false));
  const Bytes redoStack = FileContents(StackPath(f.doc, true));

  struct Case {
    const char* name;
    // Undo pushes the current state onto the redo stack. The other commands push onto the undo
    // stack.
    bool growsRedo;  // the stack the command pushes onto
    std::function<bool(DocumentFixture&)> refused;
  };
  const Case cases[] = {
      {"insert", false, [](DocumentFixture& d) { return d.doc.EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_INSERT_AFTER) == nullptr; }},
      {"delete a main program", false, [](DocumentFixture& d) {
         bool isMain = false;
         return d.doc.DeleteCurrentProgram(false, isMain) < 0;
       }},
      {"undo", true, [](DocumentFixture& d) { return !d.doc.RestoreSnapshot(false); }},
      {"redo", false, [](DocumentFixture& d) { return !d.doc.RestoreSnapshot(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.host.messages.clear();
    const std::filesystem::path stack = StackPath(f.doc, c.growsRedo);
    {
      // Allows the file to grow by one byte only, so writing any snapshot fails while the limit is
      // in scope.
      const FileSizeLimit full(std::filesystem::file_size(stack) + 1);
      EXPECT_TRUE(c.refused(f));
    }
    // After each refusal the programs are still at state one, both stack files are byte-identical,
    // and exactly one stop message names the file that could not be written.
    EXPECT_EQ(f.doc.StoreProgramBytes(), one);
    EXPECT_EQ(FileContents(StackPath(f.doc, false)), undoStack);
    EXPECT_EQ(FileContents(StackPath(f.doc, true)), redoStack);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text, "写入文件“" + stack.string() + "”时出错。");
    EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Stop);
  }
  // Undo and redo still go exactly one stored step each way.
  ASSERT_TRUE(f.doc.RestoreSnapshot(false));
  EXPECT_EQ(f.doc.StoreProgramBytes(), opened);
  EXPECT_FALSE(f.doc.RestoreSnapshot(false));
  ASSERT_TRUE(f.doc.RestoreSnapshot(true));
  ASSERT_TRUE(f.doc.RestoreSnapshot(true));
  EXPECT_EQ(f.doc.StoreProgramBytes(), two);
}

}  // namespace
