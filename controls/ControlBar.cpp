/*
 * Builds a docking bar from a custom title bar and a client area, and the output bar on top of it.
 * Whenever the bar's placement changes, OnPlacementChanged runs once the frame has settled it: it
 * turns the title bar vertical for top or bottom docking, moves the two buttons along the gripper,
 * lets the subclass lay out its content through PlaceContent and applies the size stored for that
 * placement. The three stored sizes, indexed by the Placement enum, are read by ApplyStoredSize
 * and ClientSizeHint and written back by resizeEvent, so a size dragged in one placement comes
 * back the next time the bar is there.
 */
#include "controls/ControlBar.h"

#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

// A raised (or sunken) one-pixel frame in the button face's colours.
void DrawEdge(QPainter& painter, const QRect& r, const QPalette& palette, bool sunken) {
  // Raised means light top and left edges with dark bottom and right edges; sunken swaps the two
  // colours, so a pressed button looks pushed in.
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  painter.setPen(sunken ? dark : light);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(sunken ? light : dark);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

CCJButton::CCJButton(QWidget* parent) : QAbstractButton(parent) {
  setFixedSize(13, 13);
  setFocusPolicy(Qt::NoFocus);
}

void CCJButton::SetIcon(const QImage& icon) {
  icon_ = icon;
  update();
}

void CCJButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  const bool pressed = isDown();
  QRect iconRect = rect();
  // While pressed the icon shifts one pixel right and down, but its rectangle stays button-sized,
  // so the stretched icon's last row and column fall outside the widget and are clipped.
  if (pressed) iconRect.translate(1, 1);
  if (!icon_.isNull()) painter.drawImage(iconRect, icon_);
  // The frame is drawn after the icon, on a rectangle one pixel short on the right and bottom, so
  // the edge lines lie over the picture.
  DrawEdge(painter, rect().adjusted(0, 0, -1, -1), palette(), pressed);
}

// The title bar: the gripper's two raised lines and the two buttons; along
// the left edge while docked top or bottom, along the top otherwise.
class CCJControlBar::TitleBar : public QWidget {
 public:
  explicit TitleBar(CCJControlBar* bar) : QWidget(bar), bar_(bar) {}
  QSize sizeHint() const override { return {17, 17}; }
  QSize minimumSizeHint() const override { return {17, 17}; }

 protected:
  // When the title bar is horizontal the buttons are placed relative to its width, so they are
  // moved again on every resize.
  void resizeEvent(QResizeEvent*) override { bar_->PlaceButtons(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // A floating bar shows its title and no gripper, and PlaceButtons hides the buttons then.
    if (bar_->isFloating()) {
      painter.setPen(palette().color(QPalette::ButtonText));
      painter.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, bar_->windowTitle());
      return;
    }
    const bool vertical = bar_->features() & QDockWidget::DockWidgetVerticalTitleBar;
    for (int i = 0; i < 2; ++i) {
      // With a vertical title bar the grip is two 3-pixel columns at x 4 and 8 from y 33, below
      // the buttons at y 3 and 17, each 13 high. With a horizontal one it is two rows at y 6 and
      // 10 that stop 38 pixels short of the right edge, so they end before the buttons at w-31.
      const QRect grip = vertical ? QRect(4 + 4 * i, 33, 3, height() - 37) : QRect(4, 6 + 4 * i, width() - 38, 3);
      // A bar too short for the grip gives it a zero or negative size, and nothing is drawn then.
      if (grip.width() > 0 && grip.height() > 0) DrawEdge(painter, grip, palette(), false);
    }
  }

 private:
  CCJControlBar* bar_;
};

// The client area: it asks the bar for its size and lets the bar place
// what it holds; it needs no room of its own, so the bar shrinks to its
// minimum.
class CCJControlBar::ClientArea : public QWidget {
 public:
  explicit ClientArea(CCJControlBar* bar) : QWidget(bar), bar_(bar) {}
  // The hint comes from the size the bar keeps for its current placement, so the dock layout sizes
  // the area to it.
  QSize sizeHint() const override { return bar_->ClientSizeHint(); }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  // Each resize hands the new rectangle to the bar's PlaceContent, which positions the subclass's
  // widgets in it.
  void resizeEvent(QResizeEvent*) override { bar_->PlaceContent(rect()); }

 private:
  CCJControlBar* bar_;
};

CCJControlBar::CCJControlBar(const QString& title, int width, int height, QWidget* parent)
    : QDockWidget(title, parent),
      sizes_{{width, height}, {width, height}, {width, height}},
      titleBar_(new TitleBar(this)),
      client_(new ClientArea(this)) {
  setObjectName(title);
  setMinimumSize(kMinimumSize, kMinimumSize);
  setTitleBarWidget(titleBar_);
  setWidget(client_);
  close_ = new CCJButton(titleBar_);
  restore_ = new CCJButton(titleBar_);
  close_->setToolTip(QStringLiteral("关闭输出栏"));
  restore_->setToolTip(QStringLiteral("还原输出栏"));
  // Close only hides the bar; it stays in the frame and can be shown again.
  connect(close_, &QAbstractButton::clicked, this, &QWidget::hide);
  connect(restore_, &QAbstractButton::clicked, this, [this] { setFloating(!isFloating()); });
  // Queued: the frame reports a new placement before it has settled it.
  connect(this, &QDockWidget::dockLocationChanged, this, &CCJControlBar::OnPlacementChanged, Qt::QueuedConnection);
  connect(this, &QDockWidget::topLevelChanged, this, &CCJControlBar::OnPlacementChanged, Qt::QueuedConnection);
  // This runs once directly so the features, buttons and content match the starting placement.
  // ApplyStoredSize does nothing yet because the bar is not visible; showEvent applies the size
  // later.
  OnPlacementChanged();
}

void CCJControlBar::SetButtonImages(const QImage& strip) {
  strip_ = strip;
  // The close image is always the strip's first cell. The restore image depends on the placement,
  // so PlaceButtons, called here, picks it.
  close_->SetIcon(strip_.copy(0, 0, 13, 13));
  PlaceButtons();
}

QWidget* CCJControlBar::Client() const { return client_; }

CCJControlBar::Placement CCJControlBar::CurrentPlacement() const {
  if (isFloating()) return Placement::Floating;
  const auto* frame = qobject_cast<QMainWindow*>(parentWidget());
  // Without a main window as its parent, the bar is taken as docked at the bottom and counts as
  // horizontal.
  const Qt::DockWidgetArea area =
      frame != nullptr ? frame->dockWidgetArea(const_cast<CCJControlBar*>(this)) : Qt::BottomDockWidgetArea;
  return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ? Placement::Vertical
                                                                           : Placement::Horizontal;
}

void CCJControlBar::OnPlacementChanged() {
  const bool horizontal = CurrentPlacement() == Placement::Horizontal;
  // Docked top or bottom, the title bar turns vertical and runs down the left edge; docked left or
  // right, or floating, it lies across the top.
  setFeatures(horizontal ? features() | DockWidgetVerticalTitleBar : features() & ~DockWidgetVerticalTitleBar);
  PlaceButtons();
  PlaceContent(client_->rect());
  client_->updateGeometry();
  ApplyStoredSize();
}

void CCJControlBar::PlaceButtons() {
  // Floating takes the horizontal branch, but the buttons are hidden then, so only the restore
  // icon choice is affected.
  const bool horizontal = CurrentPlacement() != Placement::Vertical;
  const bool docked = !isFloating();
  close_->setVisible(docked);
  restore_->setVisible(docked);
  if (horizontal) {
    // With the title bar down the left edge the buttons stack at its top, at y 3 and y 17;
    // otherwise they sit side by side at its right end, at w-31 and w-17.
    close_->move(2, 3);
    restore_->move(2, 17);
  } else {
    const int w = titleBar_->width();
    close_->move(w - 31, 3);
    restore_->move(w - 17, 3);
  }
  // The restore image is the strip's third cell (x 26) when docked top or bottom and its second (x
  // 13) when docked left or right. Until SetButtonImages is called, the restore button keeps a
  // null icon and shows only its frame.
  if (!strip_.isNull()) restore_->SetIcon(strip_.copy(horizontal ? 26 : 13, 0, 13, 13));
  titleBar_->update();
}

QSize CCJControlBar::ClientSizeHint() const {
  // The gripper runs along the left edge docked top or bottom, along the
  // top otherwise; the client area has the rest of the bar.
  const QSize size = StoredSize(CurrentPlacement());
  const QSize gripper = titleBar_->sizeHint();
  // For example, a stored 200 by 100 docked at the bottom gives 183 by 100, with the 17-pixel
  // gripper taken off the width; docked at a side or floating, it gives 200 by 83.
  if (CurrentPlacement() == Placement::Horizontal) return {size.width() - gripper.width(), size.height()};
  return {size.width(), size.height() - gripper.height()};
}

void CCJControlBar::ApplyStoredSize() {
  // A hidden bar is left alone; showEvent calls this again once the bar shows.
  if (!isVisible()) return;
  const QSize size = StoredSize(CurrentPlacement());
  auto* frame = qobject_cast<QMainWindow*>(parentWidget());
  switch (CurrentPlacement()) {
    case Placement::Floating:
      resize(size);
      break;
    case Placement::Horizontal:
      // Docked top or bottom, only the height is applied, through the main window's dock sizing;
      // docked left or right, only the width is.
      if (frame != nullptr) frame->resizeDocks({this}, {size.height()}, Qt::Vertical);
      break;
    case Placement::Vertical:
      if (frame != nullptr) frame->resizeDocks({this}, {size.width()}, Qt::Horizontal);
      break;
  }
}

void CCJControlBar::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  ApplyStoredSize();
}

void CCJControlBar::resizeEvent(QResizeEvent* event) {
  QDockWidget::resizeEvent(event);
  // A drag of the sizing edge: the placement keeps its new size.
  if (!isVisible()) return;
  // Applying a stored size also ends up here and writes back the size the bar got. Only the
  // dimension that counts for the placement is stored; the other keeps its last value.
  QSize& stored = sizes_[static_cast<int>(CurrentPlacement())];
  switch (CurrentPlacement()) {
    case Placement::Floating:
      stored = size();
      break;
    case Placement::Horizontal:
      stored.setHeight(height());
      break;
    case Placement::Vertical:
      stored.setWidth(width());
      break;
  }
}

CMyBarBottom::CMyBarBottom(QWidget* parent)
    : CCJControlBar(QStringLiteral("输出栏"), 200, 100, parent), output_(new QPlainTextEdit(Client())) {
  output_->setObjectName(QStringLiteral("output"));
  // The edit is a child of the client area, and PlaceContent lays it out. Long lines do not wrap;
  // they scroll sideways instead.
  output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  output_->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void CMyBarBottom::PlaceContent(const QRect& client) {
  // The edit's margins in the client area, docked top or bottom, left or
  // right, and floating (the gripper's strip beside or above it is the
  // title bar's).
  static constexpr QMargins kMargins[] = {{0, 3, 8, 14}, {3, 0, 14, 13}, {5, 5, 5, 5}};
  // kMargins follows the order of the Placement enum: horizontal, vertical, floating. For example,
  // a 183 by 100 client area docked at the bottom gives the edit 175 by 83 at (0, 3).
  output_->setGeometry(client.marginsRemoved(kMargins[static_cast<int>(CurrentPlacement())]));
}

void CMyBarBottom::SetText(const QString& text) { output_->setPlainText(text); }

void CMyBarBottom::AppendText(const QString& text) {
  // The caret moves to the end first, so the text is appended there whatever the user has clicked
  // or selected; then the view scrolls to the last line.
  output_->moveCursor(QTextCursor::End);
  output_->insertPlainText(text);
  output_->verticalScrollBar()->setValue(output_->verticalScrollBar()->maximum());
}
