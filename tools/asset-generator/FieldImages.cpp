// The field's pictures: the sensor sources' 32-pixel icons and the robot
// seen from above, 64 pixels on black (it is ORed onto a black disc, so
// black stays the body's colour and nothing outside the disc shows).
#include "FieldImages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

#include "fieldview/FieldImages.h"

namespace {

// A transparent square, so the 32-pixel icons show only what the drawers paint.
QImage Blank(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// Sets only the pen. The brush stays as it was, so each drawer sets its brush after calling this.
void Outline(QPainter& p, const QColor& colour, double width = 1.5) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Eight rays at 45-degree steps, from radius 9 to 14 around (16, 16), drawn with a 2-pixel pen.
// Then a filled disc of radius 7 is drawn with a thinner rim.
void Sun(QPainter& p) {
  Outline(p, QColor(180, 120, 0), 2.0);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265 / 4;
    p.drawLine(QPointF(16 + 9 * std::cos(a), 16 + 9 * std::sin(a)), QPointF(16 + 14 * std::cos(a), 16 + 14 * std::sin(a)));
  }
  Outline(p, QColor(180, 120, 0));
  p.setBrush(QColor(255, 214, 0));
  p.drawEllipse(QPointF(16, 16), 7, 7);
}

void Speaker(QPainter& p) {
  Outline(p, QColor(40, 40, 60));
  p.setBrush(QColor(90, 110, 140));
  QPolygonF cone;
  cone << QPointF(4, 12) << QPointF(9, 12) << QPointF(16, 6) << QPointF(16, 26) << QPointF(9, 20) << QPointF(4, 20);
  p.drawPolygon(cone);
  p.setBrush(Qt::NoBrush);
  Outline(p, QColor(30, 90, 200), 2.0);
  // Qt arc angles are in sixteenths of a degree. A start of -50 with a span of 100 draws an arc
  // from -50 to +50 degrees around the right side. The second, larger arc is the outer wave.
  p.drawArc(QRectF(12, 10, 12, 12), -50 * 16, 100 * 16);
  p.drawArc(QRectF(8, 5, 22, 22), -50 * 16, 100 * 16);
}

// One flame outline shared by Fire and FireOut, so the lit and put-out icons match in shape.
QPainterPath Flame() {
  QPainterPath flame;
  flame.moveTo(16, 3);
  flame.cubicTo(22, 10, 27, 15, 26, 21);
  flame.cubicTo(25, 27, 20, 30, 16, 30);
  flame.cubicTo(11, 30, 6, 27, 6, 21);
  flame.cubicTo(6, 15, 11, 13, 12, 7);
  flame.cubicTo(14, 10, 15, 12, 16, 3);
  return flame;
}

void Fire(QPainter& p) {
  Outline(p, QColor(150, 30, 0));
  p.setBrush(QColor(240, 70, 20));
  p.drawPath(Flame());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 200, 40));
  // The core has no pen, so it shows as a soft yellow patch inside the outlined flame.
  p.drawEllipse(QRectF(11, 18, 10, 11));
}

void FireOut(QPainter& p) {
  Outline(p, QColor(60, 60, 60));
  p.setBrush(QColor(150, 150, 150, 220));
  p.drawPath(Flame());
  // A greyed flame with a thick blue stroke from lower left to upper right.
  Outline(p, QColor(40, 110, 220), 3.0);
  p.drawLine(QPointF(6, 26), QPointF(26, 6));
}

void Magnet(QPainter& p) {
  QPainterPath u;
  u.moveTo(6, 4);
  u.lineTo(6, 17);
  // The outer arc starts at 180 degrees and sweeps 180 through the bottom to (26, 17). The inner
  // arc goes back from 0 degrees through (16, 21) to (12, 17). Together they form a U that is open
  // at the top.
  u.arcTo(QRectF(6, 7, 20, 20), 180, 180);
  u.lineTo(26, 4);
  u.lineTo(20, 4);
  u.lineTo(20, 17);
  u.arcTo(QRectF(12, 13, 8, 8), 0, -180);
  u.lineTo(12, 4);
  u.closeSubpath();
  Outline(p, QColor(120, 0, 0));
  p.setBrush(QColor(220, 30, 30));
  p.drawPath(u);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 210, 220));
  // Light caps over the top of each arm, drawn without a pen.
  p.drawRect(QRectF(6.5, 4.5, 5, 4));
  p.drawRect(QRectF(20.5, 4.5, 5, 4));
}

void Vibration(QPainter& p) {
  Outline(p, QColor(50, 50, 50));
  p.setBrush(QColor(120, 120, 120));
  p.drawRoundedRect(QRectF(11, 6, 10, 20), 2, 2);
  Outline(p, QColor(60, 60, 60), 1.8);
  for (const double x : {3.0, 26.0}) {
    QPolygonF zig;
    // Each zigzag has seven points, 3 pixels apart in y from 7 to 25, alternating between x and x
    // + 3. They sit at x 3 and 26, beside the body.
    for (int i = 0; i <= 6; ++i) zig << QPointF(x + (i % 2 ? 3 : 0), 7 + i * 3);
    p.drawPolyline(zig);
  }
}

void Drop(QPainter& p) {
  QPainterPath drop;
  drop.moveTo(16, 3);
  drop.cubicTo(20, 11, 26, 16, 26, 21);
  drop.cubicTo(26, 27, 21, 30, 16, 30);
  drop.cubicTo(11, 30, 6, 27, 6, 21);
  drop.cubicTo(6, 16, 12, 11, 16, 3);
  Outline(p, QColor(0, 70, 150));
  p.setBrush(QColor(40, 170, 240));
  p.drawPath(drop);
  Outline(p, QColor(220, 245, 255), 2.0);
  // The arc starts at 180 degrees and spans 80, giving a short highlight on the drop's lower left.
  p.drawArc(QRectF(10, 17, 9, 9), 180 * 16, 80 * 16);
}

void Human(QPainter& p) {
  Outline(p, QColor(110, 0, 0));
  p.setBrush(QColor(230, 60, 60));
  p.drawEllipse(QPointF(16, 7), 4.5, 4.5);
  QPainterPath body;
  body.moveTo(9, 29);
  body.lineTo(9, 18);
  body.cubicTo(9, 14, 12, 13, 16, 13);
  body.cubicTo(20, 13, 23, 14, 23, 18);
  body.lineTo(23, 29);
  body.closeSubpath();
  p.drawPath(body);
}

void Smoke(QPainter& p) {
  Outline(p, QColor(70, 70, 70));
  p.setBrush(QColor(185, 185, 185));
  QPainterPath cloud;
  cloud.addEllipse(QPointF(11, 20), 7, 6);
  cloud.addEllipse(QPointF(20, 18), 8, 7);
  cloud.addEllipse(QPointF(15, 11), 6, 6);
  // Winding fill with simplified() merges the three overlapping ellipses into one outline, so the
  // overlaps inside are not stroked.
  cloud.setFillRule(Qt::WindingFill);
  p.drawPath(cloud.simplified());
}

void LightGate(QPainter& p) {
  Outline(p, QColor(30, 30, 30));
  p.setBrush(QColor(70, 90, 120));
  p.drawRect(QRectF(3, 6, 5, 21));
  p.drawRect(QRectF(24, 6, 5, 21));
  // The dashed red beam runs between the inner edges of the two posts, at x 8 and 24.
  QPen beam(QColor(255, 40, 40), 2.0, Qt::DashLine);
  p.setPen(beam);
  p.drawLine(QPointF(8, 16), QPointF(24, 16));
}

void Pressure(QPainter& p) {
  Outline(p, QColor(40, 40, 40));
  p.setBrush(QColor(110, 110, 130));
  p.drawRect(QRectF(4, 23, 24, 5));
  Outline(p, QColor(20, 80, 200), 2.5);
  // An arrow pointing down at the plate. The two slanted strokes meet at (16, 19), just above the
  // plate's top at 23.
  p.drawLine(QPointF(16, 3), QPointF(16, 18));
  p.drawLine(QPointF(10, 13), QPointF(16, 19));
  p.drawLine(QPointF(22, 13), QPointF(16, 19));
}

// Round and symmetric: the picture is not turned with the robot, whose
// heading the lamp eyes show.
QImage Robot() {
  // Opaque RGB32 filled black, not transparent. The centre (32, 32) and the radii are fixed
  // numbers, not derived from kRobotImageSize.
  QImage image(kRobotImageSize, kRobotImageSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(32, 32);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 160, 175));
  p.drawEllipse(c, 31, 31);
  p.setBrush(QColor(35, 55, 85));
  p.drawEllipse(c, 27, 27);
  p.setPen(QPen(QColor(70, 130, 200), 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, 21, 21);
  p.setPen(QPen(QColor(50, 90, 140), 1.5));
  // Eight spokes between radius 21 and 26, at 45-degree steps. They stay the same after any
  // 45-degree turn.
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265 / 4;
    p.drawLine(QPointF(32 + 21 * std::cos(a), 32 + 21 * std::sin(a)), QPointF(32 + 26 * std::cos(a), 32 + 26 * std::sin(a)));
  }
  return image;
}

using Drawer = void (*)(QPainter&);

// The drawers use fixed coordinates around (16, 16) with no scaling. The icon therefore relies on
// kFieldIconSize matching that space.
QImage Icon(Drawer draw) {
  QImage image = Blank(kFieldIconSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return image;
}

QImage PictureOf(FieldImage image) {
  switch (image) {
    case kSoundSourceIcon:
      return Icon(Speaker);
    case kLightSourceIcon:
      return Icon(Sun);
    case kFireOutIcon:
      return Icon(FireOut);
    case kRobotTopView:
      return Robot();
    case kMagnetIcon:
      return Icon(Magnet);
    case kVibrationIcon:
      return Icon(Vibration);
    case kHumidityIcon:
      return Icon(Drop);
    case kHumanIcon:
      return Icon(Human);
    case kSmokeIcon:
      return Icon(Smoke);
    case kLightGateIcon:
      return Icon(LightGate);
    case kPressureIcon:
      return Icon(Pressure);
    case kFireIcon:
      return Icon(Fire);
  }
  // Only reached for a value outside the cases. The empty image is then passed to save in the loop
  // below.
  return {};
}

}  // namespace

bool WriteFieldImages(const QString& assets) {
  bool ok = true;
  // One picture per listed file, named as the table gives. The folder is made before each save.
  for (const FieldImageFile& file : FieldImageFiles()) {
    const QString path = assets + QLatin1Char('/') + QString::fromUtf8(file.name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!PictureOf(file.image).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ok = false;
    }
  }
  return ok;
}
