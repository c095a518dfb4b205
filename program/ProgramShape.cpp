// The block-order and link check behind IsConsistentProgram and
// IsConsistentBlockRun. It reads the list once, front to back, keeping the
// structures that are open; nesting depth costs no stack.
#include <vector>

#include "program/ProgramCheck.h"

namespace {

bool IsLoop(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BCAT_LOOP; }
bool IsLoopClose(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BLOCK_LOOP_END; }

// Keeps a stack of frames, one per open chain: the top level, the then- or else-branch of each
// unclosed if, and the body of each unclosed loop. Each block is checked only against the
// innermost frame, so one pass suffices.
class ShapeCheck {
 public:
  explicit ShapeCheck(const BlockList& blocks) : blocks_(blocks) {}

  bool Program() {
    // A program needs at least the start and end blocks, in first and last place, and the start
    // block may carry no predecessor or else link.
    if (blocks_.size() < 2 || blocks_.front()->m_nKind != BLOCK_START || blocks_.back()->m_nKind != BLOCK_END) return false;
    const CBlock& start = *blocks_.front();
    if (start.m_pPrev != nullptr || start.m_pPrev2 != nullptr || start.m_pElse != nullptr) return false;
    // The top frame's last block is the start, so the first inner block must link from it.
    open_.push_back({nullptr, Part::Top, &start, nullptr, false});
    // The end block is then checked as an ordinary element of the top chain, and only the top
    // frame may remain, so every if and loop must have been closed.
    if (!Blocks(1, blocks_.size() - 1)) return false;
    const CBlock& end = *blocks_.back();
    return open_.size() == 1 && Element(end) && end.m_pNext == nullptr;
  }

  bool Run() {
    if (blocks_.empty()) return false;
    // A cut-out run has no start block, so the top chain begins empty and its head must have no
    // predecessor (see LinkInto).
    open_.push_back({nullptr, Part::Top, nullptr, nullptr, false});
    if (!Blocks(0, blocks_.size()) || open_.size() != 1) return false;
    return open_.back().last->m_pNext == nullptr;
  }

 private:
  enum class Part { Top, Then, Else, Body };
  struct Frame {
    const CBlock* opener;
    Part part;
    const CBlock* last;      // last block of the chain so far; null while it is empty
    const CBlock* thenTail;  // an if's then-branch, once its else-branch began
    bool placeholder;        // the chain holds a placeholder
  };

  bool Blocks(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const CBlock& block = *blocks_[i];
      if (block.m_nKind == BLOCK_START || block.m_nKind == BLOCK_END) return false;
      Frame& top = open_.back();
      // The else-branch begins at the block the if's m_pElse names, and the then-branch must not
      // be empty by then. The frame is rewritten in place and keeps the then-branch tail for the
      // join.
      if (top.part == Part::Then && &block == top.opener->m_pElse) {
        if (top.last == nullptr) return false;
        top = {top.opener, Part::Else, nullptr, top.last, false};
      }
      // Join and loop-close blocks end the innermost structure; every other block extends the
      // innermost chain.
      if (block.m_nKind == BLOCK_JOIN) {
        if (!CloseIf(block)) return false;
      } else if (IsLoopClose(block)) {
        if (!CloseLoop(block)) return false;
      } else if (!Element(block)) {
        return false;
      }
    }
    return true;
  }

  // The next block of the open chain.
  bool Element(const CBlock& block) {
    Frame& top = open_.back();
    // A placeholder must be the only block of its chain: nothing may follow it, and it may only
    // head a then- or else-branch.
    if (top.placeholder) return false;
    if (block.m_nKind == BLOCK_EMPTY) {
      if (top.last != nullptr || (top.part != Part::Then && top.part != Part::Else)) return false;
      top.placeholder = true;
    }
    // No element may have a second predecessor; only a join has one.
    if (!LinkInto(top, block) || block.m_pPrev2 != nullptr) return false;
    // An if opens a then-branch frame and is not recorded as the outer chain's last; the join that
    // closes it takes that place (CloseIf). A loop likewise opens a body frame that CloseLoop
    // closes.
    if (block.m_nKind == BLOCK_IF) {
      if (block.m_pElse == nullptr) return false;
      open_.push_back({&block, Part::Then, nullptr, nullptr, false});
    } else if (block.m_pElse != nullptr) {
      return false;
    } else if (IsLoop(block)) {
      open_.push_back({&block, Part::Body, nullptr, nullptr, false});
    } else {
      top.last = &block;
    }
    return true;
  }

  // `block` follows the chain's last block, or heads the chain.
  static bool LinkInto(const Frame& frame, const CBlock& block) {
    // Example: with last = A, block B passes only when A->m_pNext == &B and B->m_pPrev == &A.
    if (frame.last != nullptr) return frame.last->m_pNext == &block && block.m_pPrev == frame.last;
    if (frame.opener == nullptr) return block.m_pPrev == nullptr;  // the head of a cut-out run
    if (block.m_pPrev != frame.opener) return false;
    // A branch or body head links back to its opener: the else head through m_pElse, a then head
    // or loop-body head through m_pNext.
    return frame.part == Part::Else ? frame.opener->m_pElse == &block : frame.opener->m_pNext == &block;
  }

  bool CloseIf(const CBlock& join) {
    // Copied, because pop_back destroys the frame before the checks are over.
    const Frame frame = open_.back();
    if (frame.part != Part::Else || frame.last == nullptr) return false;
    // The join names the then tail as m_pPrev and the else tail as m_pPrev2, and both tails must
    // point forward to it.
    if (join.m_pPrev != frame.thenTail || join.m_pPrev2 != frame.last || join.m_pElse != nullptr) return false;
    if (frame.thenTail->m_pNext != &join || frame.last->m_pNext != &join) return false;
    open_.pop_back();
    open_.back().last = &join;
    return true;
  }

  bool CloseLoop(const CBlock& end) {
    const Frame frame = open_.back();
    // A loop close names its opener as m_pPrev, not the body's last block.
    if (frame.part != Part::Body || end.m_pPrev != frame.opener) return false;
    if (end.m_pPrev2 != nullptr || end.m_pElse != nullptr) return false;
    // A do-loop must close with a do-end, and any other loop must not.
    if ((frame.opener->m_nKind == BLOCK_DO) != (end.m_nKind == BLOCK_DO_END)) return false;
    // An empty body links the opener straight to the close.
    const CBlock* before = frame.last != nullptr ? frame.last : frame.opener;
    if (before->m_pNext != &end) return false;
    open_.pop_back();
    open_.back().last = &end;
    return true;
  }

  const BlockList& blocks_;
  std::vector<Frame> open_;
};

}  // namespace

bool IsConsistentProgram(const BlockList& program) { return ShapeCheck(program).Program(); }

bool IsConsistentBlockRun(const BlockList& run) { return ShapeCheck(run).Run(); }
