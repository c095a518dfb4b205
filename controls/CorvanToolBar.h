#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMap>
#include <QProxyStyle>
#include <QToolBar>
#include <array>
#include <memory>

#include "controls/ImageEx.h"

class QAction;

// A toolbar on a dark background whose buttons show PNG images in four
// states: normal, hot, pressed (also checked) and disabled.
class CCorvanToolBar : public QToolBar {
  Q_OBJECT

 public:
  static constexpr QColor kBackground{54, 103, 143};
  static constexpr int kButtonSize = 38;

  explicit CCorvanToolBar(QWidget* parent = nullptr);

  // One button for the command; its tip and status prompt are the action's.
  void AddButton(QAction* action);
  void AddSeparator();
  // The four images of a button, each from the assets folder; an empty name
  // leaves that state without image. Replaces the button's earlier set.
  void SetButtonImages(const QString& normal, const QString& hot, const QString& pressed, const QString& disabled,
                       int id);

  struct ButtonImages {
    std::array<CImageEx, 4> state;  // normal, hot, pressed, disabled
  };
  // The images a button shows now; null when the id has no entry.
  const ButtonImages* ImagesOf(int id) const;

 private:
  QMap<int, std::shared_ptr<ButtonImages>> images_;
  CImageEx separator_;
};

// The toolbar's strip: its background without frame or gradient, one pixel
// of room around the buttons and none between them; everything else is the
// application style's. A style of the bar's own rather than a style sheet,
// whose style polished the bar and every button and looked up its rules on
// every measure and paint before the first window showed.
class CorvanToolBarStyle final : public QProxyStyle {
 public:
  CorvanToolBarStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

// One image button of the toolbar, bound to the command's action.
class CorvanToolButton : public QAbstractButton {
  Q_OBJECT

 public:
  CorvanToolButton(const CCorvanToolBar* bar, QAction* action, QWidget* parent);
  QSize sizeHint() const override;
  int Id() const { return id_; }
  // The state whose image the button shows: 0 normal, 1 hot, 2 pressed or
  // checked, 3 disabled.
  int ImageState() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Sync();

  const CCorvanToolBar* bar_;
  QAction* action_;
  int id_;
  bool hot_ = false;
};
