#pragma once

#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "editor/DrawerCtrl.h"
#include "editor/DrawerListCtrl.h"
#include "editor/ProgramFlowCtrl.h"
#include "editor/QtBlockClipboard.h"
#include "editor/TemplateLibrary.h"
#include "editor/VendrelViewController.h"
#include "platform/View.h"

class QDialog;
class QMenu;

// What the programming view asks of the application around it: the field
// window and the code editor. The application implements it.
class VendrelViewHost {
 public:
  virtual ~VendrelViewHost() = default;
  // Brings the open field forward; false when no field is open.
  virtual bool ActivateOpenField() = 0;
  // Opens the field file, or a new field, beside the program; false when
  // that failed.
  virtual bool OpenFieldFile(const std::string& path) = 0;
  virtual bool OpenNewField() = 0;
  // The dialog that links a field file to the program; true when OK
  // changed the link.
  virtual bool RunLinkFieldDialog(CVendrelDoc& program) = 0;
  // A new C-source document holding the text, marked modified.
  virtual void OpenCodeEditor(const std::string& text) = 0;
};

// The programming view: the palette at its left edge and, right of it, the
// flow chart of the main programs or of the sub-programs. It owns the
// palette and the two charts and no block; its decisions are
// VendrelViewController's, and this window carries them out with widgets,
// dialogs and the desktop clipboard.
class CVendrelView : public View,
                     protected VendrelViewWindow,
                     private IDrawerCtrl,
                     private IDrawerListCtrl {
  Q_OBJECT

 public:
  CVendrelView(Document* document, CVendrelDoc& program, VendrelViewHost& host, QWidget* parent = nullptr);
  ~CVendrelView() override;

  VendrelViewController& Controller() { return controller_; }
  // The child windows; a view built without them has none of these.
  CProgramFlowCtrl& MainChart() const { return *mainFlow_; }
  CProgramFlowCtrl& SubChart() const { return *subFlow_; }
  CDrawerCtrl& Palette() const { return *drawer_; }
  CDrawerListCtrl& DrawerList(int drawer) const { return *lists_[static_cast<std::size_t>(drawer)]; }

  // What the program document asks of its view.
  virtual void RefreshFlowCtrl() { controller_.RefreshFlowCtrl(); }
  InsertMode CurrentInsertMode() const { return controller_.GetInsertMode(); }
  void ClearProgramDrawer() override;
  virtual void AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages& images);
  virtual void RemoveProgramItem(int index);

  void OnInitialUpdate() override;
  // The document changed as a whole (new, opened): the chart is rebuilt.
  void OnUpdate(View* sender) override;

  // How modal dialogs and the popup run (tests work them without a loop).
  using DialogRunner = std::function<int(QDialog&)>;
  using MenuRunner = std::function<QAction*(QMenu&)>;
  void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
  void SetMenuRunner(MenuRunner runner) { runMenu_ = std::move(runner); }

 protected:
  // For a view that draws the programs and holds the palette its own way:
  // it keeps this view's decisions, commands and dialogs, and the charts'
  // logic without their windows, but no chart window and no palette.
  struct WithoutChildWindows {};
  CVendrelView(Document* document, CVendrelDoc& program, VendrelViewHost& host, WithoutChildWindows,
               QWidget* parent = nullptr);

  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The wheel over the palette scrolls its open drawer a line per notch.
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // VendrelViewWindow.
  ProgramFlowController& Chart(bool mainGroup) override;
  void ShowChart(bool mainGroup) override;
  void InsertMainProgramItem(const std::string& caption, int index) override;
  void AddSubProgramItem(const std::string& caption) override;
  void SetProgramItemText(int index, const std::string& caption) override;
  void ShowMessage(std::string_view text, MessageIcon icon) override;
  int TrackContextMenu(const std::vector<ContextMenuItem>& items) override;
  std::optional<NewSubProgramChoice> RunNewSubProgramDialog() override;
  std::optional<std::string> RunRenameDialog(const std::string& oldName) override;
  std::optional<std::string> ChooseTemplateName(const std::string& initialName) override;
  std::optional<TemplateChoice> ChooseTemplate() override;
  std::optional<std::string> ChooseSubProgramFile(const std::string& initialName) override;
  void EditBlockProperties(CBlock& block) override;
  BlockClipboard& Clipboard() override { return clipboard_; }
  const TemplateLibrary& ModuleTemplates() const override { return templates_; }
  bool ActivateOpenField() override { return host_.ActivateOpenField(); }
  bool OpenFieldFile(const std::string& path) override { return host_.OpenFieldFile(path); }
  bool OpenNewField() override { return host_.OpenNewField(); }
  bool RunLinkFieldDialog() override;
  void OpenCodeEditor(const std::string& text) override { host_.OpenCodeEditor(text); }
  void PrintGrid(bool preview) override;

 private:
  CVendrelView(Document* document, CVendrelDoc& program, VendrelViewHost& host, bool childWindows, QWidget* parent);

  // The palette.
  void OnItemClicked(CDrawerListCtrl* list, int item) override;
  CDrawerListCtrl* ProgramDrawer() const;

  void BuildChildWindows();
  void BindCommands();
  void LayoutChildren();

  CVendrelDoc& program_;
  VendrelViewHost& host_;
  QtBlockClipboard clipboard_;
  TemplateLibrary templates_;
  // The charts: the windows, or else their logic alone (main, sub).
  CProgramFlowCtrl* mainFlow_ = nullptr;
  CProgramFlowCtrl* subFlow_ = nullptr;
  std::array<std::unique_ptr<WindowlessProgramFlow>, 2> windowlessFlows_;
  CDrawerCtrl* drawer_ = nullptr;
  std::array<QPointer<CDrawerListCtrl>, kPaletteDrawerCount> lists_;
  VendrelViewController controller_;
  DialogRunner runDialog_;
  MenuRunner runMenu_;
  int wheelRemainder_ = 0;
};
