// The undo and redo stacks of the program document. Each snapshot holds
// every program, so that undoing an edit that renumbered or renamed calls
// (deleting, moving or renaming a sub-program) gives every call back the
// program it called.
#include "program/UndoSnapshot.h"
#include "document/VendrelDoc.h"

bool CVendrelDoc::PushSnapshot(bool redo, bool clearRedo) {
  // Every edit pushes its snapshot first. A running simulation holds plain
  // pointers into the blocks, so it lets go of them before anything changes.
  m_host.StopSimulationRun();
  UndoStackFile& stack = Stack(redo);
  if (!stack.Push(EncodeSnapshot(m_programs))) {
    m_host.ShowMessage(UndoStackWriteFailedMessage(stack), MessageIcon::Stop);
    return false;
  }
  if (!redo && clearRedo) m_redoFile.Truncate(0);
  m_host.SetModifiedFlag(true);
  return true;
}

bool CVendrelDoc::HasSnapshot(bool redo) const { return Stack(redo).Size() > 0; }

void CVendrelDoc::EmptyUndoStacks() {
  m_undoFile.Truncate(0);
  m_redoFile.Truncate(0);
}

bool CVendrelDoc::RestoreSnapshot(bool redo) {
  UndoStackFile& stack = Stack(redo);
  if (!stack.IsOpen() || stack.Size() == 0) return false;
  // The whole snapshot is read and checked before anything changes.
  std::optional<StoredSnapshot> snapshot = ReadNewestSnapshot(
      stack.Size(), [&stack](std::uint64_t offset, std::size_t count) { return stack.Read(offset, count); });
  if (!snapshot) {
    stack.Truncate(0);  // nothing below a damaged snapshot can be trusted either
    return false;
  }
  if (!PushSnapshot(!redo, false)) return false;
  stack.Truncate(snapshot->start);

  const bool showMain = IsCurrentProgramMain();
  SetCurrentToNothing();
  m_programs = std::move(snapshot->programs);
  BlockList* shown = showMain ? m_programs.front().get() : FindFirstSubProgram();
  if (shown != nullptr) ShowProgramGroup(shown);
  ResetInsertPoint();
  m_host.SetModifiedFlag(true);
  UpdateProgramText();
  m_host.ClearProgramDrawer();
  FillProgramDrawer();
  m_host.RefreshChart();
  return true;
}
