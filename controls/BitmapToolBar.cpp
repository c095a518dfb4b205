#include "controls/BitmapToolBar.h"

#include <QAction>
#include <QPointer>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr char kCellProperty[] = "bitmapCell";

}  // namespace

CBitmapToolBar::CBitmapToolBar(const QImage& bitmap, int cellSize, QColor mask, QWidget* parent)
    : QToolBar(parent), bitmap_(bitmap.convertToFormat(QImage::Format_ARGB32)), cellSize_(cellSize) {
  const QRgb transparent = mask.rgb();
  // Asked once: a call into the image library for each pixel costs more than the test.
  const int width = bitmap_.width();
  for (int y = 0; y < bitmap_.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(bitmap_.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if ((line[x] | 0xFF000000u) == transparent) line[x] = 0;
    }
  }
  setIconSize(QSize(cellSize, cellSize));
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void CBitmapToolBar::AddButton(QAction* action, int cell) {
  // The command's action is shared by every frame and menu: the button
  // keeps its picture to itself and follows the action otherwise.
  auto* button = new QToolButton(this);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIconSize(iconSize());
  const auto follow = [button, action] {
    button->setEnabled(action->isEnabled());
    button->setCheckable(action->isCheckable());
    button->setChecked(action->isChecked());
    button->setToolTip(action->toolTip());
    button->setStatusTip(action->statusTip());
  };
  follow();
  connect(action, &QAction::changed, button, follow);
  connect(button, &QToolButton::clicked, action, [action, follow, alive = QPointer<QToolButton>(button)] {
    action->trigger();  // may close the frame, and the button with it
    if (alive) follow();  // a checkable button has toggled itself; the action decides
  });
  const int id = action->data().toInt();
  button->setProperty("commandId", id);
  buttons_.insert(id, button);
  addWidget(button);
  SetButtonCell(id, cell);
}

void CBitmapToolBar::SetButtonCell(int id, int cell) {
  QToolButton* button = buttons_.value(id);
  if (button == nullptr) return;
  button->setProperty(kCellProperty, cell);
  button->setIcon(QIcon(QPixmap::fromImage(CellImage(cell))));
}

int CBitmapToolBar::CellOf(int id) const {
  const QToolButton* button = buttons_.value(id);
  return button != nullptr ? button->property(kCellProperty).toInt() : -1;
}

QImage CBitmapToolBar::CellImage(int cell) const {
  if (cell < 0 || (cell + 1) * cellSize_ > bitmap_.width()) return {};
  return bitmap_.copy(cell * cellSize_, 0, cellSize_, std::min(cellSize_, bitmap_.height()));
}
