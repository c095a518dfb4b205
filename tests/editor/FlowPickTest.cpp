// Picking points on the chart, connector hit strips, and the selection
// rules: one program at a time, the rubber band, whole runs of one list.
#include <gtest/gtest.h>

#include "tests/editor/LayoutFixture.h"

namespace {

struct Pick {
  PFI::FlowPickKind kind;
  PFI::BlockLayout* layout = nullptr;
  PFI::Ligature* connector = nullptr;
};

// A point relative to the root's origin (the column's centre line, top).
Pick PickAt(PFI::ProgressLayout& column, int x, int y) {
  Pick pick{};
  pick.kind = PFI::PickLayout(*column.root, pick.layout, pick.connector, x, y);
  return pick;
}

TEST(LigatureHitTest, StripsTwelveWideEitherSideLeftAndTopEdgesIncluded) {
  PFI::Ligature connector(nullptr, 0, 0);
  connector.Vertical(100).Horizontal(-50);
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {11, 50, true},  {12, 50, false}, {-12, 50, true}, {-13, 50, false},  // beside the vertical leg
      {0, 0, true},    {0, -1, false},  {5, 99, true},                      // its ends: top in, bottom out
      {-25, 111, true}, {-25, 112, false}, {-25, 88, true}, {-25, 87, false},  // beside the horizontal leg
      {-50, 100, true}, {1, 105, false},                                    // its ends: left in, right out
  };
  for (const Case& c : cases) EXPECT_EQ(connector.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(connector.GetLastVerticalEnd(), 100);
  EXPECT_EQ(PFI::Ligature(nullptr, 0, 7).GetLastVerticalEnd(), 0);
}

// start, A, if (then: S; else empty), end. In root coordinates: the start
// box spans y 9-49, A's box 67-113, the if sits at y 122 (160 high), the
// end box 291-331 and the column 340.
struct PickFixture : ::testing::Test {
  Chart chart;
  CBlock* a = nullptr;
  CBlock* s = nullptr;
  CBlock* ifBlock = nullptr;
  CBlock* join = nullptr;
  PFI::ProgressLayout* column = nullptr;

  PickFixture() {
    ProgramBuilder b;
    a = &b.Add(BLOCK_FORWARD);
    ifBlock = &b.If("1", [&] { s = &b.Add(BLOCK_TOUCH); });
    join = &b.Tail();
    column = &chart.Add(b.Finish());
  }
  PFI::BlockLayout& L(CBlock* block) { return LayoutOf(*column, *block); }
};

TEST_F(PickFixture, WhatLiesUnderAPoint) {
  struct Case {
    int x, y;
    PFI::FlowPickKind kind;
    CBlock** layoutBlock;  // the found layout's block; nullptr for the start
    CBlock** above;        // a connector's block above; nullptr for the start block
  };
  CBlock* start = chart.programs[0]->front().get();
  const Case cases[] = {
      {0, 20, PFI::FLOW_PICK_BOX, nullptr, nullptr},
      {0, 55, PFI::FLOW_PICK_CONNECTOR, nullptr, &start},
      {0, 80, PFI::FLOW_PICK_BOX, &a, nullptr},
      {70, 80, PFI::FLOW_PICK_AREA, nullptr, nullptr},
      {200, 80, PFI::FLOW_PICK_NOTHING, nullptr, nullptr},
      {-80, 122 + 68 + 20, PFI::FLOW_PICK_BOX, &s, nullptr},
      {40, 200, PFI::FLOW_PICK_AREA, &ifBlock, nullptr},
      // The end box is no target, but the connector above it is.
      {0, 300, PFI::FLOW_PICK_AREA, nullptr, nullptr},
      {0, 280, PFI::FLOW_PICK_CONNECTOR, nullptr, &join},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const Pick pick = PickAt(*column, c.x, c.y);
    ASSERT_EQ(pick.kind, c.kind);
    if (c.kind == PFI::FLOW_PICK_NOTHING) continue;
    ASSERT_NE(pick.layout, nullptr);
    EXPECT_EQ(pick.layout->block, c.layoutBlock != nullptr ? *c.layoutBlock : start);
    if (c.kind == PFI::FLOW_PICK_CONNECTOR) {
      EXPECT_EQ(pick.connector->blockAbove, *c.above);
    }
  }
}

TEST_F(PickFixture, ConnectorsBesideTheDraggedBlocksAreNoTarget) {
  chart.state.dragging = true;
  L(a).SetSelected(true);
  EXPECT_EQ(PickAt(*column, 0, 55).kind, PFI::FLOW_PICK_AREA);   // into A
  EXPECT_EQ(PickAt(*column, 0, 115).kind, PFI::FLOW_PICK_AREA);  // out of A
  EXPECT_EQ(PickAt(*column, 0, 280).kind, PFI::FLOW_PICK_CONNECTOR);
  // Beside a block inside the dragged if.
  L(a).SetSelected(false);
  L(ifBlock).SetSelected(true);
  EXPECT_EQ(PickAt(*column, -80, 122 + 50).kind, PFI::FLOW_PICK_AREA);
  EXPECT_EQ(PickAt(*column, 0, 115).kind, PFI::FLOW_PICK_AREA);
  chart.state.dragging = false;
  EXPECT_EQ(PickAt(*column, 0, 115).kind, PFI::FLOW_PICK_CONNECTOR);
}

TEST_F(PickFixture, SelectingACompoundTakesItsDescendantsWithIt) {
  PFI::FlowSelection& selection = chart.state.selection;
  L(s).SetSelected(true);
  L(ifBlock).SetSelected(true);
  EXPECT_FALSE(L(s).selected);
  EXPECT_EQ(selection.Layouts(), std::vector<PFI::BlockLayout*>{&L(ifBlock)});
  EXPECT_TRUE(selection.Contains(&L(s)));
  EXPECT_FALSE(selection.Contains(&L(a)));
  EXPECT_EQ(selection.GetSelectedStart(), nullptr);
  selection.Clear();
  column->root->SetSelected(true);
  EXPECT_EQ(selection.GetSelectedStart(), column->root.get());
  EXPECT_TRUE(selection.TakeChanged());
  EXPECT_FALSE(selection.TakeChanged());
}

TEST_F(PickFixture, TheEndBoxCannotBeBanded) {
  PFI::SelectLayoutInRect({-10, 295, 10, 300}, *column->root);
  EXPECT_TRUE(chart.state.selection.Empty());
}

TEST(FlowSelection, ABandAcrossBothBranchesSelectsTheIfAlone) {
  Chart chart;
  ProgramBuilder b;
  CBlock *yes = nullptr, *no = nullptr;
  CBlock& ifBlock = b.If("1", [&] { yes = &b.Add(BLOCK_TOUCH); }, [&] { no = &b.Add(BLOCK_TOUCH); });
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  // Both sensor boxes span y 58 + 68 + 9 = 135 to 179, x -125..-35 and 35..125.
  PFI::SelectLayoutInRect({-130, 130, 130, 140}, *column.root);
  EXPECT_EQ(chart.state.selection.Layouts(), std::vector<PFI::BlockLayout*>{&LayoutOf(column, ifBlock)});
  EXPECT_FALSE(LayoutOf(column, *yes).selected);
  chart.state.selection.Clear();
  PFI::SelectLayoutInRect({-130, 130, -100, 140}, *column.root);
  EXPECT_EQ(chart.state.selection.Layouts(), std::vector<PFI::BlockLayout*>{&LayoutOf(column, *yes)});
  EXPECT_FALSE(LayoutOf(column, *no).selected);
}

TEST(FlowSelection, ABandSelectsOnlyInTheColumnWhereItStarted) {
  for (const std::size_t started : {0u, 1u}) {
    for (const bool meetsStartedColumn : {true, false}) {
      SCOPED_TRACE(std::to_string(started) + (meetsStartedColumn ? " both" : " other only"));
      Chart chart;
      for (int i = 0; i < 2; ++i) {
        ProgramBuilder b;
        b.Add(BLOCK_FORWARD);
        if (i != static_cast<int>(started) || meetsStartedColumn) b.Add(BLOCK_FORWARD);
        chart.Add(b.Finish());
      }
      PFI::FlowSelection& selection = chart.state.selection;
      selection.SetCountedProgram(chart.columns[started].get());
      // Meets the second statement's box (y 131-177) of each column that has one.
      for (auto& column : chart.columns) PFI::SelectLayoutInRect({-5, 140, 5, 150}, *column->root);
      for (PFI::BlockLayout* layout : selection.Layouts()) EXPECT_EQ(layout->program, chart.columns[started].get());
      EXPECT_EQ(selection.Layouts().size(), meetsStartedColumn ? 1u : 0u);
    }
  }
}

TEST(FlowSelection, OneProgramAtATime) {
  Chart chart;
  CBlock* blocks[2];
  for (CBlock*& block : blocks) {
    ProgramBuilder b;
    block = &b.Add(BLOCK_FORWARD);
    chart.Add(b.Finish());
  }
  PFI::BlockLayout& first = LayoutOf(*chart.columns[0], *blocks[0]);
  PFI::BlockLayout& second = LayoutOf(*chart.columns[1], *blocks[1]);
  first.SetSelected(true);
  second.SetSelected(true);
  EXPECT_FALSE(second.selected);
  // With a band's count in the first column, the second stays refused after
  // the first column's layouts are selected twice and deselected once.
  chart.state.selection.Clear();
  chart.state.selection.SetCountedProgram(chart.columns[0].get());
  first.SetSelected(true);
  first.SetSelected(true);
  EXPECT_EQ(chart.state.selection.CountedLayouts(), 1);
  EXPECT_EQ(chart.state.selection.Layouts().size(), 1u);
  first.SetSelected(false);
  EXPECT_EQ(chart.state.selection.CountedLayouts(), 0);
  second.SetSelected(true);
  EXPECT_TRUE(second.selected);
}

TEST(FlowSelection, ClearDeselectsEverySelectedLayout) {
  Chart chart;
  ProgramBuilder b;
  CBlock& first = b.Add(BLOCK_FORWARD);
  b.Add(BLOCK_TURN);
  b.Add(BLOCK_DELAY);
  CBlock& last = b.Add(BLOCK_FORWARD);
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  column.root->SelectRange(&LayoutOf(column, first), &LayoutOf(column, last));
  EXPECT_EQ(chart.state.selection.Layouts().size(), 4u);
  chart.state.selection.Clear();
  EXPECT_TRUE(chart.state.selection.Empty());
  for (PFI::BlockLayout* layout : AllLayouts(*column.root)) EXPECT_FALSE(layout->selected);
}

TEST(FlowSelection, NormaliseWidensToARunUnderTheCommonAncestor) {
  Chart chart;
  ProgramBuilder b;
  CBlock& a = b.Add(BLOCK_FORWARD);
  CBlock* inner = nullptr;
  CBlock* deep = nullptr;
  CBlock& loop = b.Loop(BLOCK_FOR, [&] {
    inner = &b.Add(BLOCK_TURN);
    b.If("1", [&] { deep = &b.Add(BLOCK_TOUCH); });
  });
  CBlock& c = b.Add(BLOCK_DELAY);
  CBlock& d = b.Add(BLOCK_FORWARD);
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  PFI::FlowSelection& selection = chart.state.selection;
  const auto selected = [&] {
    std::vector<CBlock*> blocks;
    for (PFI::BlockLayout* layout : AllLayouts(*column.root)) {
      if (layout->selected) blocks.push_back(layout->block);
    }
    return blocks;
  };

  // From inside the loop's if to a block after the loop: the loop through c.
  LayoutOf(column, *deep).SetSelected(true);
  LayoutOf(column, c).SetSelected(true);
  selection.Normalise();
  EXPECT_EQ(selected(), (std::vector<CBlock*>{&loop, &c}));

  // A block in the loop body and a block before the loop: a through the loop.
  selection.Clear();
  LayoutOf(column, *inner).SetSelected(true);
  LayoutOf(column, a).SetSelected(true);
  selection.Normalise();
  EXPECT_EQ(selected(), (std::vector<CBlock*>{&a, &loop}));

  // Siblings stay as they are.
  selection.Clear();
  LayoutOf(column, a).SetSelected(true);
  LayoutOf(column, d).SetSelected(true);
  selection.Normalise();
  EXPECT_EQ(selected(), (std::vector<CBlock*>{&a, &d}));
}

}  // namespace
