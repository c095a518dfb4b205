// Copy and paste of blocks and whole programs through the private
// clipboard format: one archive holding one block list, its links as
// positions within the run.
#include <algorithm>

#include "program/BlockGraph.h"
#include "program/BlockGrid.h"
#include "program/BlockLinks.h"
#include "program/ProgramCheck.h"
#include "document/VendrelDoc.h"

namespace {

constexpr std::string_view kNothingSelected = "没有被选择";
constexpr std::string_view kCopyFailed = "复制失败";
constexpr std::string_view kPasteFailed = "粘贴失败";
constexpr std::string_view kCallInSubProgram = "包含程序调用，无法在子程序中粘贴！";
constexpr std::string_view kCalledProgramMissing = "未发现对应子程序，无法粘贴！";
constexpr std::string_view kTooManyMainPrograms = "主程序数量已达到最大值，不能再添加主程序。";
constexpr std::string_view kCannotInsert = "无法插入!";
constexpr std::string_view kCannotDelete = "无法删除!";
constexpr std::string_view kPastedSubProgramName = "Subr";

}  // namespace

// Returns false with a message when nothing is selected or when the clipboard does not take the
// data. EncodeBlockLinks runs on the copied run before WriteObjectList, so the archive is written
// from the encoded links.
bool CVendrelDoc::CopySelection(BlockClipboard& clipboard) {
  const std::optional<SelectionSpan> span = SelectionPositions();
  if (!span) {
    m_host.ShowMessage(kNothingSelected, MessageIcon::None);
    return false;
  }
  BlockList run = CopyBlockRun(*span->program, span->first, span->end);
  EncodeBlockLinks(run);
  ArchiveWriter ar;
  WriteObjectList(ar, run);
  if (!clipboard.SetData(kBlockClipFormat, ar.bytes())) {
    m_host.ShowMessage(kCopyFailed, MessageIcon::None);
    return false;
  }
  return true;
}

// Only CBlock is accepted as an archived class. A run is rejected when it is empty or its links
// fail to decode. A run that opens with a start block is then checked as a whole program, and any
// other run as a block run. Archive errors become nullopt and do not propagate.
std::optional<BlockList> CVendrelDoc::ReadClipboardRun(const Bytes& bytes) const {
  // The clipboard is outside input: another program may have put anything
  // under the format's name.
  try {
    ArchiveReader ar(bytes, {&CBlock::kArchiveClass});
    BlockList run = ReadObjectList<CBlock>(ar);
    if (run.empty() || !DecodeBlockLinks(run)) return std::nullopt;
    const bool wholeProgram = run.front()->m_nKind == BLOCK_START;
    if (wholeProgram ? !IsConsistentProgram(run) : !IsConsistentBlockRun(run)) return std::nullopt;
    return run;
  } catch (const ArchiveError&) {
    return std::nullopt;
  }
}

// Sets each call block's m_nParam to the list index of the program whose name equals the call's
// m_strName, searching only past the main programs. Example: with two main programs and
// sub-programs at indices 2 and 3, a call naming the one at 3 gets 3. If a name has no match,
// calls earlier in the run may already have been rewritten.
bool CVendrelDoc::ResolveCalls(BlockList& run) {
  if (std::none_of(run.begin(), run.end(), [](const auto& block) { return IsCallBlock(*block); })) return true;
  if (!IsCurrentProgramMain()) {
    m_host.ShowMessage(kCallInSubProgram, MessageIcon::None);
    return false;
  }
  // Calls name their program; only a sub-program can be called.
  const auto firstSub = m_programs.begin() + GetMainProgramCount();
  for (auto& block : run) {
    if (!IsCallBlock(*block)) continue;
    const auto called = std::find_if(firstSub, m_programs.end(),
                                     [&block](const auto& program) { return ProgramName(*program) == block->m_strName; });
    if (called == m_programs.end()) {
      m_host.ShowMessage(kCalledProgramMissing, MessageIcon::None);
      return false;
    }
    block->m_nParam = static_cast<std::int32_t>(called - m_programs.begin());
  }
  return true;
}

// Absent returns false without a message. Any other non-Present status, or bytes that do not read
// as a valid run, shows the paste-failed message. newProgram is set only when a whole program is
// appended as a sub-program.
bool CVendrelDoc::Paste(BlockClipboard& clipboard, int mode, BlockList*& newProgram) {
  newProgram = nullptr;
  const BlockClipboard::Contents contents = clipboard.GetData(kBlockClipFormat);
  if (contents.status == BlockClipboard::Status::Absent) return false;
  std::optional<BlockList> run;
  if (contents.status == BlockClipboard::Status::Present) run = ReadClipboardRun(contents.bytes);
  if (!run) {
    m_host.ShowMessage(kPasteFailed, MessageIcon::None);
    return false;
  }
  // A refused call leaves the document unchanged but still returns true, because ResolveCalls has
  // already shown its message.
  if (!ResolveCalls(*run)) return true;
  if (run->front()->m_nKind == BLOCK_START) return PasteProgram(std::move(*run), newProgram);
  PastePiece(std::move(*run), mode);
  return true;
}

// While a main program is current, the pasted program becomes a new main program, named by its
// position and limited by kMaxMainPrograms. Otherwise it is appended as a sub-program. A pasted
// main program is renamed from kPastedSubProgramName, and a sub-program keeps its own name. Either
// name gets a numeric suffix if it is taken.
bool CVendrelDoc::PasteProgram(BlockList run, BlockList*& newProgram) {
  auto program = std::make_unique<BlockList>(std::move(run));
  if (IsCurrentProgramMain()) {
    if (GetMainProgramCount() >= kMaxMainPrograms) {
      m_host.ShowMessage(kTooManyMainPrograms, MessageIcon::None);
      return false;
    }
    return InsertMainProgram(std::move(program));
  }
  SetProgramName(*program, MakeUniqueProgramName(IsMainProgram(*program) ? kPastedSubProgramName : ProgramName(*program)));
  // The links are encoded again because AppendSubProgram decodes them before its well-formedness
  // check.
  EncodeBlockLinks(*program);
  // Taken before the move, since program is null afterwards.
  BlockList* added = program.get();
  if (!AppendSubProgram(std::move(program))) return false;
  newProgram = added;
  return true;
}

void CVendrelDoc::PastePiece(BlockList run, int mode) {
  // Collected before the run is moved, so RebaseRun later sees the run's own join levels.
  const std::vector<std::int32_t> joinCodes = CollectJoinBranchCodes(run);
  if (mode == INSERT_REPLACE) {
    const std::optional<SelectionSpan> span = EditableSelection();
    if (!span) return;  // nothing to replace: the run is dropped
    // The insert point is moved out first, so it is not left on a block that CutRun removes.
    MoveInsertPointOutOfSelection();
    if (SelectionRefused(*span)) {
      m_host.ShowMessage(kCannotDelete, MessageIcon::None);
      return;
    }
    BlockList& program = *span->program;
    CutResult cut = CutRun(program, span->first, span->end);
    ClearSelection();
    // The cut blocks go to ForgetBlocks and are freed when cut goes out of scope.
    ForgetBlocks(cut.blocks, nullptr);
    PlaceRun(program, TargetOfGap(program, cut), std::move(run), joinCodes);
    LayoutIfColumns(program);
    return;
  }
  BlockList* program = FindProgramOf(m_posInsert);
  if (program == nullptr) return;
  const bool before = mode == INSERT_BEFORE;
  // Only an insert after the point uses the picked branch; an insert before ignores it.
  if (InsertBlockRun(before, m_posInsert, *program, std::move(run), joinCodes, before ? nullptr : m_posInsertBranch) == nullptr) {
    m_host.ShowMessage(kCannotInsert, MessageIcon::None);
  }
  LayoutIfColumns(*program);
}
