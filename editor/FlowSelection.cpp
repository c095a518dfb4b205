/*
 * Keeps the chart's selected layouts in the order they were chosen, with a hash set for quick
 * membership, a count of those that belong to the counted program, and a flag that tells the chart
 * a change happened. Contains answers from a second set holding every selected layout and all its
 * descendants; that set is rebuilt on the next query after any change. Normalise widens the
 * selection through SelectRange, which calls back into Insert.
 */
#include "editor/FlowSelection.h"

#include <algorithm>

#include "editor/FlowLayout.h"
#include "editor/ProgressLayout.h"

namespace ProgramFlowCtrlInter {

void FlowSelection::Insert(BlockLayout* layout) {
  // Entering a layout twice would count it twice.
  if (members_.contains(layout)) return;
  if (layout->program == countedProgram_) {
    // The first layout counted in this program clears every other selected layout, which keeps the
    // selection inside one column; Clear leaves count_ at 0, so the increment makes it 1.
    if (count_ == 0) Clear();
    ++count_;
  }
  selected_.push_back(layout);
  members_.insert(layout);
  changed_ = true;
  expandedDirty_ = true;
}

void FlowSelection::Erase(BlockLayout* layout) {
  if (members_.erase(layout) != 0) {
    // A member of the set is always in the list as well, so find succeeds.
    selected_.erase(std::ranges::find(selected_, layout));
    if (layout->program == countedProgram_) --count_;
  }
  // The flags are set even when the layout was not a member.
  changed_ = true;
  expandedDirty_ = true;
}

void FlowSelection::Clear() {
  // Deselecting erases from the set, so walk a copy of it.
  const std::vector<BlockLayout*> selected = selected_;
  for (BlockLayout* layout : selected) layout->SetSelected(false);
  expanded_.clear();
  changed_ = true;
  expandedDirty_ = false;
  count_ = 0;
}

bool FlowSelection::Contains(const BlockLayout* layout) const {
  if (expandedDirty_) {
    expanded_.clear();
    std::vector<BlockLayout*> descendants;
    for (const BlockLayout* selected : selected_) {
      expanded_.insert(selected);
      descendants.clear();
      selected->CollectDescendants(descendants);
      expanded_.insert(descendants.begin(), descendants.end());
    }
    expandedDirty_ = false;
  }
  return expanded_.contains(layout);
}

BlockLayout* FlowSelection::GetSelectedStart() const {
  if (selected_.size() != 1) return nullptr;
  return dynamic_cast<StartBlockLayout*>(selected_.front()) != nullptr ? selected_.front() : nullptr;
}

namespace {

// The layout's ancestors from the root down to its parent.
std::vector<BlockLayout*> AncestorChain(BlockLayout* layout) {
  std::vector<BlockLayout*> chain;
  for (BlockLayout* up = layout->parent; up != nullptr; up = up->parent) chain.push_back(up);
  std::ranges::reverse(chain);
  return chain;
}

}  // namespace

// First and last are chosen by program position rather than by selection order.
void FlowSelection::Normalise() {
  if (selected_.empty()) return;
  BlockLayout* first = nullptr;
  BlockLayout* last = nullptr;
  int firstIndex = 0;
  int lastIndex = 0;
  for (BlockLayout* layout : selected_) {
    const int index = layout->program->IndexOf(layout->block);
    if (first == nullptr || index < firstIndex) first = layout, firstIndex = index;
    if (last == nullptr || index > lastIndex) last = layout, lastIndex = index;
  }
  if (first == last) return;
  const std::vector<BlockLayout*> firstChain = AncestorChain(first);
  const std::vector<BlockLayout*> lastChain = AncestorChain(last);
  std::size_t agree = 0;
  while (agree < firstChain.size() && agree < lastChain.size() && firstChain[agree] == lastChain[agree]) ++agree;
  // Siblings already, or no common root.
  if (agree == firstChain.size() && agree == lastChain.size()) return;
  // No common ancestor; this also covers a root, which has no parent.
  if (agree == 0) return;
  BlockLayout* common = firstChain[agree - 1];
  // With chains [root, loop] and [root], agree is 1: the range runs in root's list from the loop
  // to the last layout.
  BlockLayout* from = agree < firstChain.size() ? firstChain[agree] : first;
  BlockLayout* to = agree < lastChain.size() ? lastChain[agree] : last;
  common->SelectRange(from, to);
}

bool FlowSelection::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace ProgramFlowCtrlInter
