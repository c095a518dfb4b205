/*
 * Paints two 48 by 48 template pictures, each on a coloured rounded tile from Tile with white
 * drawing on top, and saves them as PNG files in the assets folder.
 */
#include "TemplateImages.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 48;

QImage Tile(const QColor& colour) {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour.darker(140), 1.5));
  p.setBrush(colour);
  // The inset of 2.75 keeps the 1.5-wide border inside the image. The rectangle spans 2.75 to
  // 45.25, and the stroke spreads 0.75 to each side, covering 2.0 to 46.0.
  p.drawRoundedRect(QRectF(2.75, 2.75, kSize - 5.5, kSize - 5.5), 8, 8);
  return image;
}

// Three boxes joined by arrows, as a small flow chart.
QImage ModuleTemplate() {
  QImage image = Tile(QColor(66, 133, 244));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::white);
  // The boxes sit 11.5 apart, with tops at 9, 20.5 and 32, and each is 6.5 high.
  for (int row = 0; row < 3; ++row) p.drawRoundedRect(QRectF(14, 9 + row * 11.5, 20, 6.5), 2, 2);
  for (int gap = 0; gap < 2; ++gap) {
    // Each connector starts at the bottom of box gap (9 + 6.5 = 15.5) and runs 5 down to the next
    // box's top (20.5). The second connector runs from 27 to 32.
    const qreal top = 15.5 + gap * 11.5;
    p.drawLine(QPointF(24, top), QPointF(24, top + 5));
  }
  return image;
}

// A field with its border, an obstacle and a winding path.
QImage MapTemplate() {
  QImage image = Tile(QColor(67, 160, 71));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(9, 9, 30, 30));
  QPainterPath path(QPointF(13, 34));
  path.cubicTo(QPointF(20, 14), QPointF(28, 40), QPointF(35, 14));
  p.setPen(QPen(QColor(255, 235, 59), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(29, 29, 7, 7));
  return image;
}

}  // namespace

// The && short-circuits, so if the module picture cannot be saved, the map picture is not written
// at all.
bool WriteTemplateImages(const QString& assets) {
  return ModuleTemplate().save(assets + QStringLiteral("/template-module.png")) &&
         MapTemplate().save(assets + QStringLiteral("/template-map.png"));
}
