/*
 * The editor view widget, with a palette of drawers on the left and two flow charts (main program
 * and sub-program) filling the space to its right. Only one chart is shown at a time. Commands,
 * palette clicks and key presses are forwarded to a VendrelViewController, which calls back
 * through this view for drawer updates, messages, context menus and dialogs. Built without child
 * windows, the view takes its charts from windowless flows, and the palette and layout methods
 * find null pointers and do nothing. Dialogs and menus run through runDialog_ and runMenu_, which
 * call exec by default.
 */
#include "editor/VendrelView.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QWheelEvent>
#include <cstdlib>

#include "editor/BlockDialog.h"
#include "editor/BlockProperties.h"
#include "editor/GridPrinting.h"
#include "editor/ModuleFiles.h"
#include "editor/PaletteItems.h"
#include "editor/PaletteTables.h"
#include "editor/SubProgramDialogs.h"
#include "editor/TemplateDialogs.h"
#include "platform/Document.h"
#include "platform/FileDialogs.h"
#include "platform/Folders.h"
#include "platform/MessageService.h"
#include "program/DataFolder.h"

namespace {

// The two backgrounds show at a glance which chart is visible.
const QColor kMainChartBackground(235, 241, 255);
const QColor kSubChartBackground(232, 236, 175);

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The UTF-8 bytes become the path as they are, whatever the locale, and "template" is appended as
// the root for the module templates' built-in folder.
std::filesystem::path TemplateRoot(const QString& folder) {
  const QByteArray utf8 = folder.toUtf8();
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())) / "template";
}

// The main and sub-program charts without windows.
std::array<std::unique_ptr<WindowlessProgramFlow>, 2> WindowlessFlows() {
  // Both windowless charts use the same box image sizes as the windowed ones.
  const ProgramFlowCtrlInter::BoxImageSizes boxSizes = ChartBoxImageSizes();
  return {std::make_unique<WindowlessProgramFlow>(boxSizes), std::make_unique<WindowlessProgramFlow>(boxSizes)};
}

}  // namespace

// Both public constructors delegate to the private one with a flag for child windows.
CVendrelView::CVendrelView(Document* document, CVendrelDoc& program, VendrelViewHost& host, QWidget* parent)
    : CVendrelView(document, program, host, true, parent) {}

CVendrelView::CVendrelView(Document* document, CVendrelDoc& program, VendrelViewHost& host, WithoutChildWindows,
                           QWidget* parent)
    : CVendrelView(document, program, host, false, parent) {}

CVendrelView::CVendrelView(Document* document, CVendrelDoc& program, VendrelViewHost& host, bool childWindows,
                           QWidget* parent)
    : View(document, parent),
      program_(program),
      host_(host),
      templates_(UserDataFolder(), TemplateRoot(ProgramFolder()), kModuleTemplateFolder,
                 kModuleTemplateExtension, kModuleTemplateFileKind),
      // The controller takes the charts as it is made.
      mainFlow_(childWindows ? new CProgramFlowCtrl(this) : nullptr),
      subFlow_(childWindows ? new CProgramFlowCtrl(this) : nullptr),
      windowlessFlows_(childWindows ? decltype(windowlessFlows_){} : WindowlessFlows()),
      drawer_(childWindows ? new CDrawerCtrl(this) : nullptr),
      controller_(program, *this),
      runDialog_([](QDialog& dialog) { return dialog.exec(); }),
      runMenu_([](QMenu& menu) { return menu.exec(QCursor::pos()); }) {
  // Strong focus lets the view take keyboard focus, which plain Delete needs.
  setFocusPolicy(Qt::StrongFocus);
  // BuildChildWindows dereferences the windows, so it runs only when they were made.
  if (childWindows) BuildChildWindows();
  BindCommands();
}

CVendrelView::~CVendrelView() {
  // The charts report to the controller until they go.
  for (const bool mainGroup : {true, false}) CVendrelView::Chart(mainGroup).SetListener(nullptr);
}

void CVendrelView::BuildChildWindows() {
  mainFlow_->SetBackground(kMainChartBackground);
  subFlow_->SetBackground(kSubChartBackground);
  subFlow_->hide();
  drawer_->SetListener(this);
  // List d goes into lists_ at index d, the same index OnItemClicked reports to the controller as
  // the drawer number.
  for (int d = 0; d < kPaletteDrawerCount; ++d) {
    auto* list = new CDrawerListCtrl(drawer_);
    list->SetListener(this);
    AddKindItems(*list, d);
    drawer_->AddDrawer(FromUtf8(PaletteDrawerTable[static_cast<std::size_t>(d)].caption), list);
    lists_[static_cast<std::size_t>(d)] = list;
  }
  // A press anywhere in the view gives it the keys (Delete acts on the chart).
  for (QWidget* child : {static_cast<QWidget*>(mainFlow_), static_cast<QWidget*>(subFlow_), static_cast<QWidget*>(drawer_)}) {
    // The filter only takes focus and passes the event on; see eventFilter.
    child->installEventFilter(this);
  }
}

void CVendrelView::BindCommands() {
  // Each controller command gets an execute handler and a UI update handler.
  for (const int id : VendrelViewController::CommandIds()) {
    OnCommand(id, [this, id] { controller_.Execute(id); });
    CommandTarget::OnUpdate(id, [this, id](CommandUpdate& update) {
      const std::optional<ViewCommandState> state = controller_.State(id);
      // A command without state leaves its UI element as it is.
      if (!state) return;
      update.Enable(state->enabled);
      // The check mark is set only when the state carries a check value.
      if (state->checked) update.SetCheck(*state->checked);
    });
  }
}

void CVendrelView::OnInitialUpdate() {
  controller_.OnInitialUpdate();
  setFocus();
}

// Every document update refreshes the chart.
void CVendrelView::OnUpdate(View*) { controller_.RefreshFlowCtrl(); }

// ---- layout and input ----

void CVendrelView::LayoutChildren() {
  if (drawer_ == nullptr) return;
  // Clamped at 0, so a view narrower than the palette gives the charts zero width instead of a
  // negative one.
  const int chartWidth = std::max(0, width() - kPaletteWidth);
  drawer_->setGeometry(0, 0, kPaletteWidth, height());
  // Both charts share one rectangle; ShowChart hides one of them.
  mainFlow_->setGeometry(kPaletteWidth, 0, chartWidth, height());
  subFlow_->setGeometry(kPaletteWidth, 0, chartWidth, height());
}

void CVendrelView::resizeEvent(QResizeEvent*) { LayoutChildren(); }

void CVendrelView::keyPressEvent(QKeyEvent* event) {
  // Only Delete without modifiers is handled here; other keys go to the base view.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    controller_.DeleteSelectionOrProgram(false);
    // The chart is refreshed after the controller deletes.
    controller_.RefreshFlowCtrl();
    return;
  }
  View::keyPressEvent(event);
}

void CVendrelView::wheelEvent(QWheelEvent* event) {
  // One standard wheel notch in Qt's angleDelta units, which are eighths of a degree.
  constexpr int kNotch = 120;
  // Deltas add up across events. Three 40-unit events give one step on the third; a single 250
  // gives two steps and keeps 10 for the next event.
  wheelRemainder_ += event->angleDelta().y();
  // The palette's geometry is in this view's coordinates, the same space as the event position.
  const bool overPalette = drawer_ != nullptr && drawer_->geometry().contains(event->position().toPoint());
  while (std::abs(wheelRemainder_) >= kNotch) {
    const int step = wheelRemainder_ > 0 ? kNotch : -kNotch;
    if (overPalette) {
      drawer_->ScrollOpenDrawer(step);
    } else {
      // Scrolls the chart of the current program's group.
      Chart(program_.IsCurrentProgramMain()).ScrollByWheel(step);
    }
    wheelRemainder_ -= step;
  }
  // The wheel event is always accepted, so it does not propagate to the parent.
  event->accept();
}

bool CVendrelView::eventFilter(QObject* watched, QEvent* event) {
  // Any mouse press in a child gives the view focus; the event itself is passed on unchanged.
  if (event->type() == QEvent::MouseButtonPress) setFocus(Qt::MouseFocusReason);
  return View::eventFilter(watched, event);
}

// ---- the charts ----

ProgramFlowController& CVendrelView::Chart(bool mainGroup) {
  if (CProgramFlowCtrl* window = mainGroup ? mainFlow_ : subFlow_) return window->Controller();
  return windowlessFlows_[mainGroup ? 0 : 1]->Controller();
}

void CVendrelView::ShowChart(bool mainGroup) {
  // Without child windows there is nothing to show or hide.
  if (mainFlow_ == nullptr) return;
  mainFlow_->setVisible(mainGroup);
  subFlow_->setVisible(!mainGroup);
}

// ---- the palette ----

CDrawerListCtrl* CVendrelView::ProgramDrawer() const { return lists_[kProgramDrawer].data(); }

// Finds the drawer index by pointer; clicks from an unknown list are ignored.
void CVendrelView::OnItemClicked(CDrawerListCtrl* list, int item) {
  for (int d = 0; d < kPaletteDrawerCount; ++d) {
    if (lists_[static_cast<std::size_t>(d)] == list) {
      controller_.OnPaletteItem(d, item);
      return;
    }
  }
}

void CVendrelView::ClearProgramDrawer() {
  // Without child windows the drawer list is null and the call does nothing.
  if (CDrawerListCtrl* list = ProgramDrawer()) list->RemoveAll();
}

void CVendrelView::AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages& images) {
  if (CDrawerListCtrl* list = ProgramDrawer()) {
    list->AddItem(QString::fromStdString(caption), FromUtf8(images[0]), FromUtf8(images[1]), FromUtf8(images[2]));
  }
}

void CVendrelView::RemoveProgramItem(int index) {
  if (CDrawerListCtrl* list = ProgramDrawer()) list->RemoveItem(index);
}

void CVendrelView::InsertMainProgramItem(const std::string& caption, int index) {
  if (CDrawerListCtrl* list = ProgramDrawer()) list->InsertMainProgramItem(QString::fromStdString(caption), index);
}

void CVendrelView::AddSubProgramItem(const std::string& caption) {
  if (CDrawerListCtrl* list = ProgramDrawer()) list->AddItem(QString::fromStdString(caption), SubProgramIconNames());
}

void CVendrelView::SetProgramItemText(int index, const std::string& caption) {
  if (CDrawerListCtrl* list = ProgramDrawer()) list->SetItemText(index, QString::fromStdString(caption));
}

// ---- boxes and dialogs ----

void CVendrelView::ShowMessage(std::string_view text, MessageIcon icon) {
  Messages().Show({FromUtf8(text), icon == MessageIcon::Stop ? MessageService::Icon::Stop : MessageService::Icon::None,
                   MessageService::Buttons::Ok});
}

int CVendrelView::TrackContextMenu(const std::vector<ContextMenuItem>& items) {
  QMenu menu(this);
  for (const ContextMenuItem& item : items) {
    // Id 0 marks a separator. Since 0 is also the dismissal result, no real item may use it.
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(item.caption));
    action->setData(item.id);
    action->setEnabled(item.enabled);
  }
  // A dismissed menu yields null and therefore 0.
  QAction* chosen = runMenu_(menu);
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

std::optional<NewSubProgramChoice> CVendrelView::RunNewSubProgramDialog() {
  CNewFunc dialog(program_.m_programs, this);
  // Any result other than Accepted, such as Cancel or closing the window, gives none.
  if (runDialog_(dialog) != QDialog::Accepted) return std::nullopt;
  // TakeImported yields null unless the dialog was in import mode.
  return NewSubProgramChoice{dialog.ProgramName().toStdString(), dialog.TakeImported()};
}

std::optional<std::string> CVendrelView::RunRenameDialog(const std::string& oldName) {
  CSubNameDlg dialog(program_.m_programs, QString::fromStdString(oldName), this);
  if (runDialog_(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.ProgramName().toStdString();
}

std::optional<std::string> CVendrelView::ChooseTemplateName(const std::string& initialName) {
  CTemplateNameDlg dialog(templates_, QString::fromStdString(initialName), this);
  if (runDialog_(dialog) != QDialog::Accepted) return std::nullopt;
  // The dialog returns the name already trimmed of blanks.
  return dialog.Name().toStdString();
}

std::optional<TemplateChoice> CVendrelView::ChooseTemplate() {
  CTemplateBrowseDlg dialog(templates_, TEMPLATE_IMAGE_MODULE, this);
  if (runDialog_(dialog) != QDialog::Accepted) return std::nullopt;
  return TemplateChoice{dialog.ChosenName().toStdString(), dialog.ChosenIsSystem()};
}

std::optional<std::string> CVendrelView::ChooseSubProgramFile(const std::string& initialName) {
  FileDialogService::Request request;
  // open=false asks for a file to save to.
  request.open = false;
  request.filter = FromUtf8(kSubProgramFilter);
  request.defaultExtension = FromUtf8(kSubProgramExtension);
  request.initialName = QString::fromStdString(initialName);
  const std::optional<QString> path = FileDialogs().Choose(request);
  if (!path) return std::nullopt;
  return path->toStdString();
}

namespace {

// The property dispatcher's way back into the view.
class ViewBlockPropertiesHost : public DocumentBlockPropertiesHost {
 public:
  // Fills in the view-side parts of the block properties host: the parent for dialogs, showing a
  // called program and refreshing the current block's text. The document parts stay with the base
  // class.
  ViewBlockPropertiesHost(CVendrelDoc& document, QWidget* parent, VendrelViewController& view,
                          std::function<void()> refreshBlockText)
      : DocumentBlockPropertiesHost(document),
        parent_(parent),
        view_(view),
        refreshBlockText_(std::move(refreshBlockText)) {}
  QWidget* DialogParent() override { return parent_; }
  void ShowCalledProgram(int programIndex) override { view_.ShowCalledProgram(programIndex); }
  void RefreshCurrentBlockText() override { refreshBlockText_(); }

 private:
  QWidget* parent_;
  VendrelViewController& view_;
  std::function<void()> refreshBlockText_;
};

}  // namespace

// The host lives only for this call, and property dialogs run through runDialog_ like every other
// dialog.
void CVendrelView::EditBlockProperties(CBlock& block) {
  // The chart of the current group, which a call may have changed.
  ViewBlockPropertiesHost host(program_, this, controller_,
                               [this] { Chart(program_.IsCurrentProgramMain()).RefreshCurrentBlockText(); });
  ::EditBlockProperties(block, host, [this](BlockDialog& dialog) { return runDialog_(dialog); });
}

void CVendrelView::PrintGrid(bool preview) {
  // Takes a snapshot of zoom, insert mode and the info flag, so printing matches the view as it is
  // now.
  const GridViewState state{g_nZoomLevel, controller_.GetInsertMode(), controller_.ShowInfo()};
  if (preview) {
    PreviewGrid(program_, state, this);
  } else {
    ::PrintGrid(program_, state, this);
  }
}

bool CVendrelView::RunLinkFieldDialog() {
  // The link is stored in the program file: a new one is a change to save.
  const bool linked = host_.RunLinkFieldDialog(program_);
  // The modified flag is set only when the dialog reports a link; a cancel leaves it unchanged.
  if (linked) GetDocument()->SetModifiedFlag(true);
  return linked;
}
