// The earlier release's chart canvas without a display: clicks, the rubber
// band, dragged selections and program columns, palette drops, the popup
// and the zoom, each on a real program document.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "legacy/CanvasController.h"
#include "program/Release.h"
#include "tests/editor/ViewFixture.h"

namespace {

using Kinds = std::vector<std::int32_t>;
using Names = std::vector<std::string>;

// Counts redraw requests, so a test can show that an unchanged state draws nothing again.
struct CanvasSpy : CanvasWindow {
  int redraws = 0;
  void RedrawChart() override { ++redraws; }
};

struct CanvasFixture : ViewFixture {
  CanvasSpy spy;
  // Members initialise in declaration order, and spy must exist before canvas keeps a reference to
  // it.
  CanvasController canvas{doc, view, window, spy};

  CanvasFixture() { canvas.OnInitialUpdate(); }

  GridRect Box(int program, int block) {
    // The geometry is rebuilt on every call from the displayed programs at the global zoom, so
    // boxes follow zoom and view changes.
    const GridGeometry geometry(std::span<BlockList* const>(doc.m_displayed), g_nZoomLevel);
    const std::size_t column = geometry.IndexOf(&Program(program));
    if (column >= geometry.ProgramCount()) {
      // The failure is non-fatal, so the test goes on with an empty box.
      ADD_FAILURE() << "program " << program << " is not shown";
      return {};
    }
    return geometry.CellRect(column, *At(program, block));
  }
  GridPoint Centre(int program, int block) {
    const GridRect box = Box(program, block);
    // The integer midpoint: a box from 10 to 50 gives 30.
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
  GridPoint Upper(int program, int block) {
    const GridRect box = Box(program, block);
    // Two pixels inside the top edge lies in the box's upper half, which the drop rules read as
    // before the block; Lower does the same at the bottom edge for after.
    return {(box.left + box.right) / 2, box.top + 2};
  }
  GridPoint Lower(int program, int block) {
    const GridRect box = Box(program, block);
    return {(box.left + box.right) / 2, box.bottom - 2};
  }
  // A press inside the selection, a move to the target and the release there.
  void DragSelection(GridPoint from, GridPoint to, bool ctrl = false) {
    canvas.OnLButtonDown(from);
    canvas.OnMouseMove(to, true, ctrl);
    // After the move there must be a target: either an arrow for a block drop, or a whole-program
    // selection, which drags as a column.
    EXPECT_TRUE(WholeProgramSelected() || !canvas.DropArrow().empty());
    canvas.OnLButtonUp(to, ctrl);
  }
  // A selection counts as a whole program when it begins on the program's start block.
  bool WholeProgramSelected() const { return doc.m_posSelFirst != nullptr && doc.m_posSelFirst->m_nKind == BLOCK_START; }
  // 主程序1: start, forward, delay, turn, end.
  void MakeThreeBlocks() {
    for (std::int32_t kind : {BLOCK_FORWARD, BLOCK_DELAY, BLOCK_TURN}) Click(kind);
    // The indices used by later tests: forward 1, delay 2, turn 3, end 4.
    ASSERT_EQ(Kinds(0), (std::vector<std::int32_t>{BLOCK_START, BLOCK_FORWARD, BLOCK_DELAY, BLOCK_TURN, BLOCK_END}));
  }
  std::size_t IndexOfKind(int program, std::int32_t kind) {
    const BlockList& blocks = Program(program);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i]->m_nKind == kind) return i;
    }
    // Returns size() when the kind is absent, which callers compare against.
    return blocks.size();
  }
};

TEST(Canvas, ClickMovesTheInsertionPointByMode) {
  struct Case {
    int mode;
    int clicked;   // block of start, forward, end
    int expected;  // the insertion block after the click
  };
  const Case cases[] = {
      {Cmd::kSetInsertAfter, 0, 0},  {Cmd::kSetInsertAfter, 2, 1},  // an end block cannot take blocks after it
      {Cmd::kSetInsertBefore, 0, 1}, {Cmd::kSetInsertBefore, 2, 2},  // nor a start block before it
      {Cmd::kSetReplace, 0, 1},      {Cmd::kSetReplace, 2, 1},       // replacing never moves it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " block " << c.clicked);
    // A fresh fixture per case, so neither the mode nor the insertion point of the previous case
    // carries over.
    CanvasFixture f;
    f.Click(BLOCK_FORWARD);
    f.view.Execute(c.mode);
    f.canvas.OnLButtonDown(f.Centre(0, c.clicked));
    f.canvas.OnLButtonUp(f.Centre(0, c.clicked), false);
    EXPECT_EQ(f.doc.m_posInsert, f.At(0, c.expected));
  }
}

TEST(Canvas, ClickBesideEveryBlockHidesTheCurrentDescription) {
  CanvasFixture f;
  EXPECT_TRUE(f.canvas.ShowCurrentDescription());
  // A point far outside every block box.
  f.canvas.OnLButtonDown({5000, 5000});
  EXPECT_FALSE(f.canvas.ShowCurrentDescription());
  EXPECT_FALSE(f.canvas.Scene().showCurrentDescription);
  // The second press must change nothing, and the unchanged redraw count shows that nothing was
  // drawn.
  const int redraws = f.spy.redraws;
  f.canvas.OnLButtonDown({5000, 5000});  // nothing left to hide
  EXPECT_EQ(f.spy.redraws, redraws);
  f.canvas.OnLButtonDown(f.Centre(0, 0));
  EXPECT_TRUE(f.canvas.ShowCurrentDescription());
}

TEST(Canvas, RubberBandSelectsTheBlocksOfThePressColumn) {
  CanvasFixture f;
  f.MakeThreeBlocks();
  f.canvas.OnLButtonDown(f.Centre(0, 1));
  f.canvas.OnMouseMove(f.Centre(0, 2), true, false);
  EXPECT_EQ(f.doc.m_posSelFirst, f.At(0, 1));
  // Selection ends are one past the last block: dragging over forward (1) and delay (2) leaves the
  // end on turn (3).
  EXPECT_EQ(f.doc.m_posSelEnd, f.At(0, 3));
  // The press was not on a selection, so no drag state is entered.
  EXPECT_EQ(f.canvas.GetMouseState(), CanvasController::IDLE);
  f.canvas.OnMouseMove(f.Centre(0, 3), true, false);
  // Extending over turn (3) moves the end to the end block (4).
  EXPECT_EQ(f.doc.m_posSelEnd, f.At(0, 4));
  const int redraws = f.spy.redraws;
  f.canvas.OnMouseMove(f.Centre(0, 3), true, false);  // the same selection: nothing drawn again
  EXPECT_EQ(f.spy.redraws, redraws);
  f.canvas.OnLButtonUp(f.Centre(0, 3), false);
  // A press beside the selection clears it.
  f.canvas.OnLButtonDown({5000, 5000});
  EXPECT_EQ(f.doc.m_posSelFirst, nullptr);
}

TEST(Canvas, DroppedSelectionGoesByTheDropModeRules) {
  struct Case {
    const char* name;
    int selected;
    int target;
    bool upper;
    bool ctrl;
    Kinds kinds;
  };
  const Kinds start{BLOCK_START};
  const Case cases[] = {
      {"upper half of a plain block: before it", 1, 3, true, false,
       {BLOCK_START, BLOCK_DELAY, BLOCK_FORWARD, BLOCK_TURN, BLOCK_END}},
      {"lower half of a plain block: after it", 1, 3, false, false,
       {BLOCK_START, BLOCK_DELAY, BLOCK_TURN, BLOCK_FORWARD, BLOCK_END}},
      {"an end block: before it", 1, 4, false, false,
       {BLOCK_START, BLOCK_DELAY, BLOCK_TURN, BLOCK_FORWARD, BLOCK_END}},
      {"a start block: after it", 3, 0, true, false,
       {BLOCK_START, BLOCK_TURN, BLOCK_FORWARD, BLOCK_DELAY, BLOCK_END}},
      {"Ctrl copies", 1, 2, false, true,
       {BLOCK_START, BLOCK_FORWARD, BLOCK_DELAY, BLOCK_FORWARD, BLOCK_TURN, BLOCK_END}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasFixture f;
    f.MakeThreeBlocks();
    const CBlock* selected = f.At(0, c.selected);
    // Selects exactly the one block at c.selected, because the end is one past it.
    f.Select(0, c.selected, c.selected + 1);
    // With the stacks emptied, the later snapshot check sees only what the drop recorded.
    f.doc.EmptyUndoStacks();
    // For example, forward (1) dropped on the upper half of turn (3) lands between delay and turn,
    // as in the first case.
    f.DragSelection(f.Centre(0, c.selected), c.upper ? f.Upper(0, c.target) : f.Lower(0, c.target), c.ctrl);
    EXPECT_EQ(f.Kinds(0), c.kinds);
    EXPECT_TRUE(f.doc.HasSnapshot(false));
    EXPECT_EQ(f.doc.m_posDrop, nullptr);
    EXPECT_TRUE(f.canvas.DropArrow().empty());
    EXPECT_EQ(f.canvas.GetMouseState(), CanvasController::IDLE);
    // A copy leaves the original object at its old index.
    if (c.ctrl) {  // the original stays in place
      EXPECT_EQ(f.At(0, c.selected), selected);
    }
  }
}

TEST(Canvas, IfAndJoinTakeDropsOnTheirOwnSide) {
  CanvasFixture f;
  f.Click(BLOCK_IF);
  const std::size_t join = f.IndexOfKind(0, BLOCK_JOIN);
  ASSERT_LT(join, f.Program(0).size());
  // Aims the next insertion at the join, so the forward lands directly after it.
  f.doc.m_posInsert = f.At(0, static_cast<int>(join));
  f.doc.m_posInsertBranch = nullptr;
  f.Click(BLOCK_FORWARD);
  const std::size_t forward = f.IndexOfKind(0, BLOCK_FORWARD);
  ASSERT_EQ(forward, join + 1);

  // Anywhere on an if box: before the if.
  f.Select(0, static_cast<int>(forward), static_cast<int>(forward) + 1);
  // On the lower half of the if, where a plain block would take the drop after itself, the forward
  // still goes before the if.
  f.DragSelection(f.Centre(0, static_cast<int>(forward)), f.Lower(0, 1));
  EXPECT_EQ(f.IndexOfKind(0, BLOCK_FORWARD), 1u);
  EXPECT_EQ(f.At(0, 2)->m_nKind, BLOCK_IF);

  // Anywhere on a join box: after the join.
  f.Select(0, 1, 2);
  // Recomputed, because the move above shifted every block after the if.
  const int joinNow = static_cast<int>(f.IndexOfKind(0, BLOCK_JOIN));
  f.DragSelection(f.Centre(0, 1), f.Upper(0, joinNow));
  EXPECT_EQ(f.IndexOfKind(0, BLOCK_FORWARD), f.IndexOfKind(0, BLOCK_JOIN) + 1);
}

TEST(Canvas, PressAndReleaseInsideTheSelectionMovesNothing) {
  CanvasFixture f;
  f.MakeThreeBlocks();
  f.Select(0, 1, 3);
  f.doc.EmptyUndoStacks();
  const std::string before = f.Shape();
  f.canvas.OnLButtonDown(f.Centre(0, 1));
  EXPECT_EQ(f.canvas.GetMouseState(), CanvasController::PRESSED_ON_SELECTION);
  EXPECT_EQ(f.canvas.Cursor(false), CanvasCursor::Move);
  EXPECT_EQ(f.canvas.Cursor(true), CanvasCursor::Copy);
  EXPECT_TRUE(f.canvas.AutoScrolling());
  // The move is over the selection itself, so it yields no drop target.
  f.canvas.OnMouseMove(f.Centre(0, 2), true, false);  // over the selection: no target
  EXPECT_EQ(f.doc.m_posDrop, nullptr);
  f.canvas.OnLButtonUp(f.Centre(0, 2), false);
  EXPECT_EQ(f.Shape(), before);
  EXPECT_FALSE(f.doc.HasSnapshot(false));
  EXPECT_EQ(f.canvas.Cursor(false), CanvasCursor::Default);
}

TEST(Canvas, RightPressEndsADragAndKeepsOnlyASelectionUnderIt) {
  CanvasFixture f;
  f.MakeThreeBlocks();
  f.Select(0, 1, 3);
  f.canvas.OnLButtonDown(f.Centre(0, 1));
  f.canvas.OnMouseMove(f.Lower(0, 3), true, false);
  ASSERT_NE(f.doc.m_posDrop, nullptr);
  // Turn-off of the drag; the press is on delay (2), inside the selection from 1 to 3, so the
  // selection survives.
  f.canvas.OnRButtonDown(f.Centre(0, 2));  // on a selected block
  EXPECT_EQ(f.doc.m_posDrop, nullptr);
  EXPECT_EQ(f.canvas.GetMouseState(), CanvasController::IDLE);
  EXPECT_EQ(f.doc.m_posSelFirst, f.At(0, 1));
  // Turn (3) is the selection's end, one past its last block, so this press is outside it.
  f.canvas.OnRButtonDown(f.Centre(0, 3));  // outside it
  EXPECT_EQ(f.doc.m_posSelFirst, nullptr);
  EXPECT_EQ(f.doc.m_pSelProgram, nullptr);
}

TEST(Canvas, ProgramColumnDragMovesTheProgram) {
  struct Case {
    const char* name;
    int column;  // dropped on this column of the two
    bool rightHalf;
    bool moves;
  };
  const Case cases[] = {
      {"left half of the first column", 0, false, true},
      {"its own column", 1, false, false},
      {"right half of its own column", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasFixture f;
    f.view.Execute(Cmd::kNewProgram);  // 主程序2, current
    f.Click(BLOCK_FORWARD);
    const BlockList* second = &f.Program(1);
    f.Select(1, 0, 1);
    ASSERT_TRUE(f.WholeProgramSelected());
    f.doc.EmptyUndoStacks();
    f.canvas.OnLButtonDown(f.Centre(1, 0));
    ASSERT_EQ(f.canvas.GetMouseState(), CanvasController::PRESSED_ON_SELECTION);
    const GridRect start = f.Box(c.column, 0);
    // One pixel inside the left or right edge of the column's start box, near its top.
    const GridPoint target{c.rightHalf ? start.right - 1 : start.left + 1, start.top + 1};
    f.canvas.OnMouseMove(target, true, false);
    // Left half of a column is a drop before that column, right half after it: the first case
    // gives index 0 and moves the program ahead, while 1 and 2 are its own place and leave it
    // alone.
    const int index = c.column + (c.rightHalf ? 1 : 0);
    EXPECT_EQ(f.canvas.ProgramDropIndex(), index);
    ASSERT_TRUE(f.canvas.ProgramMarkerX().has_value());
    f.canvas.OnLButtonUp(target, false);
    EXPECT_EQ(f.canvas.ProgramDropIndex(), -1);
    EXPECT_FALSE(f.canvas.ProgramMarkerX().has_value());
    EXPECT_EQ(f.doc.HasSnapshot(false), c.moves);
    // The names keep their order after a move, so the move is told apart by the list's address
    // instead.
    EXPECT_EQ(&f.Program(0) == second, c.moves);
    EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2"}));
    EXPECT_EQ(f.window.drawer, (Names{"主程序1", "主程序2"}));
  }
}

TEST(Canvas, PaletteDragShowsTheArrowAndDropsOneBlock) {
  CanvasFixture f;
  f.Click(BLOCK_FORWARD);
  // A true second argument is a hover that only shows the arrow; false drops the block, and code
  // -1 with false ends the drag.
  f.canvas.DropPaletteItem(BLOCK_DELAY, true, f.Upper(0, 1));
  EXPECT_EQ(f.canvas.GetMouseState(), CanvasController::PALETTE_DRAG);
  const std::vector<GridPoint> arrow = f.canvas.DropArrow();
  ASSERT_FALSE(arrow.empty());
  // Before the block: the arrow's tip on the top edge of its box.
  EXPECT_EQ(std::ranges::min_element(arrow, {}, &GridPoint::y)->y, f.Box(0, 1).top);
  // Upper half of forward (1), so the delay goes before it.
  f.canvas.DropPaletteItem(BLOCK_DELAY, false, f.Upper(0, 1));
  f.canvas.DropPaletteItem(-1, false, {});
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_DELAY, BLOCK_FORWARD, BLOCK_END}));
  EXPECT_EQ(f.canvas.GetMouseState(), CanvasController::IDLE);
  EXPECT_TRUE(f.canvas.DropArrow().empty());
  // The current program was only borrowed for the insertion.
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(0));

  // Dragged off the chart and released there: nothing, and no arrow left.
  f.canvas.DropPaletteItem(BLOCK_TURN, true, f.Lower(0, 2));
  // Hovering off the chart clears the target, so the release afterwards inserts nothing.
  f.canvas.DropPaletteItem(BLOCK_TURN, true, {5000, 5000});
  f.canvas.DropPaletteItem(-1, false, {});
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_DELAY, BLOCK_FORWARD, BLOCK_END}));
  EXPECT_TRUE(f.canvas.DropArrow().empty());
}

TEST(Canvas, PaletteProgramItemsDropped) {
  CanvasFixture f;
  f.MakeTwoSubPrograms();  // 主程序1 calls B
  // A sub-program: a call of it, with its index and name.
  f.canvas.DropPaletteItem(kPaletteProgramCode + 1, false, f.Upper(0, 1));
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_CALL, BLOCK_CALL, BLOCK_END}));
  EXPECT_EQ(f.Calls(0), (std::vector<int>{1, 2}));
  EXPECT_EQ(f.At(0, 1)->m_strName, "A");
  // The host's pane text must show the new call after the drop.
  EXPECT_NE(f.host.paneText.find("sub1();"), std::string::npos);
  // A main program: the new-program command instead.
  f.canvas.DropPaletteItem(kPaletteProgramCode + 0, false, f.Upper(0, 1));
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "A", "B"}));
  EXPECT_EQ(f.window.drawer, (Names{"主程序1", "主程序2", "A", "B"}));
}

TEST(Canvas, PopupBeginsWithPaste) {
  CanvasFixture f;
  f.canvas.OnRButtonDown(f.Centre(0, 0));
  // The popup opens on the release, not on the press.
  f.canvas.OnRButtonUp();
  ASSERT_FALSE(f.window.menus.empty());
  EXPECT_EQ(f.window.menus.back().front().caption, "粘贴(&V)");
  EXPECT_EQ(f.window.menus.back().back().caption, "删除“主程序1”(&D)");
  // Even in an empty sub-program group.
  f.ShowSubPrograms();
  // The group shows no blocks, yet a release alone still yields a menu that starts with paste.
  f.canvas.OnRButtonUp();
  EXPECT_EQ(f.window.menus.back().front().caption, "粘贴(&V)");
  // A choice runs its command.
  f.view.Execute(Cmd::kViewMainPrograms);
  f.Click(BLOCK_FORWARD);
  f.canvas.OnRButtonDown(f.Centre(0, 1));
  // A queued answer: the fake window picks delete-block from the next popup, which removes forward
  // (1).
  f.window.menuChoices.push_back(Cmd::kDeleteBlock);
  f.canvas.OnRButtonUp();
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_END}));
}

TEST(Canvas, ZoomStaysWithinFourAndSixteen) {
  struct Case {
    std::vector<int> commands;
    int zoom;
  };
  const std::vector<int> tenIn(10, Cmd::kZoomIn);
  const std::vector<int> tenOut(10, Cmd::kZoomOut);
  const Case cases[] = {
      {{}, 8}, {tenIn, 16}, {tenOut, 4}, {{Cmd::kZoomIn, Cmd::kZoomIn, Cmd::kZoomReset}, 8},
  };
  for (const Case& c : cases) {
    CanvasFixture f;
    // Execute reports true even when the zoom is already at a limit.
    for (int id : c.commands) EXPECT_TRUE(f.canvas.Execute(id));
    EXPECT_EQ(g_nZoomLevel, c.zoom);
    // The global zoom and the scene's zoom must agree.
    EXPECT_EQ(f.canvas.Scene().zoom, c.zoom);
  }
}

TEST(Canvas, DoubleClickOnASubProgramStartRenamesIt) {
  CanvasFixture f;
  f.MakeTwoSubPrograms();
  f.ShowSubPrograms();
  // The fake window answers the next rename prompt with C.
  f.window.renames.push_back("C");
  // Program 1 is A, so A becomes C; the drawer follows, and the double click also requests
  // properties for the start block.
  f.canvas.OnLButtonDblClk(f.Centre(1, 0));
  EXPECT_EQ(f.Names(), (Names{"主程序1", "C", "B"}));
  EXPECT_EQ(f.window.drawer, (Names{"主程序1", "C", "B"}));
  ASSERT_EQ(f.window.propertiesOf.size(), 1u);
  EXPECT_EQ(f.window.propertiesOf[0], f.At(1, 0));
  // Any other block: its properties only.
  f.canvas.OnLButtonDblClk(f.Centre(2, 1));
  EXPECT_EQ(f.window.propertiesOf.size(), 2u);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "C", "B"}));
}

TEST(Canvas, AutoScrollByTheCursorNearAnEdge) {
  struct Case {
    int x, y;
    ScrollStep step;
  };
  // A 200-pixel window whose client area leaves 16 pixels of scroll bar right and below.
  const ScreenRect window{100, 100, 300, 300};
  const ScreenRect client{100, 100, 284, 284};
  const Case cases[] = {
      {295, 200, {1, 0}},  {105, 200, {-1, 0}}, {200, 295, {0, 1}},   {200, 105, {0, -1}},
      {200, 200, {0, 0}},  {295, 295, {1, 1}},  {101, 200, {0, 0}},   {200, 299, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // x 295 lies between the client's right edge (284) and the window's (300) and gives +1; 105
    // near the left gives -1. Points 101 and 299, right at the window's outer edges, give no step.
    EXPECT_EQ(AutoScrollStep(window, client, c.x, c.y), c.step);
  }
}

// A program made on the earlier release's canvas and one made by the
// current release's palette each read back by the other release and stored
// again byte for byte.
TEST(Canvas, ProgramFilesPassBetweenTheReleases) {
  const auto madeOnCanvas = [] {
    CanvasFixture f;
    f.MakeTwoSubPrograms();
    // The light sensor goes after start (the lower half of block 0), and then a call of A goes
    // before block 2.
    f.canvas.DropPaletteItem(BLOCK_LIGHT_SENSOR, false, f.Lower(0, 0));
    f.canvas.DropPaletteItem(kPaletteProgramCode + 1, false, f.Upper(0, 2));
    f.Select(0, 1, 2);
    // Moves block 1 to after block 3, so the stored file also reflects a dragged selection.
    f.DragSelection(f.Centre(0, 1), f.Lower(0, 3));
    return f.doc.StoreProgramBytes();
  };
  const auto madeByPalette = [] {
    ViewFixture f;
    f.MakeTwoSubPrograms();
    f.Click(BLOCK_LIGHT_SENSOR);
    f.Click(BLOCK_IF);
    return f.doc.StoreProgramBytes();
  };
  struct Case {
    const char* name;
    Release writer;
    Release reader;
    std::function<Bytes()> make;
  };
  const Case cases[] = {
      {"earlier to current", Release::Earlier, Release::Current, madeOnCanvas},
      {"current to earlier", Release::Current, Release::Earlier, madeByPalette},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes stored;
    {
      // The writer's release lasts only for this block, so the bytes are stored under one release
      // and read under the other.
      ScopedRelease writer(c.writer);
      stored = c.make();
    }
    ScopedRelease reader(c.reader);
    ViewFixture other;
    other.doc.LoadProgramBytes(stored);
    ASSERT_FALSE(other.doc.m_bLoadFailed);
    EXPECT_EQ(other.Names(), (Names{"主程序1", "A", "B"}));
    // Storing the loaded document again must reproduce the input byte for byte.
    EXPECT_EQ(other.doc.StoreProgramBytes(), stored);
  }
}

}  // namespace
