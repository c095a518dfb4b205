// The earlier release's chart canvas: insertion by click, the rubber band,
// dragging the selection or a whole program column, and palette drops.
#include "legacy/CanvasController.h"

#include <algorithm>

#include "resources/CommandIds.h"
#include "program/BlockGraph.h"
#include "program/BlockKinds.h"

namespace {

// Half-open: the left and top edges are inside, the right and bottom edges are not.
bool Contains(const GridRect& rect, GridPoint p) {
  return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

// Before an end block or an if, after a start block or a join; otherwise
// by the half of the box the point is in.
int DropModeAt(const CBlock& block, const GridRect& box, GridPoint p) {
  // Mode 1 drops before the block, mode 0 after it. Box top 100 and height 40 put the split at
  // 120, so y=115 gives 1.
  if (block.m_nKind == BLOCK_END || block.m_nKind == BLOCK_IF) return 1;
  if (block.m_nKind == BLOCK_START || block.m_nKind == BLOCK_JOIN) return 0;
  return p.y < box.top + box.Height() / 2 ? 1 : 0;
}

}  // namespace

// Within 2 pixels of any window edge the step stays zero. Otherwise `mh` and `mv`, the differences
// between the window and client bottom and right edges, set the width of the bands that scroll.
// For example, window right 400 and `mh` 16 make x in 385..399 give dx=1.
ScrollStep AutoScrollStep(const ScreenRect& window, const ScreenRect& client, int x, int y) {
  ScrollStep step;
  if (x <= window.left + 2 || x >= window.right - 2 || y <= window.top + 2 || y >= window.bottom - 2) return step;
  const int mh = window.bottom - client.bottom;
  const int mv = window.right - client.right;
  if (window.right - mh < x && x < window.right) step.dx = 1;
  if (window.left < x && x < window.left + mh) step.dx = -1;
  if (window.bottom - mv < y && y < window.bottom) step.dy = 1;
  if (window.top < y && y < client.top + mv) step.dy = -1;
  return step;
}

CanvasController::CanvasController(CVendrelDoc& document, VendrelViewController& view, VendrelViewWindow& viewWindow,
                                   CanvasWindow& window)
    : doc_(document), view_(view), viewWindow_(viewWindow), window_(window) {
  // Each new controller resets the global zoom shared with the geometry and scene code.
  g_nZoomLevel = kCanvasDefaultZoom;
}

void CanvasController::OnInitialUpdate() { mouseState_ = IDLE; }

// Rebuilt on each call from the displayed programs and the current zoom, so it always reflects the
// latest layout.
GridGeometry CanvasController::Geometry() const {
  return GridGeometry(std::span<BlockList* const>(doc_.m_displayed), g_nZoomLevel);
}

// Returns the first block whose cell contains the point, scanning programs in display order. With
// `skipSelection`, the selected blocks are passed over so a drag cannot drop onto itself.
std::optional<CanvasController::Hit> CanvasController::BlockAt(GridPoint p, bool skipSelection) const {
  const GridGeometry geometry = Geometry();
  for (std::size_t i = 0; i < geometry.ProgramCount(); ++i) {
    BlockList* program = doc_.m_displayed[i];
    // The default skip range is empty, so nothing is skipped.
    std::size_t skipFirst = program->size();
    std::size_t skipEnd = 0;
    if (skipSelection && program == doc_.m_pSelProgram && HasSelection()) {
      skipFirst = IndexOf(*program, doc_.m_posSelFirst);
      // A null selection end means the selection runs to the end of the program.
      skipEnd = doc_.m_posSelEnd != nullptr ? IndexOf(*program, doc_.m_posSelEnd) : program->size();
    }
    for (std::size_t b = 0; b < program->size(); ++b) {
      if (b >= skipFirst && b < skipEnd) continue;
      CBlock* block = (*program)[b].get();
      const GridRect box = geometry.CellRect(i, *block);
      if (Contains(box, p)) return Hit{program, block, box};
    }
  }
  return std::nullopt;
}

std::optional<GridRect> CanvasController::SelectionRect() const {
  if (!HasSelection()) return std::nullopt;
  const GridGeometry geometry = Geometry();
  const std::size_t p = geometry.IndexOf(doc_.m_pSelProgram);
  if (p >= geometry.ProgramCount()) return std::nullopt;
  const BlockList& program = geometry.Program(p);
  const std::size_t first = IndexOf(program, doc_.m_posSelFirst);
  const std::size_t end = doc_.m_posSelEnd != nullptr ? IndexOf(program, doc_.m_posSelEnd) : program.size();
  // An empty or out-of-range selection draws nothing.
  if (first >= end || first >= program.size()) return std::nullopt;
  return geometry.CellRect(p, program[first]->m_nRow, GetBlockRangeGridRect(program, first, end));
}

bool CanvasController::WholeProgramSelected() const {
  // A selection counts as a whole program when it begins at the program's start block.
  return HasSelection() && doc_.m_posSelFirst->m_nKind == BLOCK_START;
}

bool CanvasController::Dragging() const {
  // Dragging means a palette item in flight or a press held on the current selection; auto-scroll
  // uses the same test.
  return mouseState_ == PALETTE_DRAG || (mouseState_ == PRESSED_ON_SELECTION && HasSelection());
}

// True when the insert block lies in the half-open range of selected blocks.
bool CanvasController::InsertPointInSelection() const {
  if (!HasSelection() || doc_.m_pSelProgram == nullptr || doc_.m_posInsert == nullptr) return false;
  const BlockList& program = *doc_.m_pSelProgram;
  const std::size_t first = IndexOf(program, doc_.m_posSelFirst);
  const std::size_t end = doc_.m_posSelEnd != nullptr ? IndexOf(program, doc_.m_posSelEnd) : program.size();
  const std::size_t at = IndexOf(program, doc_.m_posInsert);
  return at >= first && at < end && at < program.size();
}

void CanvasController::ClearSelection() {
  doc_.m_posSelFirst = nullptr;
  doc_.m_posSelEnd = nullptr;
  doc_.m_pSelProgram = nullptr;
}

void CanvasController::ClearDropTarget() {
  doc_.m_posDrop = nullptr;
  doc_.m_posDropBranch = nullptr;
  doc_.m_pDropProgram = nullptr;
  doc_.m_nDropMode = 0;
}

// Sets the drop block, its program and its before or after mode from the hit. The drop branch is
// left as ClearDropTarget set it.
bool CanvasController::SetDropTargetAt(GridPoint p, bool skipSelection) {
  const std::optional<Hit> hit = BlockAt(p, skipSelection);
  if (!hit) return false;
  doc_.m_posDrop = hit->block;
  doc_.m_pDropProgram = hit->program;
  doc_.m_nDropMode = DropModeAt(*hit->block, hit->box, p);
  return true;
}

// ---- the mouse ----

void CanvasController::SetInsertPointAt(GridPoint p) {
  const InsertMode mode = view_.GetInsertMode();
  // Clicks set an insert point only in the after and before modes.
  if (mode != INSERT_AFTER && mode != INSERT_BEFORE) return;
  const std::optional<Hit> hit = BlockAt(p, false);
  if (!hit) {
    // A click on empty canvas hides the current block's description, redrawing only if it was
    // shown.
    if (showCurrentDescription_) {
      showCurrentDescription_ = false;
      window_.RedrawChart();
    }
    return;
  }
  // Inserting after an end block or before a start block is refused. The description still shows
  // and the chart is redrawn.
  const bool refused = (mode == INSERT_AFTER && hit->block->m_nKind == BLOCK_END) ||
                       (mode == INSERT_BEFORE && hit->block->m_nKind == BLOCK_START);
  if (!refused) {
    doc_.m_pCurrent = hit->program;
    doc_.m_posInsert = hit->block;
    doc_.m_posInsertBranch = nullptr;
    doc_.UpdateProgramText();
  }
  showCurrentDescription_ = true;
  window_.RedrawChart();
}

void CanvasController::OnLButtonDown(GridPoint p) {
  // A second press while one is held on the selection is ignored.
  if (mouseState_ == PRESSED_ON_SELECTION) return;
  SetInsertPointAt(p);
  dragStart_ = p;
  if (!HasSelection()) return;
  const std::optional<GridRect> selection = SelectionRect();
  // A press inside the selection arms a move or copy drag.
  if (selection && Contains(*selection, p)) {
    mouseState_ = PRESSED_ON_SELECTION;
    return;
  }
  // A press outside the selection drops it, after the insert point has already moved to the
  // clicked block.
  doc_.m_posSelFirst = nullptr;
  doc_.m_pSelProgram = nullptr;
  window_.RedrawChart();
}

void CanvasController::OnMouseMove(GridPoint p, bool leftButtonDown, bool ctrl) {
  // While pressed on the selection, moves only update the drop target, without dropping.
  if (HasSelection() && mouseState_ == PRESSED_ON_SELECTION) {
    TrackDropTarget(false, p, ctrl);
    return;
  }
  if (!leftButtonDown) return;
  mouseState_ = IDLE;
  const std::optional<GridRect> before = SelectionRect();
  // Rubber band: the rows between the press and the pointer, in the column where the press began.
  doc_.SelectAtGridPoint(static_cast<int>(std::min(dragStart_.y, p.y)), static_cast<int>(std::max(dragStart_.y, p.y)),
                         static_cast<int>(dragStart_.x), g_nZoomLevel);
  // The chart is redrawn only when the band changed the selected area.
  if (SelectionRect() != before) window_.RedrawChart();
}

void CanvasController::TrackDropTarget(bool drop, GridPoint p, bool ctrl) {
  // A whole-program drag positions a column marker instead of a block drop target.
  if (WholeProgramSelected()) {
    TrackProgramColumn(p);
    return;
  }
  const bool hadTarget = doc_.m_posDrop != nullptr;
  // The old target is cleared first. A miss then redraws only if an arrow was on screen, to erase
  // it.
  ClearDropTarget();
  if (!SetDropTargetAt(p, true)) {
    if (hadTarget) window_.RedrawChart();
    return;
  }
  if (!drop) {
    window_.RedrawChart();
    return;
  }
  // The edit goes ahead only when the snapshot is pushed; otherwise the target is just cleared.
  if (doc_.PushSnapshot(false, true)) {
    if (ctrl) {
      doc_.CopySelectionTo(doc_.m_pDropProgram, doc_.m_posDrop, doc_.m_nDropMode, nullptr);
    } else {
      // Before a move, the insert point is taken out of the selection so it does not travel with
      // the moved blocks.
      doc_.MoveInsertPointOutOfSelection();
      doc_.MoveSelection(doc_.m_pDropProgram, doc_.m_posDrop, doc_.m_nDropMode, nullptr);
    }
  }
  ClearDropTarget();
  doc_.UpdateProgramText();
  window_.RedrawChart();
}

void CanvasController::TrackProgramColumn(GridPoint p) {
  const GridGeometry geometry = Geometry();
  for (std::size_t i = 0; i < geometry.ProgramCount(); ++i) {
    const BlockList& program = geometry.Program(i);
    const GridRect column = geometry.CellRect(i, program.front()->m_nRow, GetProgramGridExtent(program));
    if (!Contains(column, p)) continue;
    // The left half of column i targets index i, the right half i+1. Moves within the same half
    // cause no redraw.
    const int target = static_cast<int>(i) + (p.x < column.left + column.Width() / 2 ? 0 : 1);
    if (target != programDropIndex_) {
      programDropIndex_ = target;
      window_.RedrawChart();
    }
    return;
  }
}

void CanvasController::DropProgramColumn() {
  int d = programDropIndex_;
  if (!doc_.m_programs.empty() && d >= 0) {
    const int s = doc_.ProgramListIndex(doc_.m_pSelProgram);
    // The marker index counts displayed columns. When the display does not begin with a main
    // program, the main program count is added to reach an index in the full program list.
    if (!doc_.m_displayed.empty() && !IsMainProgram(*doc_.m_displayed.front())) d += doc_.GetMainProgramCount();
    // Dropping at s or s+1 would leave the program where it is. For example, s=2 with d=3 is no
    // move.
    if (s >= 0 && d != s && d != s + 1 && doc_.PushSnapshot(false, true)) {
      const int count = static_cast<int>(doc_.m_programs.size());
      // An index past the last program moves the program to the end.
      BlockList* before = d < count ? doc_.m_programs[static_cast<std::size_t>(d)].get() : nullptr;
      doc_.MoveProgram(doc_.m_pSelProgram, before);
      doc_.UpdateProgramText();
      viewWindow_.ClearProgramDrawer();
      doc_.FillProgramDrawer();
    }
  }
  // The marker is cleared whether or not anything moved.
  programDropIndex_ = -1;
}

void CanvasController::OnLButtonUp(GridPoint p, bool ctrl) {
  if (!HasSelection()) {
    mouseState_ = IDLE;
    return;
  }
  if (mouseState_ == PRESSED_ON_SELECTION && WholeProgramSelected()) {
    DropProgramColumn();
    mouseState_ = IDLE;
    window_.RedrawChart();
    return;
  }
  if (mouseState_ == PRESSED_ON_SELECTION) {
    const std::optional<GridRect> selection = SelectionRect();
    // Releasing inside the selection leaves everything as it was; releasing elsewhere drops there.
    if (!selection || !Contains(*selection, p)) {
      TrackDropTarget(true, p, ctrl);
      window_.RedrawChart();
    }
  }
  mouseState_ = IDLE;
}

void CanvasController::OnRButtonDown(GridPoint p) {
  SetInsertPointAt(p);
  // A right click outside the selection drops it, so the context menu acts on the clicked block.
  if (HasSelection() && !InsertPointInSelection()) {
    ClearSelection();
    window_.RedrawChart();
  }
  // A right click during a drag cancels it.
  if (mouseState_ == PRESSED_ON_SELECTION) {
    ClearDropTarget();
    mouseState_ = IDLE;
    window_.RedrawChart();
  }
}

void CanvasController::OnRButtonUp() {
  // An id of 0 means the menu closed with no choice.
  if (const int id = viewWindow_.TrackContextMenu(view_.EditMenuItems()); id != 0) Execute(id);
}

void CanvasController::OnLButtonDblClk(GridPoint p) {
  const std::optional<Hit> hit = BlockAt(p, false);
  if (!hit) return;
  view_.OnBlockDoubleClicked(hit->program, hit->block);
  window_.RedrawChart();
}

CanvasCursor CanvasController::Cursor(bool ctrl) const {
  // The cursor shows copy when Ctrl is held during a drag and move otherwise.
  if (!HasSelection() || mouseState_ != PRESSED_ON_SELECTION) return CanvasCursor::Default;
  return ctrl ? CanvasCursor::Copy : CanvasCursor::Move;
}

bool CanvasController::AutoScrolling() const { return Dragging(); }

// ---- the palette ----

void CanvasController::DropPaletteItem(int code, bool preview, GridPoint p) {
  // A negative code cancels the palette drag.
  if (code < 0) {
    mouseState_ = IDLE;
    ClearDropTarget();
    window_.RedrawChart();
    return;
  }
  // The old arrow is erased before the new target is set.
  if (Dragging() && doc_.m_posDrop != nullptr) {
    ClearDropTarget();
    window_.RedrawChart();
  }
  mouseState_ = PALETTE_DRAG;
  BlockList* called = nullptr;
  // Codes at or above `kPaletteProgramCode` name a program by offset, to be inserted as a call
  // block.
  if (code >= kPaletteProgramCode) {
    const std::size_t index = static_cast<std::size_t>(code - kPaletteProgramCode);
    if (index >= doc_.m_programs.size()) return;
    called = doc_.m_programs[index].get();
    // Dropping a main program does not insert a call; the new-program command runs instead.
    if (IsMainProgram(*called) && !preview) {
      Execute(Cmd::kNewProgram);
      return;
    }
  }
  if (!SetDropTargetAt(p, false)) return;
  if (preview) {
    window_.RedrawChart();
    return;
  }
  if (!doc_.PushSnapshot(false, true)) {
    ClearDropTarget();
    window_.RedrawChart();
    return;
  }
  BlockList* current = doc_.m_pCurrent;
  // The insert calls work on the document's current program, so it is pointed at the drop program
  // and restored afterwards.
  doc_.m_pCurrent = doc_.m_pDropProgram;
  const std::int32_t kind = called != nullptr ? BLOCK_CALL : code;
  CBlock* added = doc_.m_nDropMode == 1 ? doc_.InsertBlockBefore(kind, doc_.m_posDrop)
                                        : doc_.InsertBlockAfter(doc_.m_posDrop, kind, nullptr);
  doc_.m_pCurrent = current;
  ClearDropTarget();
  if (added != nullptr && called != nullptr) {
    // The call block records the called program's index and name.
    added->m_nParam = code - kPaletteProgramCode;
    added->m_strName = ProgramName(*called);
  }
  doc_.UpdateProgramText();
  window_.RedrawChart();
}

// ---- commands ----

void CanvasController::Zoom(int level) {
  // Zoom is clamped to the allowed range, so repeated zoom-in stops at the maximum.
  g_nZoomLevel = std::clamp(level, kCanvasMinZoom, kCanvasMaxZoom);
  window_.RedrawChart();
}

// The zoom commands are handled here; every other id goes to the view, and the chart is redrawn
// either way.
bool CanvasController::Execute(int id) {
  switch (id) {
    case Cmd::kZoomIn: Zoom(g_nZoomLevel + 1); return true;
    case Cmd::kZoomOut: Zoom(g_nZoomLevel - 1); return true;
    case Cmd::kZoomReset: Zoom(kCanvasDefaultZoom); return true;
    default: break;
  }
  const bool handled = view_.Execute(id);
  window_.RedrawChart();
  return handled;
}

// ---- what the window draws ----

GridScene CanvasController::Scene() const {
  GridScene scene = GridSceneOf(doc_, {g_nZoomLevel, view_.GetInsertMode(), view_.ShowInfo()});
  scene.showCurrentDescription = showCurrentDescription_;
  return scene;
}

std::vector<GridPoint> CanvasController::DropArrow() const {
  if (!Dragging() || doc_.m_posDrop == nullptr) return {};
  const GridGeometry geometry = Geometry();
  const std::size_t p = geometry.IndexOf(doc_.m_pDropProgram);
  // A drop block that is no longer in its program draws no arrow.
  if (p >= geometry.ProgramCount() || IndexOf(*doc_.m_pDropProgram, doc_.m_posDrop) >= doc_.m_pDropProgram->size()) {
    return {};
  }
  const GridRect box = geometry.CellRect(p, *doc_.m_posDrop);
  // The widths use 64-bit math so that large boxes at high zoom cannot overflow.
  const std::int64_t z = g_nZoomLevel;
  const std::int64_t shaftLeft = box.left + z * 2;
  const std::int64_t shaftRight = box.right - z * 2;
  const std::int64_t middle = box.top + box.Height() / 2;
  const std::int64_t centre = box.left + box.Width() / 2;
  // Pointing down: the shaft from the top, the head's tip on the bottom edge.
  std::vector<GridPoint> arrow{{shaftLeft, box.top},      {shaftRight, box.top},  {shaftRight, middle},
                               {box.right - z, middle},   {centre, box.bottom},   {box.left + z, middle},
                               {shaftLeft, middle}};
  if (doc_.m_nDropMode == 1) {
    // A before-drop mirrors the arrow about the box's middle, so it points up. With top 100 and
    // bottom 140, the tip at 140 moves to 100.
    for (GridPoint& point : arrow) point.y = box.top + box.bottom - point.y;
  }
  return arrow;
}

std::optional<std::int64_t> CanvasController::ProgramMarkerX() const {
  const GridGeometry geometry = Geometry();
  const auto count = static_cast<int>(geometry.ProgramCount());
  // An index equal to the column count marks the right edge of the last column: count 3 and index
  // 3 give column 2's right edge.
  if (programDropIndex_ < 0 || programDropIndex_ > count || count == 0) return std::nullopt;
  const bool rightEdge = programDropIndex_ == count;
  const std::size_t i = static_cast<std::size_t>(rightEdge ? count - 1 : programDropIndex_);
  const BlockList& program = geometry.Program(i);
  const GridRect column = geometry.CellRect(i, program.front()->m_nRow, GetProgramGridExtent(program));
  return rightEdge ? column.right : column.left;
}
