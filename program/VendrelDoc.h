#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/Archive.h"
#include "program/ProgramDocumentHost.h"
#include "program/ProgramList.h"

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
  CVendrelDoc(const CVendrelDoc&) = delete;
  CVendrelDoc& operator=(const CVendrelDoc&) = delete;

  // ---- life cycle and the program file ----
  bool OnNewDocument();
  void DeleteContents();
  // False when the file cannot be read or is no program file; the document
  // is then left for the caller to replace with a new one.
  bool OnOpenDocument(const std::string& path);
  // Writes through a temporary file; the path and the relative field path
  // change only when the file was written.
  bool OnSaveDocument(const std::string& path);
  // Opening as the open commands do it: on failure a new document and the
  // message "无法识别的文件格式。".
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
  // when it is not well formed.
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

  // ---- insertion point ----
  void ResetInsertPoint();

  // ---- text and views ----
  void UpdateProgramText();
  std::string GetProgramText() const;
  void FillProgramDrawer();

  // ---- undo and redo ----
  void PushSnapshot(bool redo, bool clearRedo);
  void EmptyUndoStacks();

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
  // The thirteen field-object lists of the linked field arrive with the
  // field model; the document will own their objects.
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

  ProgramDocumentHost& m_host;
  std::string m_strPathName;  // the document's own path; empty while new
};
