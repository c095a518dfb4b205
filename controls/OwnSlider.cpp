/*
 * Lets the base class paint the slider, then draws three vertical ticks over it, placed from the
 * style's groove and handle rectangles.
 */
#include "controls/OwnSlider.h"

#include <QPainter>
#include <QStyleOptionSlider>

COwnSlider::COwnSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void COwnSlider::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect channel = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const int bottom = rect().bottom() - 5;
  // The centre tick, then one half a thumb in from each end of the groove. All three run from five
  // pixels above the bottom up to the thumb's top.
  const int xs[] = {channel.center().x(), channel.left() + thumb.width() / 2,
                    channel.right() - thumb.width() / 2 - 1};
  for (int x : xs) painter.drawLine(x, bottom, x, thumb.top());
}
