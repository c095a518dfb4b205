#pragma once

#include <unordered_set>
#include <vector>

namespace ProgramFlowCtrlInter {

class BlockLayout;
class ProgressLayout;

// The selected layouts of a chart. All of them belong to one program
// column. The counted program is the column in which the last rubber band
// started; the selection counts its layouts there. The expanded set (every
// selected layout and all its descendants) answers Contains and is rebuilt
// only after a change.
class FlowSelection {
 public:
  // Enters a layout (its selected flag is the caller's); a layout already
  // in the set changes nothing.
  void Insert(BlockLayout* layout);
  void Erase(BlockLayout* layout);
  // Deselects every selected layout; the counted program stays.
  void Clear();
  // Whether the layout is selected or lies inside a selected layout.
  bool Contains(const BlockLayout* layout) const;
  // The selected start layout when it is the only selected layout.
  BlockLayout* GetSelectedStart() const;
  // Widens the selection to whole runs of one child list: from the first
  // to the last selected block in list order, under their deepest common
  // ancestor.
  void Normalise();

  const std::vector<BlockLayout*>& Layouts() const { return selected_; }
  bool Empty() const { return selected_.empty(); }

  ProgressLayout* CountedProgram() const { return countedProgram_; }
  void SetCountedProgram(ProgressLayout* program) { countedProgram_ = program; }
  int CountedLayouts() const { return count_; }

  // Set by every change; read and cleared by the chart's notification.
  bool TakeChanged();

 private:
  std::vector<BlockLayout*> selected_;  // in the order of selection
  std::unordered_set<const BlockLayout*> members_;
  ProgressLayout* countedProgram_ = nullptr;
  int count_ = 0;
  bool changed_ = false;
  mutable bool expandedDirty_ = false;
  mutable std::unordered_set<const BlockLayout*> expanded_;
};

}  // namespace ProgramFlowCtrlInter
