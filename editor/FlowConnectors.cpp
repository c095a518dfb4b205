// Connector routing: the connectors each compound layout builds once it is
// sized, in its own coordinates. A connector's insertion marker sits
// halfway along the leg into the box below; a loop's exit connector is
// continued by whatever comes after the loop.
#include "editor/FlowLayout.h"

namespace ProgramFlowCtrlInter {

namespace {

// A connector from the bottom of `above` down into the top of `below`,
// both children of `owner`.
void Join(BlockLayout& owner, BlockLayout& above, BlockLayout& below) {
  Ligature& connector = owner.AddLigature(above.x, above.y + above.height - above.GetBottomMargin() - 3);
  connector.blockAbove = above.GetInsertAnchor();
  connector.layoutAbove = &above;
  connector.layoutBelow = &below;
  const int end = below.y + below.GetIconTop();
  connector.Vertical(end).WithMarker(Midway(connector.startY, below.y + below.GetEntryY())).WithArrow(end);
}

// A box's vertical middle.
int Middle(const ChartRect& box) { return box.top + (box.bottom - box.top) / 2; }

}  // namespace

void BuildChildConnectors(BlockLayout& owner, const ChildList& children) {
  for (std::size_t i = 0; i + 1 < children.size(); ++i) {
    BlockLayout& above = *children[i];
    BlockLayout& below = *children[i + 1];
    if (Ligature* exit = above.GetExitLigature()) {
      const int end = below.y + below.GetIconTop() - above.y;
      const int mark = Midway(exit->GetLastVerticalEnd(), below.y + below.GetEntryY() - above.y);
      exit->Vertical(end).WithMarker(mark).WithArrow(end);
      exit->layoutBelow = &below;
    } else {
      Join(owner, above, below);
    }
  }
}

void StartBlockLayout::Layout() {
  if (!children.empty()) {
    BlockLayout& first = *children.front();
    Ligature& entry = AddLigature(0, boxSize.height + 6);
    entry.blockAbove = block;
    entry.layoutAbove = this;
    entry.layoutBelow = &first;
    const int end = first.y + first.GetIconTop();
    entry.Vertical(end).WithMarker(Midway(entry.startY, first.y + first.GetEntryY())).WithArrow(end);
  }
  BuildChildConnectors(*this, children);
}

void CyclicBlockLayout::Layout() {
  const ChartRect box = GetIconRect();
  if (!children.empty()) {
    BlockLayout& first = *children.front();
    Ligature& entry = AddLigature(0, box.bottom);
    entry.blockAbove = block;
    entry.layoutAbove = this;
    entry.layoutBelow = &first;
    const int end = first.y + first.GetIconTop();
    entry.Vertical(end).WithMarker(Midway(entry.startY, first.y + first.GetEntryY())).WithArrow(end);
  }

  // The return line up the left side into the top of the loop.
  BlockLayout* last = children.empty() ? nullptr : children.back().get();
  if (Ligature* inner = last != nullptr ? last->GetExitLigature() : nullptr) {
    // A loop that ends the body carries its exit connector round.
    const int end = height - 18 - last->y;
    inner->Vertical(end).WithMarker(Midway(last->height - 12, end));
    inner->Horizontal(9 - left - last->x);
    inner->Vertical(9 - last->y);
    inner->Horizontal(-last->x).WithArrow(-last->x);
  } else {
    Ligature& back = AddLigature(0, last != nullptr ? last->y + last->height - 9 - 3 : box.bottom);
    back.blockAbove = last != nullptr ? last->GetInsertAnchor() : block;
    back.layoutAbove = last != nullptr ? last : this;
    back.Vertical(height - 18).WithMarker(Midway(back.startY, height - 18));
    back.Horizontal(9 - left);
    back.Vertical(9);
    back.Horizontal(0).WithArrow(0);
  }

  // The exit down the right side; the parent continues it to the next box.
  Ligature& exit = AddLigature(box.right, Middle(box) - 2);
  exit.blockAbove = loopEndBlock;
  exit.layoutAbove = this;
  exit.Horizontal(right - 9);
  exit.Vertical(height - 9).WithMarker(Midway(exit.startY, height - 9));
  exit.Horizontal(0);
  exitLigature = &exit;
  exitOwnLegs = exit.legs.size();

  BuildChildConnectors(*this, children);
}

void DoWhileBlockLayout::Layout() {
  const ChartRect box = GetIconRect();
  const int middle = Middle(box);
  BlockLayout* first = children.empty() ? nullptr : children.front().get();

  // From the condition box up the left side and down into the body.
  Ligature& back = AddLigature(box.left, middle);
  back.blockAbove = block;
  back.layoutAbove = this;
  back.layoutBelow = first != nullptr ? first : this;
  back.Horizontal(9 - left);
  back.Vertical(9).WithArrow((9 - middle) / 2 + middle - 4);
  back.Horizontal(0);
  const int end = first != nullptr ? first->y + first->GetIconTop() : box.top;
  back.Vertical(end).WithMarker((end - 9) / 2 + 9).WithArrow(end);

  // From the body into the condition.
  if (first != nullptr) {
    BlockLayout& last = *children.back();
    if (Ligature* inner = last.GetExitLigature()) {
      const int innerEnd = box.top - last.y;
      const int mark = Midway(inner->GetLastVerticalEnd(), innerEnd);
      inner->Vertical(innerEnd).WithMarker(mark).WithArrow(innerEnd);
      inner->layoutBelow = this;
    } else {
      Ligature& into = AddLigature(0, last.y + last.height - 9 - 3);
      into.blockAbove = last.GetInsertAnchor();
      into.layoutAbove = &last;
      into.layoutBelow = this;
      into.Vertical(box.top).WithMarker(Midway(into.startY, box.top)).WithArrow(box.top);
    }
  }

  BuildChildConnectors(*this, children);
}

void IfBlockLayout::Layout() {
  BuildBranchConnectors(yesChildren, true);
  BuildBranchConnectors(noChildren, false);
  BuildChildConnectors(*this, yesChildren);
  BuildChildConnectors(*this, noChildren);
}

// One branch: from the side of the box across and down into the branch, and
// from its last box down to the join level J and back to the centre, where
// the parent's next connector starts. An empty branch is one line round.
void IfBlockLayout::BuildBranchConnectors(const ChildList& branch, bool thenSide) {
  const ChartRect box = GetIconRect();
  const int middle = Middle(box);
  const int joinY = height - 12;
  const int sideX = thenSide ? box.left - 3 : box.right;

  if (branch.empty()) {
    Ligature& round = AddLigature(sideX, middle);
    round.blockAbove = block;
    round.branchBlock = thenSide ? block->m_pNext : block->m_pElse;
    round.layoutAbove = this;
    round.Horizontal(thenSide ? 9 - left : right - 9);
    const int mark = Midway(middle, joinY);
    round.Vertical(joinY).WithMarker(mark).WithArrow(mark + 4);
    round.Horizontal(0);
    return;
  }

  BlockLayout& first = *branch.front();
  Ligature& entry = AddLigature(sideX, middle);
  entry.blockAbove = block;
  entry.branchBlock = first.block;
  entry.layoutAbove = this;
  entry.layoutBelow = &first;
  entry.Horizontal(first.x).WithArrow(thenSide ? (first.x - box.left + 3) / 2 + box.left - 7
                                               : (first.x - box.right) / 2 + box.right + 4);
  const int end = first.y + first.GetIconTop();
  const int entryMark = Midway(middle, end);
  entry.Vertical(end).WithMarker(entryMark).WithArrow(entryMark + 6);

  BlockLayout& last = *branch.back();
  if (Ligature* inner = last.GetExitLigature()) {
    const int innerEnd = joinY - last.y;
    const int mark = Midway(inner->GetLastVerticalEnd(), innerEnd);
    inner->Vertical(innerEnd).WithMarker(mark).WithArrow(mark + 6);
    inner->Horizontal(-last.x);
  } else {
    Ligature& out = AddLigature(last.x, last.y + last.height - 9 - 3);
    out.blockAbove = last.GetInsertAnchor();
    out.layoutAbove = &last;
    const int mark = Midway(out.startY, joinY);
    out.Vertical(joinY).WithMarker(mark).WithArrow(mark + 4);
    out.Horizontal(0);
  }
}

}  // namespace ProgramFlowCtrlInter
