// The chart control's state machine without a window: coordinate maps,
// scrolling, clicks, drags, bands and the notifications to its owner.
#include <gtest/gtest.h>

#include "tests/editor/ControllerFixture.h"

namespace {

TEST_F(ControllerTest, ABoxClickSelectsTheBlock) {
  Press(137, 90);
  EXPECT_EQ(listener.Take(), (Events{"selection 1", "click 1"}));
  EXPECT_TRUE(control.CurrentLayout() == nullptr);
  EXPECT_EQ(control.Selection().Layouts().size(), 1u);
  EXPECT_EQ(control.Selection().Layouts()[0]->block, a);
  EXPECT_TRUE(control.ShowClickedInformation());
  Release(137, 90);
  EXPECT_EQ(listener.Take(), Events{});
  control.OnLButtonDblClk(137 + 30, 90 + 30);
  EXPECT_EQ(listener.Take(), Events{"double 1"});
}

TEST_F(ControllerTest, AConnectorClickMovesTheInsertionPoint) {
  Press(137, 55);
  EXPECT_EQ(listener.Take(), Events{"insert 0 0 -"});
  ASSERT_NE(control.InsertionConnector(), nullptr);
  EXPECT_EQ(control.InsertionConnector()->blockAbove, lists[0]->front().get());
  Press(57, 180);
  EXPECT_EQ(listener.Take(), Events{"insert 0 2 3"});
  int program = -1;
  CBlock* above = nullptr;
  EXPECT_TRUE(control.GetInsertPointAt(program, above));
  EXPECT_EQ(above, ifBlock);
  // Empty space beside the last column belongs to it: a band starts there.
  Press(400, 20);
  EXPECT_EQ(listener.Take(), Events{"selection"});
  EXPECT_TRUE(control.BandActive());
  EXPECT_FALSE(control.ShowClickedInformation());
}

TEST_F(ControllerTest, ADragStartsAfterMoreThanEightUnits) {
  struct Case {
    int dx, dy;
    bool drags;
  };
  for (const Case& c : {Case{8, 0, false}, Case{0, 8, false}, Case{-8, 8, false}, Case{9, 0, true}, Case{0, -9, true}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    Press(137, 90);
    Move(137 + c.dx, 90 + c.dy);
    EXPECT_EQ(control.Dragging(), c.drags);
    EXPECT_EQ(window.captured, c.drags);
    Release(137 + c.dx, 90 + c.dy);
    EXPECT_FALSE(window.captured);
  }
  // Without the button held nothing drags.
  Press(137, 90);
  Move(137, 120, false);
  EXPECT_FALSE(control.Dragging());
}

TEST_F(ControllerTest, ReleasingADragDropsOnTheConnectorUnderTheMouse) {
  DragA();
  Move(57, 180);
  EXPECT_EQ(control.HoverKind(), ProgramFlowCtrlInter::FLOW_PICK_CONNECTOR);
  Release(57, 180);
  EXPECT_EQ(listener.Take(), Events{"drop 0 2 3"});
  EXPECT_FALSE(control.Dragging());
  EXPECT_FALSE(window.captured);
}

TEST_F(ControllerTest, ReleasingADragElsewhere) {
  struct Case {
    const char* where;
    int x, y;
    Events events;
  };
  const Case cases[] = {
      {"empty space", 400, 20, {"drop 0 - -"}},
      {"the area of a layout not dragged", 137 + 70, 100, {"drop 0 - -"}},
      {"the dragged block itself", 137, 95, {}},
      // Beside the dragged block the connector is no target, and no drop.
      {"the connector into the dragged block", 137, 55, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    DragA();
    Move(c.x, c.y);
    EXPECT_NE(control.HoverKind(), ProgramFlowCtrlInter::FLOW_PICK_CONNECTOR);
    Release(c.x, c.y);
    EXPECT_EQ(listener.Take(), c.events);
  }
}

TEST_F(ControllerTest, APressOnTheSelectionKeepsItForDragging) {
  Press(137, 90);
  listener.Take();
  // Pressing A again changes nothing; moving drags it.
  Press(137, 90);
  EXPECT_EQ(listener.Take(), Events{});
  Move(137, 100);
  EXPECT_TRUE(control.Dragging());
  Release(137, 100);
  listener.Take();
  // A press on a connector moves the insertion point but does not arm a
  // drag of the selection elsewhere.
  Press(137, 90);
  Release(137, 90);
  Press(57, 180);
  EXPECT_EQ(listener.Take(), (Events{"insert 0 2 3"}));
  Move(57, 230);
  EXPECT_FALSE(control.Dragging());
  EXPECT_FALSE(window.captured);
}

TEST_F(ControllerTest, AnEditDuringADragEndsIt) {
  DragA();
  control.RemoveAllPrograms();
  EXPECT_FALSE(control.Dragging());
  EXPECT_FALSE(window.captured);
  control.AddProgram(lists[0].get());
  Move(57, 180);
  Release(57, 180);
  EXPECT_EQ(listener.Take(), Events{});
}

TEST_F(ControllerTest, DraggingAColumn) {
  ProgramBuilder second("主程序2");
  Add(second.Finish());  // a new program: 160 wide, from chart x 226
  struct Case {
    int x;
    int dropIndex;
    Events events;
  };
  // The drop index follows the column centres: column 0's centre is at 113.
  const Case cases[] = {
      {400, 2, {"moved 0 2"}},
      {150, 1, {}},
      {20, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    control.Selection().Clear();
    Press(137, 29);  // the start box
    EXPECT_EQ(listener.Take(), (Events{"selection 0", "click 0"}));
    Move(137, 40);
    ASSERT_TRUE(control.Dragging());
    EXPECT_EQ(control.DraggedProgram(), 0);
    // Far below every column: a column dropped there must not be taken for
    // blocks dropped off the chart.
    Move(c.x, 1000);
    EXPECT_EQ(control.ProgramDropIndex(), c.dropIndex);
    Release(c.x, 1000);
    EXPECT_EQ(listener.Take(), c.events);
    EXPECT_EQ(control.DraggedProgram(), -1);
  }
}

TEST_F(ControllerTest, TheRubberBandSelectsInTheColumnWhereItStarted) {
  ProgramBuilder second("主程序2");
  second.Add(BLOCK_FORWARD);
  Add(second.Finish());  // from chart x 226; its root at 306, its block's box at y 67-113
  Press(20, 100);  // inside the first column, on no block
  EXPECT_TRUE(control.BandActive());
  EXPECT_TRUE(window.captured);
  listener.Take();
  Move(150, 80);
  EXPECT_EQ(listener.Take(), Events{"selection 1"});
  // Across into the second column: still only the first column's blocks.
  Move(330, 80);
  EXPECT_EQ(listener.Take(), Events{"selection 1"});
  Release(330, 80);
  EXPECT_FALSE(control.BandActive());
  EXPECT_FALSE(window.captured);
  // Started in the second column, the band takes its block only.
  Press(400, 100);
  Move(120, 80);
  for (const auto* layout : control.Selection().Layouts()) EXPECT_EQ(layout->program, control.Programs()[1].get());
  EXPECT_EQ(control.Selection().Layouts().size(), 1u);
}

TEST_F(ControllerTest, RightButton) {
  ProgramBuilder second("主程序2");
  second.Add(BLOCK_FORWARD);
  Add(second.Finish());
  control.OnMouseMove(137 + 30, 90 + 30, false);
  control.OnRButtonDown(137 + 30, 90 + 30);
  EXPECT_EQ(listener.Take(), (Events{"selection 1", "click 1"}));
  // A box of another program: the selection stays, the click is reported.
  control.OnRButtonDown(306 + 30, 90 + 30);
  EXPECT_EQ(listener.Take(), Events{"click 1"});
  EXPECT_EQ(control.Selection().Layouts().size(), 1u);
  control.OnRButtonUp(306 + 30, 90 + 30);
  EXPECT_EQ(listener.Take(), Events{"menu"});
  DragA();
  control.OnRButtonUp(137 + 30, 100 + 30);
  EXPECT_EQ(listener.Take(), Events{});
}

TEST_F(ControllerTest, TheDocumentSideOperations) {
  BlockList& program = *lists[0];
  control.SetInsertPointAfter(&program, program[0].get());
  EXPECT_EQ(listener.Take(), Events{"insert 0 0 -"});
  control.SetInsertPointAfter(&program, b);
  EXPECT_EQ(listener.Take(), Events{"insert 0 3 -"});
  control.SetInsertPointAfter(&program, program[5].get());  // the join: the root's own connector
  EXPECT_EQ(listener.Take(), Events{"insert 0 5 -"});
  control.SetInsertPointAfter(&program, program[6].get());  // nothing follows the end
  EXPECT_EQ(control.InsertionConnector(), nullptr);
  EXPECT_EQ(listener.Take(), Events{});

  control.SelectBlock(&program, b);
  ASSERT_NE(control.CurrentLayout(), nullptr);
  EXPECT_EQ(control.CurrentLayout()->block, b);
  EXPECT_EQ(control.CurrentProgram(), control.Programs()[0].get());
  b->m_nParam = 50;
  control.RefreshCurrentBlockText();
  EXPECT_EQ(control.CurrentLayout()->description, "速度：50,角度：90");
  control.SelectBlock(&program, program[0].get());
  EXPECT_EQ(control.CurrentLayout(), control.Programs()[0]->root.get());
  control.SetCurrentProgram(&program);
  EXPECT_EQ(control.CurrentLayout(), nullptr);
  control.SelectBlock(nullptr, b);
  EXPECT_EQ(control.CurrentProgram(), nullptr);

  // Outside feedback counts connectors only.
  control.TrackInsertPoint(137 + 30, 90 + 30);
  EXPECT_EQ(control.HoverKind(), ProgramFlowCtrlInter::FLOW_PICK_NOTHING);
  control.TrackInsertPoint(57 + 30, 180 + 30);
  EXPECT_EQ(control.HoverKind(), ProgramFlowCtrlInter::FLOW_PICK_CONNECTOR);
}

TEST_F(ControllerTest, CoordinatesAndColumns) {
  struct Case {
    double zoom;
    int scrollX, scrollY;
    int clientX, clientY;
    int chartX, chartY;
  };
  control.OnSize(200, 150);
  control.RecalcLayout();  // both bars enabled
  const Case cases[] = {
      {1.0, 0, 0, 30, 30, 0, 0},     {1.0, 20, 50, 30, 30, 20, 50},  {2.0, 0, 0, 100, 61, 20, 0},
      {2.0, 50, 50, 100, 100, 45, 45}, {0.5, 0, 0, 11, 10, -8, -10},
  };
  for (const Case& c : cases) {
    control.SetZoom(c.zoom);
    control.OnScroll(false, ScrollAction::Thumb, c.scrollX);
    control.OnScroll(true, ScrollAction::Thumb, c.scrollY);
    EXPECT_EQ(control.ClientToChart(c.clientX, c.clientY), std::make_pair(c.chartX, c.chartY)) << c.zoom;
  }
  const ProgramFlowCtrlInter::PointF client = control.ChartToClient(-8, 20);
  EXPECT_EQ(control.ClientToChart(static_cast<int>(client.x), static_cast<int>(client.y)), std::make_pair(-8, 20));

  ProgramBuilder second("主程序2");
  Add(second.Finish());
  control.RecalcLayout();
  EXPECT_EQ(control.TotalWidth(), 226 + 160);
  struct Column {
    int x, index, relative;
  };
  for (const Column& c : {Column{-5, 0, -5}, Column{100, 0, 100}, Column{226, 1, 0}, Column{385, 1, 159}, Column{900, 1, 674}}) {
    int x = c.x;
    int index = -1;
    ASSERT_TRUE(control.ProgramAtX(x, index));
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(x, c.relative);
  }
  control.RemoveAllPrograms();
  int x = 0, index = 0;
  EXPECT_FALSE(control.ProgramAtX(x, index));
}

TEST_F(ControllerTest, ScrollBarsAndTheWheel) {
  control.OnSize(400, 200);
  control.RecalcLayout();
  // The column is 342 high and 226 wide: (342 + 60) + 16 against 200.
  EXPECT_TRUE(control.VerticalScroll().enabled);
  EXPECT_EQ(control.VerticalScroll().maximum, 418);
  EXPECT_EQ(control.VerticalScroll().page, 200);
  EXPECT_FALSE(control.HorizontalScroll().enabled);
  struct Step {
    ScrollAction action;
    int thumb;
    int position;
  };
  const Step steps[] = {
      {ScrollAction::LineDown, 0, 50}, {ScrollAction::PageDown, 0, 200}, {ScrollAction::PageDown, 0, 219},
      {ScrollAction::Thumb, 10, 10},   {ScrollAction::LineUp, 0, 0},     {ScrollAction::Thumb, 500, 219},
      {ScrollAction::PageUp, 0, 69},
  };
  for (const Step& step : steps) {
    control.OnScroll(true, step.action, step.thumb);
    EXPECT_EQ(control.VerticalScroll().position, step.position);
  }
  control.ScrollByWheel(120);
  EXPECT_EQ(control.VerticalScroll().position, 49);
  control.ScrollByWheel(-240);
  EXPECT_EQ(control.VerticalScroll().position, 69);
  control.SetZoom(2.0);
  EXPECT_EQ(control.VerticalScroll().maximum, 820);
  EXPECT_TRUE(control.HorizontalScroll().enabled);

  // The whole chart fits: the wheel does nothing.
  control.SetZoom(1.0);
  control.OnSize(400, 600);
  EXPECT_FALSE(control.VerticalScroll().enabled);
  EXPECT_EQ(control.VerticalScroll().position, 0);
  const int before = window.invalidations;
  control.ScrollByWheel(-120);
  EXPECT_EQ(control.VerticalScroll().position, 0);
  EXPECT_EQ(window.invalidations, before);
}

TEST_F(ControllerTest, ZoomStaysAtOrAboveATenth) {
  control.SetZoom(0.05);
  EXPECT_EQ(control.Zoom(), 0.1);
  const int before = window.invalidations;
  control.SetZoom(0.01);
  EXPECT_EQ(window.invalidations, before);
  control.SetZoom(3);
  EXPECT_EQ(control.Zoom(), 3.0);
}

}  // namespace
