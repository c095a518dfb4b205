// The program list of the document: creating, deleting, moving, renaming
// and choosing programs, and keeping every call pointing at its program.
#include <algorithm>

#include "program/BlockLinks.h"
#include "program/ProgramCheck.h"
#include "document/VendrelDoc.h"

namespace {

constexpr std::string_view kOnlyMainCannotDelete = "只有一主程序，无法删除!";
constexpr std::string_view kOnlyMainCannotCut = "只有一主程序，无法剪切!";
constexpr std::string_view kSubProgramIsCalled = "子程序已被调用,无法删除!";
constexpr std::string_view kNameInUse = "名称已经被使用了。";

template <class Visit>
void ForEachCallBlock(ProgramList& programs, Visit visit) {
  // Visits call blocks of every program, main and sub, in list order.
  for (auto& program : programs) {
    for (auto& block : *program) {
      if (IsCallBlock(*block)) visit(*block);
    }
  }
}

}  // namespace

// ---- helpers ----

void CVendrelDoc::SetCurrentToNothing() {
  m_pCurrent = nullptr;
  m_displayed.clear();
  ResetInsertPoint();
}

void CVendrelDoc::PlaceInsertPointOnFirstBlock() {
  m_posInsert = m_pCurrent ? m_pCurrent->front().get() : nullptr;
  m_posInsertBranch = nullptr;
}

// Fills m_displayed with every main program when the current one is main, else with every
// sub-program, in list order. This relies on main programs leading the list, which is what
// GetMainProgramCount counts.
void CVendrelDoc::RefillDisplayedGroup() {
  m_displayed.clear();
  if (m_pCurrent == nullptr) return;
  const int mainCount = GetMainProgramCount();
  const bool mainGroup = IsMainProgram(*m_pCurrent);
  for (int i = 0; i < static_cast<int>(m_programs.size()); ++i) {
    if ((i < mainCount) == mainGroup) m_displayed.push_back(m_programs[static_cast<std::size_t>(i)].get());
  }
}

void CVendrelDoc::ForgetProgram(const BlockList* program) {
  // Selection and drop target are dropped when they refer to a program about to be removed.
  if (m_pSelProgram == program) {
    m_posSelFirst = nullptr;
    m_posSelEnd = nullptr;
    m_pSelProgram = nullptr;
  }
  if (m_pDropProgram == program) {
    m_posDrop = nullptr;
    m_posDropBranch = nullptr;
    m_pDropProgram = nullptr;
  }
}

void CVendrelDoc::RenameMainPrograms() {
  const int mainCount = GetMainProgramCount();
  // Names follow 1-based position, so after any move or removal the names match the order.
  for (int i = 0; i < mainCount; ++i) SetProgramName(*m_programs[static_cast<std::size_t>(i)], MainProgramName(i + 1));
}

// Keeps each call on the same program after one moves from index from to index to. Example: moving
// 5 to 3 sends calls to 5 to 3, and calls to 3 and 4 to 4 and 5. Moving 3 to 5 sends calls to 4
// and 5 to 3 and 4.
void CVendrelDoc::RenumberCallsAfterMove(int from, int to) {
  ForEachCallBlock(m_programs, [from, to](CBlock& call) {
    std::int32_t& k = call.m_nParam;
    if (k == from) {
      k = to;
    } else if (to < from && k >= to && k < from) {
      ++k;
    } else if (to > from && k > from && k <= to) {
      --k;
    }
  });
}

BlockList* CVendrelDoc::InsertBeforeFirstSubProgram(std::unique_ptr<BlockList> program) {
  BlockList* inserted = program.get();
  // Inserting at the main count makes it the last main program.
  m_programs.insert(m_programs.begin() + GetMainProgramCount(), std::move(program));
  return inserted;
}

// ---- queries ----

int CVendrelDoc::GetMainProgramCount() const { return CountLeadingMainPrograms(m_programs); }

bool CVendrelDoc::IsCurrentProgramMain() const { return m_pCurrent != nullptr && IsMainProgram(*m_pCurrent); }

bool CVendrelDoc::ProgramNameExists(std::string_view name) const {
  return std::any_of(m_programs.begin(), m_programs.end(),
                     [name](const auto& program) { return ProgramName(*program) == name; });
}

BlockList* CVendrelDoc::FindFirstSubProgram() const {
  const auto mainCount = static_cast<std::size_t>(GetMainProgramCount());
  return mainCount < m_programs.size() ? m_programs[mainCount].get() : nullptr;
}

int CVendrelDoc::ProgramListIndex(const BlockList* program) const {
  const auto found = std::find_if(m_programs.begin(), m_programs.end(),
                                  [program](const auto& entry) { return entry.get() == program; });
  return found == m_programs.end() ? -1 : static_cast<int>(found - m_programs.begin());
}

// Example: with Subr and Subr_1 taken, Subr gives Subr_2.
std::string CVendrelDoc::MakeUniqueProgramName(std::string_view name) const {
  if (!ProgramNameExists(name)) return std::string(name);
  for (int n = 1;; ++n) {
    std::string candidate = std::string(name) + "_" + std::to_string(n);
    if (!ProgramNameExists(candidate)) return candidate;
  }
}

// ---- adding programs ----

BlockList* CVendrelDoc::AddProgram(std::string name) {
  auto program = MakeEmptyProgram(std::move(name));
  BlockList* added = program.get();
  // A main program goes to the front of the list, and a sub-program to the end.
  if (IsMainProgram(*program)) {
    m_programs.insert(m_programs.begin(), std::move(program));
  } else {
    m_programs.push_back(std::move(program));
  }
  ShowProgramGroup(added);
  ResetInsertPoint();
  UpdateProgramText();
  return added;
}

CVendrelDoc::NewProgram CVendrelDoc::NewMainProgram() {
  const bool fromSubProgram = m_pCurrent != nullptr && !IsMainProgram(*m_pCurrent);
  // One past the current count, so the new program is named for the place it takes as the last
  // main program.
  const int position = GetMainProgramCount() + 1;
  BlockList* added = InsertBeforeFirstSubProgram(MakeEmptyProgram(MainProgramName(position)));
  ShowProgramGroup(added);
  // Undo stacks are emptied only when coming from a sub-program.
  if (fromSubProgram) {
    EmptyUndoStacks();
    ResetInsertPoint();
  }
  UpdateProgramText();
  return {added, position};
}

bool CVendrelDoc::InsertMainProgram(std::unique_ptr<BlockList> program) {
  if (program == nullptr || program->empty()) return false;
  const int position = GetMainProgramCount() + 1;
  // The front block is made a start block and the program renamed before the check, so the check
  // sees the program as it will be stored.
  program->front()->m_nKind = BLOCK_START;
  SetProgramName(*program, MainProgramName(position));
  if (!IsWellFormedProgram(*program)) return false;
  const bool fromSubProgram = m_pCurrent != nullptr && !IsMainProgram(*m_pCurrent);
  BlockList* inserted = InsertBeforeFirstSubProgram(std::move(program));
  ShiftCallIndices(true);  // every sub-program moved down by one
  ShowProgramGroup(inserted);
  if (fromSubProgram) {
    EmptyUndoStacks();
    ResetInsertPoint();
  }
  UpdateProgramText();
  return true;
}

bool CVendrelDoc::AppendSubProgram(std::unique_ptr<BlockList> program) {
  // On refusal the program is destroyed with the unique_ptr.
  if (program == nullptr || !DecodeBlockLinks(*program) || !IsWellFormedProgram(*program)) return false;
  BlockList* appended = program.get();
  m_programs.push_back(std::move(program));
  ShowProgramGroup(appended);
  ResetInsertPoint();
  UpdateProgramText();
  return true;
}

// ---- deleting programs ----

int CVendrelDoc::DeleteCurrentProgram(bool cut, bool& isMain) {
  // Returns the removed list index, or -1 when nothing was removed. isMain tells which kind went.
  // A 0 from DeleteCurrentSubProgram is taken as a refusal.
  isMain = false;
  if (m_pCurrent == nullptr) return -1;
  if (!IsMainProgram(*m_pCurrent)) {
    const int index = DeleteCurrentSubProgram();
    if (index == 0) return -1;
    m_host.RemoveProgramItem(index);
    return index;
  }
  if (GetMainProgramCount() == 1) {
    m_host.ShowMessage(cut ? kOnlyMainCannotCut : kOnlyMainCannotDelete, MessageIcon::None);
    return -1;
  }
  if (!PushSnapshot(false, true)) return -1;
  const int index = ProgramListIndex(m_pCurrent);
  // The main programs behind it move up one place and take its names.
  const int mainCount = GetMainProgramCount();
  // Example: removing the second of four main programs renames the third and fourth for positions
  // 2 and 3.
  for (int i = index + 1; i < mainCount; ++i) SetProgramName(*m_programs[static_cast<std::size_t>(i)], MainProgramName(i));
  RemoveCurrentMainProgram();
  // Every sub-program moves up one place, so every call index drops by one.
  ShiftCallIndices(false);
  UpdateProgramText();
  m_host.ClearProgramDrawer();
  FillProgramDrawer();
  m_host.RefreshChart();
  isMain = true;
  return index;
}

void CVendrelDoc::RemoveCurrentMainProgram() {
  BlockList* removed = m_pCurrent;
  const int index = ProgramListIndex(removed);
  if (index < 0) return;
  ForgetProgram(removed);
  std::erase(m_displayed, removed);
  m_programs.erase(m_programs.begin() + index);
  m_pCurrent = m_displayed.empty() ? nullptr : m_displayed.front();
  PlaceInsertPointOnFirstBlock();
  UpdateProgramText();
}

int CVendrelDoc::DeleteCurrentSubProgram() {
  if (m_pCurrent == nullptr || IsMainProgram(*m_pCurrent)) return 0;
  const int index = ProgramListIndex(m_pCurrent);
  bool called = false;
  // Refused while any call, in any program, holds this index.
  ForEachCallBlock(m_programs, [&](const CBlock& call) { called = called || call.m_nParam == index; });
  if (called) {
    m_host.ShowMessage(kSubProgramIsCalled, MessageIcon::None);
    return 0;
  }
  if (!PushSnapshot(false, true)) return 0;
  // Later programs move up one place. Example: deleting index 3 makes calls to 4 point at 3.
  ForEachCallBlock(m_programs, [index](CBlock& call) {
    if (call.m_nParam > index) --call.m_nParam;
  });
  // Cleared before the erase, so m_pCurrent and m_displayed keep no pointer to the removed list.
  SetCurrentToNothing();
  m_programs.erase(m_programs.begin() + index);
  BlockList* firstSub = FindFirstSubProgram();
  if (firstSub != nullptr) ShowProgramGroup(firstSub);
  m_host.SetModifiedFlag(true);
  return index;
}

void CVendrelDoc::ShiftCallIndices(bool up) {
  ForEachCallBlock(m_programs, [up](CBlock& call) { call.m_nParam += up ? 1 : -1; });
}

// ---- choosing and showing ----

void CVendrelDoc::SelectProgram(int index, bool clearUndo) {
  const bool inList = index >= 0 && index < static_cast<int>(m_programs.size());
  // Choosing the program already current does nothing, not even clearing undo. An index outside
  // the list leaves nothing current.
  if (inList && m_programs[static_cast<std::size_t>(index)].get() == m_pCurrent) return;
  if (inList) {
    ShowProgramGroup(m_programs[static_cast<std::size_t>(index)].get());
  } else {
    SetCurrentToNothing();
  }
  if (clearUndo) EmptyUndoStacks();
  ResetInsertPoint();
  UpdateProgramText();
  m_host.RefreshChart();
}

void CVendrelDoc::ShowProgramGroup(BlockList* program) {
  // A null program falls back to the first in the list, or to nothing when the list is empty.
  m_pCurrent = program != nullptr ? program : m_programs.empty() ? nullptr : m_programs.front().get();
  PlaceInsertPointOnFirstBlock();
  RefillDisplayedGroup();
}

// ---- moving and renaming ----

void CVendrelDoc::MoveProgram(BlockList* program, BlockList* before) {
  // before names the program to land in front of; null means the end. before equal to from or from
  // + 1 would leave the order unchanged.
  const int from = ProgramListIndex(program);
  const int count = static_cast<int>(m_programs.size());
  const int beforeIndex = before != nullptr ? ProgramListIndex(before) : count;
  if (from < 0 || beforeIndex < 0 || beforeIndex == from || beforeIndex == from + 1) return;
  // Main programs stay among the main programs, sub-programs among the
  // sub-programs.
  const int mainCount = GetMainProgramCount();
  const bool movingMain = from < mainCount;
  // A main program may go before any index up to the main count, and a sub-program only at or
  // after it.
  if (movingMain ? beforeIndex > mainCount : beforeIndex < mainCount) return;

  // Erasing first shifts later indices down. Example: from 2 before index 5 gives to 4.
  const int to = beforeIndex > from ? beforeIndex - 1 : beforeIndex;
  std::unique_ptr<BlockList> moving = std::move(m_programs[static_cast<std::size_t>(from)]);
  m_programs.erase(m_programs.begin() + from);
  m_programs.insert(m_programs.begin() + to, std::move(moving));
  RefillDisplayedGroup();
  // A main move leaves sub-program indices unchanged, so only the names need fixing. A sub-program
  // move changes indices, so calls are renumbered.
  if (movingMain) {
    RenameMainPrograms();
  } else {
    RenumberCallsAfterMove(from, to);
  }
}

void CVendrelDoc::RenameProgram(const std::string& newName) {
  if (m_pCurrent == nullptr || ProgramName(*m_pCurrent) == newName) return;
  if (ProgramNameExists(newName)) {
    m_host.ShowMessage(kNameInUse, MessageIcon::None);
    return;
  }
  SetProgramName(*m_pCurrent, newName);
  const int index = ProgramListIndex(m_pCurrent);
  // Calls also carry the name, and paste resolves calls by name, so each call with this index
  // takes the new name.
  ForEachCallBlock(m_programs, [&](CBlock& call) {
    if (call.m_nParam == index) call.m_strName = newName;
  });
}
