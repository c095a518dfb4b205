// Program management in the programming view: new and imported
// sub-programs, sub-program files and the module-template library.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/ModuleFiles.h"
#include "program/FileBytes.h"
#include "tests/editor/ViewFixture.h"
#include "tests/program/ProgramBuilder.h"

namespace {

using Kinds = std::vector<std::int32_t>;
using Names = std::vector<std::string>;

// Builds a program with the given kinds between the start and end blocks that Finish adds.
std::unique_ptr<BlockList> Program(std::string_view name, std::initializer_list<std::int32_t> kinds) {
  ProgramBuilder b(name);
  for (std::int32_t kind : kinds) b.Add(kind);
  return std::make_unique<BlockList>(b.Finish());
}

// Gives an empty list when the file cannot be read or holds no program, so the caller can still
// check its size.
BlockList ReadSub(const std::string& path) {
  const std::optional<Bytes> bytes = ReadFileBytes(path);
  if (!bytes) return {};
  ProgramList none;
  ReadProgram read = ReadSubProgramFile(*bytes, none);
  return read.program ? std::move(*read.program) : BlockList{};
}

// Each queued newSubPrograms entry answers one new-program dialog with a name and, optionally, an
// imported program.
TEST(ProgramManagement, NewSubProgramsNewAndImported) {
  ViewFixture f;
  f.ShowSubPrograms();
  f.window.newSubPrograms.push_back({"Turn", nullptr});
  f.view.Execute(Cmd::kNewProgram);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "Turn"}));
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(1));
  EXPECT_EQ(f.window.subChart.Programs().size(), 1u);

  // An imported program takes the name the dialog ended with.
  f.window.newSubPrograms.push_back({"Go", Program("whatever", {BLOCK_FORWARD, BLOCK_DELAY})});
  // The imported blocks are kept, but the program is named "Go" from the dialog, not "whatever".
  // The drawer's list follows the document's names.
  f.view.Execute(Cmd::kNewProgram);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "Turn", "Go"}));
  EXPECT_EQ(f.Kinds(2), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_DELAY, BLOCK_END}));
  EXPECT_EQ(f.window.drawer, f.Names());
  EXPECT_EQ(f.window.subChart.Programs().size(), 2u);
  f.view.Execute(Cmd::kUndo);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "Turn"}));
  EXPECT_EQ(f.window.drawer, f.Names());

  // Cancelled: nothing.
  f.view.Execute(Cmd::kNewProgram);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "Turn"}));
}

// The saved file holds start, forward and end. Its program name comes from the file's stem,
// "move", while the document's program keeps its own name.
TEST(ProgramManagement, SaveAsSubProgramFiles) {
  ViewFixture f;
  f.Click(BLOCK_FORWARD);
  // A main program becomes a sub-program named after its file; the
  // document's program keeps its name.
  f.Select(0, 0, 1);
  f.window.subProgramFiles = {f.window.folder.File("move.sub")};
  f.view.Execute(Cmd::kSaveAsSubProgram);
  EXPECT_EQ(f.window.proposedFileNames, Names{"子程序.sub"});
  BlockList saved = ReadSub(f.window.folder.File("move.sub"));
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(ProgramName(saved), "move");
  EXPECT_EQ(saved[1]->m_nKind, BLOCK_FORWARD);
  EXPECT_EQ(f.Names(), Names{"主程序1"});

  // A file that cannot be written: the message, and the name still kept.
  f.window.subProgramFiles = {f.window.folder.File("missing/move.sub")};
  f.view.Execute(Cmd::kSaveAsSubProgram);
  EXPECT_EQ(f.window.messages, Names{"保存失败"});
  EXPECT_EQ(f.Names(), Names{"主程序1"});

  // A sub-program is saved under its own name.
  f.doc.AddProgram("Turn");
  f.Select(1, 0, 1);
  f.window.subProgramFiles = {f.window.folder.File("t.sub")};
  f.view.Execute(Cmd::kSaveAsSubProgram);
  EXPECT_EQ(f.window.proposedFileNames.back(), "Turn.sub");
  EXPECT_EQ(ProgramName(ReadSub(f.window.folder.File("t.sub"))), "Turn");
}

// Each case is set up so the command refuses. It must show exactly one message and never open a
// name prompt for a file or a template.
TEST(ProgramManagement, SavesThatAreRefused) {
  struct Case {
    const char* name;
    std::function<void(ViewFixture&)> arrange;
    int command;
    std::string message;
  };
  const Case cases[] = {
      {"no main program selected", [](ViewFixture& f) { f.Select(0, 1, 2); }, Cmd::kSaveAsSubProgram, "没有选择主程序。"},
      {"no sub-program selected",
       [](ViewFixture& f) { f.doc.AddProgram("A"); },
       Cmd::kSaveAsSubProgram, "没有选择子程序。"},
      {"a program with a call",
       [](ViewFixture& f) {
         f.MakeTwoSubPrograms();
         f.Select(0, 0, 1);
       },
       Cmd::kSaveAsSubProgram, "存在有对子程序的调用，不能另存为子程序。"},
      {"no program selected", [](ViewFixture&) {}, Cmd::kSaveToTemplates, "没有选择程序!"},
      {"a template with a call",
       [](ViewFixture& f) {
         f.MakeTwoSubPrograms();
         f.Select(0, 0, 1);
       },
       Cmd::kSaveToTemplates, "存在有对子程序的调用，不能保存为模板。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f;
    f.Click(BLOCK_FORWARD);
    c.arrange(f);
    f.view.Execute(c.command);
    EXPECT_EQ(f.window.messages, Names{c.message});
    EXPECT_TRUE(f.window.proposedFileNames.empty());
    EXPECT_TRUE(f.window.proposedTemplateNames.empty());
  }
}

// A name with a parent-folder part is not a usable file name, so the proposal is left empty.
TEST(ProgramManagement, ANameThatIsNoFileNameIsNotProposed) {
  ViewFixture f;
  f.doc.AddProgram("../x");
  f.Select(1, 0, 1);
  f.view.Execute(Cmd::kSaveAsSubProgram);
  EXPECT_EQ(f.window.proposedFileNames, Names{""});
}

// Saving a main program as a template proposes no name, so the name "walk" comes from the queued
// answer.
TEST(ProgramManagement, ModuleTemplatesSavedAndLoaded) {
  ViewFixture f;
  f.Click(BLOCK_FORWARD);
  f.Select(0, 0, 1);
  f.window.templateNames = {"walk"};
  f.view.Execute(Cmd::kSaveToTemplates);
  EXPECT_EQ(f.window.proposedTemplateNames, Names{""});  // a main program's name is not proposed
  EXPECT_TRUE(f.window.templates.Exists("walk"));
  EXPECT_TRUE(f.window.messages.empty());

  // Into the main programs: the last main program, named by its place.
  f.window.templateChoices = {{"walk", false}};
  // A template loaded into the main programs is named by its place, 主程序2 here, not by its template
  // name.
  f.view.Execute(Cmd::kLoadFromTemplates);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2"}));
  EXPECT_EQ(f.Kinds(1), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
  EXPECT_EQ(f.window.drawer, f.Names());

  // Into the sub-programs, twice: the second takes a free name.
  f.ShowSubPrograms();
  f.window.templateChoices = {{"walk", false}, {"walk", false}};
  // The second load of the same template gets "_1" added to its name, so the names stay unique.
  f.view.Execute(Cmd::kLoadFromTemplates);
  f.view.Execute(Cmd::kLoadFromTemplates);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "walk", "walk_1"}));
  EXPECT_EQ(f.window.drawer, f.Names());
  EXPECT_TRUE(f.window.messages.empty());

  // A built-in template, from the library's own folder.
  std::filesystem::create_directories(f.window.templates.Folder(true));
  ASSERT_TRUE(ReplaceFileContents(*f.window.templates.PathOf("blink", true),
                                  WriteModuleTemplateFile(*Program("x", {BLOCK_DELAY}), "blink")));
  f.window.templateChoices = {{"blink", true}};
  f.view.Execute(Cmd::kLoadFromTemplates);
  EXPECT_EQ(f.Names().back(), "blink");
}

// Each bad template must show its message, leave the document's shape unchanged and take no undo
// snapshot.
TEST(ProgramManagement, TemplatesThatCannotBeLoaded) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  };
  Bytes wrongVersion = WriteModuleTemplateFile(*Program("x", {}), "x");
  wrongVersion[64] = 2;
  ProgramBuilder calling("x");
  calling.Add(BLOCK_CALL).m_strName = "nobody";
  const Case cases[] = {
      {"version 2", wrongVersion, "不支持的文件版本。"},
      {"a call of no program", WriteModuleTemplateFile(calling.Finish(), "x"), "无效的文件格式"},
      {"no file", {}, "无法打开文件“gone.zqfuntempl”。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f;
    if (!c.bytes.empty()) {
      ASSERT_TRUE(f.window.templates.Write("bad", c.bytes));
    }
    const std::string before = f.Shape();
    f.window.templateChoices = {{c.bytes.empty() ? "gone" : "bad", false}};
    f.view.Execute(Cmd::kLoadFromTemplates);
    EXPECT_EQ(f.window.messages, Names{c.message});
    EXPECT_EQ(f.Shape(), before);
    EXPECT_FALSE(f.doc.HasSnapshot(false));
  }

  // Five main programs: refused before the chooser opens.
  ViewFixture f;
  // Four new programs bring the document to five main programs. The refusal leaves the chooser's
  // answer unread, so the queue still holds it.
  for (int i = 0; i < 4; ++i) f.view.Execute(Cmd::kNewProgram);
  f.window.templateChoices = {{"walk", false}};
  f.view.Execute(Cmd::kLoadFromTemplates);
  EXPECT_EQ(f.window.messages, Names{"主程序数量已达到最大值，不能再从模板库中导入主程序。"});
  EXPECT_EQ(f.window.templateChoices.size(), 1u);
}

// A template whose stored name has the form of a main program's name is loaded as a sub-program
// named "Subr" instead.
TEST(ProgramManagement, ATemplateNamedLikeAMainProgramArrivesAsSubr) {
  ViewFixture f;
  ASSERT_TRUE(f.window.templates.Write("odd", WriteModuleTemplateFile(*Program("x", {}), "主程序9")));
  f.ShowSubPrograms();
  f.window.templateChoices = {{"odd", false}};
  f.view.Execute(Cmd::kLoadFromTemplates);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "Subr"}));
}

}  // namespace
