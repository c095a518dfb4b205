/*
 * Implements the palette bar: COutBarCtrl is a QToolBox whose pages are OutBarFolderList widgets,
 * each keeping its items in a vector and painting them in 64-pixel rows from its top item down.
 * Mouse gestures on a list become numbered notifications passed through Forward to the bar's one
 * callback, and folder changes of the tool box go the same way. Each list holds a reference to the
 * bar's icon function, so the lists live as the bar's children.
 */
#include "legacy/OutBarCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "legacy/OutBarTable.h"

OutBarFolderList::OutBarFolderList(const Icons& icons, int cell, std::function<int(int, int)> notify, QWidget* bar)
    : icons_(icons), cell_(cell), notify_(std::move(notify)), bar_(bar) {
  setMouseTracking(false);
  setBackgroundRole(QPalette::Dark);
  setAutoFillBackground(true);
}

void OutBarFolderList::Insert(int index, const QString& text, int image) {
  // An index out of range appends: with three items, -1 or 5 inserts at 3.
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, Item{text, image});
  update();
}

void OutBarFolderList::SetText(int index, const QString& text) {
  if (index < 0 || index >= Count()) return;
  items_[static_cast<std::size_t>(index)].text = text;
  update();
}

void OutBarFolderList::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  // Keeps the top item on an existing one; with no items left it becomes 0.
  top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
  update();
}

int OutBarFolderList::ItemAt(const QPoint& point) const {
  if (point.x() < 0 || point.x() >= width() || point.y() < 0) return -1;
  // Rows count from the top item: with top 2, a point at y 130 is item 4; points past the last
  // item give -1.
  const int index = top_ + point.y() / kItemHeight;
  return index < Count() ? index : -1;
}

void OutBarFolderList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(palette().color(QPalette::BrightText));
  // Drawn from their full resolution, the icons stay crisp at any device
  // pixel ratio.
  for (int i = top_, y = 0; i < Count() && y < height(); ++i, y += kItemHeight) {
    const Item& item = At(i);
    // Each row has its icon centred 6 pixels below the row's top and the caption 2 pixels under
    // the icon, in the row's remaining height less 8.
    const QRect icon((width() - cell_) / 2, y + 6, cell_, cell_);
    const QImage& picture = icons_(item.image);
    if (!picture.isNull()) painter.drawImage(icon, picture);
    const QRect text(2, y + 6 + cell_ + 2, width() - 4, kItemHeight - cell_ - 8);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     fontMetrics().elidedText(item.text, Qt::ElideRight, text.width()));
  }
}

bool OutBarFolderList::OutsideBar(const QPointF& globalPoint) const {
  // bar_ is the whole bar, so a drag counts as outside only past the bar's edges, not just the
  // list's.
  return !bar_->rect().contains(bar_->mapFromGlobal(globalPoint.toPoint()));
}

void OutBarFolderList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A press on no item stores -1, which makes later moves do nothing.
  pressed_ = ItemAt(event->position().toPoint());
  dragging_ = false;
}

void OutBarFolderList::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ < 0 || !event->buttons().testFlag(Qt::LeftButton)) return;
  // A drag starts once the pointer leaves every item, and while outside the bar each move sends a
  // notification.
  if (!dragging_ && ItemAt(event->position().toPoint()) < 0) dragging_ = true;
  if (dragging_ && OutsideBar(event->globalPosition())) notify_(OUTBAR_DRAGGING_OUTSIDE, pressed_);
}

void OutBarFolderList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The press and drag state are reset before any notification is sent.
  const int pressed = std::exchange(pressed_, -1);
  if (std::exchange(dragging_, false)) {
    // A drag released outside the bar reports the item, and every drag ends with a further
    // notification for index -1.
    if (OutsideBar(event->globalPosition())) notify_(OUTBAR_DRAG_RELEASED, pressed);
    notify_(OUTBAR_DRAG_RELEASED, -1);
    return;
  }
  // A click counts only when released over the item it was pressed on.
  if (pressed >= 0 && ItemAt(event->position().toPoint()) == pressed) notify_(OUTBAR_ITEM_CLICKED, pressed);
}

void OutBarFolderList::wheelEvent(QWheelEvent* event) {
  if (event->angleDelta().y() > 0) {
    if (top_ > 0) --top_;
  } else if ((Count() - top_) * kItemHeight > height()) {
    ++top_;
  }
  update();
  event->accept();
}

COutBarCtrl::COutBarCtrl(OutBarFolderList::Icons icons, int cell, QWidget* parent)
    : QToolBox(parent), icons_(std::move(icons)), cell_(cell) {
  setFrameShape(QFrame::StyledPanel);
  // Folder changes go out through the same callback as the item notifications.
  connect(this, &QToolBox::currentChanged, this, [this](int index) { Forward(OUTBAR_FOLDER_OPENED, index); });
}

void COutBarCtrl::AddFolder(const QString& caption) {
  auto* list = new OutBarFolderList(icons_, cell_, [this](int n, int i) { return Forward(n, i); }, this);
  const QSignalBlocker quiet(this);  // the first folder opens without a notification
  addItem(list, caption);
}

OutBarFolderList* COutBarCtrl::Folder(int folder) const { return qobject_cast<OutBarFolderList*>(widget(folder)); }

void COutBarCtrl::InsertItem(int folder, int index, const QString& text, int image) {
  if (OutBarFolderList* list = Folder(folder)) list->Insert(index, text, image);
}

void COutBarCtrl::SetItemText(int folder, int index, const QString& text) {
  if (OutBarFolderList* list = Folder(folder)) list->SetText(index, text);
}

int COutBarCtrl::ItemCount(int folder) const {
  const OutBarFolderList* list = Folder(folder);
  return list != nullptr ? list->Count() : 0;
}

QString COutBarCtrl::ItemText(int folder, int index) const {
  const OutBarFolderList* list = Folder(folder);
  return list != nullptr && index >= 0 && index < list->Count() ? list->At(index).text : QString();
}

void COutBarCtrl::RemoveSubProgramItem(int index) {
  // The program folder's list is looked up only once all the table's folders exist; before that
  // nothing is removed.
  if (FolderCount() < kOutBarFolderCount) return;
  Folder(kOutBarProgramFolder)->Remove(index);
}
