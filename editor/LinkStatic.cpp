/*
 * Draws one line of text as an underlined link and reports, through clicked(), a left button
 * released over it; setText repaints, and sizeHint measures the text with the widget's font
 * metrics.
 */
#include "editor/LinkStatic.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kLinkBlue(0, 0, 255);
const QColor kDisabledGrey(192, 192, 192);
}  // namespace

// The underline is set on the widget's own font, so sizeHint measures the same face that
// paintEvent draws.
CWWWStatic::CWWWStatic(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  QFont linkFont = font();
  linkFont.setUnderline(true);
  setFont(linkFont);
  if (m_bLink) setCursor(Qt::PointingHandCursor);
}

void CWWWStatic::setText(const QString& text) {
  text_ = text;
  update();
}

QSize CWWWStatic::sizeHint() const {
  return {fontMetrics().horizontalAdvance(text_), fontMetrics().height()};
}

void CWWWStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont linkFont = font();
  linkFont.setUnderline(true);
  painter.setFont(linkFont);
  // Disabled wins over the link colour; a widget not drawn as a link takes the palette's text
  // colour.
  if (!isEnabled()) {
    painter.setPen(kDisabledGrey);
  } else if (m_bLink) {
    painter.setPen(kLinkBlue);
  } else {
    painter.setPen(palette().color(QPalette::WindowText));
  }
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

void CWWWStatic::mouseReleaseEvent(QMouseEvent* event) {
  // Only a release inside the widget counts, so pressing and dragging off it sends no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}
