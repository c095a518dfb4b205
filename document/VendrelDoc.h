#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field/FieldLists.h"
#include "program/Archive.h"
#include "program/BlockClipboard.h"
#include "document/ProgramDocumentHost.h"
#include "program/ProgramList.h"
#include "program/UndoStackFile.h"

// The document of a flow-chart project: the ordered program list with every
// block, the current program and the group of programs on screen, the
// insertion point, the selection and a pending drop target, and the path of
// the linked field file. It manages the programs (creating, deleting,
// moving, renaming, choosing the current one) and regenerates the C text
// into the program-text pane. It owns every program and block; everything
// else holds plain pointers that stay valid until the next edit.
//
// Block positions (insertion point, selection, drop target) are pointers to
// blocks of the program named beside them; a block keeps its address for
// as long as it is in its program.
class CVendrelDoc {
 public:
  explicit CVendrelDoc(ProgramDocumentHost& host);
  ~CVendrelDoc();
  CVendrelDoc(const CVendrelDoc&) = delete;
  CVendrelDoc& operator=(const CVendrelDoc&) = delete;

  // ---- life cycle and the program file ----
  bool OnNewDocument();
  void DeleteContents();
  // Frees the field objects before the document goes away.
  void OnCloseDocument();
  void FreeFieldObjects();
  // False when the file cannot be read or is no program file. A file that
  // cannot be read at all (missing, no permission, no regular file) leaves
  // the document as it was, m_bLoadFailed clear; any other failure has let
  // the old programs go (m_bLoadFailed set), and the caller replaces the
  // document with a new one.
  bool OnOpenDocument(const std::string& path);
  // Writes through a temporary file; the path and the relative field path
  // change only when the file was written.
  bool OnSaveDocument(const std::string& path);
  // Opening as the open commands do it, with one message for a failure: a
  // file that cannot be read leaves the document as it was, with
  // "无法打开文件“%s”。"; one that is no program file leaves a new document,
  // with "无法识别的文件格式。".
  bool OpenProgramFile(const std::string& path);
  // The file's bytes in and out (loading leaves m_bLoadFailed set on failure).
  void LoadProgramBytes(std::span<const std::uint8_t> bytes);
  Bytes StoreProgramBytes();

  const std::string& GetPathName() const { return m_strPathName; }

  // ---- the program list ----
  BlockList* AddProgram(std::string name);
  struct NewProgram {
    BlockList* program;
    int position;  // 1-based among the main programs
  };
  NewProgram NewMainProgram();
  // Both take a program from outside (paste, import) and refuse it, false,
  // when it is not well formed (ProgramCheck.h). InsertMainProgram takes
  // it linked; AppendSubProgram takes it as stored and restores its links
  // from the stored positions first.
  [[nodiscard]] bool InsertMainProgram(std::unique_ptr<BlockList> program);
  [[nodiscard]] bool AppendSubProgram(std::unique_ptr<BlockList> program);
  // The deleted program's index, or -1.
  int DeleteCurrentProgram(bool cut, bool& isMain);
  void RemoveCurrentMainProgram();
  // The deleted program's index, or 0 when nothing was deleted.
  int DeleteCurrentSubProgram();
  void ShiftCallIndices(bool up);
  void SelectProgram(int index, bool clearUndo);
  void ShowProgramGroup(BlockList* program);
  void MoveProgram(BlockList* program, BlockList* before);
  void RenameProgram(const std::string& newName);

  int GetMainProgramCount() const;
  bool IsCurrentProgramMain() const;
  bool ProgramNameExists(std::string_view name) const;
  BlockList* FindFirstSubProgram() const;
  int ProgramListIndex(const BlockList* program) const;  // -1 when not in the list
  std::string MakeUniqueProgramName(std::string_view name) const;

  // ---- editing the block graph (VendrelDocEditing.cpp) ----
  // What EditBlock does with the kind.
  enum EditMode : int {
    EDIT_INSERT_AFTER = 1,   // after the insertion point (with its branch)
    EDIT_INSERT_BEFORE = 2,  // before the insertion point
    EDIT_REPLACE = 3,        // in place of the selection
    EDIT_DELETE = 4,         // delete the selection (kind unused)
    EDIT_MOVE = 5,           // move the selection to the drop target (kind unused)
    EDIT_COPY = 6,           // copy the selection to the drop target (kind unused)
    EDIT_DROP_AFTER = 7,     // after the drop target
    EDIT_DROP_BEFORE = 8,    // before the drop target
  };
  // Pushes an undo snapshot, edits, regenerates the text and refreshes the
  // chart. Returns the new block of modes 1 to 3, 7 and 8, else null (also
  // when the snapshot could not be stored and nothing was edited).
  CBlock* EditBlock(std::int32_t kind, int mode);
  // A new block of the kind, with the placeholders, join or loop end it
  // needs, in the program that holds `position`. Null when refused.
  CBlock* InsertBlockAfter(CBlock* position, std::int32_t kind, CBlock* branch);
  CBlock* InsertBlockBefore(std::int32_t kind, CBlock* position);
  CBlock* FillPlaceholder(CBlock* position, std::int32_t kind);
  CBlock* ReplaceSelection(std::int32_t kind);
  bool DeleteSelection();
  // The selection to the drop target: after it (mode 0) or before it
  // (mode 1), into it when it is a placeholder. The selection becomes the
  // moved or copied run.
  bool MoveSelection(BlockList* dropProgram, CBlock* dropPosition, int dropMode, CBlock* dropBranch);
  bool CopySelectionTo(BlockList* dropProgram, CBlock* dropPosition, int dropMode, CBlock* dropBranch);
  // Puts a linked run of whole structures into the program at `position`
  // and returns its first block; null (the run discarded) after an end
  // block or before a start block.
  CBlock* InsertBlockRun(bool before, CBlock* position, BlockList& program, BlockList run,
                         const std::vector<std::int32_t>& joinCodes, CBlock* branch);
  static std::vector<std::int32_t> CollectJoinBranchCodes(const BlockList& run);

  // ---- insertion point and selection (VendrelDocSelection.cpp) ----
  void ResetInsertPoint();
  void MoveInsertPointOutOfSelection();
  void NormalizeSelection();
  // The blocks of the printed grid under a pixel column and row range.
  void SelectAtGridPoint(int y1, int y2, int x, int zoom);
  // The program that holds the block; null when none does.
  BlockList* FindProgramOf(const CBlock* block) const;

  // ---- text and views ----
  void UpdateProgramText();
  std::string GetProgramText() const;
  void FillProgramDrawer();

  // ---- undo and redo (VendrelDocUndo.cpp) ----
  // A snapshot of every program onto the undo stack (redo flag clear;
  // clear-redo then empties the redo stack) or the redo stack. False, after
  // telling the user, when the stack file could not take it: the edit that
  // wanted it must not happen, or undo would go back past it.
  [[nodiscard]] bool PushSnapshot(bool redo, bool clearRedo);
  // Undo (redo flag clear) or redo: the newest snapshot of that stack
  // replaces the programs, the present state going onto the other stack.
  // False when the stack is empty, damaged (it is then emptied), or the
  // present state could not be stored; the document is then left as it was.
  bool RestoreSnapshot(bool redo);
  bool HasSnapshot(bool redo) const;
  void EmptyUndoStacks();
  int m_nTempFileNumber = 0;  // the number in the names of the stack files

  // ---- the block clipboard (VendrelDocClipboard.cpp) ----
  // The selection onto the clipboard; false with a message when there is
  // no selection or the clipboard did not take it.
  bool CopySelection(BlockClipboard& clipboard);
  // Pastes by insertion mode (1 after, 2 before, 3 replace); a whole
  // program pasted as a sub-program comes back in `newProgram`. Returns
  // whether the clipboard held blocks that were dealt with.
  bool Paste(BlockClipboard& clipboard, int mode, BlockList*& newProgram);

  // ---- the linked field file ----
  std::string GetFieldFilePath() const;
  std::string MakePathRelative(std::string_view path) const;

  // ---- state, read and set by the editing operations and the views ----
  ProgramList m_programs;                 // the program list
  std::vector<BlockList*> m_displayed;    // the displayed group, in program-list order
  BlockList* m_pCurrent = nullptr;        // the current program
  CBlock* m_posInsert = nullptr;          // the insertion point, a block of the current program
  CBlock* m_posInsertBranch = nullptr;    // the head of the chosen branch of an if at the insertion point
  CBlock* m_posSelFirst = nullptr;        // the selection: from here ...
  CBlock* m_posSelEnd = nullptr;          // ... up to, not including, this block (null: to the end)
  BlockList* m_pSelProgram = nullptr;     // the program that holds the selection
  CBlock* m_posDrop = nullptr;            // drop target: block,
  CBlock* m_posDropBranch = nullptr;      // branch head,
  BlockList* m_pDropProgram = nullptr;    // program,
  int m_nDropMode = 0;                    // 0 after, 1 before
  // The thirteen field-object lists of the linked field; the document owns
  // their objects, the field document and view read and fill them.
  FieldObjectLists m_field;
  bool m_bLoadFailed = false;
  std::string m_strFieldPath;  // as stored: relative to the program file's folder, or absolute

 private:
  void RefillDisplayedGroup();
  // Clears the selection and the drop target when they lie in the program.
  void ForgetProgram(const BlockList* program);
  void PlaceInsertPointOnFirstBlock();
  void RenameMainPrograms();
  void RenumberCallsAfterMove(int from, int to);
  void SetCurrentToNothing();
  BlockList* InsertBeforeFirstSubProgram(std::unique_ptr<BlockList> program);

  // The selection as list positions, made whole first; none when the
  // selection is missing or stale.
  struct SelectionSpan {
    BlockList* program;
    std::size_t first;
    std::size_t end;
  };
  std::optional<SelectionSpan> EditableSelection();
  std::optional<SelectionSpan> SelectionPositions() const;
  void SetSelection(BlockList* program, std::size_t first, std::size_t end);
  void ClearSelection();
  void ClearDropTarget();
  // Forgets every position that names one of the blocks about to go.
  void ForgetBlocks(const BlockList& gone, CBlock* replacement);

  // Where a run goes: between two blocks, or in place of a placeholder.
  struct RunTarget {
    CBlock* before;
    CBlock* after;
    CBlock* placeholder;
    std::size_t at;  // list position of its first block
    std::int32_t row, column, branch;
  };
  static std::optional<RunTarget> FindRunTarget(BlockList& program, CBlock& position, bool before, CBlock* branch);
  CBlock* PlaceRun(BlockList& program, const RunTarget& target, BlockList run, const std::vector<std::int32_t>& joinCodes);
  CBlock* InsertNewBlock(BlockList& program, const RunTarget& target, std::int32_t kind);
  CBlock* FillPlaceholderIn(BlockList& program, CBlock& placeholder, std::int32_t kind);
  // Takes the selected run out of the flow and the list, unlinked from its
  // surroundings; a branch it emptied gets a placeholder.
  struct CutResult {
    BlockList blocks;
    CBlock* before;
    CBlock* after;
    CBlock* placeholder;
    std::size_t at;
    std::int32_t column, branch;
  };
  CutResult CutRun(BlockList& program, std::size_t first, std::size_t end);
  // Where a run goes to take the place of the one cut.
  static RunTarget TargetOfGap(BlockList& program, const CutResult& cut);
  bool SelectionRefused(const SelectionSpan& span) const;
  bool DropRefused(const SelectionSpan& span, BlockList* dropProgram, CBlock* dropPosition, int dropMode,
                   CBlock* dropBranch, bool moving) const;
  bool DragSelection(BlockList* dropProgram, CBlock* dropPosition, int dropMode, CBlock* dropBranch, bool moving);

  // The clipboard's run, read and checked; none when it is no block list.
  std::optional<BlockList> ReadClipboardRun(const Bytes& bytes) const;
  bool ResolveCalls(BlockList& run);
  bool PasteProgram(BlockList run, BlockList*& newProgram);
  void PastePiece(BlockList run, int mode);

  UndoStackFile& Stack(bool redo) { return redo ? m_redoFile : m_undoFile; }
  const UndoStackFile& Stack(bool redo) const { return redo ? m_redoFile : m_undoFile; }

  ProgramDocumentHost& m_host;
  std::string m_strPathName;  // the document's own path; empty while new
  UndoStackFile m_undoFile;
  UndoStackFile m_redoFile;
};
