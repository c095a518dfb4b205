#pragma once

#include <QAbstractButton>
#include <QDockWidget>
#include <QImage>

class QPlainTextEdit;

// A small icon push button of the docking bar: raised, sunken while pressed,
// its icon stretched over the button and moved by a pixel while pressed.
class CCJButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CCJButton(QWidget* parent = nullptr);
  void SetIcon(const QImage& icon);
  QSize sizeHint() const override { return {13, 13}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage icon_;
};

// A resizable docking bar: docks at any side of its frame or floats, shows a
// gripper and, while docked, a close and a restore button with tool tips.
// Close hides the bar; restore toggles docked and floating. It keeps a size
// of its own for each placement: its height docked top or bottom, its width
// docked left or right, and its size floating; dragging the frame's sizing
// edge changes the size of the placement it is in.
class CCJControlBar : public QDockWidget {
  Q_OBJECT

 public:
  static constexpr int kMinimumSize = 32;
  enum class Placement { Horizontal, Vertical, Floating };

  CCJControlBar(const QString& title, int width, int height, QWidget* parent);

  // The button icons: a strip of 13 by 13 images (close, restore while
  // docked left or right, restore while docked top or bottom).
  void SetButtonImages(const QImage& strip);
  bool IsFloating() const { return isFloating(); }
  CCJButton* CloseButton() const { return close_; }
  CCJButton* RestoreButton() const { return restore_; }

  Placement CurrentPlacement() const;
  // The size the bar keeps for a placement (of which only the height counts
  // docked top or bottom, only the width docked left or right).
  QSize StoredSize(Placement placement) const { return sizes_[static_cast<int>(placement)]; }

 protected:
  // The bar's client area, beside or beneath its gripper: where a bar puts
  // what it holds, which it places itself when the area changes.
  QWidget* Client() const;
  virtual void PlaceContent(const QRect& client) { (void)client; }

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class TitleBar;
  class ClientArea;
  void OnPlacementChanged();
  // The buttons for the placement: shown while docked, along the gripper.
  void PlaceButtons();
  // Gives the bar the size it keeps for where it is.
  void ApplyStoredSize();
  QSize ClientSizeHint() const;

  QSize sizes_[3];
  TitleBar* titleBar_;
  ClientArea* client_;
  CCJButton* close_;
  CCJButton* restore_;
  QImage strip_;
};

// The output bar: a docking bar holding the multi-line text into which the
// tool-chain build writes its output.
class CMyBarBottom : public CCJControlBar {
  Q_OBJECT

 public:
  explicit CMyBarBottom(QWidget* parent);
  QPlainTextEdit* Output() const { return output_; }
  void SetText(const QString& text);
  void AppendText(const QString& text);

 protected:
  void PlaceContent(const QRect& client) override;

 private:
  QPlainTextEdit* output_;
};
