/*
 * Drives a document through changes to its list of programs and checks names, the current and
 * displayed programs, the insert position and the call blocks' target indices after each. Main
 * programs stand first and take the names 主程序1, 主程序2 and so on from their position. Sub-programs
 * follow them, and a call's index is its target's position in the whole list, so an insertion,
 * deletion or move ahead of a sub-program shifts the calls to it. The fixture's host records the
 * messages, pane text and drawer captions the document produces. The last groups check the
 * generated program text with its mark, and how field paths resolve against a program's folder.
 */
#include <gtest/gtest.h>

#include "program/FieldPath.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"

namespace {

using Names = std::vector<std::string>;
using Calls = std::vector<int>;

// One call block to add: the index of the called program and the name the block stores.
struct CallTo {
  int index;
  const char* name;
};

// Builds a program named `name` with one BLOCK_CALL block per entry, in the given order, after the
// builder's first block, so the first call sits at index 1.
BlockList ProgramCalling(std::string_view name, std::initializer_list<CallTo> calls) {
  ProgramBuilder b(name);
  for (const CallTo& call : calls) {
    CBlock& block = b.Add(BLOCK_CALL);
    block.m_nParam = call.index;
    block.m_strName = call.name;
  }
  return b.Finish();
}

// Main programs 1 to 3, then sub-programs A (index 3) and B (index 4).
struct ThreeMainsTwoSubs : DocumentFixture {
  // 主程序1 calls B, 主程序3 calls A and B, and 主程序2 calls nothing, so a test can see calls to either
  // sub-program move.
  ThreeMainsTwoSubs() {
    EXPECT_TRUE(Open(ProgramsOf(ProgramCalling("主程序1", {{4, "B"}}), ProgramCalling("主程序2", {}),
                                ProgramCalling("主程序3", {{3, "A"}, {4, "B"}}), ProgramCalling("A", {}),
                                ProgramCalling("B", {}))));
    // Drops what opening reported, so a test's message count sees only its own calls.
    host.messages.clear();
  }
};

// A new document starts with one empty main program, current and alone on display, with the insert
// position on its first block.
TEST(ProgramList, NewDocumentHoldsOneMainProgram) {
  DocumentFixture f;
  EXPECT_EQ(f.Names(), Names{"主程序1"});
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(0));
  EXPECT_EQ(f.doc.m_displayed, std::vector<BlockList*>{&f.Program(0)});
  EXPECT_EQ(f.doc.m_posInsert, f.Program(0).front().get());
  EXPECT_EQ(f.host.paneText, "int main(void){\r\n init_devices();\r\n}\r\n");
  EXPECT_EQ(f.host.drawerCaptions, Names{"主程序1"});
  EXPECT_EQ(f.host.drawerImages[0][0], "left-icon1-主程序-2.png");
}

TEST(ProgramList, OpeningShowsTheMainGroup) {
  ThreeMainsTwoSubs f;
  EXPECT_EQ(f.doc.GetMainProgramCount(), 3);
  EXPECT_TRUE(f.doc.IsCurrentProgramMain());
  EXPECT_EQ(f.doc.m_displayed, (std::vector<BlockList*>{&f.Program(0), &f.Program(1), &f.Program(2)}));
  EXPECT_EQ(f.doc.FindFirstSubProgram(), &f.Program(3));
  EXPECT_EQ(f.host.drawerCaptions, (Names{"主程序1", "主程序2", "主程序3", "A", "B"}));
  EXPECT_EQ(f.host.drawerImages[3][2], "left-icon1-子程序-1.png");
}

// Deleting 主程序2 at index 1 returns that index. 主程序3 takes the freed name, and every call index
// past 1 drops by one: 主程序1's call to B goes from 4 to 3, and the old 主程序3's calls go from 3 and 4
// to 2 and 3.
TEST(ProgramList, DeletingAMainProgramRenamesTheRestAndShiftsCalls) {
  ThreeMainsTwoSubs f;
  f.doc.SelectProgram(1, true);
  // Starts false so the test sees DeleteCurrentProgram set it.
  bool isMain = false;
  EXPECT_EQ(f.doc.DeleteCurrentProgram(false, isMain), 1);
  EXPECT_TRUE(isMain);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "A", "B"}));
  EXPECT_EQ(f.Calls(0), Calls{3});
  EXPECT_EQ(f.Calls(1), (Calls{2, 3}));
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(0));
  EXPECT_EQ(f.doc.m_posInsert, f.Program(0).front().get());
  EXPECT_EQ(f.doc.m_displayed, (std::vector<BlockList*>{&f.Program(0), &f.Program(1)}));
  EXPECT_EQ(f.host.drawerCaptions, (Names{"主程序1", "主程序2", "A", "B"}));
  EXPECT_TRUE(f.host.modified);
}

// Deleting B at index 2 returns 2, and the call to C behind it goes from 3 to 2. A then becomes
// current, with the remaining sub-programs displayed.
TEST(ProgramList, DeletingASubProgramShiftsTheCallsBehindIt) {
  DocumentFixture f;
  ASSERT_TRUE(f.Open(ProgramsOf(ProgramCalling("主程序1", {{3, "C"}}), ProgramCalling("A", {}),
                                ProgramCalling("B", {}), ProgramCalling("C", {}))));
  f.doc.SelectProgram(2, true);
  // Starts true so the test sees it written false.
  bool isMain = true;
  EXPECT_EQ(f.doc.DeleteCurrentProgram(false, isMain), 2);
  EXPECT_FALSE(isMain);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "A", "C"}));
  EXPECT_EQ(f.Calls(0), Calls{2});
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(1));
  EXPECT_EQ(f.doc.m_displayed, (std::vector<BlockList*>{&f.Program(1), &f.Program(2)}));
  EXPECT_EQ(f.host.drawerCaptions, (Names{"主程序1", "A", "C"}));
  EXPECT_TRUE(f.host.modified);
}

// Deleting the only sub-program returns its index and leaves nothing current, displayed or marked
// for insertion.
TEST(ProgramList, DeletingTheLastSubProgramLeavesNoCurrentProgram) {
  DocumentFixture f;
  ASSERT_TRUE(f.Open(ProgramsOf(ProgramCalling("主程序1", {}), ProgramCalling("A", {}))));
  f.doc.SelectProgram(1, true);
  EXPECT_EQ(f.doc.DeleteCurrentSubProgram(), 1);
  EXPECT_EQ(f.doc.m_pCurrent, nullptr);
  EXPECT_TRUE(f.doc.m_displayed.empty());
  EXPECT_EQ(f.doc.m_posInsert, nullptr);
  EXPECT_FALSE(f.doc.IsCurrentProgramMain());
}

// Each case opens a fresh document, so one refusal cannot affect the next. A refusal returns -1,
// shows exactly one message, and leaves the stored bytes and the current program as they were.
TEST(ProgramList, RefusedDeletionsChangeNothing) {
  struct Case {
    const char* name;
    int select;
    bool cut;
    const char* message;
  };
  const Case cases[] = {
      {"only main program, delete", 0, false, "只有一主程序，无法删除!"},
      {"only main program, cut", 0, true, "只有一主程序，无法剪切!"},
      {"called sub-program", 1, false, "子程序已被调用,无法删除!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentFixture f;
    ASSERT_TRUE(f.Open(ProgramsOf(ProgramCalling("主程序1", {{1, "A"}}), ProgramCalling("A", {}))));
    f.doc.SelectProgram(c.select, true);
    // Clears what selecting reported, so the expected count of one is the refusal's message alone.
    f.host.messages.clear();
    const Bytes before = f.doc.StoreProgramBytes();
    bool isMain = false;
    EXPECT_EQ(f.doc.DeleteCurrentProgram(c.cut, isMain), -1);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text, c.message);
    EXPECT_EQ(f.doc.StoreProgramBytes(), before);
    EXPECT_EQ(f.doc.m_pCurrent, &f.Program(c.select));
  }
}

// B before A swaps them and turns 主程序3's calls from 3, 4 into 4, 3. A move that would put a
// program among the other kind, or leave it where it is, changes neither the order nor the calls.
TEST(ProgramList, MovingSubProgramsRenumbersTheirCalls) {
  struct Case {
    const char* name;
    int program;
    int before;  // -1: to the end
    Names names;
    Calls calls;  // of 主程序3, which calls A then B
  };
  const Case cases[] = {
      {"B before A", 4, 3, {"主程序1", "主程序2", "主程序3", "B", "A"}, {4, 3}},
      {"A to the end", 3, -1, {"主程序1", "主程序2", "主程序3", "B", "A"}, {4, 3}},
      {"B to the end, where it is", 4, -1, {"主程序1", "主程序2", "主程序3", "A", "B"}, {3, 4}},
      {"A before B, where it is", 3, 4, {"主程序1", "主程序2", "主程序3", "A", "B"}, {3, 4}},
      {"B before a main program", 4, 0, {"主程序1", "主程序2", "主程序3", "A", "B"}, {3, 4}},
      {"main program before the second sub-program", 0, 4, {"主程序1", "主程序2", "主程序3", "A", "B"}, {3, 4}},
      {"main program to the end past the sub-programs", 0, -1, {"主程序1", "主程序2", "主程序3", "A", "B"}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThreeMainsTwoSubs f;
    // A negative `before` stands for nullptr, which moves the program to the end.
    f.doc.MoveProgram(&f.Program(c.program), c.before < 0 ? nullptr : &f.Program(c.before));
    EXPECT_EQ(f.Names(), c.names);
    EXPECT_EQ(f.Calls(2), c.calls);
  }
}

// Names follow position, so the moved program is renamed 主程序1. Its calls keep 3 and 4 because the
// sub-programs they point at stayed put.
TEST(ProgramList, MovingAMainProgramRenamesAllInOrder) {
  ThreeMainsTwoSubs f;
  BlockList* third = &f.Program(2);
  f.doc.MoveProgram(third, &f.Program(0));
  EXPECT_EQ(&f.Program(0), third);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "主程序3", "A", "B"}));
  EXPECT_EQ(f.Calls(0), (Calls{3, 4}));  // the moved program still calls A and B
  EXPECT_EQ(f.doc.m_displayed, (std::vector<BlockList*>{third, &f.Program(1), &f.Program(2)}));

  BlockList* first = &f.Program(0);
  f.doc.MoveProgram(first, &f.Program(3));  // before the first sub-program: last of the mains
  EXPECT_EQ(&f.Program(2), first);
  EXPECT_EQ(f.Calls(2), (Calls{3, 4}));
  // The program that was moved to the front now sits at index 2 and is named 主程序3.
  EXPECT_EQ(ProgramName(*first), "主程序3");
}

// Although a sub-program is current, the pasted main program goes after the last main, at index 2,
// and becomes current.
TEST(ProgramList, InsertingAMainProgramShiftsEveryCall) {
  DocumentFixture f;
  ASSERT_TRUE(f.Open(ProgramsOf(ProgramCalling("主程序1", {{3, "B"}}), ProgramCalling("主程序2", {}),
                                ProgramCalling("A", {}), ProgramCalling("B", {}))));
  f.doc.SelectProgram(2, true);  // a sub-program is current
  // A pasted copy of a main program that calls B, with the index paste gives it.
  EXPECT_TRUE(f.doc.InsertMainProgram(std::make_unique<BlockList>(ProgramCalling("主程序1", {{3, "B"}}))));
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "主程序3", "A", "B"}));
  // Both calls to B move from 3 to 4, the pasted copy's included, since B now stands one place
  // later.
  EXPECT_EQ(f.Calls(0), Calls{4});
  EXPECT_EQ(f.Calls(2), Calls{4});
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(2));
  EXPECT_TRUE(f.doc.IsCurrentProgramMain());
  EXPECT_EQ(f.doc.m_displayed.size(), 3u);
}

// The new main program goes in at index 3, just before A, even though sub-program B was current.
TEST(ProgramList, NewMainProgramStandsBeforeTheSubPrograms) {
  ThreeMainsTwoSubs f;
  f.doc.SelectProgram(4, true);
  const CVendrelDoc::NewProgram added = f.doc.NewMainProgram();
  // The returned position is 4, while the program itself sits at index 3.
  EXPECT_EQ(added.position, 4);
  EXPECT_EQ(added.program, &f.Program(3));
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "主程序3", "主程序4", "A", "B"}));
  EXPECT_EQ(f.doc.m_pCurrent, added.program);
  EXPECT_EQ(f.doc.m_displayed.size(), 4u);
  f.doc.ShiftCallIndices(true);  // as the view does next
  // The expected 4 and 5 are 主程序3's calls to A and B, 3 and 4, each raised by one.
  EXPECT_EQ(f.Calls(2), (Calls{4, 5}));
}

// Programs handed in from outside are checked before they join the list. One missing its last
// block, or one whose first block links to nothing, is refused, and the list is left as it was.
TEST(ProgramList, ProgramsFromOutsideMustBeWellFormed) {
  DocumentFixture f;
  auto noEnd = std::make_unique<BlockList>(ProgramBuilder("X").Finish());
  noEnd->pop_back();
  EXPECT_FALSE(f.doc.AppendSubProgram(std::move(noEnd)));
  auto broken = std::make_unique<BlockList>(ProgramBuilder("主程序1").Finish());
  broken->front()->m_pNext = nullptr;
  EXPECT_FALSE(f.doc.InsertMainProgram(std::move(broken)));
  EXPECT_EQ(f.Names(), Names{"主程序1"});

  BlockList sub = ProgramBuilder("X").Finish();
  EncodeBlockLinks(sub);
  // A sub-program whose links were encoded is accepted, appended after the main program and made
  // current.
  EXPECT_TRUE(f.doc.AppendSubProgram(std::make_unique<BlockList>(std::move(sub))));
  EXPECT_EQ(f.Names(), (Names{"主程序1", "X"}));
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(1));
  // After the append, the first block's m_pNext is the program's own last block object.
  EXPECT_EQ(f.Program(1).front()->m_pNext, f.Program(1).back().get());
}

TEST(ProgramList, NamesAndRenaming) {
  ThreeMainsTwoSubs f;
  f.doc.AddProgram("Subr");
  f.doc.AddProgram("Subr_1");
  // Subr and Subr_1 both exist, so the next free suffix is _2. An unused name comes back
  // unchanged.
  EXPECT_EQ(f.doc.MakeUniqueProgramName("Subr"), "Subr_2");
  EXPECT_EQ(f.doc.MakeUniqueProgramName("Free"), "Free");
  EXPECT_TRUE(f.doc.ProgramNameExists("A"));
  // Name lookup tells upper and lower case apart.
  EXPECT_FALSE(f.doc.ProgramNameExists("a"));

  f.doc.SelectProgram(4, true);
  f.host.messages.clear();
  // Renaming B to a name already in use is refused with one message, and B keeps its name.
  f.doc.RenameProgram("A");
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].text, "名称已经被使用了。");
  EXPECT_EQ(ProgramName(f.Program(4)), "B");

  f.doc.RenameProgram("Bravo");
  EXPECT_EQ(ProgramName(f.Program(4)), "Bravo");
  // A rename reaches every call block that named the program: 主程序1's and 主程序3's calls to B now
  // store Bravo, while the call to A is untouched.
  EXPECT_EQ(f.Program(0)[1]->m_strName, "Bravo");
  EXPECT_EQ(f.Program(2)[1]->m_strName, "A");
  EXPECT_EQ(f.Program(2)[2]->m_strName, "Bravo");
}

TEST(ProgramList, SelectingProgramsAndGroups) {
  ThreeMainsTwoSubs f;
  f.host.insertMode = INSERT_BEFORE;
  f.doc.SelectProgram(4, true);
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(4));
  EXPECT_EQ(f.doc.m_displayed, (std::vector<BlockList*>{&f.Program(3), &f.Program(4)}));
  EXPECT_EQ(f.doc.m_posInsert, f.Program(4).back().get());  // adding before: on the end block

  // Index 9 is past the five programs, so nothing becomes current, displayed or marked for
  // insertion.
  f.doc.SelectProgram(9, true);
  EXPECT_EQ(f.doc.m_pCurrent, nullptr);
  EXPECT_TRUE(f.doc.m_displayed.empty());
  EXPECT_EQ(f.doc.m_posInsert, nullptr);

  // A null group brings back the first main program, with the insert position on its first block.
  f.doc.ShowProgramGroup(nullptr);
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(0));
  EXPECT_EQ(f.doc.m_posInsert, f.Program(0).front().get());
}

// ---- the program text ----

TEST(ProgramText, SubProgramsFirstThenTheShownMainProgram) {
  // The program text holds every sub-program first, named sub1, sub2 in list order, followed only
  // by the main program being shown.
  DocumentFixture f;
  std::vector<BlockList> programs;
  {
    ProgramBuilder b("主程序1");
    // Index 2 is A, the first sub-program, so the text calls sub1.
    b.Add(BLOCK_CALL).m_nParam = 2;
    b.Add(BLOCK_DELAY_100MS);
    programs.push_back(b.Finish());
  }
  programs.push_back(ProgramCalling("主程序2", {}));
  programs.push_back(ProgramCalling("A", {}));
  {
    ProgramBuilder b("B");
    b.Add(BLOCK_DELAY_100MS);
    programs.push_back(b.Finish());
  }
  ASSERT_TRUE(f.Open(std::move(programs)));

  const std::string subA = "void sub1(){\r\n}\r\n";
  const std::string subB = "void sub2(){\r\n Delay2();\t//0.1秒延时\r\n}\r\n";
  const std::string main1 =
      "int main(void){\r\n init_devices();\r\n sub1();\t//代码段\r\n Delay2();\t//0.1秒延时\r\n}\r\n";

  f.doc.m_posInsert = f.Program(0)[2].get();  // the delay of the main program
  f.doc.UpdateProgramText();
  EXPECT_EQ(f.host.paneText, subA + subB + main1);
  EXPECT_EQ(f.host.markStart, 107);  // 17 + 38 of the sub-programs, 17 + 18 + 16 lines, one blank
  // The end is 20 past the start: the 18 characters left on the delay line, each Chinese character
  // counted as one, plus its line break.
  EXPECT_EQ(f.host.markEnd, 127);
  // GetProgramText returns the same text the pane received.
  EXPECT_EQ(f.doc.GetProgramText(), subA + subB + main1);

  f.doc.SelectProgram(3, true);  // sub-program B: the first program is shown with it
  f.doc.m_posInsert = f.Program(3)[1].get();
  f.doc.UpdateProgramText();
  EXPECT_EQ(f.host.paneText, subA + subB + main1);
  EXPECT_EQ(f.host.markStart, 32);  // 17 of sub-program A, 14 of the header, one blank
  EXPECT_EQ(f.host.markEnd, 52);

  // Selecting alone rebuilds the pane without UpdateProgramText. Nothing is marked, so both ends
  // are -1.
  f.doc.SelectProgram(1, true);  // 主程序2, with nothing to mark
  EXPECT_EQ(f.host.paneText, subA + subB + "int main(void){\r\n init_devices();\r\n}\r\n");
  EXPECT_EQ(f.host.markStart, -1);
  EXPECT_EQ(f.host.markEnd, -1);
}

// ---- the linked field path ----

TEST(FieldPath, ResolvesAgainstTheProgramFolder) {
  struct Case {
    const char* stored;
    const char* program;
    const char* resolved;
  };
  // A relative stored path is joined to the program file's folder using that folder's separator.
  // An absolute path, with a drive or a leading slash, is kept as it is, and so is any path when
  // the program has no folder.
  const Case cases[] = {
      {"maps\\a.map", "D:\\work\\p.rbt", "D:\\work\\maps\\a.map"},
      {"C:\\x.map", "D:\\work\\p.rbt", "C:\\x.map"},
      {"a.map", "D:/work/p.rbt", "D:/work/a.map"},
      {"maps/a.map", "/home/u/p.rbt", "/home/u/maps/a.map"},
      {"/srv/f.map", "/home/u/p.rbt", "/srv/f.map"},
      {"a.map", "", "a.map"},
      {"a.map", "p.rbt", "a.map"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveFieldPath(c.stored, c.program), c.resolved) << c.stored;
}

TEST(FieldPath, RelativeOnlyInsideTheReferenceFolder) {
  struct Case {
    const char* path;
    const char* reference;
    const char* relative;
  };
  // A path becomes relative only when it lies inside the reference file's folder. The comparison
  // tells case apart and accepts either separator, and the remainder keeps the path's own
  // separators. A drive root does not count as a folder, and the folder itself stays absolute.
  const Case cases[] = {
      {"D:\\a\\f.map", "D:\\a\\p.rbt", "f.map"},
      {"D:\\a\\f.map", "D:\\b\\p.rbt", "D:\\a\\f.map"},
      {"D:/a/maps/f.map", "D:\\a\\p.rbt", "maps/f.map"},
      {"/home/u/f.map", "/home/u/p.rbt", "f.map"},
      {"/home/U/f.map", "/home/u/p.rbt", "/home/U/f.map"},
      {"C:\\f.map", "C:\\p.rbt", "C:\\f.map"},  // a drive root is too short a folder
      {"/home/u", "/home/u/p.rbt", "/home/u"},
      {"f.map", "", "f.map"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeRelativePath(c.path, c.reference), c.relative) << c.path;
}

}  // namespace
