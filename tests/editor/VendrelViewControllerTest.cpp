// The programming view's decisions, without a display: palette clicks,
// chart notifications, popup menu, commands and group switching, each
// through a real program document and real chart controllers.
#include <gtest/gtest.h>

#include <functional>

#include "program/BlockGraph.h"
#include "program/FileBytes.h"
#include "program/ProgramFile.h"
#include "resources/CommandIds.h"
#include "tests/editor/ViewFixture.h"

namespace {

using Kinds = std::vector<std::int32_t>;
using Names = std::vector<std::string>;

TEST(VendrelView, PaletteClickInsertsTheBlockAndMarksItsText) {
  ViewFixture f;
  // A click inserts after the insertion point, which then moves onto the new block (index 1).
  f.Click(BLOCK_FORWARD);
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
  EXPECT_EQ(f.doc.m_posInsert, f.At(0, 1));
  // The new block's text is marked in the pane, and the chart's insertion
  // point follows it.
  ASSERT_GE(f.host.markStart, 0);
  EXPECT_GT(f.host.markEnd, f.host.markStart);
  // The chart's insertion connector hangs below the new block, so the next block goes after it.
  ASSERT_NE(f.window.mainChart.InsertionConnector(), nullptr);
  EXPECT_EQ(f.window.mainChart.InsertionConnector()->blockAbove, f.At(0, 1));
  EXPECT_EQ(f.window.mainChart.Programs().size(), 1u);

  // The delay lands at index 2, after the forward block the insertion point moved to.
  f.Click(BLOCK_DELAY);
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_DELAY, BLOCK_END}));
  EXPECT_TRUE(f.view.State(Cmd::kUndo)->enabled);
  EXPECT_FALSE(f.view.State(Cmd::kRedo)->enabled);
  // Undo takes back only the last insertion; redo is then available.
  ASSERT_TRUE(f.view.Execute(Cmd::kUndo));
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
  EXPECT_TRUE(f.view.State(Cmd::kRedo)->enabled);
  f.view.Execute(Cmd::kRedo);
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_DELAY, BLOCK_END}));
  // The chart holds the restored blocks, not the ones undo replaced.
  EXPECT_EQ(f.window.mainChart.Programs().front()->program, &f.Program(0));
}

TEST(VendrelView, PaletteClicksThatInsertNothing) {
  struct Case {
    const char* name;
    std::function<void(ViewFixture&)> arrange;
    std::function<void(ViewFixture&)> click;
    std::string message;
  };
  // Each case is refused for its own reason, with its own message.
  const Case cases[] = {
      {"an empty sub-program group", [](ViewFixture& f) { f.ShowSubPrograms(); },
       [](ViewFixture& f) { f.Click(BLOCK_FORWARD); }, "没有子程序。"},
      {"no insertion point", [](ViewFixture& f) { f.doc.m_posInsert = nullptr; },
       [](ViewFixture& f) { f.Click(BLOCK_FORWARD); }, "没有插入点。"},
      {"a sub-program calling itself",
       [](ViewFixture& f) {
         // Leaves 主程序1 calling B, with two sub-programs in the list.
         f.MakeTwoSubPrograms();
         f.ShowSubPrograms();
       },
       [](ViewFixture& f) { f.ClickProgram(1); }, "无法插入!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f;
    c.arrange(f);
    // Undo stacks are emptied first, so a snapshot found afterwards could only come from the
    // refused click.
    f.doc.EmptyUndoStacks();
    // The document's shape is recorded before the click and must be unchanged after it.
    const std::string before = f.Shape();
    c.click(f);
    EXPECT_EQ(f.window.messages, Names{c.message});
    EXPECT_EQ(f.Shape(), before);
    EXPECT_FALSE(f.doc.HasSnapshot(false));
  }
}

TEST(VendrelView, ProgramDrawerItemsOfMainPrograms) {
  ViewFixture f;
  // kNewProgram also makes the new program current.
  f.view.Execute(Cmd::kNewProgram);  // 主程序2, current
  f.Click(BLOCK_TURN);
  ASSERT_TRUE(f.doc.HasSnapshot(false));
  const std::string before = f.Shape();

  // Clicking the current program's item changes neither the program nor the insertion point, which
  // stays on the turn at index 1.
  f.ClickProgram(1);  // the current program: nothing
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(1));
  EXPECT_EQ(f.doc.m_posInsert, f.At(1, 1));

  // Replace mode is set only to show that switching programs resets it.
  f.view.Execute(Cmd::kSetReplace);
  f.ClickProgram(0);  // another main program: its start block, undo kept
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(0));
  // The insertion point goes to the start block of the newly chosen program, and the mode returns
  // to insert-after.
  EXPECT_EQ(f.doc.m_posInsert, f.At(0, 0));
  EXPECT_EQ(f.view.GetInsertMode(), INSERT_AFTER);
  // Staying within the main group keeps undo and the shape.
  EXPECT_TRUE(f.doc.HasSnapshot(false));
  EXPECT_EQ(f.Shape(), before);

  f.doc.AddProgram("A");  // the sub-program group is current now
  f.Click(BLOCK_FORWARD);
  ASSERT_TRUE(f.doc.HasSnapshot(false));
  // Switching to the main group from the sub-programs drops undo, as every group switch does.
  f.ClickProgram(1);  // a main program from the sub-programs: the groups switch
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(1));
  EXPECT_TRUE(f.view.ShowingMain());
  EXPECT_TRUE(f.window.mainShown);
  EXPECT_FALSE(f.doc.HasSnapshot(false));
}

TEST(VendrelView, SubProgramItemInsertsACallOfIt) {
  ViewFixture f;
  f.MakeTwoSubPrograms();
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_CALL, BLOCK_END}));
  // Calls holds program indices: 主程序1 is 0, A is 1, B is 2, so the call of B reads 2.
  EXPECT_EQ(f.Calls(0), (std::vector<int>{2}));
  EXPECT_EQ(f.At(0, 1)->m_strName, "B");
  // Generated code numbers sub-programs by position among the sub-programs, so B becomes sub2.
  EXPECT_NE(f.host.paneText.find("sub2();"), std::string::npos);
}

TEST(VendrelView, NewMainProgramsUpToFiveKeepEveryCall) {
  ViewFixture f;
  // Main programs come before sub-programs in the list.
  f.MakeTwoSubPrograms();  // 主程序1 calls B
  f.ShowSubPrograms();
  f.ClickProgram(2);  // A calls B too
  f.view.Execute(Cmd::kViewMainPrograms);
  f.view.Execute(Cmd::kNewProgram);
  // The text is made after the calls moved with B: A still calls sub2.
  EXPECT_NE(f.host.paneText.find("void sub1(){\r\n sub2();"), std::string::npos) << f.host.paneText;
  // Three more bring the count to five main programs.
  for (int i = 0; i < 3; ++i) f.view.Execute(Cmd::kNewProgram);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "主程序3", "主程序4", "主程序5", "A", "B"}));
  EXPECT_EQ(f.window.drawer, f.Names());
  // Each new main program shifts B along: from index 2 with one main program to index 6 with five.
  // Both calls follow it.
  EXPECT_EQ(f.Calls(0), (std::vector<int>{6}));
  EXPECT_EQ(f.Calls(5), (std::vector<int>{6}));
  EXPECT_TRUE(f.window.messages.empty());

  const std::string before = f.Shape();
  // A sixth main program is refused with a message and changes nothing.
  f.view.Execute(Cmd::kNewProgram);
  EXPECT_EQ(f.window.messages, Names{"主程序数量已达到最大值，不能再添加主程序。"});
  EXPECT_EQ(f.Shape(), before);
}

TEST(VendrelView, DraggedProgramColumnsReorderAndRenumber) {
  ViewFixture f;
  f.view.Execute(Cmd::kNewProgram);
  // With two main programs, B sits at index 3.
  f.MakeTwoSubPrograms();  // 主程序1 calls B at index 3
  EXPECT_EQ(f.Calls(0), (std::vector<int>{3}));

  // Moves main program 1 ahead of 0. Names follow position, so the mover becomes 主程序1 and the
  // former first, which calls B, becomes the second.
  f.view.OnProgramMoved(1, 0);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "A", "B"}));
  EXPECT_EQ(f.Calls(1), (std::vector<int>{3}));  // the calling program is second now
  EXPECT_EQ(f.window.drawer, f.Names());

  f.ShowSubPrograms();
  // The group switch emptied undo, so any snapshot below comes from a move.
  ASSERT_FALSE(f.doc.HasSnapshot(false));
  // Onto its own place, or just behind itself: nothing, not even a snapshot.
  f.view.OnProgramMoved(0, 0);
  // Indices count within the group on show, 0 being A. Dropping A onto its own slot, or just
  // behind itself, leaves the order as it was.
  f.view.OnProgramMoved(0, 1);
  EXPECT_FALSE(f.doc.HasSnapshot(false));
  // B moves to index 2, so the call in the second main program now reads 2.
  f.view.OnProgramMoved(1, 0);  // B before A
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "B", "A"}));
  EXPECT_EQ(f.Calls(1), (std::vector<int>{2}));
  EXPECT_EQ(f.window.drawer, f.Names());
  EXPECT_TRUE(f.doc.HasSnapshot(false));
}

TEST(VendrelView, SwitchingGroupsEmptiesUndo) {
  ViewFixture f;
  f.Click(BLOCK_FORWARD);
  ASSERT_TRUE(f.doc.HasSnapshot(false));
  // With no sub-program nothing is current, the sub chart is empty, and undo is cleared all the
  // same.
  f.view.Execute(Cmd::kViewSubPrograms);  // no sub-program: nothing current
  EXPECT_EQ(f.doc.m_pCurrent, nullptr);
  EXPECT_FALSE(f.window.mainShown);
  EXPECT_FALSE(f.doc.HasSnapshot(false));
  EXPECT_EQ(*f.view.State(Cmd::kViewSubPrograms)->checked, true);
  EXPECT_TRUE(f.window.subChart.Programs().empty());

  f.view.Execute(Cmd::kViewMainPrograms);
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(0));
  EXPECT_TRUE(f.window.mainShown);
  EXPECT_EQ(*f.view.State(Cmd::kViewMainPrograms)->checked, true);

  // The update handlers bring forward the chart of the current group.
  f.doc.AddProgram("A");
  // The main chart is brought forward by hand to see whether the state query moves it.
  f.window.ShowChart(true);
  f.doc.ShowProgramGroup(&f.Program(1));
  // Only the update query runs here, yet it brings forward the sub chart of the now current group.
  f.view.State(Cmd::kViewSubPrograms);
  EXPECT_FALSE(f.window.mainShown);
  f.doc.ShowProgramGroup(&f.Program(0));
  f.view.State(Cmd::kViewMainPrograms);
  EXPECT_TRUE(f.window.mainShown);
}

TEST(VendrelView, DroppedBlocksMoveOrGo) {
  ViewFixture f;
  f.Click(BLOCK_FORWARD);
  f.Click(BLOCK_TURN);
  f.doc.EmptyUndoStacks();
  // Select takes a half-open range, so 2 to 3 is the turn alone.
  f.Select(0, 2, 3);  // the turn block
  // Dropping on the connector below the start block moves the turn to index 1; the move leaves a
  // snapshot.
  f.view.OnDrop(0, f.At(0, 0), nullptr);
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_TURN, BLOCK_FORWARD, BLOCK_END}));
  EXPECT_TRUE(f.doc.HasSnapshot(false));

  f.Select(0, 1, 2);
  // A drop on no connector removes the dragged blocks and clears the selection; undo brings them
  // back.
  f.view.OnDrop(0, nullptr, nullptr);  // off every connector
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
  EXPECT_EQ(f.doc.m_posSelFirst, nullptr);
  f.view.Execute(Cmd::kUndo);
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_TURN, BLOCK_FORWARD, BLOCK_END}));
}

TEST(VendrelView, DeleteTakesTheSelectionOrItsWholeProgram) {
  struct Case {
    const char* name;
    std::function<void(ViewFixture&)> arrange;
    Names names;
    Kinds firstProgram;
    Names messages;
  };
  // Selecting the start block means its whole program. Deleting it is refused for the only main
  // program and for a called sub-program.
  const Case cases[] = {
      {"blocks", [](ViewFixture& f) { f.Select(0, 1, 2); }, {"主程序1"}, {BLOCK_START, BLOCK_END}, {}},
      {"the only main program", [](ViewFixture& f) { f.Select(0, 0, 1); }, {"主程序1"},
       {BLOCK_START, BLOCK_FORWARD, BLOCK_END}, {"只有一主程序，无法删除!"}},
      {"a second main program",
       [](ViewFixture& f) {
         // The new main program is current at index 1, so range 0 to 1 selects its start block.
         f.view.Execute(Cmd::kNewProgram);
         f.Select(1, 0, 1);
       },
       {"主程序1"}, {BLOCK_START, BLOCK_FORWARD, BLOCK_END}, {}},
      {"a sub-program",
       [](ViewFixture& f) {
         f.doc.AddProgram("A");
         // The drawer item is added by hand, so the drawer can match the names after the delete.
         f.window.AddSubProgramItem("A");
         f.Select(1, 0, 1);
       },
       {"主程序1"}, {BLOCK_START, BLOCK_FORWARD, BLOCK_END}, {}},
      {"a called sub-program",
       [](ViewFixture& f) {
         f.MakeTwoSubPrograms();
         f.ShowSubPrograms();
         // B (index 2) is called by 主程序1, so deleting it is refused.
         f.Select(2, 0, 1);
       },
       {"主程序1", "A", "B"}, {BLOCK_START, BLOCK_CALL, BLOCK_FORWARD, BLOCK_END}, {"子程序已被调用,无法删除!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f;
    // Every case starts with 主程序1 holding start, forward, end.
    f.Click(BLOCK_FORWARD);
    c.arrange(f);
    f.view.Execute(Cmd::kDelete);
    EXPECT_EQ(f.Names(), c.names);
    EXPECT_EQ(f.Kinds(0), c.firstProgram);
    EXPECT_EQ(f.window.messages, c.messages);
    // After any delete, or refusal to delete, the drawer lists exactly the document's programs.
    EXPECT_EQ(f.window.drawer, f.Names());
  }
}

TEST(VendrelView, CutTakesAwayOnlyWhatReachedTheClipboard) {
  ViewFixture f;
  f.Click(BLOCK_FORWARD);
  f.Select(0, 1, 2);
  EXPECT_TRUE(f.view.State(Cmd::kEditCut)->enabled);
  // The clipboard refuses the copy, so the cut must leave the blocks in place.
  f.window.clipboard.accepting = false;
  f.view.Execute(Cmd::kEditCut);
  EXPECT_EQ(f.window.messages, Names{"复制失败"});
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));

  f.window.clipboard.accepting = true;
  f.view.Execute(Cmd::kEditCut);
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_END}));
  // Cut is disabled because its selection is gone, while Paste now has blocks to offer.
  EXPECT_FALSE(f.view.State(Cmd::kEditCut)->enabled);
  EXPECT_TRUE(f.view.State(Cmd::kEditPaste)->enabled);
  // Pasting at the insertion point puts the cut forward block back.
  f.view.Execute(Cmd::kEditPaste);
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
}

TEST(VendrelView, PastedWholeProgramsGetTheirDrawerItems) {
  ViewFixture f;
  EXPECT_FALSE(f.view.State(Cmd::kEditPaste)->enabled);
  f.Click(BLOCK_FORWARD);
  // Range 0 to 1 selects the start block, so the whole program is copied.
  f.Select(0, 0, 1);
  f.view.Execute(Cmd::kEditCopy);
  // A whole pasted program becomes a new main program with the next free number.
  f.view.Execute(Cmd::kEditPaste);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2"}));
  EXPECT_EQ(f.Kinds(1), (Kinds{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
  EXPECT_EQ(f.window.drawer, f.Names());

  f.ShowSubPrograms();
  // Pasted into the sub group, the same main program arrives as a sub-program named "Subr". The
  // second copy gets "_1" because that name is taken.
  f.view.Execute(Cmd::kEditPaste);
  f.view.Execute(Cmd::kEditPaste);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "主程序2", "Subr", "Subr_1"}));
  EXPECT_EQ(f.window.drawer, f.Names());
}

std::vector<std::string> Captions(const std::vector<ContextMenuItem>& items) {
  std::vector<std::string> captions;
  // Separators have id 0 and become "-", so cases list them by position.
  for (const ContextMenuItem& item : items) captions.push_back(item.id == 0 ? "-" : item.caption);
  return captions;
}

TEST(VendrelView, ThePopupOffersWhatTheChartStateAllows) {
  struct Case {
    const char* name;
    std::function<void(ViewFixture&)> arrange;
    Names captions;
  };
  // Every menu with a program on show begins with new program, paste and two separators.
  const Names head{"新建程序", "-", "粘贴(&V)", "-"};
  const auto with = [&head](Names tail) {
    Names all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // With nothing to show, only "new program" is offered. A selection adds copy, cut and delete.
  // The start block offers to delete its program by name. A plain block, here the forward one
  // under the insertion point, offers delete and properties.
  const Case cases[] = {
      {"no sub-program to show", [](ViewFixture& f) { f.ShowSubPrograms(); }, {"新建程序"}},
      {"a selection", [](ViewFixture& f) { f.Select(0, 1, 2); }, with({"复制(&C)", "剪切(&X)", "-", "删除(&D)"})},
      {"on the start block", [](ViewFixture& f) { f.view.OnBlockClicked(&f.Program(0), f.At(0, 0)); },
       with({"删除“主程序1”(&D)"})},
      {"on a block", [](ViewFixture&) {}, with({"删除节点(&D)", "-", "节点属性(&P)..."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f;
    f.Click(BLOCK_FORWARD);
    c.arrange(f);
    f.view.OnContextMenu();
    ASSERT_EQ(f.window.menus.size(), 1u);
    EXPECT_EQ(Captions(f.window.menus[0]), c.captions);
  }

  // Paste is offered only with blocks on the clipboard, and a choice runs
  // its command.
  ViewFixture f;
  f.Click(BLOCK_FORWARD);
  // Index 2 is the paste item of the head.
  EXPECT_FALSE(f.view.ContextMenuItems()[2].enabled);
  // An entry under the block format enables paste even with empty data, so only its presence
  // counts.
  f.window.clipboard.data[std::string(kBlockClipFormat)] = {};
  EXPECT_TRUE(f.view.ContextMenuItems()[2].enabled);
  // Each menu shown takes the next queued choice and runs its command.
  f.window.menuChoices = {Cmd::kDeleteBlock};
  f.view.OnContextMenu();
  // Deleting the forward block leaves only start and end.
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_END}));
  f.window.menuChoices = {Cmd::kBlockProperties};
  f.view.OnContextMenu();
  // Properties opens for the start block, since the forward block is gone.
  EXPECT_EQ(f.window.propertiesOf, (std::vector<const CBlock*>{f.At(0, 0)}));
}

TEST(VendrelView, DoubleClicks) {
  ViewFixture f;
  f.Click(BLOCK_DO);  // start, do, do end, end
  f.Click(BLOCK_DO);  // inside: start, do, do, do end, do end, end
  // Indices: 0 start, 1 outer do, 2 inner do, 3 inner do end, 4 outer do end, 5 end.
  ASSERT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_DO, BLOCK_DO, BLOCK_DO_END, BLOCK_DO_END, BLOCK_END}));
  // A do block opens the properties of the do end that closes it.
  f.view.OnBlockDoubleClicked(&f.Program(0), f.At(0, 1));
  // Together with the call above it: the outer do (1) opens 4, the inner do (2) opens 3, and a
  // main program's start opens its own properties.
  f.view.OnBlockDoubleClicked(&f.Program(0), f.At(0, 2));
  f.view.OnBlockDoubleClicked(&f.Program(0), f.At(0, 0));  // a main program is not renamed
  EXPECT_EQ(f.window.propertiesOf, (std::vector<const CBlock*>{f.At(0, 4), f.At(0, 3), f.At(0, 0)}));

  // A sub-program's start block renames it, and every call with it.
  f.MakeTwoSubPrograms();
  f.ShowSubPrograms();
  // The rename dialog answers "C".
  f.window.renames = {"C"};
  f.view.OnBlockDoubleClicked(&f.Program(2), f.At(2, 0));
  EXPECT_EQ(f.Names(), (Names{"主程序1", "A", "C"}));
  EXPECT_EQ(f.window.drawer, f.Names());
  // The call in 主程序1 follows the new name.
  EXPECT_EQ(f.At(0, 1)->m_strName, "C");
  // After the rename, the properties of B's start block still open.
  EXPECT_EQ(f.window.propertiesOf.back(), f.At(2, 0));
  // One undo takes back the whole rename, drawer included.
  f.view.Execute(Cmd::kUndo);
  EXPECT_EQ(f.Names(), (Names{"主程序1", "A", "B"}));
  EXPECT_EQ(f.window.drawer, f.Names());
}

TEST(VendrelView, ZoomStaysWithinItsLevels) {
  struct Case {
    int start;
    int command;
    int level;
  };
  // Levels are kept within 4 to 20: zooming out from 4 or in from 20 stays put, one step goes from
  // 5 to 4 or from 19 to 20, and reset gives 10.
  const Case cases[] = {
      {4, Cmd::kZoomOut, 4},    {5, Cmd::kZoomOut, 4},   {20, Cmd::kZoomIn, 20},
      {19, Cmd::kZoomIn, 20},   {7, Cmd::kZoomReset, 10},
  };
  for (const Case& c : cases) {
    ViewFixture f;
    g_nZoomLevel = c.start;
    f.view.Execute(c.command);
    EXPECT_EQ(g_nZoomLevel, c.level) << c.start;
    // Both charts zoom by level / 10, so level 4 gives 0.4 and level 20 gives 2.0.
    EXPECT_DOUBLE_EQ(f.window.mainChart.Zoom(), c.level / 10.0);
    EXPECT_DOUBLE_EQ(f.window.subChart.Zoom(), c.level / 10.0);
  }
}

TEST(VendrelView, InsertModesKeepToTheirBlocks) {
  ViewFixture f;
  // The insertion point is on the start block, where insert-before is refused and the mode stays
  // insert-after.
  f.view.Execute(Cmd::kSetInsertBefore);  // not before the start block
  EXPECT_EQ(f.view.GetInsertMode(), INSERT_AFTER);
  EXPECT_EQ(*f.view.State(Cmd::kSetInsertAfter)->checked, true);
  f.Click(BLOCK_FORWARD);
  f.view.Execute(Cmd::kSetInsertBefore);
  EXPECT_EQ(f.view.GetInsertMode(), INSERT_BEFORE);
  f.Click(BLOCK_TURN);  // before the forward block
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_TURN, BLOCK_FORWARD, BLOCK_END}));
  // On the end block, insert-after is refused and insert-before is kept.
  f.doc.m_posInsert = f.At(0, 3);
  f.view.Execute(Cmd::kSetInsertAfter);  // not after the end block
  EXPECT_EQ(f.view.GetInsertMode(), INSERT_BEFORE);
  f.view.Execute(Cmd::kSetReplace);
  EXPECT_EQ(*f.view.State(Cmd::kSetReplace)->checked, true);
  f.Select(0, 1, 2);
  // In replace mode the selected turn (index 1) gives way to the delay.
  f.Click(BLOCK_DELAY);
  EXPECT_EQ(f.Kinds(0), (Kinds{BLOCK_START, BLOCK_DELAY, BLOCK_FORWARD, BLOCK_END}));
}

TEST(VendrelView, SimulateOpensTheFieldItCan) {
  struct Case {
    const char* name;
    bool fieldOpen;
    std::string linked;
    bool opens;
    Names calls;
  };
  // Calls are recorded in order. An open field is only activated. Otherwise the linked path is
  // opened, a failed open is followed by a further "link" call, and no link at all gives "new".
  const Case cases[] = {
      {"a field is open", true, "/fields/a.map", true, {"activate"}},
      {"the linked field", false, "/fields/a.map", true, {"activate", "open /fields/a.map"}},
      {"a linked field that does not open", false, "/fields/a.map", false, {"activate", "open /fields/a.map", "link"}},
      {"no linked field", false, "", true, {"activate", "new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f;
    f.window.fieldOpen = c.fieldOpen;
    f.window.fieldFilesOpen = c.opens;
    f.doc.m_strFieldPath = c.linked;
    f.view.Execute(Cmd::kSimulate);
    EXPECT_EQ(f.window.fieldCalls, c.calls);
  }
}

TEST(VendrelView, CodeEditorAndPrintingTakeTheViewsState) {
  ViewFixture f;
  f.Click(BLOCK_FORWARD);
  f.host.paneText += "// typed";
  // The code editor receives the pane text with the hand-typed addition, not freshly generated
  // text.
  f.view.Execute(Cmd::kEditCode);
  EXPECT_EQ(f.window.codeEditorTexts, Names{f.host.paneText});
  f.view.Execute(Cmd::kFilePrint);
  f.view.Execute(Cmd::kFilePrintPreview);
  // Print passes false and preview passes true.
  EXPECT_EQ(f.window.prints, (std::vector<bool>{false, true}));
  // Command id 0 has no state at all.
  EXPECT_FALSE(f.view.State(0).has_value());
  EXPECT_FALSE(f.view.Execute(Cmd::kCompileAndDownload));  // the frame's
}

TEST(VendrelView, ChartSelectionBecomesTheDocumentsSelection) {
  ViewFixture f;
  // Indices: 0 start, 1 if, 2 and 3 placeholders, 4 join, 5 end.
  f.Click(BLOCK_IF);  // start, if, placeholder, placeholder, join, end
  f.view.OnBlockClicked(&f.Program(0), f.At(0, 4));
  // The forward block goes after the join at index 5, pushing the end to 6.
  f.Click(BLOCK_FORWARD);  // after the join
  // The join alone grows to its whole if.
  f.view.OnSelectionChanged({f.At(0, 4)});
  // A selection of the join alone runs from the if (1) up to, but not including, index 5, the
  // forward.
  EXPECT_EQ(f.doc.m_posSelFirst, f.At(0, 1));
  EXPECT_EQ(f.doc.m_posSelEnd, f.At(0, 5));
  // A start block among the blocks selects its whole program.
  f.view.OnSelectionChanged({f.At(0, 5), f.At(0, 0)});
  EXPECT_EQ(f.doc.m_posSelFirst, f.At(0, 0));
  // A null end means the selection reaches the end of the program.
  EXPECT_EQ(f.doc.m_posSelEnd, nullptr);
  EXPECT_TRUE(f.view.State(Cmd::kSaveToTemplates)->enabled);
  f.view.OnSelectionChanged({});
  EXPECT_EQ(f.doc.m_posSelFirst, nullptr);
  // An empty selection clears the document's selection and disables saving as a sub-program.
  EXPECT_FALSE(f.view.State(Cmd::kSaveAsSubProgram)->enabled);
}

// ---- what the chart highlights is what Delete and Cut act on ----

// 主程序1: forward, delay, turn; 主程序2: delay and an if with a forward in
// its then-branch; the sub-programs A (a forward) and B (a turn).
void OpenFourPrograms(ViewFixture& f) {
  // The programs are written to a program file and opened through the document, so the tests run
  // on a loaded document. Block indices: 主程序1 has start 0, forward 1, delay 2, turn 3; in 主程序2 the
  // if is index 2; A and B each hold one block at index 1.
  std::vector<BlockList> programs;
  {
    ProgramBuilder b("主程序1");
    for (std::int32_t kind : {BLOCK_FORWARD, BLOCK_DELAY, BLOCK_TURN}) b.Add(kind);
    programs.push_back(b.Finish());
  }
  {
    ProgramBuilder b("主程序2");
    b.Add(BLOCK_DELAY);
    b.If("1", [&] { b.Add(BLOCK_FORWARD); });
    programs.push_back(b.Finish());
  }
  {
    ProgramBuilder b("A");
    b.Add(BLOCK_FORWARD);
    programs.push_back(b.Finish());
  }
  {
    ProgramBuilder b("B");
    b.Add(BLOCK_TURN);
    programs.push_back(b.Finish());
  }
  ProgramList list;
  for (auto& program : programs) list.push_back(std::make_unique<BlockList>(std::move(program)));
  const std::string path = (f.window.folder.path() / "four.rbt").string();
  ASSERT_TRUE(ReplaceFileContents(path, WriteProgramFile(list, "")));
  ASSERT_TRUE(f.doc.OpenProgramFile(path));
  // The drawer is cleared before filling, so it lists only the four opened programs.
  f.window.ClearProgramDrawer();
  f.doc.FillProgramDrawer();
  // Rebuilds the charts from the opened document.
  f.view.RefreshFlowCtrl();
}

// A left click on a block's box in the chart on show, as the mouse gives it.
void ClickBox(ViewFixture& f, int program, int block) {
  ProgramFlowController& chart = f.window.Chart(f.window.mainShown);
  // Layout is recalculated, so positions match the current blocks.
  chart.RecalcLayout();
  // Column is the program's position within the chart on show, not its document index.
  const int column = f.Column(program);
  PFI::BlockLayout& layout = LayoutOf(*chart.Programs().at(static_cast<std::size_t>(column)), *f.At(program, block));
  const auto [x, y] = Origin(layout);
  const PFI::ChartRect box = layout.GetIconRect();
  const PFI::PointF client =
      chart.ChartToClient(chart.ColumnStart(column) + x + (box.left + box.right) / 2.0, y + (box.top + box.bottom) / 2.0);
  // A move comes before press and release, as it would from a real mouse.
  chart.OnMouseMove(static_cast<int>(client.x), static_cast<int>(client.y), false);
  chart.OnLButtonDown(static_cast<int>(client.x), static_cast<int>(client.y));
  chart.OnLButtonUp(static_cast<int>(client.x), static_cast<int>(client.y));
}

// The chart on show highlights a block (one that can be selected at all)
// exactly when the block lies in the document's selection.
void ExpectTheChartShowsTheSelection(ViewFixture& f) {
  ProgramFlowController& chart = f.window.Chart(f.window.mainShown);
  chart.RecalcLayout();
  // A selection program counts only while a first selected block is set.
  const BlockList* selected = f.doc.m_posSelFirst != nullptr ? f.doc.m_pSelProgram : nullptr;
  std::size_t first = 0;
  std::size_t end = 0;
  if (selected != nullptr) {
    first = IndexOf(*selected, f.doc.m_posSelFirst);
    // A null end block means the selection runs to the program's end.
    end = f.doc.m_posSelEnd != nullptr ? IndexOf(*selected, f.doc.m_posSelEnd) : selected->size();
  }
  bool selectionOnShow = false;
  for (const auto& entry : chart.Programs()) {
    ASSERT_TRUE(entry->root);
    selectionOnShow = selectionOnShow || entry->program == selected;
    for (PFI::BlockLayout* layout : AllLayouts(*entry->root)) {
      // Blocks the chart cannot select are not compared.
      if (!layout->selectable) continue;
      const std::size_t at = IndexOf(*entry->program, layout->block);
      // The range is half-open, [first, end), as Select gives it.
      const bool inSelection = entry->program == selected && at >= first && at < end;
      EXPECT_EQ(chart.Selection().Contains(layout), inSelection)
          << ProgramName(*entry->program) << " block " << at << " of kind " << layout->block->m_nKind;
    }
  }
  // A selection must lie in a program the chart actually shows.
  if (selected != nullptr) {
    EXPECT_TRUE(selectionOnShow) << "the selection lies in " << ProgramName(*selected) << ", which is not on show";
  }
}

TEST(VendrelView, TheChartHighlightsTheSelectionThatDeleteTakes) {
  struct Case {
    const char* name;
    std::function<void(ViewFixture&)> change;
    bool selectionStays;
  };
  // The moved blocks stay selected after a drop, a paste or a new program. A drop on no connector,
  // a group switch, undo and redo all leave no selection. Showing the group already on show
  // changes nothing.
  const Case cases[] = {
      {"drop within the program", [](ViewFixture& f) {
         ClickBox(f, 0, 2);  // the delay
         f.view.OnDrop(0, f.At(0, 0), nullptr);
       }, true},
      {"drop into another program", [](ViewFixture& f) {
         ClickBox(f, 0, 2);
         f.view.OnDrop(1, f.At(1, 0), nullptr);
       }, true},
      {"drop of an if", [](ViewFixture& f) {
         ClickBox(f, 1, 2);  // the if of 主程序2
         f.view.OnDrop(0, f.At(0, 1), nullptr);
       }, true},
      {"drop off every connector", [](ViewFixture& f) {
         ClickBox(f, 0, 2);
         f.view.OnDrop(0, nullptr, nullptr);
       }, false},
      {"then an insertion point in the other program", [](ViewFixture& f) {
         ClickBox(f, 0, 2);
         f.view.OnDrop(0, f.At(0, 0), nullptr);
         f.view.OnInsertPointChanged(1, f.At(1, 0), nullptr);
       }, true},
      {"rename", [](ViewFixture& f) {
         f.ShowSubPrograms();
         // Index 2 is A; its start box selects the whole program.
         ClickBox(f, 2, 0);  // A's start box: the whole of A
         f.window.renames = {"C"};
         f.view.OnBlockDoubleClicked(&f.Program(2), f.At(2, 0));
       }, true},
      {"group switch", [](ViewFixture& f) {
         ClickBox(f, 0, 2);
         f.view.Execute(Cmd::kViewSubPrograms);
       }, false},
      {"group switch and back", [](ViewFixture& f) {
         f.ShowSubPrograms();
         // Index 3 is B, and block 1 is its turn.
         ClickBox(f, 3, 1);
         f.view.Execute(Cmd::kViewMainPrograms);
       }, false},
      {"the group on show, again", [](ViewFixture& f) {
         ClickBox(f, 0, 2);
         f.view.Execute(Cmd::kViewMainPrograms);
       }, true},
      {"palette insertion", [](ViewFixture& f) {
         ClickBox(f, 0, 1);
         f.Click(BLOCK_DELAY_100MS);
       }, true},
      {"undo", [](ViewFixture& f) {
         f.Click(BLOCK_DELAY_100MS);
         ClickBox(f, 0, 3);
         f.view.Execute(Cmd::kUndo);
       }, false},
      {"redo", [](ViewFixture& f) {
         f.Click(BLOCK_DELAY_100MS);
         f.view.Execute(Cmd::kUndo);
         ClickBox(f, 0, 3);
         f.view.Execute(Cmd::kRedo);
       }, false},
      {"paste", [](ViewFixture& f) {
         ClickBox(f, 0, 2);
         f.view.Execute(Cmd::kEditCopy);
         f.view.Execute(Cmd::kEditPaste);
       }, true},
      {"new main program", [](ViewFixture& f) {
         ClickBox(f, 0, 2);
         f.view.Execute(Cmd::kNewProgram);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f;
    OpenFourPrograms(f);
    c.change(f);
    // This checks only whether a selection survives the change; the next call checks that the
    // chart agrees with it.
    EXPECT_EQ(f.doc.m_posSelFirst != nullptr, c.selectionStays);
    ExpectTheChartShowsTheSelection(f);
    // Delete takes what is highlighted, and the chart then shows no selection.
    f.view.Execute(Cmd::kDelete);
    // After Delete, whatever selection remains must still match the chart's highlight.
    ExpectTheChartShowsTheSelection(f);
  }
}

}  // namespace
