// The layouts' common operations: picking, selection and the walks over
// their child lists. Building and sizing are in FlowLayoutBuild.cpp, the
// connectors in FlowConnectors.cpp.
#include "editor/FlowLayout.h"

#include <algorithm>

#include "editor/ProgressLayout.h"

namespace ProgramFlowCtrlInter {

// Returns a reference to the stored size; any value outside the four cases gets the action size.
const ImageSize& BoxImageSizes::Of(BoxImage image) const {
  switch (image) {
    case BoxImage::Program: return program;
    case BoxImage::Loop: return loop;
    case BoxImage::Sensor: return sensor;
    case BoxImage::Action: return action;
  }
  return action;
}

// Strict overlap: rectangles that only share an edge, such as right 10 against left 10, do not
// meet.
bool ChartRect::Meets(const ChartRect& other) const {
  return std::max(left, other.left) < std::min(right, other.right) &&
         std::max(top, other.top) < std::min(bottom, other.bottom);
}

namespace {

// Subtracting the child's offset moves a rectangle from its parent's coordinates into the child's.
ChartRect Shifted(const ChartRect& rect, int dx, int dy) {
  return {rect.left - dx, rect.top - dy, rect.right - dx, rect.bottom - dy};
}

// Searches the whole subtree: a child counts if it is selected or anything under it is.
bool AnySelected(const ChildList& children) {
  return std::ranges::any_of(children, [](const auto& child) { return child->selected || child->HasSelectedChild(); });
}

// Depth first: a child's own connectors are checked before its descendants, and the first match in
// list order wins.
Ligature* LigatureAfterIn(const ChildList& children, const CBlock* above) {
  for (const auto& child : children) {
    for (const auto& connector : child->connectors) {
      if (connector->blockAbove == above) return connector.get();
    }
    if (Ligature* found = child->FindLigatureAfter(above)) return found;
  }
  return nullptr;
}

// Preorder search; the first layout showing the block wins.
BlockLayout* LayoutIn(const ChildList& children, const CBlock* shown) {
  for (const auto& child : children) {
    if (child->block == shown) return child.get();
    if (BlockLayout* found = child->FindLayout(shown)) return found;
  }
  return nullptr;
}

// Fills the list in preorder, each child before its own descendants.
void CollectFrom(const ChildList& children, std::vector<BlockLayout*>& list) {
  for (const auto& child : children) {
    list.push_back(child.get());
    child->CollectDescendants(list);
  }
}

void DeselectAll(const ChildList& children) {
  for (const auto& child : children) child->SetSelected(false);
}

// Looks only at direct children, not deeper levels.
bool Holds(const ChildList& children, const BlockLayout* layout) {
  return std::ranges::any_of(children, [&](const auto& child) { return child.get() == layout; });
}

// Whether a connector next to the dragged blocks is hit: no drop target there.
FlowPickKind ConnectorResult(const BlockLayout& layout, const Ligature& connector) {
  // While dragging, a connector touching a dragged layout above or below it counts as bare area,
  // so nothing can be dropped onto it.
  const FlowChartState& chart = *layout.program->chart;
  if (chart.dragging && ((connector.layoutAbove != nullptr && chart.selection.Contains(connector.layoutAbove)) ||
                         (connector.layoutBelow != nullptr && chart.selection.Contains(connector.layoutBelow)))) {
    return FLOW_PICK_AREA;
  }
  return FLOW_PICK_CONNECTOR;
}

}  // namespace

BlockLayout::BlockLayout(CBlock* block, BlockLayout* parent, ProgressLayout* program, BoxImage image, ImageSize size)
    : block(block), boxImage(image), boxSize(size), parent(parent), program(program) {}

BlockLayout::~BlockLayout() = default;

// The Ligature is owned through `connectors`; the reference stays valid as long as that entry is
// kept, even when the vector grows.
Ligature& BlockLayout::AddLigature(int startX, int startY) {
  connectors.push_back(std::make_unique<Ligature>(this, startX, startY));
  return *connectors.back();
}

// Defaults for a layout without children: nothing to pick, select, find or collect.
FlowPickKind BlockLayout::PickChildren(int, int, BlockLayout*&, Ligature*&) { return FLOW_PICK_NOTHING; }
void BlockLayout::SelectChildrenInRect(const ChartRect&) {}
bool BlockLayout::HasSelectedChild() const { return false; }
// By default new blocks are anchored on this layout's own block.
CBlock* BlockLayout::GetInsertAnchor() const { return block; }
Ligature* BlockLayout::FindLigatureAfter(const CBlock*) { return nullptr; }
BlockLayout* BlockLayout::FindLayout(const CBlock*) { return nullptr; }
void BlockLayout::Layout() {}
Ligature* BlockLayout::GetExitLigature() const { return nullptr; }
void BlockLayout::DetachExit() {}
// The box is centred on the origin's x and starts 9 units down; a 100 by 40 box gives (-50, 9, 50,
// 49).
ChartRect BlockLayout::GetIconRect() const {
  return {-(boxSize.width / 2), 9, boxSize.width / 2, 9 + boxSize.height};
}
void BlockLayout::CollectDescendants(std::vector<BlockLayout*>&) const {}
void BlockLayout::SelectRange(BlockLayout*, BlockLayout*) {}
void BlockLayout::ClearChildSelection() {}
int BlockLayout::GetIconTop() const { return 9; }
int BlockLayout::GetEntryY() const { return GetIconTop(); }
int BlockLayout::GetBottomMargin() const { return 9; }
int BlockLayout::GetTextOffsetY() const { return 0; }
bool BlockLayout::IsTopTested() const { return false; }

// Selection stays within one program: selecting is refused while the counted program is another
// one with layouts counted, or while the selection already holds another program's layouts.
void BlockLayout::SetSelected(bool select) {
  FlowSelection& selection = program->chart->selection;
  if (!select) {
    selected = false;
    selection.Erase(this);
  } else {
    const bool otherCounted = selection.CountedProgram() != nullptr && selection.CountedLayouts() != 0 &&
                              selection.CountedProgram() != program;
    const bool otherSelected = !selection.Empty() && selection.Layouts().front()->program != program;
    if (!otherCounted && !otherSelected) {
      selected = true;
      selection.Insert(this);
    }
  }
  // Runs even when selecting was refused, so a layout's children are always cleared; a selected
  // compound stands for its whole subtree.
  ClearChildSelection();
}

EndBlockLayout::EndBlockLayout(CBlock* block, BlockLayout* parent, ProgressLayout* program, BoxImage image,
                               ImageSize size)
    : BlockLayout(block, parent, program, image, size) {
  // Unselectable layouts are skipped by PickLayout and SelectLayoutInRect.
  selectable = false;
}

int EndBlockLayout::GetTextOffsetY() const { return -1; }

// Start.

FlowPickKind StartBlockLayout::PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector) {
  return PickInChildren(children, layout, connector, x, y);
}
void StartBlockLayout::SelectChildrenInRect(const ChartRect& band) { SelectChildrenInRectOfList(*this, children, band); }
bool StartBlockLayout::HasSelectedChild() const { return AnySelected(children); }
// A start layout has no block of its own to anchor on.
CBlock* StartBlockLayout::GetInsertAnchor() const { return nullptr; }
Ligature* StartBlockLayout::FindLigatureAfter(const CBlock* above) { return LigatureAfterIn(children, above); }
BlockLayout* StartBlockLayout::FindLayout(const CBlock* shown) { return LayoutIn(children, shown); }
void StartBlockLayout::CollectDescendants(std::vector<BlockLayout*>& list) const { CollectFrom(children, list); }
void StartBlockLayout::SelectRange(BlockLayout* from, BlockLayout* to) { SelectChildRange(children, from, to); }
void StartBlockLayout::ClearChildSelection() { DeselectAll(children); }
int StartBlockLayout::GetTextOffsetY() const { return -1; }

// If.

FlowPickKind IfBlockLayout::PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector) {
  // The yes branch is searched first; the no branch only when nothing was hit there.
  const FlowPickKind kind = PickInChildren(yesChildren, layout, connector, x, y);
  return kind != FLOW_PICK_NOTHING ? kind : PickInChildren(noChildren, layout, connector, x, y);
}

// When both branches get selections, SetSelected(true) selects the if and then clears both
// branches through ClearChildSelection.
void IfBlockLayout::SelectChildrenInRect(const ChartRect& band) {
  SelectChildrenInRectOfList(*this, yesChildren, band);
  SelectChildrenInRectOfList(*this, noChildren, band);
  // A band across both branches takes the whole if.
  if (AnySelected(yesChildren) && AnySelected(noChildren)) SetSelected(true);
}

bool IfBlockLayout::HasSelectedChild() const { return AnySelected(yesChildren) || AnySelected(noChildren); }
// Blocks inserted after an if go after its join block.
CBlock* IfBlockLayout::GetInsertAnchor() const { return joinBlock; }

Ligature* IfBlockLayout::FindLigatureAfter(const CBlock* above) {
  if (Ligature* found = LigatureAfterIn(yesChildren, above)) return found;
  return LigatureAfterIn(noChildren, above);
}

BlockLayout* IfBlockLayout::FindLayout(const CBlock* shown) {
  if (BlockLayout* found = LayoutIn(yesChildren, shown)) return found;
  return LayoutIn(noChildren, shown);
}

void IfBlockLayout::CollectDescendants(std::vector<BlockLayout*>& list) const {
  CollectFrom(yesChildren, list);
  CollectFrom(noChildren, list);
}

void IfBlockLayout::SelectRange(BlockLayout* from, BlockLayout* to) {
  // A `from` not directly in the yes list sends the range to the no list.
  SelectChildRange(Holds(yesChildren, from) ? yesChildren : noChildren, from, to);
}

void IfBlockLayout::ClearChildSelection() {
  DeselectAll(yesChildren);
  DeselectAll(noChildren);
}

// While, for, forever.

FlowPickKind CyclicBlockLayout::PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector) {
  return PickInChildren(children, layout, connector, x, y);
}
void CyclicBlockLayout::SelectChildrenInRect(const ChartRect& band) { SelectChildrenInRectOfList(*this, children, band); }
bool CyclicBlockLayout::HasSelectedChild() const { return AnySelected(children); }
Ligature* CyclicBlockLayout::FindLigatureAfter(const CBlock* above) { return LigatureAfterIn(children, above); }
BlockLayout* CyclicBlockLayout::FindLayout(const CBlock* shown) { return LayoutIn(children, shown); }
Ligature* CyclicBlockLayout::GetExitLigature() const { return exitLigature; }
// Cuts the exit connector back to the loop's own legs and unlinks the layout below; without an
// exit connector nothing changes.
void CyclicBlockLayout::DetachExit() {
  if (exitLigature == nullptr) return;
  exitLigature->legs.resize(exitOwnLegs);
  exitLigature->layoutBelow = nullptr;
}
// The box starts 28 units down, below the entry point at 9 that GetEntryY reports.
ChartRect CyclicBlockLayout::GetIconRect() const {
  return {-(boxSize.width / 2), 28, boxSize.width / 2, 28 + boxSize.height};
}
void CyclicBlockLayout::CollectDescendants(std::vector<BlockLayout*>& list) const { CollectFrom(children, list); }
void CyclicBlockLayout::SelectRange(BlockLayout* from, BlockLayout* to) { SelectChildRange(children, from, to); }
void CyclicBlockLayout::ClearChildSelection() { DeselectAll(children); }
int CyclicBlockLayout::GetIconTop() const { return 28; }
int CyclicBlockLayout::GetEntryY() const { return 9; }
void CyclicBlockLayout::AdjustHeight() {}

bool WhileBlockLayout::IsTopTested() const { return true; }
// While loops are 20 units taller than the other cyclic layouts, whose AdjustHeight leaves the
// height unchanged.
void WhileBlockLayout::AdjustHeight() { height += 20; }

// Do.

FlowPickKind DoWhileBlockLayout::PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector) {
  return PickInChildren(children, layout, connector, x, y);
}
void DoWhileBlockLayout::SelectChildrenInRect(const ChartRect& band) { SelectChildrenInRectOfList(*this, children, band); }
bool DoWhileBlockLayout::HasSelectedChild() const { return AnySelected(children); }
// Blocks inserted after a do-while go after its end block.
CBlock* DoWhileBlockLayout::GetInsertAnchor() const { return doEndBlock; }
Ligature* DoWhileBlockLayout::FindLigatureAfter(const CBlock* above) { return LigatureAfterIn(children, above); }
BlockLayout* DoWhileBlockLayout::FindLayout(const CBlock* shown) { return LayoutIn(children, shown); }
// The box is measured up from the bottom: with height 200 and a box 40 high it spans 131 to 171.
ChartRect DoWhileBlockLayout::GetIconRect() const {
  return {-(boxSize.width / 2), height - 29 - boxSize.height, boxSize.width / 2, height - 29};
}
void DoWhileBlockLayout::CollectDescendants(std::vector<BlockLayout*>& list) const { CollectFrom(children, list); }
void DoWhileBlockLayout::SelectRange(BlockLayout* from, BlockLayout* to) { SelectChildRange(children, from, to); }
void DoWhileBlockLayout::ClearChildSelection() { DeselectAll(children); }

// Picking.

FlowPickKind PickLayout(BlockLayout& layout, BlockLayout*& found, Ligature*& connector, int x, int y) {
  // An unselectable layout hides its box, connectors and children from picking.
  if (!layout.selectable) return FLOW_PICK_NOTHING;
  // Half-open area: the right and bottom edges are outside.
  const bool inArea = x >= -layout.left && x < layout.right && y >= 0 && y < layout.height;
  // Order of hits: box, then own connectors even outside the area, then children, and finally bare
  // area.
  if (inArea && layout.GetIconRect().Contains(x, y)) {
    found = &layout;
    return FLOW_PICK_BOX;
  }
  for (const auto& own : layout.connectors) {
    if (own->HitTest(x, y)) {
      found = &layout;
      connector = own.get();
      return ConnectorResult(layout, *own);
    }
  }
  if (!inArea) return FLOW_PICK_NOTHING;
  if (const FlowPickKind kind = layout.PickChildren(x, y, found, connector); kind != FLOW_PICK_NOTHING) return kind;
  found = &layout;
  return FLOW_PICK_AREA;
}

FlowPickKind PickInChildren(const ChildList& children, BlockLayout*& found, Ligature*& connector, int x, int y) {
  for (const auto& child : children) {
    // Coordinates are moved into the child's frame; the first hit in list order wins.
    const FlowPickKind kind = PickLayout(*child, found, connector, x - child->x, y - child->y);
    if (kind != FLOW_PICK_NOTHING) return kind;
  }
  return FLOW_PICK_NOTHING;
}

// Rubber band.

void SelectLayoutInRect(const ChartRect& band, BlockLayout& layout) {
  if (!layout.selectable) return;
  // Only the column in which the band started takes part.
  const ProgressLayout* counted = layout.program->chart->selection.CountedProgram();
  if (counted != nullptr && counted != layout.program) return;
  // A band touching the box selects the whole layout; otherwise it may still select some of the
  // children.
  if (layout.GetIconRect().Meets(band)) {
    layout.SetSelected(true);
  } else {
    layout.SelectChildrenInRect(band);
  }
}

void SelectChildrenInRectOfList(const BlockLayout& owner, const ChildList& children, const ChartRect& band) {
  for (const auto& child : children) {
    // Once the owner is selected it stands for its children, so the rest of the list is left
    // alone.
    if (owner.selected) return;
    SelectLayoutInRect(Shifted(band, child->x, child->y), *child);
  }
}

// Selects from `from` through `to` inclusive in list order; if `to` comes earlier or is absent,
// everything to the end is selected, and an absent `from` selects nothing.
void SelectChildRange(const ChildList& children, BlockLayout* from, BlockLayout* to) {
  auto it = std::ranges::find_if(children, [&](const auto& child) { return child.get() == from; });
  for (; it != children.end(); ++it) {
    (*it)->SetSelected(true);
    if (it->get() == to) return;
  }
}

}  // namespace ProgramFlowCtrlInter
