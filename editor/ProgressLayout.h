#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "editor/FlowLayout.h"
#include "editor/FlowSelection.h"
#include "program/AddressIndex.h"
#include "program/Block.h"

namespace ProgramFlowCtrlInter {

// What every column of one chart shares: the selection, and whether a
// selection is being dragged (connectors beside the dragged blocks are then
// no drop target).
struct FlowChartState {
  FlowSelection selection;
  bool dragging = false;
};

// One program column: the program's block list (not owned) and the layout
// tree built from it.
class ProgressLayout {
 public:
  ProgressLayout(BlockList* program, FlowChartState& chart) : program(program), chart(&chart) {}
  virtual ~ProgressLayout();
  ProgressLayout(const ProgressLayout&) = delete;
  ProgressLayout& operator=(const ProgressLayout&) = delete;

  // Builds the tree anew from the list's first block (the start block); the
  // root's x becomes its left half-width within the column. Given the
  // previous tree of the same list, the layouts of the blocks above the
  // first change are taken over from it (see StartBlockLayout::Build).
  void BuildTree(const BoxImageSizes& sizes, ProgressLayout* previous = nullptr);

  // The block's position in the program's list, -1 when it is not there.
  int IndexOf(const CBlock* block) const;
  int Width() const { return root ? root->Width() : 0; }

  BlockList* program;
  FlowChartState* chart;
  std::unique_ptr<BlockLayout> root;

 private:
  // Each block's position in the list, found by the block's address.
  AddressIndex index_;
  BoxImageSizes sizes_;  // of the last build
};

}  // namespace ProgramFlowCtrlInter
