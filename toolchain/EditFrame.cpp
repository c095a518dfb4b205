/*
 * Builds the code editor's frame. OnCreate adds the toolbar, a status bar, the hidden output bar
 * at the bottom and the menus. The status bar holds a ready label and three indicator panes. The
 * Build commands hand the active editor's text to BuildEditorText, with a runner and a build
 * window that exist for that one call only.
 */
#include "toolchain/EditFrame.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "resources/CommandIds.h"
#include "controls/ControlBar.h"
#include "toolchain/DownDialog.h"
#include "toolchain/EditToolbar.h"
#include "toolchain/MyEditView.h"
#include "toolchain/ToolChainBuild.h"
#include "platform/CommandRouter.h"
#include "platform/Folders.h"
#include "platform/PngImage.h"
#include "program/Ports.h"

CEditFrame::CEditFrame(std::vector<MenuEntry> menu, Accelerators keys) : menu_(std::move(menu)) {
  SetAccelerators(std::move(keys));
  // Build(false) compiles; Build(true) compiles and then downloads.
  OnCommand(Cmd::kBuild, [this] { Build(false); });
  OnCommand(Cmd::kCompileAndDownload, [this] { Build(true); });
  OnCommand(Cmd::kToggleOutputBar, [this] { outputBar_->setVisible(!outputBar_->isVisible()); });
  // The menu check mark follows whether the output bar is visible.
  OnUpdate(Cmd::kToggleOutputBar, [this](CommandUpdate& u) { u.SetCheck(outputBar_->isVisible()); });
}

CMyEditView* CEditFrame::EditView() const { return qobject_cast<CMyEditView*>(GetActiveView()); }

bool CEditFrame::OnCreate() {
  CreateToolBar();

  QStatusBar* status = statusBar();
  status->addWidget(new QLabel(QStringLiteral("就绪")), 1);
  for (const char* indicator : {"大写", "数字", "滚动"}) {
    auto* pane = new QLabel;
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    // Each pane is made as wide as its indicator word plus 8 pixels; the panes themselves stay
    // empty.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromUtf8(indicator)) + 8);
    status->addPermanentWidget(pane);
  }

  outputBar_ = new CMyBarBottom(this);
  outputBar_->SetButtonImages(ReadPngImage(AssetPath(QStringLiteral("OutputBarButtons.png"))));
  addDockWidget(Qt::BottomDockWidgetArea, outputBar_);
  // The bar stays hidden until a build or the toggle command shows it.
  outputBar_->hide();

  BuildMenus(menu_);
  return true;
}

void CEditFrame::CreateToolBar() {
  toolBar_ = new QToolBar(QStringLiteral("工具栏"), this);
  toolBar_->setIconSize(QSize(kEditToolbarImageSize, kEditToolbarImageSize));
  addToolBar(Qt::TopToolBarArea, toolBar_);
  for (const EditToolbarButton& entry : EditToolbar()) {
    // A row with id 0 becomes a separator, not a button.
    if (entry.id == 0) {
      toolBar_->addSeparator();
      continue;
    }
    // The command's action is shared by every frame: the button shows its
    // own image and follows the action's tip, prompt and enabled state.
    QAction* action = Router().Action(entry.id);
    auto* button = new QToolButton(toolBar_);
    button->setAutoRaise(true);
    button->setIconSize(toolBar_->iconSize());
    button->setIcon(QIcon(QPixmap::fromImage(ReadPngImage(AssetPath(QString::fromStdString(EditToolbarImageName(entry)))))));
    button->setProperty("commandId", entry.id);
    const auto follow = [button, action] {
      button->setEnabled(action->isEnabled());
      button->setToolTip(action->toolTip());
      button->setStatusTip(action->statusTip());
    };
    // Called once so that the button starts in step with the action, then again on each change the
    // action signals.
    follow();
    connect(action, &QAction::changed, button, follow);
    // Clicking the button triggers the shared action.
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    toolBar_->addWidget(button);
  }
}

void CEditFrame::Build(bool download) {
  CMyEditView* view = EditView();
  if (view == nullptr) return;
  // The runner and window live only for this call. The window's destructor closes any progress and
  // restores the cursor on every return path.
  EventLoopToolRunner runner;
  FrameBuildWindow window(this, outputBar_, runner, FrameBuildWindow::Style::OutputBarOnly);
  // toStdString hands the editor's text over as UTF-8.
  BuildEditorText(runner, window, download, g_deviceType, view->Text().toStdString());
}
