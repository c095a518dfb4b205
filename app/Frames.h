#pragma once

#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <functional>

#include "app/ColumnWidths.h"
#include "fieldview/FieldSites.h"
#include "platform/ChildFrame.h"

class CBitmapToolBar;
class CCorvanToolBar;
class CMyBarBottom;
class CPrgView;
class CVendrelDoc;
class RecentFileList;
struct ToolbarBitmap;
struct ToolbarButton;

// What the program and field frames share: the image toolbar (the bitmap
// toolbar in the earlier release), the menus with their recent-file
// submenu.
class CorvanChildFrame : public ChildFrame {
  Q_OBJECT

 public:
  // The release's toolbar: the other one is null.
  CCorvanToolBar* ToolBar() const { return toolBar_; }
  CBitmapToolBar* BitmapBar() const { return bitmapBar_; }
  // Gives the button of `button.id` the pictures of that row: its images,
  // or its cell of the frame's bitmap.
  void ShowToolbarButton(const ToolbarButton& button);
  QMenu* RecentFileMenu() const;
  // Refills the "最近使用文件" submenu from the frame's recent list.
  void RebuildRecentFileMenu();

 protected:
  CorvanChildFrame(const RecentFileList& recent, int recentPosition);
  void CreateToolBar(std::span<const ToolbarButton> buttons, const ToolbarBitmap& bitmap);

 private:
  const RecentFileList& recent_;
  int recentPosition_;
  CCorvanToolBar* toolBar_ = nullptr;
  CBitmapToolBar* bitmapBar_ = nullptr;
  const ToolbarBitmap* bitmap_ = nullptr;
};

// The splitter of the program frame; after its own layout on a resize it
// lets the frame put the columns back.
class ProgramSplitter : public QSplitter {
  Q_OBJECT

 public:
  explicit ProgramSplitter(std::function<void()> afterResize) : afterResize_(std::move(afterResize)) {}

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void()> afterResize_;
};

// The frame of the program document: toolbar, status bar, the hidden
// output bar and a splitter with the flow chart left and the program text
// right (in the earlier release with its palette bar left of the chart).
class CChildFrame : public CorvanChildFrame {
  Q_OBJECT

 public:
  static constexpr int kWidthTimerMs = 500;

  CChildFrame();

  QSplitter* Splitter() const { return splitter_; }
  // The output bar, built on first use (hidden until shown).
  CMyBarBottom* OutputBar();
  CPrgView* TextView() const { return textView_; }
  const ColumnWidths& Widths() const { return widths_; }
  // Restarted on every resize of the flow-chart column that the frame did
  // not cause itself; when it fires the text column's width is remembered.
  void RestartWidthTimer();
  bool IsRelayingOut() const { return relayingOut_; }

  void OnMDIActivate(bool active) override;

  // Compile and download of the current main program: the port check, the
  // tool chain, the progress dialog and the output bar's text.
  void OnCompileAndDownload();

 protected:
  bool OnCreate() override;
  bool OnCreateClient(Document* document) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CVendrelDoc* Program() const;
  int GraphicsWidth() const;
  int TextWidth() const;
  void SetGraphicsWidth(int graphics);
  void KeepTextWidth();

  // The earlier release's palette column, when there is one, stands left of the chart.
  static constexpr int kPaletteColumnWidth = 150;
  int chartColumn_ = 0;
  ProgramSplitter* splitter_ = nullptr;
  CPrgView* textView_ = nullptr;
  CMyBarBottom* outputBar_ = nullptr;
  ColumnWidths widths_;
  QTimer widthTimer_;
  bool relayingOut_ = false;
};

// The frame of the field document: toolbar and a seven-pane status bar
// into which the field view writes its texts.
class CChild1Frame : public CorvanChildFrame, public FieldFrameSite {
  Q_OBJECT

 public:
  static constexpr int kStatusPanes = 7;

  CChild1Frame();
  // Pane 0 (the prompts) is disabled and 0 pixels wide; 1-3 are 180
  // pixels wide, 4-6 120 pixels, from the left.
  QLabel* StatusPane(int index) const { return panes_[index]; }

  void SetStatusPaneText(int pane, const QString& text) override;
  void SetPauseButtonPaused(bool paused) override;
  void RebuildRecentFieldMenu() override { RebuildRecentFileMenu(); }

 protected:
  bool OnCreate() override;
  bool event(QEvent* event) override;

 private:
  QLabel* panes_[kStatusPanes] = {};
};
