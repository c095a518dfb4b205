/*
 * Implements the palette's accordion. The drawers are kept in order with their lists, and one of
 * them is open. The headers are painted above and below it, at positions from DrawerGeometry.
 * Opening a drawer hides the old list, lays out and shows the new one, repaints and then tells the
 * listener. Mouse movement tracks a hovered header, which is lit when painting; a left click on a
 * closed header opens it. A resize lays out only the open list.
 */
#include "editor/DrawerCtrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "editor/DrawerGeometry.h"
#include "editor/DrawerListCtrl.h"

// The default does nothing, so a listener overrides only what it needs.
void IDrawerCtrl::OnDrawerChanged(CDrawerCtrl*, int, int) {}

namespace {

const QColor kBackground(46, 89, 138);
const QColor kFrame(141, 178, 227);
const QColor kHeaderLit(45, 80, 121);
const QColor kOpenBar(75, 207, 20);
const QColor kHeaderRule(72, 121, 180);

}  // namespace

// The font is copied once for painting. Mouse tracking delivers moves without a pressed button,
// which the hover highlight needs. paintEvent fills every pixel, so Qt need not clear the
// background first.
CDrawerCtrl::CDrawerCtrl(QWidget* parent) : QWidget(parent), font_(font()) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int CDrawerCtrl::AddDrawer(const QString& caption, CDrawerListCtrl* list) {
  // Reparenting makes the list a child, so setGeometry places it in this control's coordinates.
  if (list->parentWidget() != this) list->setParent(this);
  drawers_.push_back({caption, list});
  const int index = GetDrawerCount() - 1;
  // Only the first drawer added opens; later lists start hidden.
  if (open_ < 0) open_ = index;
  list->setVisible(index == open_);
  LayoutOpenDrawer();
  update();
  return index;
}

void CDrawerCtrl::OpenDrawer(int index) {
  // An out-of-range or already-open index does nothing and tells no listener.
  if (index == open_ || index < 0 || index >= GetDrawerCount()) return;
  const int previous = open_;
  // GetDrawerList gives null for -1 or for a list the owner has deleted, so both steps allow for
  // that.
  if (CDrawerListCtrl* list = GetDrawerList(previous)) list->hide();
  open_ = index;
  LayoutOpenDrawer();
  if (CDrawerListCtrl* list = GetDrawerList(index)) list->show();
  update();
  // The listener is told last, after the new list is visible and a repaint is queued.
  if (listener_) listener_->OnDrawerChanged(this, index, previous);
}

void CDrawerCtrl::ScrollOpenDrawer(int wheelDelta) {
  CDrawerListCtrl* list = GetDrawerList(open_);
  if (!list) return;
  // A wheel-down delta such as -120 scrolls a line down; +120 scrolls a line up.
  const auto action = wheelDelta <= 0 ? DrawerListState::ScrollAction::LineDown : DrawerListState::ScrollAction::LineUp;
  // Posted, as a scroll message would be; dropped when the list goes first.
  QMetaObject::invokeMethod(
      list, [list, action] { list->OnVScroll(action); }, Qt::QueuedConnection);
}

CDrawerListCtrl* CDrawerCtrl::GetDrawerList(int index) const {
  if (index < 0 || index >= GetDrawerCount()) return nullptr;
  // The QPointer reads as null once the owner has deleted the list.
  return drawers_[static_cast<std::size_t>(index)].list;
}

QString CDrawerCtrl::GetDrawerCaption(int index) const {
  if (index < 0 || index >= GetDrawerCount()) return {};
  return drawers_[static_cast<std::size_t>(index)].caption;
}

void CDrawerCtrl::LayoutOpenDrawer() {
  CDrawerListCtrl* list = GetDrawerList(open_);
  if (!list) return;
  const PixelRect place = OpenDrawerListRect(open_, GetDrawerCount(), width(), height());
  list->setGeometry(place.x, place.y, place.width, place.height);
}

void CDrawerCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  painter.setPen(kFrame);
  painter.drawRect(0, 0, width() - 1, height() - 1);
  painter.setFont(font_);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (int i = 0; i < GetDrawerCount(); ++i) {
    // Headers up to the open one stack from the top, and the rest from the bottom.
    const int top = DrawerHeaderTop(i, open_, GetDrawerCount(), height());
    const QRect text(2, top, width() - 4, kDrawerHeaderHeight);
    if (i == open_ || i == hovered_) painter.fillRect(text, kHeaderLit);
    // A 10-pixel bar marks the open drawer, and a one-pixel rule at top + 27 separates the
    // headers.
    if (i == open_) painter.fillRect(QRect(2, top, 10, 26), kOpenBar);
    painter.fillRect(QRect(2, top + 27, width() - 4, 1), kHeaderRule);
    painter.setPen(Qt::white);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, drawers_[static_cast<std::size_t>(i)].caption);
  }
}

void CDrawerCtrl::SetHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  update();
}

void CDrawerCtrl::mouseMoveEvent(QMouseEvent* event) {
  // Every move recomputes the header under the pointer; SetHovered repaints only when that
  // changes.
  SetHovered(DrawerHeaderAt(event->position().toPoint().y(), open_, GetDrawerCount(), height()));
}

void CDrawerCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Updates hovered_ first, so the click acts on the header under the pointer even with no earlier
  // move event.
  mouseMoveEvent(event);
  if (hovered_ >= 0 && hovered_ != open_) OpenDrawer(hovered_);
}

// Leaving the control clears the highlight.
void CDrawerCtrl::leaveEvent(QEvent*) { SetHovered(-1); }

// Only the open list has a geometry to fit; the headers are repainted.
void CDrawerCtrl::resizeEvent(QResizeEvent*) { LayoutOpenDrawer(); }
