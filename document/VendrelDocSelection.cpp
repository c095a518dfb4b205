// The selection of the program document: keeping it to whole structures,
// finding it on the printed grid, and keeping the insertion point and the
// other block positions clear of blocks that go.
#include <algorithm>
#include <unordered_set>

#include "program/BlockGraph.h"
#include "program/BlockGrid.h"
#include "document/VendrelDoc.h"

namespace {

// The blocks [first, end) follow each other on one chain: the selection
// does not reach from one branch of an if into the other.
bool IsOneChain(const BlockList& program, std::size_t first, std::size_t end) {
  // Walks the range one structure at a time. An opening block jumps to its closing block, so the
  // blocks nested inside are not checked link by link, and each structure's last block must link
  // through m_pNext to the block that follows it.
  for (std::size_t k = first; k < end;) {
    const CBlock* last = program[k].get();
    std::size_t next = k + 1;
    if (IsOpeningBlock(*last)) {
      const std::size_t closing = ClosingIndex(program, k);
      // An opening block whose closing block is not in the list counts as not one chain.
      if (closing >= program.size()) return false;
      last = program[closing].get();
      next = closing + 1;
    }
    // Only links inside the range are checked; the link out of the last block is not.
    if (next < end && last->m_pNext != program[next].get()) return false;
    k = next;
  }
  return true;
}

}  // namespace

BlockList* CVendrelDoc::FindProgramOf(const CBlock* block) const {
  if (block == nullptr) return nullptr;
  for (const auto& program : m_programs) {
    // IndexOf gives the list size for a block that is absent, and the first program holding the
    // block wins.
    if (IndexOf(*program, block) < program->size()) return program.get();
  }
  return nullptr;
}

std::optional<CVendrelDoc::SelectionSpan> CVendrelDoc::SelectionPositions() const {
  // The selection is kept as block pointers: the first block, and the block just past the end or
  // null for the program's end. Indexes are worked out again here, and a program no longer in
  // m_programs gives no selection.
  if (m_posSelFirst == nullptr || m_pSelProgram == nullptr || ProgramListIndex(m_pSelProgram) < 0) return std::nullopt;
  BlockList& program = *m_pSelProgram;
  const std::size_t first = IndexOf(program, m_posSelFirst);
  const std::size_t end = m_posSelEnd != nullptr ? IndexOf(program, m_posSelEnd) : program.size();
  // This rejects a first block that is gone, an empty or inverted range, and a non-null end block
  // that has left the program; for example, first and end blocks both at index 3 give end <=
  // first.
  if (first >= program.size() || end <= first || (m_posSelEnd != nullptr && end == program.size())) return std::nullopt;
  return SelectionSpan{m_pSelProgram, first, end};
}

std::optional<CVendrelDoc::SelectionSpan> CVendrelDoc::EditableSelection() {
  // Normalizing first means callers always get whole structures.
  NormalizeSelection();
  return SelectionPositions();
}

void CVendrelDoc::SetSelection(BlockList* program, std::size_t first, std::size_t end) {
  m_pSelProgram = program;
  m_posSelFirst = (*program)[first].get();
  // An end equal to the size is stored as a null end block, meaning through the last block; first
  // must be a valid index.
  m_posSelEnd = end < program->size() ? (*program)[end].get() : nullptr;
}

void CVendrelDoc::ClearSelection() {
  m_posSelFirst = nullptr;
  m_posSelEnd = nullptr;
  m_pSelProgram = nullptr;
}

void CVendrelDoc::ClearDropTarget() {
  m_posDrop = nullptr;
  m_posDropBranch = nullptr;
  m_pDropProgram = nullptr;
}

// Called with the blocks about to go. The insert point moves to the replacement, or else to the
// current program's first block, and its branch is reset.
void CVendrelDoc::ForgetBlocks(const BlockList& gone, CBlock* replacement) {
  std::unordered_set<const CBlock*> goneBlocks;
  for (const auto& block : gone) goneBlocks.insert(block.get());
  const auto isGone = [&goneBlocks](const CBlock* block) { return block != nullptr && goneBlocks.contains(block); };
  if (isGone(m_posInsert)) {
    m_posInsert = replacement != nullptr ? replacement : m_pCurrent != nullptr ? m_pCurrent->front().get() : nullptr;
    m_posInsertBranch = nullptr;
  }
  // The replacement may be null, which clears the branch.
  if (isGone(m_posInsertBranch)) m_posInsertBranch = replacement;
  // The selection and the drop target are cleared whole rather than shrunk.
  if (isGone(m_posSelFirst) || isGone(m_posSelEnd)) ClearSelection();
  if (isGone(m_posDrop) || isGone(m_posDropBranch)) ClearDropTarget();
}

void CVendrelDoc::MoveInsertPointOutOfSelection() {
  const std::optional<SelectionSpan> span = SelectionPositions();
  if (!span) return;
  const auto inside = [&span](const CBlock* block) {
    // An absent block gives the program's size, which is never below end, so it counts as outside.
    const std::size_t index = IndexOf(*span->program, block);
    return index >= span->first && index < span->end;
  };
  if (inside(m_posInsert) && m_pCurrent != nullptr) {
    // When inserting before, the insert point moves to the current program's last block; otherwise
    // it moves to the first block.
    m_posInsert = m_host.CurrentInsertMode() == INSERT_BEFORE ? m_pCurrent->back().get() : m_pCurrent->front().get();
    m_posInsertBranch = nullptr;
  }
  if (inside(m_posInsertBranch)) m_posInsertBranch = nullptr;
}

void CVendrelDoc::NormalizeSelection() {
  const std::optional<SelectionSpan> span = SelectionPositions();
  if (!span) return;
  const BlockList& program = *span->program;
  std::size_t first = span->first;
  // The whole program is selected when first is 0, the start block.
  std::size_t end = first == 0 ? program.size() : span->end;  // from the start block: the whole program
  // Repeats until nothing widens. The inner loop rereads end, so blocks added in a sweep are
  // checked in that same sweep.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t k = first; k < end; ++k) {
      if (IsClosingBlock(*program[k])) {
        const std::size_t opening = OpeningIndex(program, k);
        // A closing block whose opening lies before first pulls first back to that opening.
        if (opening < first) {
          first = opening;
          changed = true;
        }
      } else if (IsOpeningBlock(*program[k])) {
        const std::size_t closing = ClosingIndex(program, k);
        // For example, with a selection of [4,6) and block 5 opening a structure that closes at 9,
        // end becomes 10, and block 9 is then checked in the same sweep.
        if (closing < program.size() && closing >= end) {
          end = closing + 1;
          changed = true;
        }
      }
    }
    // This runs only once the brackets have settled; if no enclosing structure exists, the loop
    // stops with the range as it is.
    if (!changed && !IsOneChain(program, first, end)) {  // reaching from one branch into the other: the whole if
      const std::size_t opening = EnclosingOpeningIndex(program, first);
      if (opening < program.size()) {
        first = opening;
        // max keeps end when it already lies past the closing block.
        end = std::max(end, ClosingIndex(program, opening) + 1);
        changed = true;
      }
    }
  }
  SetSelection(span->program, first, end);
}

void CVendrelDoc::SelectAtGridPoint(int y1, int y2, int x, int zoom) {
  ClearSelection();
  // At zoom 10, rows are 60 and columns 100 units; y 130 gives row 2, and x 250 gives 250*4/100-1
  // = 9, which hits columns 6 to 9.
  const std::int64_t rowHeight = std::int64_t{zoom} * 60 / 10;
  const std::int64_t columnWidth = std::int64_t{zoom} * 100 / 10;
  // Only a zoom of zero or below gets here, and it leaves nothing selected instead of dividing by
  // zero.
  if (rowHeight <= 0 || columnWidth <= 0) return;
  const std::int64_t row1 = y1 / rowHeight;
  const std::int64_t row2 = y2 / rowHeight;
  std::int64_t column = std::int64_t{x} * 4 / columnWidth - 1;
  const auto hit = [&](const CBlock& block) {
    return block.m_nColumn >= column - 3 && block.m_nColumn <= column && block.m_nRow >= row1 && block.m_nRow <= row2;
  };
  for (BlockList* program : m_displayed) {
    const GridExtent extent = GetProgramGridExtent(*program);
    // The shared column becomes this program's own numbering by adding its minColumn. After a
    // miss, its maxColumn plus four is taken off for the next program.
    column += extent.minColumn;
    std::size_t first = program->size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < program->size(); ++i) {
      const CBlock& block = *(*program)[i];
      // End blocks are never picked by a hit.
      if (!hit(block) || block.m_nKind == BLOCK_END) continue;
      if (block.m_nKind == BLOCK_START) {  // the start block stands for the whole program
        first = 0;
        last = program->size() - 1;
        break;
      }
      // The selection runs from the lowest hit to the highest, blocks in between included.
      first = std::min(first, i);
      last = i;
    }
    if (first < program->size()) {
      SetSelection(program, first, last + 1);
      // The first displayed program with a hit wins.
      break;
    }
    column -= std::int64_t{extent.maxColumn} + 4;
  }
  NormalizeSelection();
  // A selection starting on an empty block is dropped.
  if (m_posSelFirst != nullptr && m_posSelFirst->m_nKind == BLOCK_EMPTY) ClearSelection();
}
