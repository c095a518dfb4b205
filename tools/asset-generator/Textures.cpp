#include "Textures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

QImage Canvas(int width, int height, QColor background) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(background);
  return image;
}

// One wall picture spans half the wall's height across and its whole
// height up: bricks in running bond with light mortar.
QImage Wall() {
  QImage image = Canvas(64, 128, QColor(214, 206, 190));
  QPainter p(&image);
  const int rows = 8;
  const int brickHeight = 128 / rows;
  for (int row = 0; row < rows; ++row) {
    const int shift = row % 2 == 0 ? 0 : 16;
    for (int x = -32 + shift; x < 64; x += 32) {
      const QRect brick(x + 1, row * brickHeight + 1, 30, brickHeight - 2);
      const int shade = ((row * 7 + x) % 3) * 8;
      p.fillRect(brick, QColor(178 - shade, 74 - shade / 2, 52));
      p.fillRect(QRect(brick.left(), brick.top(), brick.width(), 2), QColor(196 - shade, 96 - shade / 2, 70));
    }
  }
  return image;
}

// A pressure plate: a grey plate with a ridged centre.
QImage Press() {
  QImage image = Canvas(64, 64, QColor(90, 90, 96));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 150, 158), 3));
  for (int r = 8; r < 32; r += 8) p.drawEllipse(QPointF(32, 32), r, r);
  return image;
}

// A person standing, seen from the front, on a pale ground.
QImage Body() {
  QImage image = Canvas(64, 128, QColor(236, 240, 246));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 196, 160));
  p.drawEllipse(QRectF(22, 6, 20, 22));  // head
  p.setBrush(QColor(210, 40, 40));
  p.drawRoundedRect(QRectF(16, 30, 32, 44), 8, 8);  // shirt
  p.setBrush(QColor(240, 196, 160));
  p.drawRoundedRect(QRectF(8, 32, 8, 36), 4, 4);  // arms
  p.drawRoundedRect(QRectF(48, 32, 8, 36), 4, 4);
  p.setBrush(QColor(40, 60, 130));
  p.drawRoundedRect(QRectF(18, 72, 12, 50), 4, 4);  // legs
  p.drawRoundedRect(QRectF(34, 72, 12, 50), 4, 4);
  return image;
}

// A light gate: two posts and the beam between them, on or off.
QImage Gate(bool beam) {
  QImage image = Canvas(128, 64, QColor(230, 232, 236));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 64, 72));
  p.drawRect(QRectF(4, 8, 14, 56));
  p.drawRect(QRectF(110, 8, 14, 56));
  p.setBrush(beam ? QColor(255, 40, 40) : QColor(120, 30, 30));
  p.drawEllipse(QRectF(12, 16, 10, 10));
  p.drawEllipse(QRectF(106, 16, 10, 10));
  if (beam) {
    p.setPen(QPen(QColor(255, 40, 40), 3));
    p.drawLine(QPointF(22, 21), QPointF(106, 21));
  }
  return image;
}

// The robot seen from above on a black ground, its front to the right.
QImage Car() {
  QImage image = Canvas(128, 128, Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 44));
  p.drawRoundedRect(QRectF(34, 4, 44, 16), 4, 4);  // wheels
  p.drawRoundedRect(QRectF(34, 108, 44, 16), 4, 4);
  p.setBrush(QColor(30, 120, 210));
  p.drawEllipse(QRectF(8, 14, 112, 100));  // body
  p.setBrush(QColor(250, 250, 250));
  QPainterPath arrow;
  arrow.moveTo(112, 64);
  arrow.lineTo(78, 42);
  arrow.lineTo(78, 56);
  arrow.lineTo(36, 56);
  arrow.lineTo(36, 72);
  arrow.lineTo(78, 72);
  arrow.lineTo(78, 86);
  arrow.closeSubpath();
  p.drawPath(arrow);
  p.setBrush(QColor(255, 210, 60));
  p.drawEllipse(QRectF(16, 58, 12, 12));  // the caster
  return image;
}

// The torch: its lower half wraps the reflector, its upper half the handle.
QImage Flashlight() {
  QImage image = Canvas(64, 64, QColor(60, 62, 70));
  QPainter p(&image);
  QLinearGradient reflector(0, 32, 64, 32);
  for (int i = 0; i <= 8; ++i) reflector.setColorAt(i / 8.0, i % 2 == 0 ? QColor(230, 232, 238) : QColor(160, 164, 176));
  p.fillRect(QRect(0, 32, 64, 32), reflector);
  p.fillRect(QRect(0, 4, 64, 3), QColor(250, 200, 40));
  p.fillRect(QRect(28, 12, 8, 10), QColor(200, 40, 40));  // the switch
  return image;
}

// A grey cloud that thins out to nothing at its rim.
QImage Smoke() {
  QImage image(128, 128, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  QRandomGenerator random(20231);
  for (int i = 0; i < 40; ++i) {
    const double angle = random.bounded(2.0 * M_PI);
    const double distance = random.bounded(40.0);
    const QPointF centre(64 + distance * std::cos(angle), 64 + distance * std::sin(angle));
    const double radius = 18 + random.bounded(16.0);
    QRadialGradient puff(centre, radius);
    const int grey = 150 + random.bounded(70);
    puff.setColorAt(0.0, QColor(grey, grey, grey, 110));
    puff.setColorAt(1.0, QColor(grey, grey, grey, 0));
    p.setBrush(puff);
    p.drawEllipse(centre, radius, radius);
  }
  return image;
}

bool SaveBmp(const QImage& image, const QString& path) {
  if (image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// An uncompressed 32-bit TGA of the format's second version, rows from the
// top, with its alpha channel.
bool SaveTga(const QImage& image, const QString& path) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QByteArray bytes(18, '\0');
  bytes[2] = 2;  // true colour
  bytes[12] = static_cast<char>(argb.width() & 0xFF);
  bytes[13] = static_cast<char>(argb.width() >> 8);
  bytes[14] = static_cast<char>(argb.height() & 0xFF);
  bytes[15] = static_cast<char>(argb.height() >> 8);
  bytes[16] = 32;
  bytes[17] = 0x28;  // eight alpha bits, first row at the top
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      bytes.append(static_cast<char>(qBlue(row[x])));
      bytes.append(static_cast<char>(qGreen(row[x])));
      bytes.append(static_cast<char>(qRed(row[x])));
      bytes.append(static_cast<char>(qAlpha(row[x])));
    }
  }
  // The footer of the format's second version: no extension area, no
  // developer area, the signature.
  bytes.append(QByteArray(8, '\0'));
  bytes.append("TRUEVISION-XFILE.", 17);
  bytes.append('\0');
  QFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

bool WriteSceneTextures(const QString& folder) {
  QDir().mkpath(folder);
  const QString at = folder + QLatin1Char('/');
  bool ok = SaveBmp(Wall(), at + QStringLiteral("wall.bmp"));
  ok = SaveBmp(Press(), at + QStringLiteral("press.bmp")) && ok;
  ok = SaveBmp(Body(), at + QStringLiteral("body.bmp")) && ok;
  ok = SaveBmp(Gate(true), at + QStringLiteral("gate1.bmp")) && ok;
  ok = SaveBmp(Gate(false), at + QStringLiteral("gate2.bmp")) && ok;
  ok = SaveBmp(Car(), at + QStringLiteral("car.bmp")) && ok;
  ok = SaveBmp(Flashlight(), at + QStringLiteral("flashlight.bmp")) && ok;
  ok = SaveTga(Smoke(), at + QStringLiteral("smoke.tga")) && ok;
  return ok;
}
