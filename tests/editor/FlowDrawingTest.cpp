// What the chart paints where: highlights, boxes, icons, labels,
// information boxes, connectors in their three pens, arrows, the "+" marker
// and the ghost of a drag, recorded through a canvas.
#include <gtest/gtest.h>

#include "editor/FlowDrawing.h"
#include "tests/editor/ControllerFixture.h"

namespace {

namespace PFI = ProgramFlowCtrlInter;

struct DrawingTest : ControllerTest {
  RecordingCanvas canvas;

  RecordingCanvas& Paint() {
    canvas = RecordingCanvas{};
    control.PaintChart(canvas);
    return canvas;
  }

  // The stroke whose path starts at the client point.
  const RecordingCanvas::Stroke* StrokeFrom(double x, double y) {
    for (const auto& stroke : canvas.strokes) {
      if (stroke.path.start == PFI::PointF{x, y}) return &stroke;
    }
    return nullptr;
  }

  std::vector<RecordingCanvas::Image> ImagesOf(PFI::ChartImage which) {
    std::vector<RecordingCanvas::Image> found;
    for (const auto& image : canvas.images) {
      if (image.image.image == which) found.push_back(image);
    }
    return found;
  }

  const RecordingCanvas::Text* TextOf(std::string_view text) {
    for (const auto& drawn : canvas.texts) {
      if (drawn.text == text) return &drawn;
    }
    return nullptr;
  }
};

// The column's origin is at client 30; its root's centre at 30 + 137.
TEST_F(DrawingTest, BoxesIconsAndLabels) {
  Paint();
  ASSERT_FALSE(canvas.fills.empty());
  EXPECT_EQ(canvas.fills.front().rect, (PFI::RectF{0, 0, 800 - 16, 600 - 16}));
  EXPECT_EQ(canvas.fills.front().colour, PFI::MakeArgb(255, 255, 255, 255));
  const auto programBoxes = ImagesOf(PFI::ChartImage::ProgramBox);
  ASSERT_EQ(programBoxes.size(), 2u);
  EXPECT_EQ(programBoxes[0].target, (PFI::RectF{107, 39, 120, 40}));
  // The start's icon 6 in from the box's left, its label beside it; start
  // and end labels are grey outside the current program.
  const PFI::ChartImageRef startIcon{PFI::ChartImage::KindIcon, BLOCK_START};
  bool iconFound = false;
  for (const auto& image : canvas.images) iconFound |= image.image == startIcon && image.target == PFI::RectF{113, 47, 24, 20};
  EXPECT_TRUE(iconFound);
  const RecordingCanvas::Text* name = TextOf("主程序1");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->rect, (PFI::RectF{137, 38, 84, 40}));
  EXPECT_EQ(name->style, (PFI::TextStyle{13, true, PFI::kGreyLabel, PFI::TextAlign::Centre}));
  EXPECT_EQ(TextOf("直行")->style.colour, PFI::kWhiteLabel);
  control.SetCurrentProgram(lists[0].get());
  Paint();
  EXPECT_EQ(TextOf("主程序1")->style.colour, PFI::kWhiteLabel);
  // The if shows no type icon; its yes and no pictures flank its box (y 161-211).
  EXPECT_EQ(TextOf("条件判断")->rect, (PFI::RectF{117, 161, 100, 50}));
  EXPECT_EQ(ImagesOf(PFI::ChartImage::Yes).at(0).target, (PFI::RectF{97, 179, 20, 14}));
  EXPECT_EQ(ImagesOf(PFI::ChartImage::No).at(0).target, (PFI::RectF{217, 178, 22, 16}));
  EXPECT_TRUE(canvas.texts.size() == 5u) << "start, A, if, B, end";
}

TEST_F(DrawingTest, ACallWithoutIconCentresItsLabelOverTheWholeBox) {
  control.RemoveAllPrograms();
  ProgramBuilder p;
  p.Add(BLOCK_CALL).m_strName = "巡线";
  Add(p.Finish());
  Paint();
  const RecordingCanvas::Text* label = TextOf("巡线");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->rect, (PFI::RectF{80 + 30 - 48, 30 + 58 + 9, 96, 46}));
}

TEST_F(DrawingTest, HighlightsOfHoveredAndSelectedBlocks) {
  Move(137, 90, false);
  Paint();
  // A's area: x 80 to 194, y 58 to 122, in the client 30 further on.
  ASSERT_GE(canvas.fills.size(), 2u);
  EXPECT_EQ(canvas.fills[1].rect, (PFI::RectF{110, 88, 114, 64}));
  EXPECT_EQ(canvas.fills[1].colour, PFI::kHoverFill);
  ASSERT_EQ(canvas.frames.size(), 1u);
  EXPECT_EQ(canvas.frames[0].left, 110);
  EXPECT_EQ(canvas.frames[0].bottom, 152);
  EXPECT_EQ(canvas.frames[0].colour, PFI::kHoverFrame);
  Press(137, 90);
  Paint();
  EXPECT_EQ(canvas.fills[1].colour, PFI::kSelectedFill);
  EXPECT_EQ(canvas.frames[0].colour, PFI::kSelectedFrame);
}

TEST_F(DrawingTest, ConnectorPensArrowsAndTheInsertionMarker) {
  // The start's connector runs down x 167.5 from 76.5 to 97.5.
  Paint();
  const RecordingCanvas::Stroke* plain = StrokeFrom(167.5, 76.5);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->colour, PFI::kConnector);
  EXPECT_EQ(plain->width, 2);
  EXPECT_TRUE(ImagesOf(PFI::ChartImage::Add).empty());
  const auto arrowAt = [&](double x, double y) -> const RecordingCanvas::Polygon* {
    for (const auto& polygon : canvas.polygons) {
      if (polygon.points.front() == PFI::PointF{x, y}) return &polygon;
    }
    return nullptr;
  };
  ASSERT_NE(arrowAt(167.5, 97.5), nullptr);
  EXPECT_EQ(arrowAt(167.5, 97.5)->points[1], (PFI::PointF{163, 88.5}));

  Move(137, 55, false);
  Paint();
  EXPECT_EQ(StrokeFrom(167.5, 76.5)->colour, PFI::kHoverConnector);
  EXPECT_EQ(StrokeFrom(167.5, 76.5)->width, 3);
  EXPECT_EQ(arrowAt(167.5, 97.5)->points[1], (PFI::PointF{162, 86.5}));

  // Lit and hovered: lit wins. The marker halfway to A's entry, at y 56.
  Press(137, 55);
  Paint();
  EXPECT_EQ(StrokeFrom(167.5, 76.5)->colour, PFI::kLitConnector);
  EXPECT_EQ(arrowAt(167.5, 97.5)->colour, PFI::kLitConnector);
  const auto add = ImagesOf(PFI::ChartImage::Add);
  ASSERT_EQ(add.size(), 1u);
  EXPECT_EQ(add[0].target, (PFI::RectF{160.5, 77.5, 16, 18}));
  EXPECT_EQ(add[0].opacity, 1.0);
}

TEST_F(DrawingTest, CornersAreQuarterArcs) {
  // The if's then-entry: left from (114.5, 186.5) to x 87.5, then down to 229.5.
  Paint();
  const RecordingCanvas::Stroke* entry = StrokeFrom(114.5, 186.5);
  ASSERT_NE(entry, nullptr);
  const std::vector<PFI::PathStep> steps{
      {.to = {91.5, 186.5}},
      {.arc = true, .to = {87.5, 190.5}, .centre = {91.5, 190.5}, .radius = 4, .startDegrees = 90, .sweepDegrees = 90},
      {.to = {87.5, 229.5}},
  };
  EXPECT_EQ(entry->path.steps, steps);
}

TEST_F(DrawingTest, AtZoomTwoTheMarkerKeepsItsSize) {
  control.SetZoom(2);
  control.SelectBlock(lists[0].get(), a);
  Press(137, 55);
  Paint();
  EXPECT_EQ(TextOf("直行")->style.pixelSize, 26);
  // A's information box: at (X + 6, Y + 9 - 22) with X = 30 + 137 and Y = 30 + 58.
  const RecordingCanvas::Text* information = TextOf("速度：100,时间：10.00");
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(information->rect, (PFI::RectF{346, 150, 240, 60}));
  EXPECT_EQ(information->style, (PFI::TextStyle{22, false, PFI::kInformationText, PFI::TextAlign::LeftMiddle}));
  const auto add = ImagesOf(PFI::ChartImage::Add);
  ASSERT_EQ(add.size(), 1u);
  EXPECT_EQ(add[0].target.width, 16);
  EXPECT_EQ(add[0].target.height, 18);
}

TEST_F(DrawingTest, InformationBoxes) {
  Paint();
  EXPECT_EQ(TextOf("速度：100,时间：10.00"), nullptr);
  control.SetShowAllInformation(true);
  Paint();
  EXPECT_NE(TextOf("速度：100,时间：10.00"), nullptr);
  EXPECT_NE(TextOf("1"), nullptr);  // the if's condition
  EXPECT_EQ(canvas.texts.size(), 5u + 3u) << "labels, and the descriptions of A, the if and B";
  // A press on empty space hides the clicked block's box, not all of them.
  control.SetShowAllInformation(false);
  control.SelectBlock(lists[0].get(), a);
  Paint();
  EXPECT_NE(TextOf("速度：100,时间：10.00"), nullptr);
  Press(400, 20);
  Paint();
  EXPECT_EQ(TextOf("速度：100,时间：10.00"), nullptr);
}

TEST_F(DrawingTest, TheGhostOfADraggedIf) {
  Press(137, 150);  // the if's box
  Move(137, 165);
  ASSERT_TRUE(control.Dragging());
  Move(57, 230);  // over B's box: no target
  Paint();
  std::vector<PFI::ChartImage> ghosts;
  for (const auto& image : canvas.images) {
    if (image.opacity == PFI::kGhostOpacity) ghosts.push_back(image.image.image);
  }
  EXPECT_EQ(ghosts, (std::vector<PFI::ChartImage>{PFI::ChartImage::LoopBox, PFI::ChartImage::Yes, PFI::ChartImage::No,
                                                  PFI::ChartImage::ActionBox}));
  // Shifted by the drag: from (137, 165) to (57, 230).
  const auto loops = ImagesOf(PFI::ChartImage::LoopBox);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[1].target.x - loops[0].target.x, -80);
  EXPECT_EQ(loops[1].target.y - loops[0].target.y, 65);
  int ghostStrokes = 0;
  for (const auto& stroke : canvas.strokes) ghostStrokes += stroke.colour >> 24 == PFI::kGhostConnectorAlpha;
  EXPECT_EQ(ghostStrokes, 3) << "the if's own three connectors";
  EXPECT_EQ(canvas.texts.size(), 5u) << "no labels in the ghost";

  // Over a connector outside the if: the "+" marks the drop target, faded.
  Move(137, 55);
  Paint();
  const auto add = ImagesOf(PFI::ChartImage::Add);
  ASSERT_EQ(add.size(), 1u);
  EXPECT_EQ(add[0].opacity, 0.8);
}

TEST_F(DrawingTest, TheDropLineAndTheBand) {
  Press(137, 29);
  Move(137, 40);
  Move(400, 40);
  Paint();
  // A single column: the drop index past it is 1, at client x (226 + 30).
  bool line = false;
  for (const auto& fill : canvas.fills) line |= fill.rect == PFI::RectF{255, 12, 3, 288} && fill.colour == PFI::MakeArgb(255, 128, 128, 128);
  EXPECT_TRUE(line);
  Release(400, 40);

  control.Selection().Clear();
  Press(20, 100);
  Move(10, 70);
  Paint();
  EXPECT_EQ(canvas.fills.back().rect, (PFI::RectF{40, 100, 10, 30}));
  EXPECT_EQ(canvas.fills.back().colour, PFI::MakeArgb(63, 0, 0, 0));
}

}  // namespace
