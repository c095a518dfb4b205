// The programming view's decisions: what the palette, the charts and the
// keys do to the program document, and which chart shows which group.
#include "editor/VendrelViewController.h"

#include <algorithm>
#include <unordered_set>

#include "resources/CommandIds.h"
#include "editor/PaletteTables.h"
#include "program/BlockGraph.h"

// Zoom level shared by every controller and both charts. The constructor resets it to
// kDefaultZoomLevel, OnZoom clamps it, and each chart receives it divided by ten.
int g_nZoomLevel = kDefaultZoomLevel;

namespace {

// Program-drawer item i becomes code kProgramCode + i, and InsertFromPalette subtracts
// kProgramCode to index m_programs. For example, item 2 becomes 1002, which becomes program 2.
// Block kinds from the other drawers must stay below this value.
constexpr int kProgramCode = 1000;  // palette codes from here name a program

constexpr std::string_view kNoInsertPoint = "没有插入点。";
constexpr std::string_view kNoSubProgram = "没有子程序。";
constexpr std::string_view kCannotInsert = "无法插入!";
constexpr std::string_view kTooManyMainPrograms = "主程序数量已达到最大值，不能再添加主程序。";

}  // namespace

// Both charts must already answer window_.Chart() when this runs, because the controller registers
// itself as the listener of each one here.
VendrelViewController::VendrelViewController(CVendrelDoc& document, VendrelViewWindow& window)
    : doc_(document), window_(window) {
  g_nZoomLevel = kDefaultZoomLevel;
  for (bool mainGroup : {true, false}) window_.Chart(mainGroup).SetListener(this);
}

// The drawer is cleared before FillProgramDrawer so that a repeated initial update does not list
// the programs twice.
void VendrelViewController::OnInitialUpdate() {
  insertMode_ = INSERT_AFTER;
  OnZoom(g_nZoomLevel);
  RefreshFlowCtrl();
  window_.ClearProgramDrawer();
  doc_.FillProgramDrawer();
}

// Wraps a document change. If PushSnapshot refuses, the change is not run at all. Otherwise the
// text is regenerated and the chart rebuilt after it. OnDrop, OnProgramMoved and OnNewProgram go
// through here.
void VendrelViewController::Edit(const std::function<void()>& change) {
  if (!doc_.PushSnapshot(false, true)) return;
  change();
  doc_.UpdateProgramText();
  RefreshFlowCtrl();
}

// showingMain_ records which chart window is visible. ProgramOfColumn and RefreshFlowCtrl rely on
// it matching what ShowChart last showed.
void VendrelViewController::ShowGroup(bool mainGroup) {
  showingMain_ = mainGroup;
  window_.ShowChart(mainGroup);
}

// Rebuilds only the chart of the group that holds the current program. Main programs are
// m_programs[0, mainCount) and sub-programs are [mainCount, count). With 3 mains among 5 programs,
// the main chart gets 0..2 and the sub chart gets 3 and 4.
void VendrelViewController::RefreshFlowCtrl() {
  const bool mainGroup = doc_.IsCurrentProgramMain();
  ProgramFlowController& chart = window_.Chart(mainGroup);
  chart.RemoveAllPrograms();
  const int mainCount = doc_.GetMainProgramCount();
  const int count = static_cast<int>(doc_.m_programs.size());
  for (int i = mainGroup ? 0 : mainCount; i < (mainGroup ? mainCount : count); ++i) {
    chart.AddProgram(doc_.m_programs[static_cast<std::size_t>(i)].get());
  }
  // The chart that was just built is the one to see.
  if (mainGroup != showingMain_) ShowGroup(mainGroup);
  // The insert point is restored only when both the current program and its insert block are set.
  if (doc_.m_pCurrent != nullptr && doc_.m_posInsert != nullptr) {
    BlockList* current = doc_.m_pCurrent;
    CBlock* insertion = doc_.m_posInsert;
    chart.SetInsertPointAfter(current, insertion);
    chart.SelectBlock(current, insertion);
  }
  // The selection is re-shown last, because ShowSelection needs the programs already added to the
  // chart.
  ShowSelectionIn(chart);
}

// Turns the document's selection, a first block and an exclusive end block (null meaning to the
// end), into an index range. With 6 blocks, first at 2 and end at 4, the range is [2,4); with a
// null end it is [2,6). An index at or past size counts as not found. If the program is gone, the
// end is missing, the range is empty or the chart refuses it, the selection is cleared so that no
// stale pointers remain.
void VendrelViewController::ShowSelectionIn(ProgramFlowController& chart) {
  if (!HasSelection()) return;
  const BlockList* program = doc_.m_pSelProgram;
  bool shown = false;
  if (program != nullptr && doc_.ProgramListIndex(program) >= 0) {
    const std::size_t first = IndexOf(*program, doc_.m_posSelFirst);
    const std::size_t end = doc_.m_posSelEnd != nullptr ? IndexOf(*program, doc_.m_posSelEnd) : program->size();
    const bool endFound = doc_.m_posSelEnd == nullptr || end < program->size();
    shown = endFound && first < end && chart.ShowSelection(program, first, end);
  }
  if (!shown) ClearSelection();
}

// Maps a column of the visible chart to m_programs. With 3 mains and the sub chart showing, column
// 1 maps to index 4. A negative column or an index past the end gives null.
BlockList* VendrelViewController::ProgramOfColumn(int column) const {
  const int index = column + (showingMain_ ? 0 : doc_.GetMainProgramCount());
  if (column < 0 || index >= static_cast<int>(doc_.m_programs.size())) return nullptr;
  return doc_.m_programs[static_cast<std::size_t>(index)].get();
}

// A selection that begins at the program's first block means the whole program, which is the form
// OnSelectionChanged gives when a start block is chosen.
bool VendrelViewController::WholeProgramSelected() const {
  const BlockList* program = doc_.m_pSelProgram;
  return program != nullptr && doc_.ProgramListIndex(program) >= 0 && doc_.m_posSelFirst == program->front().get();
}

bool VendrelViewController::ClipboardHoldsBlocks() { return window_.Clipboard().HasFormat(kBlockClipFormat); }

// All three selection fields are reset together.
void VendrelViewController::ClearSelection() {
  doc_.m_posSelFirst = nullptr;
  doc_.m_posSelEnd = nullptr;
  doc_.m_pSelProgram = nullptr;
}

// ShowProgramGroup is called only when the program is not already current.
void VendrelViewController::MakeCurrent(BlockList* program) {
  if (program != doc_.m_pCurrent) doc_.ShowProgramGroup(program);
}

// ---- the palette ----

void VendrelViewController::OnPaletteItem(int drawer, int item) {
  // An out-of-range drawer or a negative item is ignored. Items past a drawer's kinds table are
  // dropped on the line below.
  if (drawer < 0 || drawer >= kPaletteDrawerCount || item < 0) return;
  if (drawer == kProgramDrawer) {
    InsertFromPalette(kProgramCode + item);
    return;
  }
  const auto kinds = PaletteDrawerTable[static_cast<std::size_t>(drawer)].kinds;
  if (item < static_cast<int>(kinds.size())) InsertFromPalette(kinds[static_cast<std::size_t>(item)]);
}

// Codes below kProgramCode insert a block at the insert point. Codes from kProgramCode up either
// switch the current main program or insert a call to a sub-program.
void VendrelViewController::InsertFromPalette(int code) {
  const int mainCount = doc_.GetMainProgramCount();
  const int count = static_cast<int>(doc_.m_programs.size());
  if (code < kProgramCode) {
    // mainCount >= count means there are no sub-programs, so the sub group has nowhere to insert.
    if (!doc_.IsCurrentProgramMain() && mainCount >= count) {
      window_.ShowMessage(kNoSubProgram, MessageIcon::None);
    } else if (doc_.m_posInsert == nullptr) {
      window_.ShowMessage(kNoInsertPoint, MessageIcon::None);
    } else {
      doc_.EditBlock(code, insertMode_);  // the snapshot, the text and the chart come with it
    }
    return;
  }
  // A program index past the list does nothing.
  const int index = code - kProgramCode;
  if (index >= count) return;
  BlockList* program = doc_.m_programs[static_cast<std::size_t>(index)].get();
  if (IsMainProgram(*program)) {
    // A main program picked while a sub-program is current switches to the main group with that
    // program selected.
    if (!doc_.IsCurrentProgramMain()) {
      doc_.SelectProgram(index, true);
      ShowGroup(true);
      RefreshFlowCtrl();
      return;
    }
    // Within the main group, only the insert point moves to the program's first block and the mode
    // is reset. The chart is not rebuilt; only its insert point and selection are moved.
    if (program == doc_.m_pCurrent) return;
    doc_.m_pCurrent = program;
    doc_.m_posInsert = program->front().get();
    doc_.m_posInsertBranch = nullptr;
    ProgramFlowController& chart = CurrentChart();
    chart.SetInsertPointAfter(program, program->front().get());
    chart.SelectBlock(program, program->front().get());
    insertMode_ = INSERT_AFTER;
    doc_.UpdateProgramText();
    return;
  }
  // A call of the sub-program; a sub-program calling itself would never
  // come back, so it cannot be put into itself.
  if (program == doc_.m_pCurrent) {
    window_.ShowMessage(kCannotInsert, MessageIcon::None);
    return;
  }
  // EditBlock may return null when nothing was inserted; the chart is refreshed either way. The
  // call records the program's index in m_programs and a copy of its name.
  if (CBlock* call = doc_.EditBlock(BLOCK_CALL, insertMode_)) {
    call->m_nParam = index;
    call->m_strName = ProgramName(*program);
    doc_.UpdateProgramText();
  }
  RefreshFlowCtrl();
}

// The drop point gives a column and the block above it. Program codes are not dropped. m_pCurrent
// is swapped to the target program so that InsertBlockAfter acts on it, then put back, so the
// current program does not change.
void VendrelViewController::InsertFromDrag(int code) {
  int column = -1;
  CBlock* above = nullptr;
  if (!window_.Chart(true).GetInsertPointAt(column, above)) return;
  BlockList* program = ProgramOfColumn(column);
  if (program != nullptr && above != nullptr && code < kProgramCode && doc_.PushSnapshot(false, true)) {
    BlockList* previous = doc_.m_pCurrent;
    doc_.m_pCurrent = program;
    doc_.InsertBlockAfter(above, code, nullptr);
    doc_.m_pCurrent = previous;
    doc_.UpdateProgramText();
  }
  RefreshFlowCtrl();
}

// ---- deleting ----

void VendrelViewController::DeleteSelectionOrProgram(bool cut) {
  if (WholeProgramSelected()) {
    MakeCurrent(doc_.m_pSelProgram);
    bool isMain = false;
    if (doc_.DeleteCurrentProgram(cut, isMain) >= 0 && isMain) insertMode_ = INSERT_AFTER;
    return;
  }
  if (!doc_.PushSnapshot(false, true)) return;
  doc_.MoveInsertPointOutOfSelection();
  doc_.DeleteSelection();
  ClearSelection();
  doc_.UpdateProgramText();
}

// The chart of whichever group the selected program belongs to is shown.
void VendrelViewController::ShowCalledProgram(int programIndex) {
  doc_.SelectProgram(programIndex, true);
  ShowGroup(doc_.IsCurrentProgramMain());
  RefreshFlowCtrl();
}

// ---- the chart's notifications ----

void VendrelViewController::OnSelectionChanged(const std::vector<CBlock*>& blocks) {
  // Chosen blocks become one contiguous range in the first program of m_programs that holds any of
  // them; chosen blocks in later programs are ignored.
  ClearSelection();
  if (blocks.empty()) return;
  const std::unordered_set<const CBlock*> chosen(blocks.begin(), blocks.end());
  for (const auto& entry : doc_.m_programs) {
    BlockList& program = *entry;
    std::size_t first = program.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < program.size(); ++i) {
      if (!chosen.contains(program[i].get())) continue;
      // Only m_posSelFirst is set here, so the end stays null from ClearSelection.
      if (program[i]->m_nKind == BLOCK_START) {  // the start block stands for its whole program
        doc_.m_pSelProgram = &program;
        doc_.m_posSelFirst = program.front().get();
        return;
      }
      // Unchosen blocks between the chosen ones are included. Chosen blocks at 2 and 4 of 7 give
      // first 2 and end block 5, which includes block 3.
      first = std::min(first, i);
      last = i;
    }
    if (first == program.size()) continue;
    doc_.m_pSelProgram = &program;
    doc_.m_posSelFirst = program[first].get();
    doc_.m_posSelEnd = last + 1 < program.size() ? program[last + 1].get() : nullptr;
    doc_.NormalizeSelection();
    return;
  }
}

// The event is ignored unless the block above lies in the program under the column. A branch block
// is kept only when it also belongs to that program.
void VendrelViewController::OnInsertPointChanged(int column, CBlock* above, CBlock* branch) {
  BlockList* program = ProgramOfColumn(column);
  if (program == nullptr || above == nullptr || IndexOf(*program, above) >= program->size()) return;
  CurrentChart().SetCurrentProgram(program);
  doc_.m_pCurrent = program;
  doc_.m_posInsert = above;
  doc_.m_posInsertBranch = branch != nullptr && IndexOf(*program, branch) < program->size() ? branch : nullptr;
}

// A double-click on the start of a sub-program first offers the rename, then the properties of the
// target block.
void VendrelViewController::OnBlockDoubleClicked(BlockList* program, CBlock* block) {
  if (program == nullptr || block == nullptr) return;
  CBlock* target = block;
  if (block->m_nKind == BLOCK_DO) {
    // A do block stands for the do end that closes it, which holds the condition.
    int depth = 1;
    std::size_t steps = program->size();
    // Nesting is counted and the walk is limited to the program's size so that a looping m_pNext
    // chain cannot run forever. For DO, DO, DO_END, DO_END, depth goes 1, 2, 1, 0 and the second
    // DO_END is the target. With no match, the do block itself is edited.
    for (CBlock* next = block->m_pNext; next != nullptr && steps-- > 0; next = next->m_pNext) {
      if (next->m_nKind == BLOCK_DO) ++depth;
      if (next->m_nKind == BLOCK_DO_END && --depth == 0) {
        target = next;
        break;
      }
    }
  }
  if (block->m_nKind == BLOCK_START && !IsMainProgram(*program)) RenameSubProgram(*program);
  window_.EditBlockProperties(*target);
}

// The move is done through Edit, so it is undone as one step.
void VendrelViewController::OnDrop(int column, CBlock* above, CBlock* branch) {
  if (above == nullptr) {
    // Dropped off every connector: the dragged blocks go.
    Edit([this] {
      doc_.MoveInsertPointOutOfSelection();
      doc_.DeleteSelection();
      ClearSelection();
    });
    return;
  }
  BlockList* program = ProgramOfColumn(column);
  if (program == nullptr) return;
  Edit([&] {
    doc_.MoveInsertPointOutOfSelection();
    doc_.MoveSelection(program, above, 0, branch);
  });
}

// With the sub group current and no sub-programs, only the new-program item is offered. A
// separator is id 0 with no text, and OnContextMenu runs nothing for id 0.
std::vector<ContextMenuItem> VendrelViewController::ContextMenuItems() {
  const ContextMenuItem separator{0, {}};
  if (!doc_.IsCurrentProgramMain() && doc_.FindFirstSubProgram() == nullptr) {
    return {{Cmd::kNewProgram, "新建程序"}};
  }
  std::vector<ContextMenuItem> items{{Cmd::kNewProgram, "新建程序"}, separator};
  const std::vector<ContextMenuItem> edit = EditMenuItems();
  items.insert(items.end(), edit.begin(), edit.end());
  return items;
}

std::vector<ContextMenuItem> VendrelViewController::EditMenuItems() {
  const ContextMenuItem separator{0, {}};
  // The paste item's third field is driven by whether the clipboard holds the block format.
  std::vector<ContextMenuItem> items{{Cmd::kEditPaste, "粘贴(&V)", ClipboardHoldsBlocks()}, separator};
  const CBlock* insertion = doc_.m_posInsert;
  // There are three cases: a selection gives copy, cut and delete; an insert point on a start
  // block gives deletion of that program by name; any other insert point gives block delete and
  // properties. With no insert point, only paste is offered.
  if (HasSelection()) {
    items.insert(items.end(), {{Cmd::kEditCopy, "复制(&C)"}, {Cmd::kEditCut, "剪切(&X)"}, separator, {Cmd::kDelete, "删除(&D)"}});
  } else if (insertion != nullptr && insertion->m_nKind == BLOCK_START && doc_.m_pCurrent != nullptr) {
    items.push_back({Cmd::kDeleteProgram, "删除“" + ProgramName(*doc_.m_pCurrent) + "”(&D)"});
  } else if (insertion != nullptr) {
    items.insert(items.end(), {{Cmd::kDeleteBlock, "删除节点(&D)"}, separator, {Cmd::kBlockProperties, "节点属性(&P)..."}});
  }
  return items;
}

void VendrelViewController::OnContextMenu() {
  // Id 0 means no item was chosen, so nothing runs.
  if (const int id = window_.TrackContextMenu(ContextMenuItems()); id != 0) Execute(id);
}

void VendrelViewController::OnBlockClicked(BlockList* program, CBlock* block) {
  // A block that is not in the given program is ignored.
  if (program == nullptr || block == nullptr || IndexOf(*program, block) >= program->size()) return;
  ProgramFlowController& chart = CurrentChart();
  chart.SetInsertPointAfter(program, block);
  chart.SelectBlock(program, block);
  doc_.UpdateProgramText();
}

// from and to are positions in the displayed chart. They are shifted by the main count when the
// displayed list starts with a sub-program. With 4 mains and the sub chart showing, a move from 0
// to 2 becomes program 4 placed before program 6.
void VendrelViewController::OnProgramMoved(int from, int to) {
  const bool subGroup = !doc_.m_displayed.empty() && !IsMainProgram(*doc_.m_displayed.front());
  const int offset = subGroup ? doc_.GetMainProgramCount() : 0;
  from += offset;
  to += offset;
  const int count = static_cast<int>(doc_.m_programs.size());
  // to == from or from + 1 would leave the program where it is.
  if (from < 0 || from >= count || to == from || to == from + 1) return;
  BlockList* program = doc_.m_programs[static_cast<std::size_t>(from)].get();
  // A to past the end gives a null before, which places the program last. The drawer is refilled
  // inside Edit because the order changed.
  BlockList* before = to >= 0 && to < count ? doc_.m_programs[static_cast<std::size_t>(to)].get() : nullptr;
  Edit([&] {
    doc_.MoveProgram(program, before);
    window_.ClearProgramDrawer();
    doc_.FillProgramDrawer();
  });
}

// ---- commands ----

std::span<const int> VendrelViewController::CommandIds() {
  // Every command the controller answers. State uses this list to give a plain default state to
  // listed ids that have no case of their own.
  static constexpr int kIds[] = {
      Cmd::kSetInsertAfter, Cmd::kSetInsertBefore, Cmd::kSetReplace,  Cmd::kDelete,        Cmd::kUndo,
      Cmd::kRedo,           Cmd::kSimulate,        Cmd::kZoomOut,     Cmd::kZoomIn,        Cmd::kZoomReset,
      Cmd::kEditCode,       Cmd::kEditCut,         Cmd::kEditCopy,    Cmd::kEditPaste,     Cmd::kSaveToTemplates,
      Cmd::kLoadFromTemplates, Cmd::kSaveAsSubProgram, Cmd::kViewMainPrograms, Cmd::kViewSubPrograms,
      Cmd::kNewProgram,     Cmd::kShowInfo,        Cmd::kDeleteProgram, Cmd::kDeleteBlock,  Cmd::kBlockProperties,
      Cmd::kLinkField,      Cmd::kFilePrint,       Cmd::kFilePrintDirect, Cmd::kFilePrintPreview,
  };
  return kIds;
}

// Returns false for ids it does not handle, so the caller can route them elsewhere. kDelete
// refreshes here because DeleteSelectionOrProgram does not.
bool VendrelViewController::Execute(int id) {
  switch (id) {
    case Cmd::kSetInsertAfter:
    case Cmd::kSetInsertBefore:
    case Cmd::kSetReplace: SetInsertMode(id); break;
    case Cmd::kDelete:
      DeleteSelectionOrProgram(false);
      RefreshFlowCtrl();
      break;
    case Cmd::kUndo: OnUndoRedo(false); break;
    case Cmd::kRedo: OnUndoRedo(true); break;
    case Cmd::kSimulate: OnSimulate(); break;
    case Cmd::kZoomOut: OnZoom(g_nZoomLevel - 1); break;
    case Cmd::kZoomIn: OnZoom(g_nZoomLevel + 1); break;
    case Cmd::kZoomReset: OnZoom(kDefaultZoomLevel); break;
    case Cmd::kEditCode: window_.OpenCodeEditor(doc_.GetProgramText()); break;
    case Cmd::kEditCut: OnCut(); break;
    case Cmd::kEditCopy: OnCopy(); break;
    case Cmd::kEditPaste: OnPaste(); break;
    case Cmd::kSaveToTemplates: OnSaveModuleTemplate(); break;
    case Cmd::kLoadFromTemplates: OnLoadModuleTemplate(); break;
    case Cmd::kSaveAsSubProgram: OnSaveAsSubProgram(); break;
    case Cmd::kViewMainPrograms: OnViewGroup(true); break;
    case Cmd::kViewSubPrograms: OnViewGroup(false); break;
    case Cmd::kNewProgram: OnNewProgram(); break;
    case Cmd::kShowInfo: OnShowInfo(); break;
    case Cmd::kDeleteProgram: OnDeleteProgram(); break;
    case Cmd::kDeleteBlock: OnDeleteBlock(); break;
    case Cmd::kBlockProperties:
      if (doc_.m_posInsert != nullptr) window_.EditBlockProperties(*doc_.m_posInsert);
      break;
    case Cmd::kLinkField: OnLinkField(); break;
    case Cmd::kFilePrint:
    case Cmd::kFilePrintDirect: window_.PrintGrid(false); break;
    case Cmd::kFilePrintPreview: window_.PrintGrid(true); break;
    default: return false;
  }
  return true;
}

std::optional<ViewCommandState> VendrelViewController::State(int id) {
  ViewCommandState state;
  switch (id) {
    case Cmd::kSetInsertAfter: state.checked = insertMode_ == INSERT_AFTER; break;
    case Cmd::kSetInsertBefore: state.checked = insertMode_ == INSERT_BEFORE; break;
    case Cmd::kSetReplace: state.checked = insertMode_ == INSERT_REPLACE; break;
    case Cmd::kUndo: state.enabled = doc_.HasSnapshot(false); break;
    case Cmd::kRedo: state.enabled = doc_.HasSnapshot(true); break;
    case Cmd::kEditCut:
    case Cmd::kEditCopy: state.enabled = HasSelection(); break;
    case Cmd::kEditPaste: state.enabled = ClipboardHoldsBlocks(); break;
    case Cmd::kSaveToTemplates:
    case Cmd::kSaveAsSubProgram: state.enabled = WholeProgramSelected(); break;
    // Besides setting the check, UpdateGroupCheck re-shows the chart of the current group, so
    // querying the state can switch windows.
    case Cmd::kViewMainPrograms: UpdateGroupCheck(true, state); break;
    case Cmd::kViewSubPrograms: UpdateGroupCheck(false, state); break;
    case Cmd::kShowInfo: state.checked = showInfo_; break;
    default:
      // Ids outside CommandIds yield nullopt; listed ids without a case keep the default state.
      if (std::ranges::find(CommandIds(), id) == CommandIds().end()) return std::nullopt;
      break;
  }
  return state;
}

// After is refused while the insert point is an end block, and before is refused at a start block.
// Any other id sets replace.
void VendrelViewController::SetInsertMode(int id) {
  const CBlock* insertion = doc_.m_posInsert;
  if (id == Cmd::kSetInsertAfter) {
    if (insertion == nullptr || insertion->m_nKind != BLOCK_END) insertMode_ = INSERT_AFTER;
  } else if (id == Cmd::kSetInsertBefore) {
    if (insertion == nullptr || insertion->m_nKind != BLOCK_START) insertMode_ = INSERT_BEFORE;
  } else {
    insertMode_ = INSERT_REPLACE;
  }
}

void VendrelViewController::OnUndoRedo(bool redo) {
  // A restored snapshot brings its text and chart with it.
  doc_.RestoreSnapshot(redo);
}

// The level is clamped before use, and each chart gets a scale of level/10; level 12 gives 1.2.
void VendrelViewController::OnZoom(int level) {
  g_nZoomLevel = std::clamp(level, kMinZoomLevel, kMaxZoomLevel);
  for (bool mainGroup : {true, false}) window_.Chart(mainGroup).SetZoom(g_nZoomLevel / 10.0);
}

void VendrelViewController::OnCut() {
  // Only what reached the clipboard may go from the chart.
  if (doc_.CopySelection(window_.Clipboard())) DeleteSelectionOrProgram(true);
  RefreshFlowCtrl();
}

void VendrelViewController::OnCopy() { doc_.CopySelection(window_.Clipboard()); }

void VendrelViewController::OnPaste() {
  // The main count is compared before and after the paste to detect a pasted main program, which
  // is taken to be the last main, at mains - 1. A pasted sub-program comes back through the
  // out-parameter and is appended to the drawer.
  const int mainsBefore = doc_.GetMainProgramCount();
  BlockList* pastedSubProgram = nullptr;
  if (!doc_.PushSnapshot(false, true)) return;
  doc_.Paste(window_.Clipboard(), insertMode_, pastedSubProgram);
  doc_.UpdateProgramText();
  const int mains = doc_.GetMainProgramCount();
  if (mains > mainsBefore) {
    insertMode_ = INSERT_AFTER;
    window_.InsertMainProgramItem(ProgramName(*doc_.m_programs[static_cast<std::size_t>(mains - 1)]), mains - 1);
  }
  if (pastedSubProgram != nullptr) window_.AddSubProgramItem(ProgramName(*pastedSubProgram));
  RefreshFlowCtrl();
}

void VendrelViewController::OnNewProgram() {
  // While a sub-program is current, the new program is a sub-program.
  if (!doc_.IsCurrentProgramMain()) {
    OnNewSubProgram();
    return;
  }
  if (doc_.GetMainProgramCount() >= kMaxMainPrograms) {
    window_.ShowMessage(kTooManyMainPrograms, MessageIcon::None);
    return;
  }
  CVendrelDoc::NewProgram added{};
  // The text follows the shifted calls: the sub-programs moved down one place.
  Edit([&] {
    added = doc_.NewMainProgram();
    doc_.ShiftCallIndices(true);
    insertMode_ = INSERT_AFTER;
  });
  // The drawer row is added after Edit, at added.position - 1.
  window_.InsertMainProgramItem(ProgramName(*added.program), added.position - 1);
}

void VendrelViewController::OnShowInfo() {
  // Both charts get the flag, so switching group keeps it.
  showInfo_ = !showInfo_;
  for (bool mainGroup : {true, false}) window_.Chart(mainGroup).SetShowAllInformation(showInfo_);
}

void VendrelViewController::OnViewGroup(bool mainGroup) {
  // The target is the group's first program. If it is already current, only the chart is shown and
  // rebuilt.
  const int index = mainGroup ? 0 : doc_.GetMainProgramCount();
  const bool exists = index < static_cast<int>(doc_.m_programs.size());
  if (exists && doc_.m_programs[static_cast<std::size_t>(index)].get() == doc_.m_pCurrent) {
    ShowGroup(mainGroup);
    RefreshFlowCtrl();
    return;
  }
  // Showing the target (or nothing, when the group is empty) empties both
  // undo stacks and regenerates the text.
  doc_.SelectProgram(exists ? index : -1, true);
  ShowGroup(mainGroup);
  RefreshFlowCtrl();
}

void VendrelViewController::UpdateGroupCheck(bool mainGroup, ViewCommandState& state) {
  const bool currentIsMain = doc_.IsCurrentProgramMain();
  state.checked = mainGroup == currentIsMain;
  if (currentIsMain != showingMain_) ShowGroup(currentIsMain);
}

void VendrelViewController::OnDeleteProgram() {
  bool isMain = false;
  // A negative result from DeleteCurrentProgram leaves the insert mode alone.
  if (doc_.DeleteCurrentProgram(false, isMain) >= 0 && isMain) insertMode_ = INSERT_AFTER;
  RefreshFlowCtrl();
}

// Builds a one-block selection from the insert point: at index 3 of 6, the end is block 4, and the
// last block gives a null end. It then takes the same deletion path, which deletes the whole
// program when the selection starts at the program's first block.
void VendrelViewController::OnDeleteBlock() {
  BlockList* program = doc_.m_pCurrent;
  if (program == nullptr || doc_.m_posInsert == nullptr) return;
  const std::size_t at = IndexOf(*program, doc_.m_posInsert);
  if (at >= program->size()) return;
  doc_.m_pSelProgram = program;
  doc_.m_posSelFirst = doc_.m_posInsert;
  doc_.m_posSelEnd = at + 1 < program->size() ? (*program)[at + 1].get() : nullptr;
  doc_.NormalizeSelection();
  DeleteSelectionOrProgram(false);
  RefreshFlowCtrl();
}

// Tried in order: the field already open, then the linked field file (relinking when it will not
// open), then a new field.
void VendrelViewController::OnSimulate() {
  if (window_.ActivateOpenField()) return;
  if (!doc_.m_strFieldPath.empty()) {
    // A linked field that cannot be opened is linked anew.
    if (!window_.OpenFieldFile(doc_.GetFieldFilePath())) OnLinkField();
    return;
  }
  window_.OpenNewField();
}

void VendrelViewController::OnLinkField() { window_.RunLinkFieldDialog(); }
