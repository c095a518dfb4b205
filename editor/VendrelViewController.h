#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ProgramFlowController.h"
#include "program/BlockClipboard.h"
#include "document/VendrelDoc.h"

class TemplateLibrary;

// The zoom of the charts and of the printed grid, in tenths of full size:
// one for the whole process, 10 whenever a programming view is made, held
// within 4 to 20 by the zoom commands.
extern int g_nZoomLevel;
inline constexpr int kDefaultZoomLevel = 10;
inline constexpr int kMinZoomLevel = 4;
inline constexpr int kMaxZoomLevel = 20;

// The palette strip at the view's left edge, in pixels.
inline constexpr int kPaletteWidth = 163;

// One item of the chart's popup menu; id 0 is a separator.
struct ContextMenuItem {
  int id;
  std::string caption;
  bool enabled = true;
  bool operator==(const ContextMenuItem&) const = default;
};

// What the new sub-program dialog ended with: the name, and in import mode
// the program read from a sub-program file (linked, calls resolved).
struct NewSubProgramChoice {
  std::string name;
  std::unique_ptr<BlockList> imported;
};

// The template the chooser returned.
struct TemplateChoice {
  std::string name;
  bool system = false;
};

// The enabled and checked state of one of the view's commands.
struct ViewCommandState {
  bool enabled = true;
  std::optional<bool> checked;  // none: the command has no check mark
};

// Everything the programming view's logic asks of its window and, through
// it, of the program frame and the application. Tests put a window without
// a display in its place.
class VendrelViewWindow {
 public:
  virtual ~VendrelViewWindow() = default;

  // The two charts: the main-program group's and the sub-program group's.
  // Exactly one of them shows.
  virtual ProgramFlowController& Chart(bool mainGroup) = 0;
  virtual void ShowChart(bool mainGroup) = 0;

  // The program drawer of the palette: one item per program.
  virtual void ClearProgramDrawer() = 0;
  virtual void InsertMainProgramItem(const std::string& caption, int index) = 0;
  virtual void AddSubProgramItem(const std::string& caption) = 0;
  virtual void SetProgramItemText(int index, const std::string& caption) = 0;

  // A modal message box with an OK button and the application's title.
  virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
  // The popup at the cursor; the chosen command, or 0.
  virtual int TrackContextMenu(const std::vector<ContextMenuItem>& items) = 0;
  // The modal dialogs of program management; none when cancelled.
  virtual std::optional<NewSubProgramChoice> RunNewSubProgramDialog() = 0;
  virtual std::optional<std::string> RunRenameDialog(const std::string& oldName) = 0;
  virtual std::optional<std::string> ChooseTemplateName(const std::string& initialName) = 0;
  virtual std::optional<TemplateChoice> ChooseTemplate() = 0;
  // The save dialog of sub-program files; the chosen path (UTF-8).
  virtual std::optional<std::string> ChooseSubProgramFile(const std::string& initialName) = 0;
  // The property dialog of the block's kind.
  virtual void EditBlockProperties(CBlock& block) = 0;

  virtual BlockClipboard& Clipboard() = 0;
  virtual const TemplateLibrary& ModuleTemplates() const = 0;

  // The field side: bring an open field forward (false when none is
  // open), open the linked field file or a new field (false when that
  // failed), or run the dialog that links a field (true on OK).
  virtual bool ActivateOpenField() = 0;
  virtual bool OpenFieldFile(const std::string& path) = 0;
  virtual bool OpenNewField() = 0;
  virtual bool RunLinkFieldDialog() = 0;
  // A new C-source document holding the text.
  virtual void OpenCodeEditor(const std::string& text) = 0;
  // The printed grid of the displayed group, printed or previewed.
  virtual void PrintGrid(bool preview) = 0;
};

// The programming view without its window: it turns palette clicks, chart
// notifications, popup choices, keys and commands into operations of the
// program document, and rebuilds the visible chart from the document.
// Every edit takes one path: an undo snapshot, the document's change, the C
// text regenerated into the text pane, the chart rebuilt.
class VendrelViewController : public ProgramFlowController::MsgInterface {
 public:
  VendrelViewController(CVendrelDoc& document, VendrelViewWindow& window);

  CVendrelDoc& Document() { return doc_; }
  InsertMode GetInsertMode() const { return insertMode_; }
  bool ShowingMain() const { return showingMain_; }
  bool ShowInfo() const { return showInfo_; }

  // The window's first update: insertion after the insertion point, the
  // chart built, the program drawer filled.
  void OnInitialUpdate();
  // Rebuilds the chart of the current group from the document.
  void RefreshFlowCtrl();

  // A palette item: a block kind of drawers 0 to 5, a program of drawer 6.
  void OnPaletteItem(int drawer, int item);
  // Below 1000 a block kind; 1000 + i the program at list index i.
  void InsertFromPalette(int code);
  // A block kind after the main chart's connector under the cursor.
  void InsertFromDrag(int code);

  // The Delete key and command.
  void DeleteSelectionOrProgram(bool cut);
  // A call's program becomes current, both undo stacks emptied, and the
  // chart of its group shows (the property dispatcher's answer to a call).
  void ShowCalledProgram(int programIndex);

  // The view's commands: the ids it handles, running one, and its state.
  static std::span<const int> CommandIds();
  bool Execute(int id);
  std::optional<ViewCommandState> State(int id);

  // The chart's notifications.
  void OnSelectionChanged(const std::vector<CBlock*>& blocks) override;
  void OnInsertPointChanged(int program, CBlock* above, CBlock* branch) override;
  void OnBlockDoubleClicked(BlockList* program, CBlock* block) override;
  void OnDrop(int program, CBlock* above, CBlock* branch) override;
  void OnContextMenu() override;
  void OnBlockClicked(BlockList* program, CBlock* block) override;
  void OnProgramMoved(int from, int to) override;

  // The popup's items as the state of the document gives them.
  std::vector<ContextMenuItem> ContextMenuItems();
  // The popup from "粘贴(&V)" on: what the selection and the insertion point offer.
  std::vector<ContextMenuItem> EditMenuItems();

 private:
  // The one path of an edit.
  void Edit(const std::function<void()>& change);
  ProgramFlowController& CurrentChart() { return window_.Chart(doc_.IsCurrentProgramMain()); }
  void ShowGroup(bool mainGroup);
  // The program of a chart column (columns count within the displayed group).
  BlockList* ProgramOfColumn(int column) const;
  bool HasSelection() const { return doc_.m_posSelFirst != nullptr; }
  bool WholeProgramSelected() const;
  bool ClipboardHoldsBlocks();
  void ClearSelection();
  // The rebuilt chart highlights the document's selection again; a
  // selection it cannot show (in the other group, or gone) is let go, so
  // that Delete and Cut act only on what is highlighted.
  void ShowSelectionIn(ProgramFlowController& chart);
  void MakeCurrent(BlockList* program);

  void SetInsertMode(int id);
  void OnUndoRedo(bool redo);
  void OnZoom(int level);
  void OnCut();
  void OnCopy();
  void OnPaste();
  void OnNewProgram();
  void OnShowInfo();
  void OnViewGroup(bool mainGroup);
  void UpdateGroupCheck(bool mainGroup, ViewCommandState& state);
  void OnDeleteProgram();
  void OnDeleteBlock();
  void OnSimulate();
  void OnLinkField();

  // Program management (VendrelViewPrograms.cpp).
  void OnNewSubProgram();
  void RenameSubProgram(BlockList& program);
  void OnSaveAsSubProgram();
  void SaveMainProgramAsSub();
  void WriteSubProgram(const BlockList& program, const std::string& path, std::string_view name);
  void OnSaveModuleTemplate();
  void OnLoadModuleTemplate();
  std::unique_ptr<BlockList> ReadModuleTemplate(const std::string& name, bool system);
  void AddSubProgram(std::unique_ptr<BlockList> program);

  CVendrelDoc& doc_;
  VendrelViewWindow& window_;
  InsertMode insertMode_ = INSERT_AFTER;
  bool showInfo_ = false;
  bool showingMain_ = true;
};
