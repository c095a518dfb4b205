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
// Close hides the bar; restore toggles docked and floating.
class CCJControlBar : public QDockWidget {
  Q_OBJECT

 public:
  static constexpr int kMinimumSize = 32;

  CCJControlBar(const QString& title, int width, int height, QWidget* parent);
  QSize sizeHint() const override { return size_; }

  // The button icons: a strip of 13 by 13 images (close, restore while
  // docked left or right, restore while docked top or bottom).
  void SetButtonImages(const QImage& strip);
  bool IsFloating() const { return isFloating(); }
  CCJButton* CloseButton() const { return close_; }
  CCJButton* RestoreButton() const { return restore_; }

 private:
  class TitleBar;
  void OnPlacementChanged();

  QSize size_;
  TitleBar* titleBar_;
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

 private:
  QPlainTextEdit* output_;
};
