/*
 * Implements the flow-chart control's logic: programs laid out side by side as columns, the
 * mapping between client pixels and chart units, the scroll-bar arithmetic, and a mouse state
 * machine for hover, click, rubber band and drag. Layout is lazy: edits set layoutDirty_, and each
 * entry point that reads layouts calls RecalcLayout first, which rebuilds every column's tree and
 * drops every pointer into the old trees. Mouse handlers convert positions with ClientToChart,
 * find the column with ProgramAtX, hit-test it with PickProgram and keep the result in the hover
 * fields. Edits are only reported to the listener, and the window is only asked to repaint,
 * capture the mouse or refresh its scroll bars. A drag needs three calls in order: OnLButtonDown
 * arms it, OnMouseMove past the threshold starts it, and OnLButtonUp reports the drop or the
 * column move.
 */
#include "editor/ProgramFlowController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/BlockDescription.h"

namespace PFI = ProgramFlowCtrlInter;

namespace {

// A drag starts once the pointer is more than this far from the press.
constexpr int kDragThreshold = 8;
// Scroll amounts are added to a scroll-bar position, which is in client pixels, not chart units.
constexpr int kLineStep = 50;
constexpr int kPageStep = 150;
constexpr int kWheelStep = 20;
// Keeps ClientToChart's divisions by zoom_ away from zero and negative values.
constexpr double kMinimumZoom = 0.1;
// Colours of the column drop marker and of the rubber-band overlay.
constexpr PFI::Argb kDropLine = PFI::MakeArgb(255, 128, 128, 128);
constexpr PFI::Argb kBandShade = PFI::MakeArgb(63, 0, 0, 0);

}  // namespace

// Empty defaults, so a listener overrides only the notifications it uses.
void ProgramFlowController::MsgInterface::OnSelectionChanged(const std::vector<CBlock*>&) {}
void ProgramFlowController::MsgInterface::OnInsertPointChanged(int, CBlock*, CBlock*) {}
void ProgramFlowController::MsgInterface::OnBlockDoubleClicked(BlockList*, CBlock*) {}
void ProgramFlowController::MsgInterface::OnReserved(int) {}
void ProgramFlowController::MsgInterface::OnDrop(int, CBlock*, CBlock*) {}
void ProgramFlowController::MsgInterface::OnContextMenu() {}
void ProgramFlowController::MsgInterface::OnBlockClicked(BlockList*, CBlock*) {}
void ProgramFlowController::MsgInterface::OnProgramMoved(int, int) {}

// The layout gets the controller's chart state, which is declared before programs_ so it outlives
// every column.
ProgramFlowController::ProgressInfo::ProgressInfo(BlockList* program, ProgramFlowController& control)
    : ProgressLayout(program, control.chart_), control(&control) {}

ProgramFlowController::ProgramFlowController(ProgramFlowWindow& window) : window_(window) {}

// The selection is emptied first so it does not go on holding layouts from trees that are about to
// be destroyed.
ProgramFlowController::~ProgramFlowController() {
  chart_.selection.Clear();
  programs_.clear();
  removed_.clear();
}

void ProgramFlowController::SetBoxImageSizes(const PFI::BoxImageSizes& sizes) {
  boxSizes_ = sizes;
  // Trees laid out with the old box sizes must not be taken over by the next layout.
  removed_.clear();
  layoutDirty_ = true;
  window_.InvalidateChart();
}

void ProgramFlowController::SetBackground(PFI::Argb colour) {
  background_ = colour;
  window_.InvalidateChart();
}

void ProgramFlowController::SetShowAllInformation(bool show) {
  showAllInformation_ = show;
  window_.InvalidateChart();
}

// Programs.

void ProgramFlowController::CancelMouseTracking() {
  // Without this early return, a call with no drag or band would still release the mouse capture.
  if (!chart_.dragging && !bandActive_) return;
  chart_.dragging = false;
  bandActive_ = false;
  draggedProgram_ = programDropIndex_ = -1;
  dragArmed_ = false;
  window_.SetMouseCapture(false);
}

void ProgramFlowController::RemoveAllPrograms() {
  // An edit that arrives during a drag ends it: the dragged layouts go now.
  CancelMouseTracking();
  layoutDirty_ = true;
  totalWidth_ = maxHeight_ = 0;
  showClickedInformation_ = true;
  chart_.selection.Clear();
  insertionConnector_ = nullptr;
  currentLayout_ = nullptr;
  currentProgram_ = nullptr;
  hoverKind_ = PFI::FLOW_PICK_NOTHING;
  hoverLayout_ = nullptr;
  hoverConnector_ = nullptr;
  hoverProgram_ = -1;
  // Columns are kept rather than destroyed, so that RecalcLayout can hand a program added again
  // its old tree.
  for (auto& program : programs_) removed_.push_back(std::move(program));
  programs_.clear();
  window_.InvalidateChart();
}

void ProgramFlowController::AddProgram(BlockList* program) {
  CancelMouseTracking();
  layoutDirty_ = true;
  totalWidth_ = maxHeight_ = 0;
  programs_.push_back(std::make_unique<ProgressInfo>(program, *this));
  window_.InvalidateChart();
}

void ProgramFlowController::RecalcLayout() {
  // Called at the top of nearly every entry point; it does nothing until an edit sets
  // layoutDirty_.
  if (!layoutDirty_) return;
  // Every tree is built anew: nothing may keep pointing into the old ones.
  chart_.selection.Clear();
  insertionConnector_ = nullptr;
  currentLayout_ = nullptr;
  hoverKind_ = PFI::FLOW_PICK_NOTHING;
  hoverLayout_ = nullptr;
  hoverConnector_ = nullptr;
  totalWidth_ = maxHeight_ = 0;
  for (const auto& program : programs_) {
    // Only a removed column for the same program that still has a tree can be reused; the first
    // such one is taken.
    const auto previous = std::ranges::find_if(
        removed_, [&program](const auto& removed) { return removed->program == program->program && removed->root; });
    program->BuildTree(boxSizes_, previous != removed_.end() ? previous->get() : nullptr);
    // A column without a tree adds nothing to the totals used for the scroll bars.
    if (!program->root) continue;
    totalWidth_ += program->Width();
    maxHeight_ = std::max(maxHeight_, program->root->height);
  }
  // Trees that were not taken over are destroyed here, after every pointer into them was cleared
  // above.
  removed_.clear();
  layoutDirty_ = false;
  UpdateScrollBars();
}

ProgramFlowController::ProgressInfo* ProgramFlowController::EntryOf(const BlockList* program) const {
  for (const auto& entry : programs_) {
    if (entry->program == program) return entry.get();
  }
  return nullptr;
}

int ProgramFlowController::IndexOfProgram(const PFI::ProgressLayout* program) const {
  for (std::size_t i = 0; i < programs_.size(); ++i) {
    if (programs_[i].get() == program) return static_cast<int>(i);
  }
  return -1;
}

// Sums the widths of the columns before index; an index past the end stops at the total width.
// Widths 100 and 200 give 0, 100 and 300 for indices 0, 1 and 2, and 300 for index 5.
int ProgramFlowController::ColumnStart(int index) const {
  int x = 0;
  for (int i = 0; i < index && i < static_cast<int>(programs_.size()); ++i) x += programs_[static_cast<std::size_t>(i)]->Width();
  return x;
}

void ProgramFlowController::SetInsertPointAfter(BlockList* program, CBlock* block) {
  RecalcLayout();
  const PFI::Ligature* before = insertionConnector_;
  insertionConnector_ = nullptr;
  if (ProgressInfo* entry = EntryOf(program); entry != nullptr && entry->root) {
    // The root's own connectors are matched first; FindLigatureAfter is asked only when none of
    // them has the block above it.
    for (const auto& connector : entry->root->connectors) {
      if (connector->blockAbove == block) {
        insertionConnector_ = connector.get();
        break;
      }
    }
    if (insertionConnector_ == nullptr) insertionConnector_ = entry->root->FindLigatureAfter(block);
    // The owner is told each time a connector is found, even one that is already the insertion
    // point.
    if (insertionConnector_ != nullptr && listener_ != nullptr) {
      listener_->OnInsertPointChanged(IndexOfProgram(entry), insertionConnector_->blockAbove,
                                      insertionConnector_->branchBlock);
    }
  }
  // Repaints only when the insertion connector actually changed; a block not found clears it.
  if (insertionConnector_ != before) window_.InvalidateChart();
}

void ProgramFlowController::SetCurrentProgram(BlockList* program) {
  RecalcLayout();
  ProgressInfo* entry = EntryOf(program);
  // Also counts as a change when a current layout was set, because it is cleared below.
  const bool changed = entry != currentProgram_ || currentLayout_ != nullptr;
  currentProgram_ = entry;
  currentLayout_ = nullptr;
  if (changed) window_.InvalidateChart();
}

void ProgramFlowController::SelectBlock(BlockList* program, CBlock* block) {
  RecalcLayout();
  ProgressInfo* entry = program != nullptr && block != nullptr ? EntryOf(program) : nullptr;
  PFI::BlockLayout* layout = nullptr;
  if (entry != nullptr && entry->root) {
    // The root is compared directly before FindLayout is consulted.
    layout = entry->root->block == block ? entry->root.get() : entry->root->FindLayout(block);
  }
  if (entry == nullptr) layout = nullptr;
  const bool changed = entry != currentProgram_ || layout != currentLayout_;
  currentProgram_ = entry;
  currentLayout_ = layout;
  if (changed) window_.InvalidateChart();
}

bool ProgramFlowController::ShowSelection(const BlockList* program, std::size_t first, std::size_t end) {
  RecalcLayout();
  chart_.selection.Clear();
  ProgressInfo* entry = EntryOf(program);
  if (entry != nullptr && entry->root) {
    const auto inRange = [entry, first, end](const PFI::BlockLayout* layout) {
      // IndexOf gives a negative index for a block not in the list, and such a block is never in
      // range.
      const int index = entry->IndexOf(layout->block);
      return index >= 0 && static_cast<std::size_t>(index) >= first && static_cast<std::size_t>(index) < end;
    };
    std::vector<PFI::BlockLayout*> layouts{entry->root.get()};
    entry->root->CollectDescendants(layouts);
    for (PFI::BlockLayout* layout : layouts) {
      // A layout inside a selected one shows as selected with it.
      const bool outermost = layout->parent == nullptr || !inRange(layout->parent);
      if (layout->selectable && outermost && inRange(layout)) layout->SetSelected(true);
    }
  }
  // Consumes the change flag, so a later NotifySelectionChanged does not report this selection
  // back to its owner.
  chart_.selection.TakeChanged();
  window_.InvalidateChart();
  return !chart_.selection.Empty();
}

bool ProgramFlowController::GetInsertPointAt(int& program, CBlock*& block) const {
  if (hoverKind_ != PFI::FLOW_PICK_CONNECTOR || hoverConnector_ == nullptr) return false;
  // The program index comes from the connector's owning column, not from hoverProgram_.
  const int index = IndexOfProgram(hoverConnector_->owner->program);
  if (index < 0) return false;
  program = index;
  block = hoverConnector_->blockAbove;
  return true;
}

void ProgramFlowController::TrackInsertPoint(int clientX, int clientY) {
  RecalcLayout();
  const auto [x, y] = ClientToChart(clientX, clientY);
  PFI::FlowPickKind kind = PFI::FLOW_PICK_NOTHING;
  PFI::BlockLayout* layout = nullptr;
  PFI::Ligature* connector = nullptr;
  int column = x;
  int index = -1;
  if (ProgramAtX(column, index)) kind = PickProgram(*programs_[static_cast<std::size_t>(index)], layout, connector, column, y);
  // Only a connector counts as an insert point; any other hit clears the hover.
  if (kind != PFI::FLOW_PICK_CONNECTOR) kind = PFI::FLOW_PICK_NOTHING, layout = nullptr, connector = nullptr;
  if (kind != hoverKind_ || layout != hoverLayout_ || connector != hoverConnector_ || index != hoverProgram_) {
    hoverKind_ = kind;
    hoverLayout_ = layout;
    hoverConnector_ = connector;
    hoverProgram_ = index;
    window_.InvalidateChart();
  }
}

void ProgramFlowController::SetZoom(double zoom) {
  // SetZoom(0.05) stores 0.1; an unchanged zoom neither repaints nor touches the scroll bars.
  zoom = std::max(zoom, kMinimumZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  UpdateScrollBars();
  window_.InvalidateChart();
}

void ProgramFlowController::RefreshCurrentBlockText() {
  if (currentLayout_ == nullptr) return;
  if (const auto* doLayout = dynamic_cast<const PFI::DoWhileBlockLayout*>(currentLayout_)) {
    currentLayout_->SetDescription(doLayout->doEndBlock != nullptr ? BlockDescription(*doLayout->doEndBlock) : "");
  } else if (dynamic_cast<const PFI::StartBlockLayout*>(currentLayout_) == nullptr &&
             dynamic_cast<const PFI::EndBlockLayout*>(currentLayout_) == nullptr) {
    currentLayout_->SetDescription(BlockDescription(*currentLayout_->block));
  }
  window_.InvalidateChart();
}

void ProgramFlowController::ScrollByWheel(int delta) {
  if (!vertical_.enabled) return;
  // A positive delta scrolls up by kWheelStep, otherwise down, clamped to the bar's range; a
  // disabled bar ignores the wheel.
  vertical_.position = std::clamp(vertical_.position + (delta > 0 ? -kWheelStep : kWheelStep), 0, vertical_.MaxPosition());
  window_.ScrollBarsChanged();
  window_.InvalidateChart();
}

// Each column's width is subtracted until x falls inside one. The last column takes everything to
// its right, and a negative x lands in column 0. With widths 100 and 200, x = 350 gives index 1
// and x = 250.
bool ProgramFlowController::ProgramAtX(int& x, int& index) const {
  if (programs_.empty()) return false;
  for (std::size_t i = 0; i < programs_.size(); ++i) {
    const int width = programs_[i]->Width();
    if (x < width || i + 1 == programs_.size()) {
      index = static_cast<int>(i);
      return true;
    }
    x -= width;
  }
  return false;
}

void ProgramFlowController::NotifySelectionChanged() {
  // TakeChanged both reads and resets the flag, so each change is reported at most once.
  if (!chart_.selection.TakeChanged() || listener_ == nullptr) return;
  std::vector<PFI::BlockLayout*> layouts = chart_.selection.Layouts();
  // Sorts by each block's position in its program's list, so the owner gets list order rather than
  // selection order.
  std::ranges::sort(layouts, {}, [](const PFI::BlockLayout* layout) { return layout->program->IndexOf(layout->block); });
  std::vector<CBlock*> blocks;
  for (const PFI::BlockLayout* layout : layouts) blocks.push_back(layout->block);
  listener_->OnSelectionChanged(blocks);
}

PFI::FlowPickKind ProgramFlowController::PickProgram(ProgressInfo& program, PFI::BlockLayout*& layout,
                                                     PFI::Ligature*& connector, int x, int y) {
  if (!program.root) return PFI::FLOW_PICK_NOTHING;
  // Hit-testing works in the root's coordinates, so the root's offset inside the column is removed
  // first.
  return PFI::PickLayout(*program.root, layout, connector, x - program.root->x, y - program.root->y);
}

// Coordinates and scrolling.

PFI::PointF ProgramFlowController::ChartToClient(double x, double y) const {
  // Adds the margin, scales by zoom and subtracts the scroll position. With zoom 2 and position
  // 10, chart x 5 maps to (5 + 30) * 2 - 10 = 60.
  return {(x + kMargin) * zoom_ - horizontal_.position, (y + kMargin) * zoom_ - vertical_.position};
}

std::pair<int, int> ProgramFlowController::ClientToChart(int x, int y) const {
  const auto map = [this](int client, int position) {
    // The inverse of ChartToClient, truncated to whole units. With client 60, position 10 and zoom
    // 2: 10 / 2 - 30 + 30 = 5.
    return static_cast<int>(std::trunc(position / zoom_ - kMargin + std::trunc(client / zoom_)));
  };
  return {map(x, horizontal_.position), map(y, vertical_.position)};
}

void ProgramFlowController::UpdateScrollBars() {
  const auto update = [](ScrollBarState& bar, int content, double zoom, int client) {
    // The scrollable extent is the content plus both margins, scaled, plus the bar strip. Content
    // 400 at zoom 1 gives 476; a 300-pixel client then enables the bar with MaxPosition 177.
    const int extent = static_cast<int>((content + 2 * kMargin) * zoom) + kScrollBarSize;
    if (client < extent) {
      bar.maximum = extent;
      bar.page = client;
      bar.enabled = true;
      bar.position = std::clamp(bar.position, 0, bar.MaxPosition());
    } else {
      // When everything fits, the view snaps back to the start.
      bar.position = 0;
      bar.maximum = 0;
      bar.page = client;
      bar.enabled = false;
    }
  };
  update(horizontal_, totalWidth_, zoom_, clientWidth_);
  update(vertical_, maxHeight_, zoom_, clientHeight_);
  window_.ScrollBarsChanged();
}

void ProgramFlowController::OnSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  UpdateScrollBars();
}

void ProgramFlowController::OnScroll(bool vertical, ScrollAction action, int thumbPosition) {
  ScrollBarState& bar = vertical ? vertical_ : horizontal_;
  int position = bar.position;
  switch (action) {
    case ScrollAction::LineUp: position -= kLineStep; break;
    case ScrollAction::LineDown: position += kLineStep; break;
    case ScrollAction::PageUp: position -= kPageStep; break;
    case ScrollAction::PageDown: position += kPageStep; break;
    // The thumb position is taken as given and clamped below, like the stepped actions.
    case ScrollAction::Thumb: position = thumbPosition; break;
  }
  bar.position = std::clamp(position, 0, bar.MaxPosition());
  window_.ScrollBarsChanged();
  window_.InvalidateChart();
}

// Mouse.

void ProgramFlowController::UpdateHover(int chartX, int chartY) {
  PFI::FlowPickKind kind = PFI::FLOW_PICK_NOTHING;
  PFI::BlockLayout* layout = nullptr;
  PFI::Ligature* connector = nullptr;
  int column = chartX;
  int index = -1;
  if (ProgramAtX(column, index)) kind = PickProgram(*programs_[static_cast<std::size_t>(index)], layout, connector, column, chartY);
  if (chart_.dragging) {
    // Only connectors outside the dragged blocks are drop targets.
    const bool inside = kind == PFI::FLOW_PICK_CONNECTOR && chart_.selection.Contains(connector->owner);
    if (inside || kind == PFI::FLOW_PICK_AREA || kind == PFI::FLOW_PICK_BOX) kind = PFI::FLOW_PICK_NOTHING;
  }
  if (kind == PFI::FLOW_PICK_NOTHING) layout = nullptr, connector = nullptr;
  // hoverConnector_ is non-null only for a connector hit.
  if (kind != PFI::FLOW_PICK_CONNECTOR) connector = nullptr;
  if (kind != hoverKind_ || layout != hoverLayout_ || connector != hoverConnector_ || index != hoverProgram_) {
    hoverKind_ = kind;
    hoverLayout_ = layout;
    hoverConnector_ = connector;
    hoverProgram_ = index;
    window_.InvalidateChart();
  }
}

void ProgramFlowController::OnMouseMove(int clientX, int clientY, bool leftButtonDown) {
  RecalcLayout();
  const auto [x, y] = ClientToChart(clientX, clientY);
  if (chart_.dragging) {
    dragCurrentX_ = x;
    dragCurrentY_ = y;
    if (draggedProgram_ >= 0 && !programs_.empty()) {
      // The drop slot shifts by half of the first column's width. With widths 100 and 200, x up to
      // 50 gives slot 0, 51 to 149 gives slot 1, and 150 on gives slot 2.
      int w = x - programs_.front()->Width() / 2;
      int index = 0;
      programDropIndex_ = w > 0 && ProgramAtX(w, index) ? 1 + index : 0;
    }
    window_.InvalidateChart();
  } else if (leftButtonDown && dragArmed_ && !bandActive_ && !chart_.selection.Empty() &&
             (std::abs(x - pressX_) > kDragThreshold || std::abs(y - pressY_) > kDragThreshold)) {
    window_.SetMouseCapture(true);
    chart_.dragging = true;
    dragStartX_ = dragCurrentX_ = x;
    dragStartY_ = dragCurrentY_ = y;
    // When GetSelectedStart returns a layout, the drag moves that layout's whole column, and the
    // drop index starts at its current place.
    if (const PFI::BlockLayout* start = chart_.selection.GetSelectedStart()) {
      draggedProgram_ = programDropIndex_ = IndexOfProgram(start->program);
    }
    window_.InvalidateChart();
  }

  // The selection is rebuilt from nothing on each move, so shrinking the band also deselects.
  if (bandActive_) {
    bandEndX_ = x;
    bandEndY_ = y;
    chart_.selection.Clear();
    const PFI::ChartRect band{std::min(bandStartX_, bandEndX_), std::min(bandStartY_, bandEndY_),
                              std::max(bandStartX_, bandEndX_), std::max(bandStartY_, bandEndY_)};
    int columnStart = 0;
    for (const auto& program : programs_) {
      if (program->root) {
        // The band is shifted into each root's coordinates, using the column's start plus the
        // root's offset.
        const int dx = columnStart + program->root->x;
        const int dy = program->root->y;
        PFI::SelectLayoutInRect({band.left - dx, band.top - dy, band.right - dx, band.bottom - dy}, *program->root);
      }
      columnStart += program->Width();
    }
    chart_.selection.Normalise();
    NotifySelectionChanged();
    window_.InvalidateChart();
    // Hover is left alone while a band is being drawn.
    return;
  }
  UpdateHover(x, y);
}

void ProgramFlowController::OnLButtonDown(int clientX, int clientY) {
  RecalcLayout();
  // A press that arrives while a drag is still active ends it without any drop being reported.
  if (chart_.dragging) {
    // The mouse was lost during a drag.
    chart_.dragging = false;
    draggedProgram_ = programDropIndex_ = -1;
    window_.SetMouseCapture(false);
    window_.InvalidateChart();
    return;
  }
  const auto [x, y] = ClientToChart(clientX, clientY);
  UpdateHover(x, y);
  pressX_ = x;
  pressY_ = y;
  dragArmed_ = false;
  // A press on a selected box, or on the area of a selected layout, arms a drag of the existing
  // selection without changing it.
  const bool onSelection =
      !chart_.selection.Empty() &&
      ((hoverKind_ == PFI::FLOW_PICK_BOX && hoverLayout_->selected) ||
       (hoverKind_ == PFI::FLOW_PICK_AREA && hoverLayout_ != nullptr && chart_.selection.Contains(hoverLayout_)));
  if (onSelection) {
    dragArmed_ = true;
  } else if (hoverKind_ == PFI::FLOW_PICK_BOX) {
    showClickedInformation_ = true;
    chart_.selection.Clear();
    hoverLayout_->SetSelected(true);
    NotifySelectionChanged();
    dragArmed_ = true;
    if (listener_ != nullptr) listener_->OnBlockClicked(hoverLayout_->program->program, hoverLayout_->block);
    window_.InvalidateChart();
  } else if (hoverKind_ == PFI::FLOW_PICK_CONNECTOR) {
    insertionConnector_ = hoverConnector_;
    if (listener_ != nullptr) {
      listener_->OnInsertPointChanged(IndexOfProgram(hoverConnector_->owner->program), hoverConnector_->blockAbove,
                                      hoverConnector_->branchBlock);
    }
    window_.InvalidateChart();
  } else {
    chart_.selection.Clear();
    NotifySelectionChanged();
    int column = x;
    int index = 0;
    // A band starts only when there is a column; with no programs the press just clears the
    // selection.
    if (ProgramAtX(column, index)) {
      window_.SetMouseCapture(true);
      bandActive_ = true;
      bandStartX_ = bandEndX_ = x;
      bandStartY_ = bandEndY_ = y;
      chart_.selection.SetCountedProgram(programs_[static_cast<std::size_t>(index)].get());
      chart_.selection.Clear();
      window_.InvalidateChart();
    }
  }
  // Clicking empty space hides the clicked block's information until a box is pressed again.
  if (hoverKind_ == PFI::FLOW_PICK_NOTHING) showClickedInformation_ = false;
}

void ProgramFlowController::OnLButtonUp(int clientX, int clientY) {
  RecalcLayout();
  // A band ends without any notification: its selection was already reported while it moved.
  if (bandActive_) {
    window_.SetMouseCapture(false);
    bandActive_ = false;
    window_.InvalidateChart();
  }
  // A press that never became a drag just disarms it here.
  if (!chart_.dragging) {
    dragArmed_ = false;
    return;
  }
  const auto [x, y] = ClientToChart(clientX, clientY);
  UpdateHover(x, y);
  window_.SetMouseCapture(false);
  chart_.dragging = false;
  dragArmed_ = false;
  if (draggedProgram_ >= 0) {
    // A column dropped where it began moves nothing, and a column drag never
    // drops blocks: the owner would take that for deleting the program.
    if (programDropIndex_ >= 0 && programDropIndex_ != draggedProgram_ && programDropIndex_ != draggedProgram_ + 1 &&
        listener_ != nullptr) {
      listener_->OnProgramMoved(draggedProgram_, programDropIndex_);
    }
  } else if (hoverKind_ == PFI::FLOW_PICK_CONNECTOR) {
    if (listener_ != nullptr) listener_->OnDrop(hoverProgram_, hoverConnector_->blockAbove, hoverConnector_->branchBlock);
  } else {
    // The drop point is hit-tested again without the drag filter that UpdateHover applies.
    PFI::FlowPickKind kind = PFI::FLOW_PICK_NOTHING;
    PFI::BlockLayout* layout = nullptr;
    PFI::Ligature* connector = nullptr;
    int column = x;
    int index = 0;
    if (ProgramAtX(column, index)) kind = PickProgram(*programs_[static_cast<std::size_t>(index)], layout, connector, column, y);
    // Only empty space, or the area of an unselected layout, counts as off the blocks; a drop on a
    // box reports nothing.
    const bool offTheBlocks = kind == PFI::FLOW_PICK_NOTHING ||
                              (kind == PFI::FLOW_PICK_AREA && !chart_.selection.Contains(layout));
    if (offTheBlocks && listener_ != nullptr) listener_->OnDrop(hoverProgram_, nullptr, nullptr);
  }
  draggedProgram_ = programDropIndex_ = -1;
  window_.InvalidateChart();
}

void ProgramFlowController::OnLButtonDblClk(int clientX, int clientY) {
  RecalcLayout();
  const auto [x, y] = ClientToChart(clientX, clientY);
  UpdateHover(x, y);
  if (hoverKind_ == PFI::FLOW_PICK_BOX && listener_ != nullptr) {
    listener_->OnBlockDoubleClicked(hoverLayout_->program->program, hoverLayout_->block);
  }
}

void ProgramFlowController::OnRButtonDown(int clientX, int clientY) {
  RecalcLayout();
  const auto [x, y] = ClientToChart(clientX, clientY);
  UpdateHover(x, y);
  if (hoverKind_ != PFI::FLOW_PICK_BOX) return;
  // The box is selected without clearing the rest of the selection first.
  hoverLayout_->SetSelected(true);
  NotifySelectionChanged();
  if (listener_ != nullptr) listener_->OnBlockClicked(hoverLayout_->program->program, hoverLayout_->block);
  window_.InvalidateChart();
}

void ProgramFlowController::OnRButtonUp(int, int) {
  // A right release during a drag opens no menu.
  if (!chart_.dragging && listener_ != nullptr) listener_->OnContextMenu();
}

// Painting.

PFI::ChartPaint ProgramFlowController::PaintState() const {
  // Gathers the hover, selection and display flags that every DrawProgram call needs.
  PFI::ChartPaint paint;
  paint.zoom = zoom_;
  paint.dragging = chart_.dragging;
  paint.selection = &chart_.selection;
  paint.hoverKind = hoverKind_;
  paint.hoverLayout = hoverLayout_;
  paint.hoverConnector = hoverConnector_;
  paint.insertionConnector = insertionConnector_;
  paint.currentLayout = currentLayout_;
  paint.currentProgram = currentProgram_;
  paint.showAllInformation = showAllInformation_;
  paint.showClickedInformation = showClickedInformation_;
  return paint;
}

void ProgramFlowController::PaintColumns(PFI::ChartCanvas& canvas, double originX, double originY,
                                         const PFI::RectF& visible) {
  PFI::ChartPaint paint = PaintState();
  paint.visible = visible;
  // Columns are drawn from last to first; i-- > 0 also stops correctly when there are no columns.
  for (std::size_t i = programs_.size(); i-- > 0;) {
    PFI::DrawProgram(canvas, *programs_[i], originX + ColumnStart(static_cast<int>(i)), originY, paint);
  }
  // The ghost is the column of the first selected layout, drawn on top and moved by the drag's
  // offset in chart units.
  if (chart_.dragging && !chart_.selection.Empty()) {
    const PFI::ProgressLayout* dragged = chart_.selection.Layouts().front()->program;
    PFI::ChartPaint ghost = paint;
    ghost.ghostPass = true;
    PFI::DrawProgram(canvas, *dragged, originX + ColumnStart(IndexOfProgram(dragged)) + (dragCurrentX_ - dragStartX_),
                     originY + (dragCurrentY_ - dragStartY_), ghost);
  }
}

void ProgramFlowController::PaintChart(PFI::ChartCanvas& canvas) {
  RecalcLayout();
  const PFI::RectF area{0, 0, double(ChartAreaWidth()), double(ChartAreaHeight())};
  canvas.FillRect(area, background_);
  // The origin is in chart units: the margin minus the scroll position divided by zoom.
  PaintColumns(canvas, kMargin - horizontal_.position / zoom_, kMargin - vertical_.position / zoom_, area);
  if (chart_.dragging && programDropIndex_ >= 0) {
    // The drop marker's x is in client pixels: the slot's column start is run through the same map
    // as ChartToClient.
    const int x = static_cast<int>((ColumnStart(programDropIndex_) + kMargin - horizontal_.position / zoom_) * zoom_);
    canvas.FillRect({double(x - 1), 12, 3, 300 - 12}, kDropLine);
  }
  if (bandActive_) {
    const PFI::PointF a = ChartToClient(std::min(bandStartX_, bandEndX_), std::min(bandStartY_, bandEndY_));
    const PFI::PointF b = ChartToClient(std::max(bandStartX_, bandEndX_), std::max(bandStartY_, bandEndY_));
    // The band is clipped at the top-left corner, and it is drawn only while it still has a
    // positive width and height.
    const double left = std::max(a.x, 0.0);
    const double top = std::max(a.y, 0.0);
    if (b.x > left && b.y > top) canvas.FillRect({left, top, b.x - left, b.y - top}, kBandShade);
  }
}

void ProgramFlowController::PaintWholeChart(PFI::ChartCanvas& canvas) {
  RecalcLayout();
  // Unscrolled, at the current zoom, and sized to hold every column plus the margins.
  const PFI::RectF whole{0, 0, (totalWidth_ + 2 * kMargin) * zoom_, (maxHeight_ + 2 * kMargin) * zoom_};
  canvas.FillRect(whole, background_);
  PaintColumns(canvas, kMargin, kMargin, whole);
}
