// The printed grid's geometry and drawing order against a canvas that
// records what it is asked to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "editor/GridPages.h"
#include "editor/GridRendering.h"
#include "program/BlockKinds.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/LargeProgram.h"
#include "tests/program/ProgramBuilder.h"

namespace {

struct Mark {
  InsertMode mode;
  GridPoint at;
};

class RecordingCanvas : public GridCanvas {
 public:
  void Lines(std::span<const GridPoint> points) override { lines.emplace_back(points.begin(), points.end()); }
  void ArrowHead(std::span<const GridPoint, 3> corners) override { arrows.push_back(corners[0]); }
  void Box(const GridBox& box) override { boxes.push_back(box); }
  void InsertionMark(InsertMode mode, GridPoint topLeft) override { marks.push_back({mode, topLeft}); }
  // Six pixels a byte, twelve high.
  GridTextSize TextExtent(std::string_view text) override {
    return {static_cast<std::int64_t>(text.size()) * 6, 12};
  }
  void Bubble(const GridBubble& bubble) override { bubbles.push_back(bubble); }
  void Invert(const GridRect& rect) override { inverted.push_back(rect); }

  bool HasLine(std::vector<GridPoint> polyline) const {
    return std::find(lines.begin(), lines.end(), polyline) != lines.end();
  }
  bool HasArrowAt(GridPoint tip) const { return std::find(arrows.begin(), arrows.end(), tip) != arrows.end(); }
  const GridBox* BoxWithText(const std::string& text) const {
    for (const GridBox& box : boxes) {
      if (box.text == text) return &box;
    }
    return nullptr;
  }

  std::vector<std::vector<GridPoint>> lines;
  std::vector<GridPoint> arrows;
  std::vector<GridBox> boxes;
  std::vector<Mark> marks;
  std::vector<GridBubble> bubbles;
  std::vector<GridRect> inverted;
};

GridScene SceneOf(const std::vector<const BlockList*>& group, int zoom = 10) {
  GridScene scene;
  scene.group = group;
  scene.zoom = zoom;
  scene.describe = [](const CBlock& block) { return block.m_nKind == BLOCK_DELAY ? std::string("延时：2.00") : ""; };
  return scene;
}

RecordingCanvas Draw(const GridScene& scene, GridRect area = {0, 0, 10000, 10000}) {
  RecordingCanvas canvas;
  DrawGrid(scene, area, canvas);
  return canvas;
}

TEST(GridGeometry, ColumnZeroOfTheFirstProgramIsCentredAt75) {
  ProgramBuilder b;
  b.Add(BLOCK_DELAY);
  const BlockList program = b.Finish();
  const std::vector<const BlockList*> group{&program};
  const GridGeometry geometry(group, 10);
  EXPECT_EQ(geometry.ColumnOrigin(0), -2);
  EXPECT_EQ(geometry.X(0, 0), 75);
  const RecordingCanvas canvas = Draw(SceneOf(group));
  ASSERT_NE(canvas.BoxWithText("秒级延时"), nullptr);
  EXPECT_EQ(canvas.BoxWithText("秒级延时")->at, (GridPoint{25, 60}));
}

TEST(GridGeometry, NeighbouringProgramsStandFourColumnsApart) {
  ProgramBuilder first;
  first.If("a", [&] { first.Add(BLOCK_DELAY); });  // columns -4 .. 4
  const BlockList a = first.Finish();
  ProgramBuilder second("主程序2");
  second.Loop(BLOCK_FOREVER);  // columns -1 .. 1 with the loop's level
  const BlockList b = second.Finish();
  const std::vector<const BlockList*> group{&a, &b};
  const GridGeometry geometry(group, 10);
  EXPECT_EQ(geometry.X(0, -4), 75);  // three columns right of the origin
  EXPECT_EQ(geometry.X(1, -1) - geometry.X(0, 4), 4 * 25);
  EXPECT_EQ(geometry.X(1, -1), geometry.X(1, 0) - 25);
  // The picture: three more columns right of the last program's, down to
  // the bottom of the lowest row.
  EXPECT_EQ(geometry.Picture(), (GridRect{0, 0, geometry.X(1, 1) + 3 * 25, (a.back()->m_nRow + 1) * 60}));
}

struct ZoomCase {
  int zoom;
  std::int64_t row;         // z x 60 / 10
  std::int64_t x3;          // X of the column three right of the origin
  std::int64_t halfWidth;   // z x 100 / 20
  std::int64_t ifHeight;    // z x 50 / 10
};

class GridZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(GridZoom, IntegerArithmeticAsTheGridDoesIt) {
  const ZoomCase& c = GetParam();
  ProgramBuilder b;
  b.If("a");
  const BlockList program = b.Finish();
  const std::vector<const BlockList*> group{&program};
  const GridGeometry geometry(group, c.zoom);
  EXPECT_EQ(geometry.RowHeight(), c.row);
  EXPECT_EQ(geometry.X(0, -4), c.x3);
  const GridRect box = geometry.CellRect(0, *program[1]);
  EXPECT_EQ(box, (GridRect{geometry.X(0, 0) - c.halfWidth, c.row, geometry.X(0, 0) + c.halfWidth, c.row + c.ifHeight}));
}

INSTANTIATE_TEST_SUITE_P(Zooms, GridZoom,
                         testing::Values(ZoomCase{4, 24, 30, 20, 20}, ZoomCase{10, 60, 75, 50, 50},
                                         ZoomCase{15, 90, 112, 75, 75}, ZoomCase{20, 120, 150, 100, 100}));

struct ShapeCase {
  std::int32_t kind;
  GridBoxShape shape;
};

class GridShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(GridShapes, KindGivesTheBox) { EXPECT_EQ(BoxShapeOf(GetParam().kind), GetParam().shape); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, GridShapes,
    testing::Values(ShapeCase{BLOCK_START, GridBoxShape::StartEnd}, ShapeCase{BLOCK_END, GridBoxShape::StartEnd},
                    ShapeCase{BLOCK_IF, GridBoxShape::IfLoop}, ShapeCase{BLOCK_JOIN, GridBoxShape::IfLoop},
                    ShapeCase{BLOCK_WHILE, GridBoxShape::IfLoop}, ShapeCase{BLOCK_DO, GridBoxShape::IfLoop},
                    ShapeCase{BLOCK_LOOP_END, GridBoxShape::IfLoop}, ShapeCase{BLOCK_DO_END, GridBoxShape::IfLoop},
                    ShapeCase{BLOCK_TRACK_SENSOR, GridBoxShape::Sensor}, ShapeCase{BLOCK_TIMER, GridBoxShape::Sensor},
                    ShapeCase{BLOCK_ASSIGN, GridBoxShape::Sensor}, ShapeCase{BLOCK_FAST_MOTOR, GridBoxShape::Plain},
                    ShapeCase{BLOCK_CALL, GridBoxShape::Plain}, ShapeCase{BLOCK_EMPTY, GridBoxShape::Plain},
                    ShapeCase{BLOCK_CODE, GridBoxShape::Plain}, ShapeCase{BLOCK_BREAK, GridBoxShape::Plain}));

TEST(GridDrawing, EmptyGroupDrawsNothing) {
  const RecordingCanvas canvas = Draw(SceneOf({}));
  EXPECT_TRUE(canvas.lines.empty() && canvas.boxes.empty() && canvas.marks.empty() && canvas.bubbles.empty());
  EXPECT_EQ(GridGeometry({}, 10).Picture(), (GridRect{0, 0, 150, 60}));
}

TEST(GridDrawing, EmptyWhileLoopHasItsFrameAroundTheLoopEndRow) {
  ProgramBuilder b;
  b.Loop(BLOCK_WHILE);  // start 0, while 1, loop end 2, end 3
  const BlockList program = b.Finish();
  const RecordingCanvas canvas = Draw(SceneOf({&program}));
  // The loop's level widens the program to columns -1 .. 1: column 0 is at
  // 100. Frame: columns -1 .. 1, rows 1 .. 2, widened by 12, raised by 5.
  const std::int64_t x = 100, left = 75 - 50 - 12, right = 125 + 50 + 12, top = 55, bottom = 180;
  EXPECT_TRUE(canvas.HasLine({{x, top}, {left, top}, {left, bottom - 30 - 5}, {x, bottom - 30 - 5}, {x, bottom - 60}}));
  EXPECT_TRUE(canvas.HasArrowAt({x, top}));
  EXPECT_TRUE(canvas.HasLine({{x, 60 + 25}, {right, 60 + 25}, {right, bottom - 30 + 5}, {x, bottom - 30 + 5}, {x, bottom}}));
  EXPECT_TRUE(canvas.HasArrowAt({x, bottom}));
  const GridBox* loop = canvas.BoxWithText("条件循环");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->shape, GridBoxShape::IfLoop);
  EXPECT_EQ(loop->labels, GridBoxLabels::While);
  EXPECT_EQ(loop->iconKind, -1);
  EXPECT_EQ(loop->at, (GridPoint{50, 60}));
  // The loop end draws nothing of its own: start, loop and end boxes only.
  EXPECT_EQ(canvas.boxes.size(), 3u);
}

TEST(GridDrawing, DoLoopPutsItsConditionInTheDoEndRow) {
  ProgramBuilder b;
  CBlock& doBlock = b.Loop(BLOCK_DO, [&] { b.Add(BLOCK_DELAY); });
  b.Tail().m_nKind = BLOCK_DO_END;  // start 0, do 1, delay 2, do end 3, end 4
  const BlockList program = b.Finish();
  ASSERT_EQ(doBlock.m_nRow, 1);
  const RecordingCanvas canvas = Draw(SceneOf({&program}));
  // The do block shows no box; the condition box stands in row 3.
  ASSERT_EQ(std::count_if(canvas.boxes.begin(), canvas.boxes.end(),
                          [](const GridBox& box) { return box.shape == GridBoxShape::IfLoop; }),
            1);
  const auto condition = std::find_if(canvas.boxes.begin(), canvas.boxes.end(),
                                      [](const GridBox& box) { return box.shape == GridBoxShape::IfLoop; });
  EXPECT_EQ(condition->at, (GridPoint{50, 180}));
  EXPECT_EQ(condition->labels, GridBoxLabels::DoEnd);
  // Back round the left from half a box below the do end's row to the
  // middle of the do block's row.
  const std::int64_t x = 100, left = 75 - 50 - 12, top = 60 - 5 + 30, bottom = 240 + 25 - 60;
  EXPECT_TRUE(canvas.HasLine({{x, top}, {left, top}, {left, bottom}, {x, bottom}}));
  EXPECT_TRUE(canvas.HasArrowAt({x, top}));
  EXPECT_TRUE(canvas.HasLine({{x, 180}, {x, 240}}));  // out of the condition
}

TEST(GridDrawing, IfSplitsIntoBothBranchesAndJoins) {
  ProgramBuilder b;
  b.If("a", [&] { b.Add(BLOCK_DELAY); });  // then delay at column -4, else placeholder at 4
  const BlockList program = b.Finish();
  const RecordingCanvas canvas = Draw(SceneOf({&program}));
  const std::int64_t x = 175, thenX = 75, elseX = 275;  // columns 0, -4, 4 with origin -6
  EXPECT_TRUE(canvas.HasLine({{x, 60}, {x, 85}}));
  EXPECT_TRUE(canvas.HasLine({{thenX, 85}, {elseX, 85}}));
  EXPECT_TRUE(canvas.HasArrowAt({thenX, 120}));
  EXPECT_TRUE(canvas.HasArrowAt({elseX, 120}));
  EXPECT_TRUE(canvas.HasLine({{elseX, 120}, {elseX, 180}}));  // the placeholder's plain line
  // Join in row 3: from both tails' row bottoms into its middle.
  EXPECT_TRUE(canvas.HasLine({{thenX, 180}, {thenX, 210}, {elseX, 210}, {elseX, 180}}));
  EXPECT_TRUE(canvas.HasLine({{x, 210}, {x, 240}}));
  EXPECT_EQ(canvas.BoxWithText("条件判断")->labels, GridBoxLabels::If);
}

TEST(GridDrawing, BoxTextsAndIcons) {
  ProgramBuilder b;
  CBlock& call = b.Add(BLOCK_CALL);
  call.m_strName = "子程序1";
  b.Add(BLOCK_TRACK_SENSOR);
  const BlockList program = b.Finish();
  const RecordingCanvas canvas = Draw(SceneOf({&program}));
  ASSERT_EQ(canvas.boxes.size(), 4u);
  EXPECT_EQ(canvas.boxes[0].text, "主程序1");
  EXPECT_EQ(canvas.boxes[0].colour, GridBoxText::Black);
  EXPECT_EQ(canvas.boxes[0].iconKind, BLOCK_START);
  EXPECT_EQ(canvas.boxes[1].text, "子程序1");
  EXPECT_EQ(canvas.boxes[1].iconKind, BLOCK_SUBROUTINE);
  EXPECT_EQ(canvas.boxes[1].colour, GridBoxText::White);
  EXPECT_EQ(canvas.boxes[2].text, "轨迹识别");
  EXPECT_EQ(canvas.boxes[2].shape, GridBoxShape::Sensor);
  EXPECT_EQ(canvas.boxes[3].text, "主程序1");
  EXPECT_EQ(canvas.boxes[3].iconKind, BLOCK_END);
  // Every block but the end has its connector into the next row.
  for (const std::int64_t row : {0, 1, 2}) EXPECT_TRUE(canvas.HasArrowAt({75, (row + 1) * 60})) << row;
  EXPECT_FALSE(canvas.HasArrowAt({75, 240}));
}

struct MarkCase {
  const char* name;
  InsertMode mode;
  int block;  // list position of the insertion block
  std::vector<Mark> marks;
};

class GridInsertionMark : public testing::TestWithParam<MarkCase> {};

TEST_P(GridInsertionMark, ByTheViewsMode) {
  const MarkCase& c = GetParam();
  ProgramBuilder b;
  b.If("a", [&] { b.Add(BLOCK_DELAY); });  // start, if, delay, placeholder, join, end
  const BlockList program = b.Finish();
  GridScene scene = SceneOf({&program});
  scene.current = &program;
  scene.insertion = program[static_cast<std::size_t>(c.block)].get();
  scene.insertMode = c.mode;
  const RecordingCanvas canvas = Draw(scene);
  ASSERT_EQ(canvas.marks.size(), c.marks.size());
  for (std::size_t i = 0; i < c.marks.size(); ++i) {
    EXPECT_EQ(canvas.marks[i].mode, c.marks[i].mode);
    EXPECT_EQ(canvas.marks[i].at, c.marks[i].at);
  }
  // The current program's start box is painted again in red, last of all.
  const GridBox* red = nullptr;
  for (const GridBox& box : canvas.boxes) {
    if (box.colour == GridBoxText::Red) red = &box;
  }
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->at, (GridPoint{125, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GridInsertionMark,
    testing::Values(MarkCase{"AfterAStatement", INSERT_AFTER, 2, {{INSERT_AFTER, {75 - 16, 180 - 40}}}},
                    // After an if: in the column of its then-branch.
                    MarkCase{"AfterAnIf", INSERT_AFTER, 1, {{INSERT_AFTER, {75 - 16, 120 - 40}}}},
                    MarkCase{"BeforeAStatement", INSERT_BEFORE, 2, {{INSERT_BEFORE, {75 - 16, 120}}}},
                    // Before a join: in the column of the then-branch's tail.
                    MarkCase{"BeforeAJoin", INSERT_BEFORE, 4, {{INSERT_BEFORE, {75 - 16, 180}}}},
                    MarkCase{"Replacing", INSERT_REPLACE, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridDrawing, DescriptionsOfEveryBlockAndOfTheInsertionBlock) {
  ProgramBuilder b;
  CBlock& delay = b.Add(BLOCK_DELAY);
  const BlockList program = b.Finish();
  GridScene scene = SceneOf({&program});
  scene.current = &program;
  scene.insertion = &delay;
  scene.describe = [](const CBlock& block) {
    return block.m_nKind == BLOCK_DELAY ? std::string(30, 'x') : block.m_nKind == BLOCK_END ? "e" : "";
  };
  const RecordingCanvas plain = Draw(scene);
  // Without the information display only the insertion block's bubble, as
  // wide as its text (186) and so starting at the grid box's left edge.
  ASSERT_EQ(plain.bubbles.size(), 1u);
  EXPECT_FALSE(plain.bubbles[0].masked);
  EXPECT_EQ(plain.bubbles[0].textBox, (GridRect{25, 60 - 5 - 16, 25 + 186, 60 - 5}));
  EXPECT_EQ(plain.bubbles[0].outline[4], (GridPoint{75, 62}));

  scene.showInfo = true;
  const RecordingCanvas all = Draw(scene);
  ASSERT_EQ(all.bubbles.size(), 3u);
  // Every block's, clipped to the grid box and centred; the insertion
  // block's drawn over them last.
  EXPECT_TRUE(all.bubbles[0].masked);
  EXPECT_EQ(all.bubbles[0].textBox, (GridRect{25, 39, 125, 55}));
  EXPECT_EQ(all.bubbles[1].textBox, (GridRect{75 - 6, 120 - 5 - 16, 75 - 6 + 12, 120 - 5}));  // "e": 6 + 6 wide
  EXPECT_FALSE(all.bubbles[2].masked);
}

TEST(GridDrawing, SelectionIsInvertedOverItsCells) {
  ProgramBuilder b;
  b.Add(BLOCK_DELAY);
  b.Loop(BLOCK_FOREVER, [&] { b.Add(BLOCK_BREAK); });  // rows 2 .. 4, columns -1 .. 1
  const BlockList program = b.Finish();
  GridScene scene = SceneOf({&program});
  scene.selectionProgram = &program;
  scene.selectionFirst = program[2].get();
  scene.selectionEnd = program[5].get();
  const RecordingCanvas canvas = Draw(scene);
  ASSERT_EQ(canvas.inverted.size(), 1u);
  EXPECT_EQ(canvas.inverted[0], (GridRect{75 - 50, 120, 125 + 50, 300}));
}

TEST(GridDrawing, AreaMovesTheOrigin) {
  ProgramBuilder b;
  b.Add(BLOCK_DELAY);
  const BlockList program = b.Finish();
  const RecordingCanvas canvas = Draw(SceneOf({&program}), {0, 60, 500, 120});
  EXPECT_EQ(canvas.BoxWithText("秒级延时")->at, (GridPoint{25, 0}));
}

TEST(GridDrawing, StoredCoordinatesOfAnyValueAreDrawnWithoutOverflow) {
  ProgramBuilder b;
  b.If("a", [&] { b.Loop(BLOCK_WHILE); });
  BlockList program = b.Finish();
  const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  for (std::size_t i = 0; i < program.size(); ++i) {
    program[i]->m_nRow = extremes[i % 2];
    program[i]->m_nColumn = extremes[(i + 1) % 2];
  }
  GridScene scene = SceneOf({&program});
  scene.showInfo = true;
  const RecordingCanvas canvas = Draw(scene);
  EXPECT_FALSE(canvas.boxes.empty());
  const GridRect picture = GridGeometry(scene.group, 10).Picture();
  EXPECT_LE(picture.right, kMaxGridPictureWidth);
  EXPECT_LE(picture.bottom, static_cast<std::int64_t>(program.size() + 1) * 60);
}

// What one call of a canvas puts where: its kind, its extent on the whole
// picture, and what else tells two calls apart.
struct Drawn {
  std::string what;
  GridRect extent;
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

GridRect ExtentOf(std::span<const GridPoint> points, std::int64_t pen) {
  GridRect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const GridPoint& p : points) {
    r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
  }
  return {r.left - pen, r.top - pen, r.right + pen, r.bottom + pen};
}

std::string Text(const std::vector<GridPoint>& points) {
  std::string text;
  for (const GridPoint& p : points) text += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
  return text;
}

// Records every call with its extent moved from the area to the picture,
// the bubbles measured as the printed font measures them.
class ExtentCanvas : public GridCanvas {
 public:
  explicit ExtentCanvas(GridPoint origin) : origin_(origin) {}
  void Lines(std::span<const GridPoint> points) override {
    Add("lines " + Text(Moved(points)), ExtentOf(points, 2));
  }
  void ArrowHead(std::span<const GridPoint, 3> corners) override {
    Add("arrow " + Text(Moved(corners)), ExtentOf(corners, 1));
  }
  void Box(const GridBox& box) override {
    const GridBoxSize size = BoxSizeOf(box.shape);
    const GridPoint at = Moved(std::span(&box.at, 1))[0];
    Add("box " + box.text + " " + Text({at}),
        {box.at.x, box.at.y, box.at.x + box.zoom * size.width / 10, box.at.y + box.zoom * size.height / 10});
  }
  void InsertionMark(InsertMode mode, GridPoint topLeft) override {
    Add("mark " + std::to_string(mode), {topLeft.x, topLeft.y, topLeft.x + 32, topLeft.y + 32});
  }
  GridTextSize TextExtent(std::string_view text) override { return {static_cast<std::int64_t>(text.size()) * 7, 17}; }
  void Bubble(const GridBubble& bubble) override {
    Add("bubble " + bubble.text + " " + Text(Moved(bubble.outline)), ExtentOf(bubble.outline, 1));
  }
  void Invert(const GridRect& rect) override { Add("invert", rect); }

  // The calls whose extent meets the rectangle (picture coordinates).
  std::vector<Drawn> Meeting(const GridRect& rect) const {
    std::vector<Drawn> meeting;
    for (const Drawn& d : drawn_) {
      if (d.extent.right > rect.left && d.extent.left < rect.right && d.extent.bottom > rect.top &&
          d.extent.top < rect.bottom) {
        meeting.push_back(d);
      }
    }
    return meeting;
  }

 private:
  std::vector<GridPoint> Moved(std::span<const GridPoint> points) const {
    std::vector<GridPoint> moved;
    for (const GridPoint& p : points) moved.push_back({p.x + origin_.x, p.y + origin_.y});
    return moved;
  }
  void Add(std::string what, GridRect extent) {
    extent = {extent.left + origin_.x, extent.top + origin_.y, extent.right + origin_.x, extent.bottom + origin_.y};
    drawn_.push_back({std::move(what), extent});
  }

  GridPoint origin_;
  std::vector<Drawn> drawn_;
};

// A page draws only the blocks that can reach it, yet everything the whole
// picture puts on the page, in the same order: every zoom, with and without
// every block's description, the insertion mark and a selection, on a long
// program of ifs and loops of every kind, one that wraps another program
// whole, and stored rows that a damaged file may hold.
TEST(GridDrawing, EachPageDrawsWhatTheWholePictureDrawsThere) {
  ProgramBuilder builder;
  int counter = 0;
  std::size_t added = 0;
  large_program::AddBody(builder, counter, added, 1500, 3);
  BlockList main = builder.Finish();
  ProgramBuilder wrapped("主程序2");
  wrapped.Loop(BLOCK_FOREVER, [&] {
    for (int i = 0; i < 60; ++i) wrapped.Add(BLOCK_DELAY);
  });
  BlockList forever = wrapped.Finish();
  BlockList damaged = ProgramBuilder("主程序3").Finish();
  damaged.back()->m_nRow = 1000;
  for (const int zoom : {4, 10, 25}) {
    for (const bool info : {false, true}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + (info ? ", descriptions" : ""));
      GridScene scene = SceneOf({&main, &forever, &damaged}, zoom);
      scene.describe = [](const CBlock& block) { return std::string(GetBlockDisplayName(block.m_nKind)); };
      scene.showInfo = info;
      scene.current = &main;
      scene.insertion = main[main.size() / 2].get();
      scene.selectionProgram = &main;
      scene.selectionFirst = main[main.size() / 3].get();
      scene.selectionEnd = main[main.size() / 3 + 5].get();
      const GridDrawing drawing(scene);
      const GridRect picture = drawing.Geometry().Picture();
      ExtentCanvas whole({0, 0});
      drawing.Draw(picture, whole);
      const std::int64_t row = drawing.Geometry().RowHeight();
      const GridPages pages = PaginateGrid(picture, row, 800, double(18 * row), 1);
      ASSERT_GT(pages.areas.size(), 20u);
      for (const GridRect& area : pages.areas) {
        ExtentCanvas page({area.left, area.top});
        drawing.Draw(area, page);
        ASSERT_EQ(page.Meeting(area), whole.Meeting(area)) << "page at " << area.top;
      }
    }
  }
}

TEST(GridScene, TakesTheDocumentsDisplayedGroupAndPositions) {
  ProgramBuilder main1;
  main1.Add(BLOCK_DELAY);
  ProgramBuilder main2("主程序2");
  ProgramBuilder sub("子程序1");
  DocumentFixture fixture;
  ASSERT_TRUE(fixture.Open(ProgramsOf(main1.Finish(), main2.Finish(), sub.Finish())));
  fixture.doc.SelectProgram(1, true);
  const GridScene scene = GridSceneOf(fixture.doc, {15, INSERT_BEFORE, true});
  EXPECT_EQ(scene.group, (std::vector<const BlockList*>{&fixture.Program(0), &fixture.Program(1)}));
  EXPECT_EQ(scene.current, &fixture.Program(1));
  EXPECT_EQ(scene.insertion, fixture.doc.m_posInsert);
  EXPECT_EQ(scene.zoom, 15);
  EXPECT_EQ(scene.insertMode, INSERT_BEFORE);
  EXPECT_TRUE(scene.showInfo);
  EXPECT_TRUE(scene.showCurrentDescription);
}

}  // namespace

namespace {

struct PageCase {
  const char* name;
  GridRect picture;
  double pageWidth, pageHeight, screenScale;
  double scale;
  std::vector<GridRect> areas;
};

class GridPagination : public testing::TestWithParam<PageCase> {};

TEST_P(GridPagination, WholePictureOnPagesCutBetweenRows) {
  const PageCase& c = GetParam();
  const GridPages pages = PaginateGrid(c.picture, 60, c.pageWidth, c.pageHeight, c.screenScale);
  EXPECT_DOUBLE_EQ(pages.scale, c.scale);
  EXPECT_EQ(pages.areas, c.areas);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GridPagination,
    testing::Values(
        // Small: its screen size, on one page.
        PageCase{"SmallAtScreenSize", {0, 0, 300, 240}, 2000, 3000, 3, 3, {{0, 0, 300, 240}}},
        // Wide: scaled to the page width; 3000 / 0.5 = 6000 pixels a page,
        // 100 whole rows.
        PageCase{"WideScaledToTheWidth",
                 {0, 0, 4000, 13000},
                 2000,
                 3000,
                 3,
                 0.5,
                 {{0, 0, 4000, 6000}, {0, 6000, 4000, 12000}, {0, 12000, 4000, 13000}}},
        // 1000 / 3 = 333 pixels a page: five rows (300) each.
        PageCase{"TallCutBetweenRows",
                 {0, 0, 300, 700},
                 2000,
                 1000,
                 3,
                 3,
                 {{0, 0, 300, 300}, {0, 300, 300, 600}, {0, 600, 300, 700}}},
        // A page lower than a row: cut where the page ends.
        PageCase{"RowTallerThanThePage", {0, 0, 100, 120}, 1000, 100, 2, 2, {{0, 0, 100, 50}, {0, 50, 100, 100}, {0, 100, 100, 120}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
