#pragma once

#include <QImage>
#include <QMap>
#include <QToolBar>

class QAction;
class QToolButton;

// A plain toolbar whose buttons show cells of one bitmap, as the earlier
// release's frames have them: square cells side by side, one colour of the
// bitmap transparent. Each button follows its command's shared action (tip,
// prompt, enabled and checked state) and shows a cell of its own.
class CBitmapToolBar : public QToolBar {
  Q_OBJECT

 public:
  CBitmapToolBar(const QImage& bitmap, int cellSize, QColor mask, QWidget* parent = nullptr);

  void AddButton(QAction* action, int cell);
  // Shows another cell on the command's button.
  void SetButtonCell(int id, int cell);
  // The cell the command's button shows; -1 when it has none.
  int CellOf(int id) const;
  // The command's button; null when the bar has none.
  QToolButton* ButtonOf(int id) const { return buttons_.value(id); }
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  // The picture of a cell as the buttons show it (null outside the bitmap).
  QImage CellImage(int cell) const;

 private:
  QImage bitmap_;
  int cellSize_;
  QMap<int, QToolButton*> buttons_;
};
