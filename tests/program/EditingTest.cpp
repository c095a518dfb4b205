/*
 * Drives the document's editing calls directly on a fresh document whose main program holds only a
 * start and an end block. Each test sets the insertion, selection or drop fields the way the chart
 * would, then calls EditBlock with a mode. It then checks the block kinds and the row, branch and
 * column fields, the links between blocks, and where the insertion point and selection end up, and
 * has DocumentFault confirm the graph. Refused edits must leave the stored bytes unchanged and
 * post exactly one host message. The last tests cover how selections grow, selecting on the grid,
 * and column layout of nested structures.
 */
#include <gtest/gtest.h>

#include "tests/program/DocumentFixture.h"
#include "tests/program/GraphInvariants.h"
#include "tests/program/ProgramBuilder.h"

namespace {

using Ints = std::vector<std::int32_t>;

// Collects one int32_t field of every block, in list order, through a pointer to member, so a
// whole program's layout compares as one vector.
Ints Field(const BlockList& program, std::int32_t CBlock::*field) {
  Ints values;
  for (const auto& block : program) values.push_back((*block).*field);
  return values;
}
Ints Kinds(const BlockList& p) { return Field(p, &CBlock::m_nKind); }
Ints Rows(const BlockList& p) { return Field(p, &CBlock::m_nRow); }
Ints Branches(const BlockList& p) { return Field(p, &CBlock::m_nBranch); }
Ints Columns(const BlockList& p) { return Field(p, &CBlock::m_nColumn); }

struct EditFixture : DocumentFixture {
  BlockList& Main() { return Program(0); }
  CBlock* At(std::size_t index) { return Main().at(index).get(); }
  // Selects the blocks [first, end) of the main program, as the chart does.
  void Select(std::size_t first, std::size_t end) {
    doc.m_pSelProgram = &Main();
    doc.m_posSelFirst = At(first);
    doc.m_posSelEnd = end < Main().size() ? At(end) : nullptr;
    doc.NormalizeSelection();
  }
  // Drains the host's messages, so each call sees only what was posted since the previous one.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& message : host.messages) texts.push_back(message.text);
    host.messages.clear();
    return texts;
  }
  void ExpectSound() { EXPECT_EQ(DocumentFault(doc.m_programs), ""); }
};

TEST(Editing, AnIfAfterTheStartBlock) {
  EditFixture f;
  CBlock* ifBlock = f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  ASSERT_EQ(ifBlock, f.At(1));
  // An if brings two placeholders, one per branch, and a join that closes them.
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_IF, BLOCK_EMPTY, BLOCK_EMPTY, BLOCK_JOIN, BLOCK_END}));
  // Both placeholders share row 2, beside each other, and the join takes the row below them.
  EXPECT_EQ(Rows(f.Main()), (Ints{0, 1, 2, 2, 3, 4}));
  EXPECT_EQ(Branches(f.Main()), (Ints{0, 0, 1, 2, 0, 0}));
  // The then branch sits 4 columns left of the if and the else branch 4 to the right.
  EXPECT_EQ(Columns(f.Main()), (Ints{0, 0, -4, 4, 0, 0}));
  // The end block now follows the join, not the start block.
  EXPECT_EQ(f.At(5)->m_pPrev, f.At(4));
  EXPECT_EQ(f.doc.m_posInsert, ifBlock);
  EXPECT_EQ(f.host.chartRefreshes, 1);
  f.ExpectSound();
}

TEST(Editing, AWhileLoopAfterTheStartBlock) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_WHILE, CVendrelDoc::EDIT_INSERT_AFTER);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_WHILE, BLOCK_LOOP_END, BLOCK_END}));
  EXPECT_EQ(Rows(f.Main()), (Ints{0, 1, 2, 3}));
  EXPECT_EQ(f.At(1)->m_pNext, f.At(2));
  f.ExpectSound();
}

TEST(Editing, ADoLoopClosesWithADoEnd) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_DO, CVendrelDoc::EDIT_INSERT_AFTER);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_DO, BLOCK_DO_END, BLOCK_END}));
  f.ExpectSound();
}

TEST(Editing, InsertionDefaultsAndBlocksInsideALoopBody) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_FOR, CVendrelDoc::EDIT_INSERT_AFTER);
  CBlock* audio = f.doc.EditBlock(BLOCK_AUDIO, CVendrelDoc::EDIT_INSERT_AFTER);  // into the body
  EXPECT_EQ(audio->m_nPort, 7);
  EXPECT_EQ(audio->m_nParam, 8);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_FOR, BLOCK_AUDIO, BLOCK_LOOP_END, BLOCK_END}));
  EXPECT_EQ(f.At(3)->m_pPrev, f.At(1));  // a loop end always names its loop
  EXPECT_EQ(Rows(f.Main()), (Ints{0, 1, 2, 3, 4}));
  // The host's insert mode is switched to before as well, alongside the mode passed to EditBlock.
  f.host.insertMode = INSERT_BEFORE;
  f.doc.m_posInsert = f.At(3);
  f.doc.EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_INSERT_BEFORE);  // at the end of the body
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_FOR, BLOCK_AUDIO, BLOCK_DELAY, BLOCK_LOOP_END, BLOCK_END}));
  f.ExpectSound();
}

TEST(Editing, FillingAPlaceholderAndWideningTheBranches) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  f.doc.m_posInsertBranch = f.At(2);  // the then-branch
  // Inserting at the then placeholder fills it with the new if rather than adding a block beside
  // it.
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  // start, if, [then: if, ph, ph, join], [else: ph], join, end
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_IF, BLOCK_IF, BLOCK_EMPTY, BLOCK_EMPTY, BLOCK_JOIN, BLOCK_EMPTY,
                                   BLOCK_JOIN, BLOCK_END}));
  EXPECT_EQ(f.At(2), f.doc.m_posInsert);  // the placeholder itself became the if
  // The inner if's placeholders are on row 3 and its join on row 4, while the outer else
  // placeholder stays on row 2 and the outer join drops to row 5.
  EXPECT_EQ(Rows(f.Main()), (Ints{0, 1, 2, 3, 3, 4, 2, 5, 6}));
  // The inner if keeps branch 1 of the outer if, and its own branches are numbered 3 and 4.
  EXPECT_EQ(Branches(f.Main()), (Ints{0, 0, 1, 3, 4, 1, 2, 0, 0}));
  // The outer then branch moves from -4 to -8 so that the inner branches at -12 and -4 stay clear
  // of the else branch at 4.
  EXPECT_EQ(Columns(f.Main()), (Ints{0, 0, -8, -12, -4, -8, 4, 0, 0}));
  f.ExpectSound();
}

TEST(Editing, InsertingBeforeAJoinEndsTheThenBranch) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  f.doc.m_posInsertBranch = f.At(2);
  f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);  // fills the then placeholder
  f.doc.m_posInsert = f.At(4);                                      // the join
  // Inserting before the join appends to the branch the join closes, and the join's m_pPrev moves
  // to the turn.
  f.doc.EditBlock(BLOCK_TURN, CVendrelDoc::EDIT_INSERT_BEFORE);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_IF, BLOCK_FORWARD, BLOCK_TURN, BLOCK_EMPTY, BLOCK_JOIN, BLOCK_END}));
  EXPECT_EQ(f.At(5)->m_pPrev, f.At(3));
  // The then branch now covers rows 2 and 3, so the join goes down to row 4 and the end to row 5.
  EXPECT_EQ(Rows(f.Main()), (Ints{0, 1, 2, 3, 2, 4, 5}));
  f.ExpectSound();
}

TEST(Editing, DeletingTheOnlyBlockOfABranchLeavesAPlaceholder) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  f.doc.m_posInsertBranch = f.At(3);  // the else-branch
  f.doc.EditBlock(BLOCK_WHILE, CVendrelDoc::EDIT_INSERT_AFTER);
  f.Select(3, 4);  // the while alone: grows to its loop end
  // A selection that starts at a while but stops short of its loop end is widened to include the
  // loop end.
  EXPECT_EQ(f.doc.m_posSelEnd, f.At(5));
  f.doc.EditBlock(0, CVendrelDoc::EDIT_DELETE);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_IF, BLOCK_EMPTY, BLOCK_EMPTY, BLOCK_JOIN, BLOCK_END}));
  EXPECT_EQ(Rows(f.Main()), (Ints{0, 1, 2, 2, 3, 4}));
  EXPECT_EQ(Branches(f.Main()), (Ints{0, 0, 1, 2, 0, 0}));
  EXPECT_EQ(Columns(f.Main()), (Ints{0, 0, -4, 4, 0, 0}));
  // After the delete the selection is cleared.
  EXPECT_EQ(f.doc.m_posSelFirst, nullptr);
  f.ExpectSound();
}

TEST(Editing, ReplacingWhenTheSelectionEndsOnAPlaceholder) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  f.doc.m_posInsertBranch = f.At(2);
  f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
  // The forward block of the then-branch up to the else placeholder: the
  // whole if is taken.
  f.Select(2, 4);
  // The run crosses from the then branch into the else branch, so the selection widens to start at
  // the if.
  EXPECT_EQ(f.doc.m_posSelFirst, f.At(1));
  CBlock* turn = f.doc.EditBlock(BLOCK_TURN, CVendrelDoc::EDIT_REPLACE);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_TURN, BLOCK_END}));
  EXPECT_EQ(turn, f.At(1));
  f.ExpectSound();

  // A placeholder alone is replaced by filling it.
  f.doc.m_posInsert = f.At(1);
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  // At this point block 3 is the new if's then placeholder.
  f.Select(3, 4);
  f.doc.EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_REPLACE);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_TURN, BLOCK_IF, BLOCK_DELAY, BLOCK_EMPTY, BLOCK_JOIN, BLOCK_END}));
  f.ExpectSound();
}

TEST(Editing, ReplacingARunShiftsTheRowsBelowUp) {
  EditFixture f;
  // Each insertion moves m_posInsert to the added block, so the three blocks follow one another:
  // start, delay, forward, turn, end.
  for (std::int32_t kind : {BLOCK_DELAY, BLOCK_FORWARD, BLOCK_TURN}) f.doc.EditBlock(kind, CVendrelDoc::EDIT_INSERT_AFTER);
  f.Select(1, 3);
  f.doc.EditBlock(BLOCK_WHILE, CVendrelDoc::EDIT_REPLACE);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_WHILE, BLOCK_LOOP_END, BLOCK_TURN, BLOCK_END}));
  // The two replaced blocks become a while and its loop end, which together take the same two
  // rows, so the turn and end stay on rows 3 and 4.
  EXPECT_EQ(Rows(f.Main()), (Ints{0, 1, 2, 3, 4}));
  f.ExpectSound();
}

TEST(Editing, MovingAndCopyingARun) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  f.doc.m_posInsert = f.At(4);  // after the join
  f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
  // Block 5 is the forward inserted after the join.
  f.Select(5, 6);  // the forward block
  f.doc.m_pDropProgram = &f.Main();
  f.doc.m_posDrop = f.At(3);  // the else placeholder
  f.doc.EditBlock(0, CVendrelDoc::EDIT_MOVE);
  // Dropped on the else placeholder, the forward takes the placeholder's place, so the layout
  // matches the plain if again.
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_IF, BLOCK_EMPTY, BLOCK_FORWARD, BLOCK_JOIN, BLOCK_END}));
  EXPECT_EQ(Branches(f.Main()), (Ints{0, 0, 1, 2, 0, 0}));
  EXPECT_EQ(Columns(f.Main()), (Ints{0, 0, -4, 4, 0, 0}));
  // The selection follows the moved block, and the drop target is cleared.
  EXPECT_EQ(f.doc.m_posSelFirst, f.At(3));
  EXPECT_EQ(f.doc.m_posDrop, nullptr);
  f.ExpectSound();

  // The whole if copied after itself.
  f.Select(1, 2);
  f.doc.m_pDropProgram = &f.Main();
  f.doc.m_posDrop = f.At(4);
  f.doc.EditBlock(0, CVendrelDoc::EDIT_COPY);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_IF, BLOCK_EMPTY, BLOCK_FORWARD, BLOCK_JOIN, BLOCK_IF, BLOCK_EMPTY,
                                   BLOCK_FORWARD, BLOCK_JOIN, BLOCK_END}));
  EXPECT_EQ(Rows(f.Main()), (Ints{0, 1, 2, 2, 3, 4, 5, 5, 6, 7}));
  // The selection now covers the copy, blocks 5 to 8, ending before the end block at 9.
  EXPECT_EQ(f.doc.m_posSelFirst, f.At(5));
  EXPECT_EQ(f.doc.m_posSelEnd, f.At(9));
  f.ExpectSound();
}

TEST(Editing, DraggingARunBetweenPrograms) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_WHILE, CVendrelDoc::EDIT_INSERT_AFTER);
  BlockList* second = f.doc.NewMainProgram().program;
  f.Select(1, 3);
  f.doc.m_pDropProgram = second;
  // The drop target is the start block of the new main program, so the run lands right after it.
  f.doc.m_posDrop = second->front().get();
  f.doc.EditBlock(0, CVendrelDoc::EDIT_MOVE);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_END}));
  EXPECT_EQ(Kinds(*second), (Ints{BLOCK_START, BLOCK_WHILE, BLOCK_LOOP_END, BLOCK_END}));
  // The selection moves with the run into the other program.
  EXPECT_EQ(f.doc.m_pSelProgram, second);
  f.ExpectSound();
}

TEST(Editing, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(EditFixture&)> act;
    const char* message;
  };
  // The bare numbers are edit modes: 1 inserts after, 2 inserts before, 3 replaces, 4 deletes, 5
  // moves and 6 copies. Every case starts from start, while, loop end, end.
  const Case cases[] = {
      {"insert after the end block", [](EditFixture& f) { f.doc.m_posInsert = f.At(3); f.doc.EditBlock(BLOCK_DELAY, 1); }, "无法插入!"},
      {"insert before the start block", [](EditFixture& f) { f.doc.EditBlock(BLOCK_DELAY, 2); }, "无法插入!"},
      {"replace from the start block", [](EditFixture& f) { f.Select(0, 1); f.doc.EditBlock(BLOCK_DELAY, 3); }, "无法替换!"},
      {"replace up to the end", [](EditFixture& f) { f.Select(1, 4); f.doc.EditBlock(BLOCK_DELAY, 3); }, "无法替换!"},
      {"delete the start block", [](EditFixture& f) { f.Select(0, 1); f.doc.EditBlock(0, 4); }, "无法删除!"},
      {"delete up to the end", [](EditFixture& f) { f.Select(2, 4); f.doc.EditBlock(0, 4); }, "无法删除!"},
      {"move up to the end", [](EditFixture& f) {
         f.Select(2, 4);
         f.doc.m_pDropProgram = &f.Main();
         f.doc.m_posDrop = f.At(0);
         f.doc.EditBlock(0, 5);
       }, "无法拖动!"},
      {"move a loop into itself", [](EditFixture& f) {
         f.Select(1, 3);
         f.doc.m_pDropProgram = &f.Main();
         f.doc.m_posDrop = f.At(1);
         f.doc.EditBlock(0, 5);
       }, "无法拖动!"},
      {"copy after the end block", [](EditFixture& f) {
         f.Select(1, 3);
         f.doc.m_pDropProgram = &f.Main();
         f.doc.m_posDrop = f.At(3);
         f.doc.EditBlock(0, 6);
       }, "无法拖动!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditFixture f;
    f.doc.EditBlock(BLOCK_WHILE, CVendrelDoc::EDIT_INSERT_AFTER);
    // Putting the insertion point back on the start block lets the insert-before case aim at it.
    f.doc.m_posInsert = f.At(0);
    const Bytes before = f.doc.StoreProgramBytes();
    c.act(f);
    // Comparing the stored bytes before and after shows that the refused edit changed nothing.
    EXPECT_EQ(f.doc.StoreProgramBytes(), before);
    EXPECT_EQ(f.Messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(f.doc.HasSnapshot(false));  // the snapshot taken before the refusal stays
  }
}

// A placeholder keeps its branch from being empty: it can be replaced, but
// neither deleted nor dragged away.
TEST(Editing, APlaceholderStaysInItsBranch) {
  struct Case {
    const char* name;
    int mode;
    const char* message;
  };
  const Case cases[] = {
      {"delete", CVendrelDoc::EDIT_DELETE, "无法删除!"},
      {"move", CVendrelDoc::EDIT_MOVE, "无法拖动!"},
      {"copy", CVendrelDoc::EDIT_COPY, "无法拖动!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditFixture f;
    f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);  // start, if, ph, ph, join, end
    // Block 3 is the else placeholder of the if just inserted.
    f.Select(3, 4);                                              // the else placeholder
    f.doc.m_pDropProgram = &f.Main();
    f.doc.m_posDrop = f.At(0);
    // The drop mode is fixed so that move and copy reach the same check every time.
    f.doc.m_nDropMode = 0;
    const Bytes before = f.doc.StoreProgramBytes();
    f.doc.EditBlock(0, c.mode);
    EXPECT_EQ(f.doc.StoreProgramBytes(), before);
    EXPECT_EQ(f.Messages(), std::vector<std::string>{c.message});
  }

  EditFixture f;
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  f.Select(3, 4);
  CBlock* added = f.doc.EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_REPLACE);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Kinds(f.Main()), (Ints{BLOCK_START, BLOCK_IF, BLOCK_EMPTY, BLOCK_DELAY, BLOCK_JOIN, BLOCK_END}));
  // The replacing block fills the else placeholder, so the if's m_pElse points straight at it.
  EXPECT_EQ(f.At(1)->m_pElse, added);
  EXPECT_TRUE(f.Messages().empty());
  f.ExpectSound();
}

TEST(Editing, SelectionGrowsToWholeStructures) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  f.doc.m_posInsertBranch = f.At(2);
  f.doc.EditBlock(BLOCK_FOREVER, CVendrelDoc::EDIT_INSERT_AFTER);  // start, if, forever, end, ph, join, end
  struct Case {
    std::size_t first, end, wantFirst, wantEnd;
  };
  // Blocks are start 0, if 1, forever 2, loop end 3, placeholder 4, join 5, end 6. A loop end
  // alone grows back to its forever, a forever alone grows to its loop end, and a join alone or a
  // run crossing branches grows to the whole if. The start block takes the whole program, and an
  // end of 7 equals the size, so it means nullptr.
  for (const Case& c : {Case{3, 4, 2, 4}, Case{2, 3, 2, 4}, Case{5, 6, 1, 6}, Case{3, 5, 1, 6}, Case{0, 1, 0, 7}}) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.end);
    f.Select(c.first, c.end);
    EXPECT_EQ(f.doc.m_posSelFirst, f.At(c.wantFirst));
    EXPECT_EQ(f.doc.m_posSelEnd, c.wantEnd < f.Main().size() ? f.At(c.wantEnd) : nullptr);
  }
}

TEST(Editing, SelectingOnTheGrid) {
  EditFixture f;
  f.doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  f.doc.m_posInsertBranch = f.At(3);
  f.doc.EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_INSERT_AFTER);  // the else placeholder becomes a delay
  // Zoom 10: rows of 60 pixels, columns of 100 pixels per 4 grid columns.
  // The program spans columns -4 to 4, so pixel x maps to column
  // c = x*4/100 - 1 - 4, which takes the blocks of columns c-3 to c.
  struct Case {
    int y1, y2, x;
    std::size_t first, end;  // end == 0: no selection
  };
  // Example: x 250 gives 250*4/100 - 5 = 5, which covers columns 2 to 5 and so the delay at column
  // 4. x 150 gives 1, which covers columns -2 to 1 and so the if.
  for (const Case& c : {Case{130, 130, 250, 3, 4},   // the delay, row 2, column 4
                        Case{130, 130, 50, 0, 0},    // the then placeholder: dropped
                        Case{70, 190, 150, 1, 5},    // the if's row to the join's: the whole if
                        Case{10, 10, 150, 0, 6}}) {  // the start block: the whole program
    SCOPED_TRACE(testing::Message() << c.y1 << "," << c.y2 << "," << c.x);
    f.doc.SelectAtGridPoint(c.y1, c.y2, c.x, 10);
    if (c.end == 0) {
      EXPECT_EQ(f.doc.m_posSelFirst, nullptr);
      continue;
    }
    EXPECT_EQ(f.doc.m_posSelFirst, f.At(c.first));
    EXPECT_EQ(f.doc.m_posSelEnd, c.end < f.Main().size() ? f.At(c.end) : nullptr);
  }
  // After filling the else branch the program still spans columns -4 to 4 and rows 0 to 4.
  const GridExtent extent = GetProgramGridExtent(f.Main());
  EXPECT_EQ(extent.minColumn, -4);
  EXPECT_EQ(extent.maxRow, 4);
  EXPECT_EQ(extent.maxColumn, 4);
}

TEST(Editing, ColumnsOfNestedIfsAndLoops) {
  ProgramBuilder b;
  b.If("a", [&] { b.Loop(BLOCK_WHILE, [&] { b.If("b"); }); }, [&] { b.Add(BLOCK_DELAY); });
  BlockList program = b.Finish();
  LayoutIfColumns(program);
  // start, if, while, if, ph, ph, join, end-loop, delay, join, end
  EXPECT_EQ(Columns(program), (Ints{0, 0, -9, -9, -13, -5, -9, -9, 4, 0, 0}));
  // Measures the blocks from index 2 up to, but not including, index 8, the else delay.
  const ColumnSpan thenRoom = MeasureBranch(program, 2, 8);
  EXPECT_EQ(thenRoom.min, -9);
  EXPECT_EQ(thenRoom.max, 9);
}

}  // namespace
