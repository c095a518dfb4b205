#pragma once

#include <memory>
#include <vector>

#include "editor/FlowLayout.h"

namespace ProgramFlowCtrlInter {

// Builds the tree of one program column: the factory by block kind, with
// the box image sizes. It follows the blocks' links, and it enters every
// block of the program at most once: a missing link, a link out of the
// program or back to a block already laid out ends the walk there, so a
// damaged graph never loops.
class LayoutBuilder {
 public:
  // With the previous tree's root, the new root takes over what it can of it.
  LayoutBuilder(ProgressLayout& program, const BoxImageSizes& sizes, StartBlockLayout* previous = nullptr);

  // Marks the block as laid out; false for none, a block of another list or
  // one already laid out.
  bool Enter(const CBlock* block);
  // Whether the block is one of the program's and not laid out yet.
  bool CanEnter(const CBlock* block) const;
  // Every block entered so far, in order.
  const std::vector<const CBlock*>& Entered() const { return order_; }
  // A new layout for the entered block at the cursor; the cursor moves past
  // everything the layout covers (a compound block takes its body, branches
  // and closing block).
  std::unique_ptr<BlockLayout> BuildLayout(CBlock*& cursor, BlockLayout* parent);

 private:
  template <class Layout>
  std::unique_ptr<Layout> Make(CBlock* block, BlockLayout* parent, BoxImage image);

  ProgressLayout& program_;
  const BoxImageSizes& sizes_;
  StartBlockLayout* previous_;
  std::vector<char> entered_;
  std::vector<const CBlock*> order_;
};

}  // namespace ProgramFlowCtrlInter
