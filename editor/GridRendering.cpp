/*
 * Turns a GridScene (the displayed group of programs, the current program, the insertion point,
 * the selection and the zoom) into calls on a GridCanvas. GridDrawing builds the geometry once and
 * stores, for every block, the vertical band its drawing can reach, so that Draw hands a GridPass
 * only the blocks that touch the requested area. A GridPass draws one area in layers: block lines
 * and boxes, the current program's marks, the description bubbles, the inverted selection, then
 * the current block's bubble. Geometry gives picture pixels, and GridPass shifts them by the
 * area's left and top so the canvas gets area-relative points.
 */
#include "editor/GridRendering.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>

#include "editor/BlockDescription.h"
#include "program/BlockGraph.h"
#include "program/BlockKinds.h"
#include "program/ProgramList.h"
#include "document/VendrelDoc.h"

namespace {

// The cells of the scene's selection in pixels, when it has one shown.
std::optional<GridRect> SelectionRect(const GridScene& scene, const GridGeometry& geometry) {
  // IndexOf yields a value at or past ProgramCount when the selection's program is not in the
  // group, so that case and a missing first block both show nothing.
  const std::size_t p = geometry.IndexOf(scene.selectionProgram);
  if (p >= geometry.ProgramCount() || scene.selectionFirst == nullptr) return std::nullopt;
  const BlockList& program = geometry.Program(p);
  const std::size_t first = IndexOf(program, scene.selectionFirst);
  // A null end block means the selection runs to the end of the program.
  const std::size_t end = scene.selectionEnd != nullptr ? IndexOf(program, scene.selectionEnd) : program.size();
  // An empty or reversed range, or a first block that is not in the program, shows no selection.
  if (first >= end || first >= program.size()) return std::nullopt;
  return geometry.CellRect(p, program[first]->m_nRow, GetBlockRangeGridRect(program, first, end));
}

// One drawing of an area of the scene: the blocks `reaches` admits.
class GridPass {
 public:
  using Reaches = std::function<bool(std::size_t program, std::size_t index)>;

  GridPass(const GridScene& scene, const GridGeometry& geometry, const GridRect& area, GridCanvas& canvas)
      : scene_(scene), geometry_(geometry), area_(area), canvas_(canvas), z_(scene.zoom), r_(geometry_.RowHeight()) {}

  // The order of layers matters: the selection inverts whatever bubbles lie under it, while the
  // current description is drawn after the inversion and keeps its own colours.
  void Run(const Reaches& reaches) {
    for (std::size_t p = 0; p < geometry_.ProgramCount(); ++p) {
      const BlockList& program = geometry_.Program(p);
      for (std::size_t i = 0; i < program.size(); ++i) {
        if (reaches(p, i)) DrawBlock(p, i);
      }
    }
    // A current program outside the group gives an out-of-range index, and then no marks and no
    // current description are drawn.
    const std::size_t current = geometry_.IndexOf(scene_.current);
    const bool hasCurrent = current < geometry_.ProgramCount();
    if (hasCurrent) DrawCurrentProgramMarks(current);
    if (scene_.showInfo) DrawAllDescriptions(reaches);
    DrawSelection();
    if (hasCurrent && scene_.showCurrentDescription) DrawCurrentDescription(current);
  }

 private:
  // Area-relative.
  GridPoint At(std::int64_t x, std::int64_t y) const { return {x - area_.left, y - area_.top}; }
  GridPoint BlockAt(std::size_t program, const CBlock& block) const {
    return At(geometry_.X(program, block.m_nColumn), geometry_.Y(block.m_nRow));
  }
  std::int64_t ColumnX(std::size_t program, const CBlock& block) const {
    return geometry_.X(program, block.m_nColumn) - area_.left;
  }
  // The bottom of a block's row.
  std::int64_t RowBottom(const CBlock& block) const { return geometry_.Y(std::int64_t{block.m_nRow} + 1) - area_.top; }
  // Scales with the zoom in integer steps: zoom 10 gives 25 pixels, zoom 7 gives 17.
  std::int64_t BoxMiddle() const { return std::int64_t{z_} * 50 / 20; }

  void Lines(std::initializer_list<GridPoint> points) { canvas_.Lines(std::span(points.begin(), points.size())); }

  // The corners sit 0.8 zoom above the tip and 0.4 zoom to either side: at zoom 10 they are (x+4,
  // y-8) and (x-4, y-8).
  void DownArrowHead(GridPoint tip) {
    const std::array<GridPoint, 3> corners{
        tip, GridPoint{tip.x + 4 * z_ / 10, tip.y - 8 * z_ / 10}, GridPoint{tip.x - 4 * z_ / 10, tip.y - 8 * z_ / 10}};
    canvas_.ArrowHead(corners);
  }
  void RightArrowHead(GridPoint tip) {
    const std::array<GridPoint, 3> corners{
        tip, GridPoint{tip.x - 8 * z_ / 10, tip.y + 4 * z_ / 10}, GridPoint{tip.x - 8 * z_ / 10, tip.y - 4 * z_ / 10}};
    canvas_.ArrowHead(corners);
  }
  // The line from a block's cell down to the next row, with its arrowhead.
  void Connector(GridPoint at) {
    // Connectors are drawn before the box, so the box covers the part of the line inside it.
    Lines({at, {at.x, at.y + r_}});
    DownArrowHead({at.x, at.y + r_});
  }

  void PaintBox(GridBoxShape shape, GridPoint at, const BlockList& program, const CBlock& block, GridBoxText colour) {
    const GridBoxSize size = BoxSizeOf(shape);
    // The box is centred on the column: a shape 100 units wide at zoom 10 starts 50 pixels left of
    // at.x. An icon kind of -1 and no labels are the defaults that the branches below replace.
    GridBox box{shape, {at.x - std::int64_t{z_} * size.width / 20, at.y}, z_, -1, {}, colour, GridBoxLabels::None};
    if (shape == GridBoxShape::StartEnd) {
      box.text = ProgramName(program);
    } else if (block.m_nKind == BLOCK_CALL) {
      box.text = block.m_strName;
    } else {
      box.text = std::string(GetBlockDisplayName(block.m_nKind));
    }
    if (shape == GridBoxShape::IfLoop) {
      box.labels = block.m_nKind == BLOCK_IF      ? GridBoxLabels::If
                   : block.m_nKind == BLOCK_WHILE  ? GridBoxLabels::While
                   : block.m_nKind == BLOCK_DO_END ? GridBoxLabels::DoEnd
                                                   : GridBoxLabels::None;
    } else {
      // Only non-IfLoop shapes get an icon; a call block shows the subroutine icon.
      box.iconKind = block.m_nKind == BLOCK_CALL ? BLOCK_SUBROUTINE : block.m_nKind;
    }
    canvas_.Box(box);
  }

  // Loop ends draw nothing themselves: their lines come from the opening block's paths, and a do
  // end's condition box comes from DrawDoLoop.
  void DrawBlock(std::size_t p, std::size_t index) {
    const BlockList& program = geometry_.Program(p);
    const CBlock& block = *program[index];
    const GridPoint at = BlockAt(p, block);
    switch (block.m_nKind) {
      case BLOCK_START:
        Connector(at);
        PaintBox(GridBoxShape::StartEnd, at, program, block, GridBoxText::Black);
        break;
      case BLOCK_END:
        PaintBox(GridBoxShape::StartEnd, at, program, block, GridBoxText::Black);
        break;
      case BLOCK_JOIN:
        DrawJoin(p, block, at);
        break;
      case BLOCK_EMPTY:
        // An empty block is only a plain line through its row, with no arrowhead.
        Lines({at, {at.x, at.y + r_}});
        break;
      case BLOCK_IF:
        DrawIf(p, block, at);
        PaintBox(GridBoxShape::IfLoop, at, program, block, GridBoxText::White);
        break;
      case BLOCK_WHILE:
      case BLOCK_FOR:
      case BLOCK_FOREVER:
        DrawLoopPaths(p, index, at);
        Connector(at);
        PaintBox(GridBoxShape::IfLoop, at, program, block, GridBoxText::White);
        break;
      case BLOCK_DO:
        DrawDoLoop(p, index, at);
        break;
      case BLOCK_LOOP_END:
      case BLOCK_DO_END:
        break;
      default:
        Connector(at);
        PaintBox(BoxShapeOf(block.m_nKind), at, program, block, GridBoxText::White);
        break;
    }
  }

  // Into the join: down from the then-branch's tail, across to the
  // else-branch's column and up to its tail; then on down to the next row.
  void DrawJoin(std::size_t p, const CBlock& join, GridPoint at) {
    // Only the lower half of the join's row is drawn here; the upper half is filled by the branch
    // lines below.
    Lines({{at.x, at.y + r_ / 2}, {at.x, at.y + r_}});
    DownArrowHead({at.x, at.y + r_});
    // Without both branch tails only the stub into the next row is drawn.
    if (join.m_pPrev == nullptr || join.m_pPrev2 == nullptr) return;
    const std::int64_t thenX = ColumnX(p, *join.m_pPrev);
    const std::int64_t elseX = ColumnX(p, *join.m_pPrev2);
    Lines({{thenX, RowBottom(*join.m_pPrev)},
           {thenX, at.y + r_ / 2},
           {elseX, at.y + r_ / 2},
           {elseX, RowBottom(*join.m_pPrev2)}});
  }

  // From the if's middle across to both branch heads and down into them.
  void DrawIf(std::size_t p, const CBlock& block, GridPoint at) {
    const std::int64_t middle = at.y + BoxMiddle();
    Lines({at, {at.x, middle}});
    // An if missing either branch gets just its stem down to the box middle.
    if (block.m_pNext == nullptr || block.m_pElse == nullptr) return;
    const std::int64_t thenX = ColumnX(p, *block.m_pNext);
    const std::int64_t elseX = ColumnX(p, *block.m_pElse);
    Lines({{thenX, middle}, {elseX, middle}});
    for (const std::int64_t x : {thenX, elseX}) {
      Lines({{x, middle}, {x, at.y + r_}});
      DownArrowHead({x, at.y + r_});
    }
  }

  // The frame comes from geometry in picture pixels and is shifted to the area; a block without a
  // frame stays nullopt.
  std::optional<GridRect> FrameOf(std::size_t p, std::size_t index) const {
    std::optional<GridRect> frame = geometry_.LoopFrameRect(p, index);
    if (frame) *frame = {frame->left - area_.left, frame->top - area_.top, frame->right - area_.left,
                         frame->bottom - area_.top};
    return frame;
  }

  // A while, for or forever loop: the way back round the left of its frame
  // to the top, and the way out round the right to below the loop end.
  void DrawLoopPaths(std::size_t p, std::size_t index, GridPoint at) {
    const std::optional<GridRect> frame = FrameOf(p, index);
    if (!frame) return;
    const GridRect& f = *frame;
    // The way back runs z/2 above the middle of the frame's last row and the way out z/2 below it,
    // so the two never overlap: with bottom 400, row height 40 and zoom 10, back is at 375 and out
    // at 385.
    const std::int64_t back = f.bottom - r_ / 2 - z_ / 2;
    // The way back ends at the top of the last row (360 in the example), the loop end's cell.
    Lines({{at.x, f.top}, {f.left, f.top}, {f.left, back}, {at.x, back}, {at.x, f.bottom - r_}});
    RightArrowHead({at.x, f.top});
    const std::int64_t out = f.bottom - r_ / 2 + z_ / 2;
    // From the box middle out to the frame's right side, down, back under the loop end and down to
    // the frame bottom, where the arrowhead enters the next row.
    Lines({{at.x, at.y + BoxMiddle()}, {f.right, at.y + BoxMiddle()}, {f.right, out}, {at.x, out}, {at.x, f.bottom}});
    DownArrowHead({at.x, f.bottom});
  }

  // A do loop: the body first, its condition box in the do end's row, the
  // way back round the left of the frame into the do block's cell.
  void DrawDoLoop(std::size_t p, std::size_t index, GridPoint at) {
    Connector(at);
    const BlockList& program = geometry_.Program(p);
    std::optional<GridRect> frame = FrameOf(p, index);
    if (!frame) return;
    GridRect f = *frame;
    // The bottom moves to the middle of the do end's box: frame bottom 400, row height 40 and zoom
    // 10 give 385, so the condition box below starts at 360, the top of the last row.
    f.bottom += BoxMiddle() - r_;
    f.top += r_ / 2;
    Lines({{at.x, f.top}, {f.left, f.top}, {f.left, f.bottom}, {at.x, f.bottom}});
    RightArrowHead({at.x, f.top});
    const GridPoint condition{at.x, f.bottom - BoxMiddle()};
    Connector(condition);
    // ClosingIndex is taken to give the do end's index; its kind selects the DoEnd labels in
    // PaintBox.
    const CBlock& doEnd = *program[ClosingIndex(program, index)];
    PaintBox(GridBoxShape::IfLoop, condition, program, doEnd, GridBoxText::White);
  }

  void DrawCurrentProgramMarks(std::size_t current) {
    const BlockList& program = geometry_.Program(current);
    // The current program's start box is painted again over the one from the block layer, now with
    // red text.
    if (!program.empty() && program.front()->m_nKind == BLOCK_START) {
      PaintBox(GridBoxShape::StartEnd, BlockAt(current, *program.front()), program, *program.front(),
               GridBoxText::Red);
    }
    const CBlock* block = InsertionBlock(current);
    if (block == nullptr) return;
    if (scene_.insertMode == INSERT_AFTER) {
      // After an if the mark goes into the then-branch's column, not the if's own. The -16 and -40
      // offsets are fixed pixels that do not grow with the zoom.
      const CBlock& column = block->m_nKind == BLOCK_IF && block->m_pNext != nullptr ? *block->m_pNext : *block;
      canvas_.InsertionMark(INSERT_AFTER, {ColumnX(current, column) - 16, RowBottom(*block) - 40});
    } else if (scene_.insertMode == INSERT_BEFORE) {
      // Before a join the mark goes into the then-branch tail's column.
      const CBlock& column = block->m_nKind == BLOCK_JOIN && block->m_pPrev != nullptr ? *block->m_pPrev : *block;
      canvas_.InsertionMark(INSERT_BEFORE, {ColumnX(current, column) - 16, geometry_.Y(block->m_nRow) - area_.top});
    }
  }

  // The insertion block when it belongs to the current program.
  const CBlock* InsertionBlock(std::size_t current) const {
    const BlockList& program = geometry_.Program(current);
    return scene_.insertion != nullptr && IndexOf(program, scene_.insertion) < program.size() ? scene_.insertion
                                                                                              : nullptr;
  }

  std::string Describe(const CBlock& block) const {
    // A describe function in the scene replaces the default BlockDescription text.
    return scene_.describe ? scene_.describe(block) : BlockDescription(block);
  }

  // A bubble ending five pixels above (x, y), its pointer reaching down to
  // y + 2. The insertion block's is as wide as its text, starting at the
  // grid box's left edge when wider than the box; every block's is
  // centred and no wider than the grid box.
  void DrawBubble(std::int64_t x, std::int64_t y, const std::string& text, bool ownWidth) {
    // Blocks without a description get no bubble.
    if (text.empty()) return;
    const GridTextSize size = canvas_.TextExtent(text);
    std::int64_t width = size.width + 6;
    // The grid box width, zoom 10 times: 100 pixels at zoom 10.
    const std::int64_t gridWidth = std::int64_t{z_} * 100 / 10;
    std::int64_t left = x - width / 2;
    // With zoom 10 and text 150 wide, width is 156, so the insertion bubble starts at x-50 and
    // ends at x+106; a block's bubble is cut to 100 and runs from x-50 to x+50.
    if (ownWidth && width > gridWidth) {
      left = x - std::int64_t{z_} * 100 / 20;
    } else if (!ownWidth && width > gridWidth) {
      width = gridWidth;
      left = x - width / 2;
    }
    const std::int64_t bottom = y - 5;
    const std::int64_t top = bottom - (size.height + 4);
    const std::int64_t right = left + width;
    // Seven points: the box outline with a pointer notch 12 pixels wide at its bottom, followed by
    // the rectangle that holds the text.
    GridBubble bubble{{{left, top},
                       {right, top},
                       {right, bottom},
                       {x + 6, bottom},
                       {x, y + 2},
                       {x - 6, bottom},
                       {left, bottom}},
                      {left, top, right, bottom},
                      text,
                      !ownWidth};
    canvas_.Bubble(bubble);
  }

  void DrawAllDescriptions(const Reaches& reaches) {
    for (std::size_t p = 0; p < geometry_.ProgramCount(); ++p) {
      const BlockList& program = geometry_.Program(p);
      for (std::size_t i = 0; i < program.size(); ++i) {
        // The same reach test as the blocks, so bubbles of blocks far outside the area are
        // skipped.
        if (!reaches(p, i)) continue;
        const GridPoint at = BlockAt(p, *program[i]);
        DrawBubble(at.x, at.y, Describe(*program[i]), false);
      }
    }
  }

  void DrawSelection() {
    const std::optional<GridRect> cells = SelectionRect(scene_, geometry_);
    if (!cells) return;
    canvas_.Invert({cells->left - area_.left, cells->top - area_.top, cells->right - area_.left,
                    cells->bottom - area_.top});
  }

  void DrawCurrentDescription(std::size_t current) {
    const CBlock* block = InsertionBlock(current);
    if (block == nullptr) return;
    const GridPoint at = BlockAt(current, *block);
    DrawBubble(at.x, at.y, Describe(*block), true);
  }

  // The scene, geometry and canvas are held by reference and must outlive the pass; the area is
  // copied.
  const GridScene& scene_;
  const GridGeometry& geometry_;
  GridRect area_;
  GridCanvas& canvas_;
  int z_;
  std::int64_t r_;
};

}  // namespace

// The scene holds the document's block pointers, not copies of the blocks, so it describes the
// document only while those blocks live. The describe function and showCurrentDescription keep
// their defaults here.
GridScene GridSceneOf(const CVendrelDoc& doc, const GridViewState& view) {
  GridScene scene;
  scene.group.assign(doc.m_displayed.begin(), doc.m_displayed.end());
  scene.current = doc.m_pCurrent;
  scene.insertion = doc.m_posInsert;
  scene.insertMode = view.insertMode;
  scene.zoom = view.zoom;
  scene.showInfo = view.showInfo;
  scene.selectionProgram = doc.m_pSelProgram;
  scene.selectionFirst = doc.m_posSelFirst;
  scene.selectionEnd = doc.m_posSelEnd;
  return scene;
}

namespace {

// How far beyond its own rows a block's drawing may reach: its arrowheads,
// the ends of its 2-pixel lines and above all its description, a bubble
// over the row above in a font that does not grow with the zoom.
constexpr std::int64_t kReachMargin = 64;

}  // namespace

GridDrawing::GridDrawing(const GridScene& scene) : scene_(scene), geometry_(scene.group, scene.zoom) {
  // reach_ has one list per program and one band per block, in the geometry's order, which Draw
  // indexes directly.
  reach_.resize(geometry_.ProgramCount());
  for (std::size_t p = 0; p < geometry_.ProgramCount(); ++p) {
    const std::size_t count = geometry_.Program(p).size();
    reach_[p].reserve(count);
    for (std::size_t i = 0; i < count; ++i) reach_[p].push_back(ReachOf(p, i));
  }
}

// The band starts as the block's own row and widens for join tails and loop frames, then by the
// margin: a row spanning 120 to 160 pixels reaches 56 to 224.
GridDrawing::Reach GridDrawing::ReachOf(std::size_t p, std::size_t index) const {
  const BlockList& program = geometry_.Program(p);
  const CBlock& block = *program[index];
  std::int64_t top = geometry_.Y(block.m_nRow);
  std::int64_t bottom = geometry_.Y(std::int64_t{block.m_nRow} + 1);
  const auto take = [&](std::int64_t from, std::int64_t to) {
    top = std::min(top, from);
    bottom = std::max(bottom, to);
  };
  switch (block.m_nKind) {
    case BLOCK_JOIN:
      // Up to the tails of both branches.
      for (const CBlock* tail : {block.m_pPrev, block.m_pPrev2}) {
        if (tail != nullptr) take(geometry_.Y(tail->m_nRow), geometry_.Y(std::int64_t{tail->m_nRow} + 1));
      }
      break;
    case BLOCK_WHILE:
    case BLOCK_FOR:
    case BLOCK_FOREVER:
    case BLOCK_DO:
      // Round the whole loop.
      if (const std::optional<GridRect> frame = geometry_.LoopFrameRect(p, index)) take(frame->top, frame->bottom);
      break;
    default:
      break;
  }
  return {top - kReachMargin, bottom + kReachMargin};
}

void GridDrawing::Draw(const GridRect& area, GridCanvas& canvas) const {
  GridPass(scene_, geometry_, area, canvas).Run([&](std::size_t p, std::size_t i) {
    const Reach& reach = reach_[p][i];
    // Only strict overlap counts: a band whose bottom equals the area's top is skipped.
    return reach.bottom > area.top && reach.top < area.bottom;
  });
}

bool GridDrawing::MixesPixels(const GridRect& area) const {
  // Description bubbles can fall on any page, so any shown description marks every area as mixed.
  if (scene_.showInfo) return true;
  const std::optional<GridRect> selection = SelectionRect(scene_, geometry_);
  // Only the vertical overlap of the selection with the area is tested.
  return selection && selection->bottom > area.top && selection->top < area.bottom;
}

// Each call builds a new GridDrawing and so recomputes the geometry and every reach; when drawing
// many areas, keeping one GridDrawing avoids that.
void DrawGrid(const GridScene& scene, const GridRect& area, GridCanvas& canvas) { GridDrawing(scene).Draw(area, canvas); }
