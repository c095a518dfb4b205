#pragma once

#include <QColor>
#include <QProxyStyle>

class QMenuBar;

// The frames' menu-bar look: items on the program's dark blue, light text,
// a lighter blue for the item under the mouse and for the open item, and
// the bar's free space in the same blue.
class CCorvanMenu {
 public:
  static constexpr QColor kBar{58, 114, 152};
  static constexpr QColor kText{180, 196, 206};
  static constexpr QColor kHotItem{74, 144, 168};
  static constexpr QColor kOpenItem{148, 170, 214};
  static constexpr QColor kOpenText{250, 250, 250};
  // An item is its caption with this much room around it, half each side.
  static constexpr int kItemPaddingX = 16;
  static constexpr int kItemPaddingY = 4;

  static void ConvertToOwnerDraw(QMenuBar* bar);
};

// Draws the menu bar in those colours and sizes its items; everything else
// is the application style's. A style of the bar's own rather than a style
// sheet, whose style polished the bar and looked up its rules on every
// measure and paint before the first window showed.
class CorvanMenuBarStyle final : public QProxyStyle {
 public:
  CorvanMenuBarStyle();

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};
