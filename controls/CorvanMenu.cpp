#include "controls/CorvanMenu.h"

#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "platform/DeferredStyleIcons.h"

void CCorvanMenu::ConvertToOwnerDraw(QMenuBar* bar) {
  // The style goes with the bar.
  auto* style = new CorvanMenuBarStyle;
  style->setParent(bar);
  bar->setStyle(style);
}

// On the application's kind of style, whose standard icons (the bar's
// extension arrow) are read only when drawn.
CorvanMenuBarStyle::CorvanMenuBarStyle() : QProxyStyle(new DeferredIconStyle) {}

QSize CorvanMenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                           const QWidget* widget) const {
  if (type == CT_MenuBarItem) return size + QSize(CCorvanMenu::kItemPaddingX, CCorvanMenu::kItemPaddingY);
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void CorvanMenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  if (element == CE_MenuBarEmptyArea) {
    painter->fillRect(option->rect, CCorvanMenu::kBar);
    return;
  }
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element != CE_MenuBarItem || item == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // The open item (sunken) before the one under the mouse (selected).
  const bool open = (item->state & State_Sunken) != 0;
  const bool hot = (item->state & State_Selected) != 0;
  const QColor back = open ? CCorvanMenu::kOpenItem : hot ? CCorvanMenu::kHotItem : CCorvanMenu::kBar;
  painter->fillRect(item->rect, back);
  QStyleOptionMenuItem caption(*item);
  caption.palette.setColor(QPalette::ButtonText, open ? CCorvanMenu::kOpenText : CCorvanMenu::kText);
  caption.palette.setColor(QPalette::Button, back);
  caption.rect = item->rect.adjusted(CCorvanMenu::kItemPaddingX / 2, CCorvanMenu::kItemPaddingY / 2,
                                     -CCorvanMenu::kItemPaddingX / 2, -CCorvanMenu::kItemPaddingY / 2);
  // The plain caption, centred, with its mnemonic as the style shows it;
  // no frame or gradient of the base style's item.
  QCommonStyle::drawControl(element, &caption, painter, widget);
}
