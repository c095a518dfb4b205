#include "app/Frames.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "controls/BitmapToolBar.h"
#include "resources/CommandIds.h"
#include "controls/ControlBar.h"
#include "controls/CorvanToolBar.h"
#include "toolchain/DownDialog.h"
#include "toolchain/DevSelect.h"
#include "app/Documents.h"
#include "app/MenuTables.h"
#include "app/RecentFileCaption.h"
#include "controls/ToolbarTables.h"
#include "toolchain/PortCheck.h"
#include "editor/PrgView.h"
#include "legacy/CanvasView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Folders.h"
#include "platform/PngImage.h"
#include "program/Ports.h"
#include "program/RecentFileList.h"
#include "program/Release.h"
#include "simulation/RunStatusTexts.h"

namespace {

QLabel* SunkenPane(int width, const QString& text = {}) {
  auto* pane = new QLabel(text);
  pane->setFrameShape(QFrame::Panel);
  pane->setFrameShadow(QFrame::Sunken);
  pane->setMinimumWidth(width);
  return pane;
}

// A pane of the field frame, of a fixed size: a new text then repaints the
// pane alone. A pane that may change size makes the status bar lay itself
// out again and repaint all of it, and over a three-dimensional run each
// such paint composes the whole window once more.
QLabel* AddFixedPane(QStatusBar* bar, int width) {
  QLabel* pane = SunkenPane(width, QString::fromUtf8(kZeroTimeText));
  bar->addWidget(pane);
  pane->setFixedSize(width, pane->sizeHint().height());
  pane->clear();
  return pane;
}

}  // namespace

CorvanChildFrame::CorvanChildFrame(const RecentFileList& recent, int recentPosition)
    : recent_(recent), recentPosition_(recentPosition) {}

void CorvanChildFrame::CreateToolBar(std::span<const ToolbarButton> buttons, const ToolbarBitmap& bitmap) {
  bitmap_ = &bitmap;
  QToolBar* bar = nullptr;
  if (ActiveRelease().release == Release::Earlier) {
    bitmapBar_ = new CBitmapToolBar(ReadPngImage(AssetPath(QString::fromUtf8(bitmap.file))), kToolbarCellSize,
                                    QColor(kToolbarMaskGrey, kToolbarMaskGrey, kToolbarMaskGrey), this);
    bar = bitmapBar_;
  } else {
    toolBar_ = new CCorvanToolBar(this);
    bar = toolBar_;
  }
  bar->setWindowTitle(QStringLiteral("工具栏"));
  addToolBar(Qt::TopToolBarArea, bar);
  for (const ToolbarButton& button : buttons) {
    if (button.id == 0) {
      if (bitmapBar_ != nullptr) bitmapBar_->addSeparator();
      else toolBar_->AddSeparator();
      continue;
    }
    if (bitmapBar_ != nullptr) {
      bitmapBar_->AddButton(Router().Action(button.id), ToolbarCellOf(bitmap, button));
    } else {
      toolBar_->AddButton(Router().Action(button.id));
      ShowToolbarButton(button);
    }
  }
}

void CorvanChildFrame::ShowToolbarButton(const ToolbarButton& button) {
  if (bitmapBar_ != nullptr) {
    bitmapBar_->SetButtonCell(button.id, ToolbarCellOf(*bitmap_, button));
    return;
  }
  if (toolBar_ == nullptr) return;
  QString names[4];
  for (int state = 0; state < 4; ++state) names[state] = QString::fromStdString(ToolbarImageName(button, state));
  toolBar_->SetButtonImages(names[0], names[1], names[2], names[3], button.id);
}

QMenu* CorvanChildFrame::RecentFileMenu() const {
  if (Menus().isEmpty()) return nullptr;
  const auto items = Menus().first()->actions();
  return recentPosition_ < items.size() ? items[recentPosition_]->menu() : nullptr;
}

void CorvanChildFrame::RebuildRecentFileMenu() {
  QMenu* menu = RecentFileMenu();
  if (menu == nullptr) return;
  QStringList captions;
  const QFontMetrics metrics(menu->font());
  for (const std::string& path : recent_.Entries()) captions << RecentFileCaption(QString::fromStdString(path), metrics);
  FillSubmenu(menu, Cmd::kRecentFirst, captions);
}

void ProgramSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  afterResize_();
}

CChildFrame::CChildFrame() : CorvanChildFrame(g_recentProgramFiles, kProgramRecentPosition) {
  widthTimer_.setSingleShot(true);
  widthTimer_.setInterval(kWidthTimerMs);
  connect(&widthTimer_, &QTimer::timeout, this, [this] { widths_.RememberText(TextWidth()); });

  OnCommand(Cmd::kViewProgram, [this] { SetGraphicsWidth(ColumnWidths::ProgramOnly()); });
  OnUpdate(Cmd::kViewProgram, [this](CommandUpdate& u) { u.SetCheck(ColumnWidths::IsProgramOnly(GraphicsWidth())); });
  OnCommand(Cmd::kViewGraphics,
            [this] { SetGraphicsWidth(ColumnWidths::GraphicsOnly(GraphicsWidth(), TextWidth())); });
  OnUpdate(Cmd::kViewGraphics, [this](CommandUpdate& u) { u.SetCheck(ColumnWidths::IsGraphicsOnly(TextWidth())); });
  OnCommand(Cmd::kViewBoth, [this] { SetGraphicsWidth(ColumnWidths::Both(GraphicsWidth(), TextWidth())); });
  OnUpdate(Cmd::kViewBoth,
           [this](CommandUpdate& u) { u.SetCheck(ColumnWidths::IsBoth(GraphicsWidth(), TextWidth())); });
  OnCommand(Cmd::kToggleOutputBar, [this] { OutputBar()->setVisible(!OutputBar()->isVisible()); });
  OnUpdate(Cmd::kToggleOutputBar,
           [this](CommandUpdate& u) { u.SetCheck(outputBar_ != nullptr && outputBar_->isVisible()); });
  OnCommand(Cmd::kCompileAndDownload, [this] { OnCompileAndDownload(); });
  OnCommand(Cmd::kSelectDevice, [this] { SelectDeviceType(this); });
  OnUpdate(Cmd::kCompileAndDownload, [this](CommandUpdate& u) {
    const CVendrelDoc* program = Program();
    u.Enable(program != nullptr && program->IsCurrentProgramMain());
  });
}

bool CChildFrame::OnCreate() {
  CreateToolBar(ProgramToolbar(), ProgramToolbarBitmap());

  QStatusBar* status = statusBar();
  status->addWidget(new QLabel(QStringLiteral("就绪")), 1);
  for (const char* indicator : {"大写", "数字", "滚动"}) {
    QLabel* pane = SunkenPane(0);
    status->addPermanentWidget(pane);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromUtf8(indicator)) + 8);
  }

  BuildMenus(ProgramFrameMenu());
  SetAccelerators(ProgramFrameKeys());
  RebuildRecentFileMenu();
  return true;
}

bool CChildFrame::OnCreateClient(Document* document) {
  splitter_ = new ProgramSplitter([this] { KeepTextWidth(); });
  splitter_->setChildrenCollapsible(true);
  View* chart = document->GetDocTemplate()->CreateView(document);
  textView_ = new CPrgView(document);
  if (chart == nullptr) return false;
  if (auto* canvas = qobject_cast<CanvasVendrelView*>(chart); canvas != nullptr && canvas->OutBar() != nullptr) {
    // The earlier release's palette bar takes a column of its own at the left.
    splitter_->addWidget(canvas->OutBar());
    splitter_->setStretchFactor(0, 0);
    chartColumn_ = 1;
  }
  splitter_->addWidget(chart);
  splitter_->addWidget(textView_);
  setCentralWidget(splitter_);
  chart->installEventFilter(this);
  SetActiveView(chart);
  // The chart takes the whole width at first; the text column is closed.
  SetGraphicsWidth(GraphicsWidth() + TextWidth());
  widths_.RememberText(TextWidth());
  return true;
}

CMyBarBottom* CChildFrame::OutputBar() {
  // Built when first asked for, not with the frame: it starts hidden, and
  // building it (its edit, its button images) held up the first window by
  // a few milliseconds.
  if (outputBar_ == nullptr) {
    outputBar_ = new CMyBarBottom(this);
    outputBar_->SetButtonImages(ReadPngImage(AssetPath(QStringLiteral("OutputBarButtons.png"))));
    addDockWidget(Qt::BottomDockWidgetArea, outputBar_);
    outputBar_->hide();
  }
  return outputBar_;
}

int CChildFrame::GraphicsWidth() const { return splitter_->sizes().value(chartColumn_); }
int CChildFrame::TextWidth() const { return splitter_->sizes().value(chartColumn_ + 1); }

void CChildFrame::SetGraphicsWidth(int graphics) {
  QList<int> sizes = splitter_->sizes();
  int whole = GraphicsWidth() + TextWidth();
  if (chartColumn_ > 0 && sizes[0] == 0 && whole > 0) {
    // The palette column's first width comes out of the chart's.
    sizes[0] = std::min(kPaletteColumnWidth, whole);
    whole -= sizes[0];
  }
  graphics = std::clamp(graphics, 0, whole);
  sizes[chartColumn_] = graphics;
  sizes[chartColumn_ + 1] = whole - graphics;
  splitter_->setSizes(sizes);
}

void CChildFrame::KeepTextWidth() {
  relayingOut_ = true;
  SetGraphicsWidth(widths_.GraphicsAfterResize(GraphicsWidth(), TextWidth()));
  relayingOut_ = false;
}

CVendrelDoc* CChildFrame::Program() const {
  auto* document = qobject_cast<ProgramDocument*>(GetActiveDocument());
  return document != nullptr ? &document->Program() : nullptr;
}

void CChildFrame::OnCompileAndDownload() {
  CVendrelDoc* program = Program();
  if (program == nullptr || program->m_pCurrent == nullptr) return;
  EventLoopToolRunner runner;
  FrameBuildWindow window(this, OutputBar(), runner);
  CompileAndDownload(runner, window, HasPortConflict(program->m_programs, *program->m_pCurrent), g_deviceType,
                     program->GetProgramText());
}

void CChildFrame::RestartWidthTimer() { widthTimer_.start(); }

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == GetActiveView() && !relayingOut_) RestartWidthTimer();
  return CorvanChildFrame::eventFilter(watched, event);
}

void CChildFrame::OnMDIActivate(bool active) {
  if (!active && outputBar_ != nullptr) outputBar_->hide();
}

CChild1Frame::CChild1Frame() : CorvanChildFrame(g_recentFieldFiles, kFieldRecentPosition) {}

bool CChild1Frame::OnCreate() {
  CreateToolBar(FieldToolbar(), FieldToolbarBitmap());
  // Pane 0, where prompts go, is disabled, borderless and no wide at all;
  // the view's six panes follow it from the left.
  QStatusBar* status = statusBar();
  panes_[0] = new QLabel;
  panes_[0]->setEnabled(false);
  panes_[0]->setFixedWidth(0);
  status->addWidget(panes_[0]);
  for (int i = 1; i < kStatusPanes; ++i) panes_[i] = AddFixedPane(status, i <= 3 ? 180 : 120);
  BuildMenus(FieldFrameMenu());
  SetAccelerators(FieldFrameKeys());
  RebuildRecentFileMenu();
  return true;
}

bool CChild1Frame::event(QEvent* event) {
  // A prompt of a menu item or a button goes into pane 0, where no one sees it.
  if (event->type() == QEvent::StatusTip) {
    panes_[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return CorvanChildFrame::event(event);
}

void CChild1Frame::SetStatusPaneText(int pane, const QString& text) {
  if (pane < 1 || pane >= kStatusPanes || panes_[pane] == nullptr) return;
  // Painted with the window's next paint, not on its own: during a
  // three-dimensional run every paint of the window composes all of it
  // over the OpenGL child, so the panes go with the frame (which the run
  // shows right after setting them).
  panes_[pane]->setText(text);
}

void CChild1Frame::SetPauseButtonPaused(bool paused) {
  // Either toolbar: image files in this release, bitmap cells in the earlier one.
  ShowToolbarButton(paused ? PausedButton() : PauseButton());
}
