// Changes of the block graph inside a program: new blocks with the
// structure their kind needs, replacing, deleting, and runs of blocks
// dragged or pasted into place. Rows and branch codes are kept as the
// grid rules give them; columns are laid out afresh where branches change.
#include <algorithm>
#include <iterator>

#include "program/BlockGraph.h"
#include "program/BlockGrid.h"
#include "program/ProgramCheck.h"
#include "document/VendrelDoc.h"

namespace {

constexpr std::string_view kCannotInsert = "无法插入!";
constexpr std::string_view kCannotReplace = "无法替换!";
constexpr std::string_view kCannotDelete = "无法删除!";
constexpr std::string_view kCannotDrag = "无法拖动!";

// Kinds a user can put into a program; the structure blocks come only with
// their if or loop.
bool IsPlaceableKind(std::int32_t kind) {
  // The refused range is numeric: every kind from BLOCK_START through BLOCK_EMPTY inclusive, plus
  // BLOCK_DO_END.
  return IsKnownBlockKind(kind) && (kind < BLOCK_START || kind > BLOCK_EMPTY) && kind != BLOCK_DO_END;
}

// The blocks an opening block comes with, linked to it and to each other at
// the coordinates its shape gives them: an if's two placeholders and join,
// a loop's end. None for any other kind.
BlockList MakeCompanions(CBlock& opening) {
  BlockList companions;
  // Example: an if at row 5, column 10, code 0 gets placeholders at row 6, columns 6 and 14, with
  // codes ThenBranchCode(0) and ElseBranchCode(0). Its join sits at row 7, column 10, code 0, and
  // is built with both placeholders as its incoming blocks.
  const std::int32_t row = WrappingAdd(opening.m_nRow, 1);
  const std::int32_t column = opening.m_nColumn;
  const std::int32_t branch = opening.m_nBranch;
  if (opening.m_nKind == BLOCK_IF) {
    auto thenHead = std::make_unique<CBlock>(BLOCK_EMPTY, row, WrappingAdd(column, -4), ThenBranchCode(branch), &opening, nullptr);
    auto elseHead = std::make_unique<CBlock>(BLOCK_EMPTY, row, WrappingAdd(column, 4), ElseBranchCode(branch), &opening, nullptr);
    auto join = std::make_unique<CBlock>(BLOCK_JOIN, WrappingAdd(row, 1), column, branch, thenHead.get(), elseHead.get());
    opening.m_pNext = thenHead.get();
    opening.m_pElse = elseHead.get();
    thenHead->m_pNext = join.get();
    elseHead->m_pNext = join.get();
    companions.push_back(std::move(thenHead));
    companions.push_back(std::move(elseHead));
    // The join is pushed last, and callers rely on companions.back() being the block that
    // continues to the old successor.
    companions.push_back(std::move(join));
  } else if (IsLoopBlock(opening)) {
    auto end = std::make_unique<CBlock>(BLOCK_LOOP_END, row, column, branch, &opening, nullptr);
    opening.m_pNext = end.get();
    companions.push_back(std::move(end));
  }
  return companions;
}

// A new block of the kind with its structure, on row 0 of the main line.
BlockList MakeStructure(std::int32_t kind) {
  BlockList blocks;
  // The opening block stays first, so callers treat the list's front as the new block and PlaceRun
  // returns it.
  blocks.push_back(std::make_unique<CBlock>(kind, 0, 0, 0, nullptr, nullptr));
  blocks.front()->ApplyInsertionDefaults();
  BlockList companions = MakeCompanions(*blocks.front());
  std::move(companions.begin(), companions.end(), std::back_inserter(blocks));
  return blocks;
}

// Moves a run to its new place on the grid: its first row to `row`; a run
// without ifs onto the column and branch code of its new chain; a run with
// ifs keeps its shape, every code x at if-depth k becoming
// x + (branch - e) * 2^k, where e is the run's own level (its smallest join
// code), so each then/else pair stays 2b+1 and 2b+2 of its if.
void RebaseRun(BlockList& run, std::int32_t row, std::int32_t column, std::int32_t branch,
               const std::vector<std::int32_t>& joinCodes) {
  const std::int64_t rowShift = std::int64_t{row} - run.front()->m_nRow;
  const std::int64_t columnShift = std::int64_t{column} - run.front()->m_nColumn;
  const bool holdsIf = std::any_of(run.begin(), run.end(), [](const auto& block) { return block->m_nKind == BLOCK_IF; });
  // CollectJoinBranchCodes sorts the codes, so front() is the smallest. A run without joins uses
  // its first block's code.
  const std::int32_t ownLevel = joinCodes.empty() ? run.front()->m_nBranch : joinCodes.front();
  // Computed unsigned, so a negative difference wraps and the addition below stays defined.
  const std::uint32_t codeShift = static_cast<std::uint32_t>(branch) - static_cast<std::uint32_t>(ownLevel);
  // Example: a run of an if at code 0, placeholders at 1 and 2, and a join at 0, dropped on code
  // 1. The shift is 1. The if becomes 1, the placeholders become 3 and 4 (shift doubled at depth
  // 1), and the join becomes 1.
  int depth = 0;
  for (auto& block : run) {
    block->m_nRow = WrappingAdd(block->m_nRow, rowShift);
    // With no if, every block lies on one chain, so each takes the target column and code
    // outright.
    if (!holdsIf) {
      block->m_nColumn = column;
      block->m_nBranch = branch;
      continue;
    }
    block->m_nColumn = WrappingAdd(block->m_nColumn, columnShift);
    // Depth drops before a join is shifted and rises after an if is shifted. An if and its join
    // therefore share a scale, and only blocks inside its branches get the doubled one.
    if (block->m_nKind == BLOCK_JOIN) --depth;
    // A shift of 32 or more bits is undefined for a 32-bit value, so depths outside 0..31 add
    // nothing.
    const std::uint32_t scaled = depth >= 0 && depth < 32 ? codeShift << depth : 0;
    block->m_nBranch = static_cast<std::int32_t>(static_cast<std::uint32_t>(block->m_nBranch) + scaled);
    if (block->m_nKind == BLOCK_IF) ++depth;
  }
}

}  // namespace

// ---- the edit command ----

CBlock* CVendrelDoc::EditBlock(std::int32_t kind, int mode) {
  // If the snapshot fails, nothing is edited and nullptr is returned. Past that point, text and
  // chart are refreshed even when the edit itself was refused. Only the insert, replace and drop
  // modes can return a block.
  if (!PushSnapshot(false, true)) return nullptr;
  CBlock* added = nullptr;
  switch (mode) {
    case EDIT_INSERT_AFTER:
    case EDIT_INSERT_BEFORE:
      added = mode == EDIT_INSERT_AFTER ? InsertBlockAfter(m_posInsert, kind, m_posInsertBranch)
                                        : InsertBlockBefore(kind, m_posInsert);
      if (added != nullptr) {
        // The insert point follows the new block and its branch choice is cleared, so the next
        // insert lands after it.
        m_posInsert = added;
        m_posInsertBranch = nullptr;
      }
      break;
    case EDIT_REPLACE:
      MoveInsertPointOutOfSelection();
      added = ReplaceSelection(kind);
      break;
    case EDIT_DELETE:
      MoveInsertPointOutOfSelection();
      DeleteSelection();
      ClearSelection();
      break;
    case EDIT_MOVE:
      MoveInsertPointOutOfSelection();
      // The drop target is used once and then cleared.
      MoveSelection(m_pDropProgram, m_posDrop, m_nDropMode, m_posDropBranch);
      ClearDropTarget();
      break;
    case EDIT_COPY:
      CopySelectionTo(m_pDropProgram, m_posDrop, m_nDropMode, m_posDropBranch);
      ClearDropTarget();
      break;
    case EDIT_DROP_AFTER:
    case EDIT_DROP_BEFORE:
      added = mode == EDIT_DROP_AFTER ? InsertBlockAfter(m_posDrop, kind, m_posDropBranch) : InsertBlockBefore(kind, m_posDrop);
      ClearDropTarget();
      break;
    default:
      break;
  }
  UpdateProgramText();
  m_host.RefreshChart();
  return added;
}

// ---- single blocks ----

CBlock* CVendrelDoc::InsertBlockAfter(CBlock* position, std::int32_t kind, CBlock* branch) {
  // After a placeholder, the placeholder is filled instead of a block being added. After an if,
  // the block goes before the chosen branch head. The end and if cases, the only ones where
  // FindRunTarget returns nullopt here, are handled first, so its result is present.
  BlockList* program = FindProgramOf(position);
  if (program == nullptr || !IsPlaceableKind(kind)) return nullptr;
  if (position->m_nKind == BLOCK_END) {
    m_host.ShowMessage(kCannotInsert, MessageIcon::None);
    return nullptr;
  }
  if (position->m_nKind == BLOCK_EMPTY) return FillPlaceholderIn(*program, *position, kind);
  if (position->m_nKind == BLOCK_IF) {
    // The new block heads the branch the user picked; without one there is
    // no place after an if.
    if (branch == nullptr || (branch != position->m_pNext && branch != position->m_pElse)) return nullptr;
    return InsertBlockBefore(kind, branch);
  }
  return InsertNewBlock(*program, *FindRunTarget(*program, *position, false, nullptr), kind);
}

CBlock* CVendrelDoc::InsertBlockBefore(std::int32_t kind, CBlock* position) {
  BlockList* program = FindProgramOf(position);
  if (program == nullptr || !IsPlaceableKind(kind)) return nullptr;
  if (position->m_nKind == BLOCK_START) {
    m_host.ShowMessage(kCannotInsert, MessageIcon::None);
    return nullptr;
  }
  if (position->m_nKind == BLOCK_EMPTY) return FillPlaceholderIn(*program, *position, kind);
  // Before a join means at the end of the then-branch.
  if (position->m_nKind == BLOCK_JOIN) return InsertBlockAfter(position->m_pPrev, kind, nullptr);
  // Start and join positions are handled above, so FindRunTarget returns a value here.
  return InsertNewBlock(*program, *FindRunTarget(*program, *position, true, nullptr), kind);
}

CBlock* CVendrelDoc::FillPlaceholder(CBlock* position, std::int32_t kind) {
  BlockList* program = FindProgramOf(position);
  if (program == nullptr || position->m_nKind != BLOCK_EMPTY || !IsPlaceableKind(kind)) return nullptr;
  return FillPlaceholderIn(*program, *position, kind);
}

// The placeholder itself becomes the new block, keeping its list slot, coordinates and incoming
// link. If the kind has no companions, the work ends there. Otherwise the companions go between it
// and its old successor, are inserted right after it in the list, and later rows move down by the
// rows the structure adds: 2 for an if, 1 for a loop.
CBlock* CVendrelDoc::FillPlaceholderIn(BlockList& program, CBlock& placeholder, std::int32_t kind) {
  // Read before MakeCompanions overwrites m_pNext.
  CBlock* after = placeholder.m_pNext;
  placeholder.m_nKind = kind;
  placeholder.ResetToKindDefaults();
  placeholder.ApplyInsertionDefaults();
  BlockList companions = MakeCompanions(placeholder);
  if (companions.empty()) return &placeholder;
  CBlock& last = *companions.back();
  last.m_pNext = after;
  // The old successor's back link moves from the placeholder to the last companion.
  RelinkPredecessor(*after, placeholder, last);
  const std::int32_t addedRows = last.m_nRow - placeholder.m_nRow;
  const auto at = program.begin() + static_cast<std::ptrdiff_t>(IndexOf(program, &placeholder) + 1);
  program.insert(at, std::make_move_iterator(companions.begin()), std::make_move_iterator(companions.end()));
  ShiftRowsDown(addedRows, program, last);
  WidenForStructure(program, placeholder);
  return &placeholder;
}

CBlock* CVendrelDoc::InsertNewBlock(BlockList& program, const RunTarget& target, std::int32_t kind) {
  // Built on row 0 and rebased by PlaceRun onto the target's row, column and code. Only an opening
  // block widens the layout.
  BlockList structure = MakeStructure(kind);
  const std::vector<std::int32_t> joinCodes = CollectJoinBranchCodes(structure);
  CBlock* added = PlaceRun(program, target, std::move(structure), joinCodes);
  if (IsOpeningBlock(*added)) WidenForStructure(program, *added);
  return added;
}

// ---- the selection as a whole ----

bool CVendrelDoc::SelectionRefused(const SelectionSpan& span) const {
  const CBlock& first = *(*span.program)[span.first];
  // end is one past the last selected index. A selection reaching the program's last block, or
  // starting on a placeholder or the start block, is refused.
  return first.m_nKind == BLOCK_EMPTY || first.m_nKind == BLOCK_START || span.end >= span.program->size();
}

CBlock* CVendrelDoc::ReplaceSelection(std::int32_t kind) {
  const std::optional<SelectionSpan> span = EditableSelection();
  if (!span || !IsPlaceableKind(kind)) return nullptr;
  // Unlike SelectionRefused, this allows a selection that starts on a placeholder, but still not
  // one on the first block or one reaching the last block.
  if (span->first == 0 || span->end >= span->program->size()) {
    m_host.ShowMessage(kCannotReplace, MessageIcon::None);
    return nullptr;
  }
  // The selection goes first and the new block takes the place it left, so
  // that a selection ending on a placeholder leaves no link behind.
  BlockList& program = *span->program;
  CutResult cut = CutRun(program, span->first, span->end);
  ForgetBlocks(cut.blocks, nullptr);
  // Cleared at once, so the old blocks are freed before the new block is built.
  cut.blocks.clear();
  CBlock* added = cut.placeholder != nullptr ? FillPlaceholderIn(program, *cut.placeholder, kind)
                                             : InsertNewBlock(program, TargetOfGap(program, cut), kind);
  LayoutIfColumns(program);
  return added;
}

bool CVendrelDoc::DeleteSelection() {
  const std::optional<SelectionSpan> span = EditableSelection();
  if (!span) return false;
  if (SelectionRefused(*span)) {
    m_host.ShowMessage(kCannotDelete, MessageIcon::None);
    return false;
  }
  const CutResult cut = CutRun(*span->program, span->first, span->end);
  ClearSelection();
  ForgetBlocks(cut.blocks, nullptr);
  LayoutIfColumns(*span->program);
  return true;
}

// Moves list entries [first, end) into the result; these must be the flow run from head to tail.
// It then joins the neighbours and closes the rows. Example: cutting rows 4 to 6 moves later rows
// up by 3. If those rows were a whole branch, a placeholder takes row 4 and rows move up by only
// 2.
CVendrelDoc::CutResult CVendrelDoc::CutRun(BlockList& program, std::size_t first, std::size_t end) {
  CBlock& head = *program[first];
  CBlock& tail = *program[end - 1];
  CutResult cut{{}, head.m_pPrev, tail.m_pNext, nullptr, first, head.m_nColumn, head.m_nBranch};
  const std::int64_t rowSpan = std::int64_t{tail.m_nRow} - head.m_nRow + 1;
  // A run that was the whole of a branch leaves a placeholder in its place.
  const bool wholeBranch = cut.before->m_nKind == BLOCK_IF && cut.after->m_nKind == BLOCK_JOIN && ClosingBlock(*cut.before) == cut.after;
  // Taken before relinking: whether the run hung from the before block's next link. It is passed
  // to ShiftRowsUp in the plain case.
  const bool thenSide = cut.before->m_pNext == &head;
  const auto from = program.begin() + static_cast<std::ptrdiff_t>(first);
  const auto to = program.begin() + static_cast<std::ptrdiff_t>(end);
  cut.blocks.assign(std::make_move_iterator(from), std::make_move_iterator(to));
  // head and tail remain valid after the erase, because their blocks now belong to cut.blocks.
  program.erase(from, to);
  if (wholeBranch) {
    auto placeholder = std::make_unique<CBlock>(BLOCK_EMPTY, head.m_nRow, head.m_nColumn, head.m_nBranch, cut.before, nullptr);
    placeholder->m_pNext = cut.after;
    RelinkSuccessor(*cut.before, head, *placeholder);
    RelinkPredecessor(*cut.after, tail, *placeholder);
    cut.placeholder = placeholder.get();
    program.insert(program.begin() + static_cast<std::ptrdiff_t>(first), std::move(placeholder));
    ShiftRowsUp(static_cast<std::int32_t>(rowSpan - 1), program, *cut.placeholder, true);
  } else {
    RelinkSuccessor(*cut.before, head, *cut.after);
    RelinkPredecessor(*cut.after, tail, *cut.before);
    ShiftRowsUp(static_cast<std::int32_t>(rowSpan), program, *cut.before, thenSide);
  }
  // The run's outer links are cleared, so the cut run no longer points into the program.
  head.m_pPrev = nullptr;
  tail.m_pNext = nullptr;
  return cut;
}

CVendrelDoc::RunTarget CVendrelDoc::TargetOfGap(BlockList& program, const CutResult& cut) {
  // A left placeholder is itself the target, which PlaceRun replaces. Otherwise the target is the
  // gap between the old neighbours at the cut index, one row below the before block, with the cut
  // run's column and code.
  if (cut.placeholder != nullptr) return *FindRunTarget(program, *cut.placeholder, false, nullptr);
  return {cut.before, cut.after, nullptr, cut.at, WrappingAdd(cut.before->m_nRow, 1), cut.column, cut.branch};
}

// ---- dragging ----

bool CVendrelDoc::MoveSelection(BlockList* dropProgram, CBlock* dropPosition, int dropMode, CBlock* dropBranch) {
  return DragSelection(dropProgram, dropPosition, dropMode, dropBranch, true);
}

bool CVendrelDoc::CopySelectionTo(BlockList* dropProgram, CBlock* dropPosition, int dropMode, CBlock* dropBranch) {
  return DragSelection(dropProgram, dropPosition, dropMode, dropBranch, false);
}

bool CVendrelDoc::DropRefused(const SelectionSpan& span, BlockList* dropProgram, CBlock* dropPosition, int dropMode,
                              CBlock* dropBranch, bool moving) const {
  // A drop is refused when its program is not in the list, when its position or branch is not in
  // that program, or when it would land before a start or after an end. dropMode 1 means before.
  if (dropProgram == nullptr || ProgramListIndex(dropProgram) < 0) return true;
  const std::size_t position = IndexOf(*dropProgram, dropPosition);
  if (position == dropProgram->size()) return true;
  if (dropBranch != nullptr && IndexOf(*dropProgram, dropBranch) == dropProgram->size()) return true;
  const bool before = dropMode == 1;
  if (dropPosition->m_nKind != BLOCK_EMPTY && dropPosition->m_nKind == (before ? BLOCK_START : BLOCK_END)) return true;
  // Copying, or moving into another program, needs no further checks.
  if (!moving || dropProgram != span.program) return false;
  // A run cannot go into itself.
  const auto inside = [&span](std::size_t index) { return index >= span.first && index < span.end; };
  // Positions are list indices, so a drop on any selected block or on a selected branch head is
  // refused.
  return inside(position) || (dropBranch != nullptr && inside(IndexOf(*dropProgram, dropBranch)));
}

bool CVendrelDoc::DragSelection(BlockList* dropProgram, CBlock* dropPosition, int dropMode, CBlock* dropBranch, bool moving) {
  const std::optional<SelectionSpan> span = EditableSelection();
  if (!span) return false;
  if (SelectionRefused(*span) || DropRefused(*span, dropProgram, dropPosition, dropMode, dropBranch, moving)) {
    m_host.ShowMessage(kCannotDrag, MessageIcon::None);
    return false;
  }
  BlockList& source = *span->program;
  // Only a move removes the selected blocks, so only then must the insert point leave them.
  if (moving) MoveInsertPointOutOfSelection();
  // Moving cuts the run out of the source, and copying duplicates it. Both go through the same
  // placement.
  BlockList run = moving ? CutRun(source, span->first, span->end).blocks : CopyBlockRun(source, span->first, span->end);
  const std::vector<std::int32_t> joinCodes = CollectJoinBranchCodes(run);
  // Taken before the run is moved into PlaceRun. The pointer stays valid, so the new selection can
  // be found by the head and tail indices.
  const CBlock* tail = run.back().get();
  const std::optional<RunTarget> target = FindRunTarget(*dropProgram, *dropPosition, dropMode == 1, dropBranch);
  CBlock* head = PlaceRun(*dropProgram, *target, std::move(run), joinCodes);
  SetSelection(dropProgram, IndexOf(*dropProgram, head), IndexOf(*dropProgram, tail) + 1);
  // The source is laid out even after a copy; the drop program is laid out again only when it
  // differs.
  LayoutIfColumns(source);
  if (dropProgram != &source) LayoutIfColumns(*dropProgram);
  return true;
}

// ---- runs ----

std::vector<std::int32_t> CVendrelDoc::CollectJoinBranchCodes(const BlockList& run) {
  std::vector<std::int32_t> codes;
  for (const auto& block : run) {
    if (block->m_nKind == BLOCK_JOIN) codes.push_back(block->m_nBranch);
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

// A target holds the blocks before and after the gap, a placeholder to replace if any, the list
// index, and the row, column and code the run takes. A placeholder position is always the target
// itself. After a block means the next index, one row lower. Before a block means its own index,
// one row below its flow predecessor.
std::optional<CVendrelDoc::RunTarget> CVendrelDoc::FindRunTarget(BlockList& program, CBlock& position, bool before,
                                                                 CBlock* branch) {
  if (position.m_nKind == BLOCK_EMPTY) {
    return RunTarget{position.m_pPrev, position.m_pNext, &position, IndexOf(program, &position),
                     position.m_nRow,  position.m_nColumn, position.m_nBranch};
  }
  if (!before) {
    if (position.m_nKind == BLOCK_END) return std::nullopt;
    if (position.m_nKind == BLOCK_IF) {
      // After an if: at the head of the branch picked, else of its then-branch.
      CBlock* head = branch != nullptr && (branch == position.m_pNext || branch == position.m_pElse) ? branch : position.m_pNext;
      return FindRunTarget(program, *head, true, nullptr);
    }
    return RunTarget{&position, position.m_pNext, nullptr, IndexOf(program, &position) + 1,
                     WrappingAdd(position.m_nRow, 1), position.m_nColumn, position.m_nBranch};
  }
  if (position.m_nKind == BLOCK_START) return std::nullopt;
  // Before a join resolves to after the block ahead of it, the end of the then-branch.
  if (position.m_nKind == BLOCK_JOIN) return FindRunTarget(program, *position.m_pPrev, false, nullptr);
  CBlock* predecessor = FlowPredecessor(position);
  return RunTarget{predecessor, &position, nullptr, IndexOf(program, &position),
                   WrappingAdd(predecessor->m_nRow, 1), position.m_nColumn, position.m_nBranch};
}

// Replacing a placeholder: the run takes the placeholder's links and list slot, and the
// placeholder goes to ForgetBlocks with the run's head. Example: a three-row run moves later rows
// down 2 when it replaces a placeholder, since the placeholder already held one row, and 3 when it
// fills a plain gap.
CBlock* CVendrelDoc::PlaceRun(BlockList& program, const RunTarget& target, BlockList run,
                              const std::vector<std::int32_t>& joinCodes) {
  // References taken before the run is moved into the program stay valid, since the blocks
  // themselves do not move.
  CBlock& head = *run.front();
  CBlock& tail = *run.back();
  RebaseRun(run, target.row, target.column, target.branch, joinCodes);
  if (target.placeholder != nullptr) {
    CBlock& placeholder = *target.placeholder;
    RelinkSuccessor(*target.before, placeholder, head);
    head.m_pPrev = target.before;
    tail.m_pNext = target.after;
    RelinkPredecessor(*target.after, placeholder, tail);
    BlockList gone;
    gone.push_back(std::move(program[target.at]));
    program.erase(program.begin() + static_cast<std::ptrdiff_t>(target.at));
    ForgetBlocks(gone, &head);
  } else {
    SpliceRun(*target.before, *target.after, head, tail);
  }
  const std::int64_t rowsBelow = std::int64_t{tail.m_nRow} - head.m_nRow + (target.placeholder != nullptr ? 0 : 1);
  program.insert(program.begin() + static_cast<std::ptrdiff_t>(target.at), std::make_move_iterator(run.begin()),
                 std::make_move_iterator(run.end()));
  ShiftRowsDown(static_cast<std::int32_t>(rowsBelow), program, tail);
  return &head;
}

CBlock* CVendrelDoc::InsertBlockRun(bool before, CBlock* position, BlockList& program, BlockList run,
                                    const std::vector<std::int32_t>& joinCodes, CBlock* branch) {
  // Refuses a position outside the program, a run that fails the consistency check, or a target
  // FindRunTarget cannot give.
  if (IndexOf(program, position) == program.size() || !IsConsistentBlockRun(run)) return nullptr;
  const std::optional<RunTarget> target = FindRunTarget(program, *position, before, branch);
  if (!target) return nullptr;
  return PlaceRun(program, *target, std::move(run), joinCodes);
}
