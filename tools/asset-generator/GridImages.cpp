// The printed grid's pictures: a box per shape on the grid's background, a
// round icon per block kind in its category's colour with the first
// character of its name, and the two insertion marks. All drawn at
// kGridImageScale times their logical size.
#include "GridImages.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "editor/GridImages.h"
#include "editor/GridRendering.h"
#include "program/BlockKinds.h"

namespace {

constexpr int kScale = kGridImageScale;

QColor Of(GridColour colour) { return {colour.red, colour.green, colour.blue}; }

// A picture of a logical size, its painter scaled to logical pixels.
struct Canvas {
  QImage image;
  QPainter painter;
  Canvas(int width, int height, bool opaque)
      : image(width * kScale, height * kScale, QImage::Format_ARGB32) {
    // Opaque canvases take the grid's background colour. The others stay transparent.
    image.fill(opaque ? Of(kGridBackground) : QColor(Qt::transparent));
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
  }
};

QPainterPath BoxPath(GridBoxShape shape, const QRectF& r) {
  QPainterPath path;
  switch (shape) {
    case GridBoxShape::StartEnd:
      // A radius of half the height gives round ends.
      path.addRoundedRect(r, r.height() / 2, r.height() / 2);
      break;
    case GridBoxShape::Plain:
      path.addRoundedRect(r, 6, 6);
      break;
    case GridBoxShape::Sensor: {
      // Cut corners: a measuring block.
      const double c = 8;
      path.moveTo(r.left() + c, r.top());
      path.lineTo(r.right() - c, r.top());
      path.lineTo(r.right(), r.top() + c);
      path.lineTo(r.right(), r.bottom() - c);
      path.lineTo(r.right() - c, r.bottom());
      path.lineTo(r.left() + c, r.bottom());
      path.lineTo(r.left(), r.bottom() - c);
      path.lineTo(r.left(), r.top() + c);
      path.closeSubpath();
      break;
    }
    case GridBoxShape::IfLoop: {
      // A long hexagon whose tips meet the lines at mid-height.
      const double inset = 22;
      path.moveTo(r.left(), r.center().y());
      path.lineTo(r.left() + inset, r.top());
      path.lineTo(r.right() - inset, r.top());
      path.lineTo(r.right(), r.center().y());
      path.lineTo(r.right() - inset, r.bottom());
      path.lineTo(r.left() + inset, r.bottom());
      path.closeSubpath();
      break;
    }
  }
  return path;
}

QColor BoxColour(GridBoxShape shape) {
  switch (shape) {
    case GridBoxShape::StartEnd:
      return {255, 224, 130};
    case GridBoxShape::Plain:
      return {41, 98, 155};
    case GridBoxShape::Sensor:
      return {196, 96, 24};
    case GridBoxShape::IfLoop:
      return {110, 72, 160};
  }
  return Qt::gray;
}

QImage Box(GridBoxShape shape) {
  const GridBoxSize size = BoxSizeOf(shape);
  Canvas canvas(size.width, size.height, true);
  const QColor fill = BoxColour(shape);
  canvas.painter.setPen(QPen(fill.darker(150), 1.2));
  canvas.painter.setBrush(fill);
  // The path is inset one unit on each side, so the 1.2-unit rim stays inside the picture.
  canvas.painter.drawPath(BoxPath(shape, QRectF(1, 1, size.width - 2, size.height - 2)));
  return canvas.image;
}

// One colour per block category.
QColor CategoryColour(std::int32_t kind) {
  switch (GetBlockCategory(kind)) {
    case BCAT_SENSOR:
      return {230, 126, 34};
    case BCAT_MOTOR:
    case BCAT_GENERIC_MOTOR:
      return {41, 128, 185};
    case BCAT_MOVE:
      return {39, 174, 96};
    case BCAT_OUTPUT:
      return {142, 68, 173};
    case BCAT_DELAY:
      return {22, 160, 133};
    case BCAT_IF:
    case BCAT_LOOP:
      return {110, 72, 160};
    case BCAT_ASSIGN:
      return {192, 57, 43};
    case BCAT_CALL:
      return {44, 62, 80};
    case BCAT_DISPLAY:
      return {211, 140, 0};
    case BCAT_CODE:
      return {52, 73, 94};
    default:
      return {120, 132, 140};
  }
}

// The character that stands for a kind: the first of its name that is no
// digit or point ("0.01秒延时" is 秒).
QString Glyph(std::int32_t kind) {
  // The subprogram block takes a fixed character instead of one from its name.
  if (kind == BLOCK_SUBROUTINE) return QStringLiteral("子");
  const QString name = QString::fromUtf8(GetBlockDisplayName(kind));
  for (const QChar c : name) {
    // The first character that is neither a digit nor a point. toUpper changes only letters that
    // have an upper case. A name made only of digits and points gives an empty string.
    if (!c.isDigit() && c != QLatin1Char('.')) return QString(c).toUpper();
  }
  return {};
}

void Disc(QPainter& p, const QColor& colour) {
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(colour);
  p.drawEllipse(QRectF(3, 3, 26, 26));
}

void KindIcon(QPainter& p, std::int32_t kind) {
  // Start and end get fixed symbols on green and red discs instead of a character.
  if (kind == BLOCK_START) {
    Disc(p, QColor(46, 160, 67));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(13, 10), QPointF(22, 16), QPointF(13, 22)}));
    return;
  }
  if (kind == BLOCK_END) {
    Disc(p, QColor(200, 40, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11.5, 11.5, 9, 9));
    return;
  }
  const QString glyph = Glyph(kind);
  if (glyph.isEmpty()) return;  // joins, loop ends, placeholders: never drawn
  Disc(p, CategoryColour(kind));
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setBold(true);
  font.setPixelSize(15);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, glyph);
}

QImage KindIconImage(std::int32_t kind) {
  Canvas canvas(kGridIconSize, kGridIconSize, false);
  KindIcon(canvas.painter, kind);
  return canvas.image;
}

// A plus in a disc with a notch pointing where the new block goes: below
// the block (after) or above it (before).
QImage InsertMark(bool after) {
  Canvas canvas(kGridIconSize, kGridIconSize, false);
  QPainter& p = canvas.painter;
  const QColor colour = after ? QColor(46, 160, 67) : QColor(30, 120, 220);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(colour);
  QPainterPath path;
  path.addEllipse(QRectF(5, 5, 22, 22));
  QPainterPath notch;
  // The notch is a triangle below the disc reaching y 31 (after) or above it reaching y 1
  // (before). It is united with the disc so the white rim runs around the whole mark.
  if (after) notch.addPolygon(QPolygonF({QPointF(10, 22), QPointF(22, 22), QPointF(16, 31), QPointF(10, 22)}));
  else notch.addPolygon(QPolygonF({QPointF(10, 10), QPointF(22, 10), QPointF(16, 1), QPointF(10, 10)}));
  p.drawPath(path.united(notch));
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 11), QPointF(16, 21));
  p.drawLine(QPointF(11, 16), QPointF(21, 16));
  return canvas.image;
}

// Builds the path from the UTF-8 name and makes its folder. A failure is reported and returned, so
// the caller can carry on.
bool Save(const QImage& image, const QString& assets, std::string_view name) {
  const QString path = assets + QLatin1Char('/') + QString::fromUtf8(name.data(), qsizetype(name.size()));
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

bool WriteGridImages(const QString& assets) {
  bool ok = true;
  for (const GridBoxShape shape : {GridBoxShape::StartEnd, GridBoxShape::Plain, GridBoxShape::IfLoop,
                                   GridBoxShape::Sensor}) {
    // Each save result is combined after the call, so a failed box does not stop the others.
    ok = Save(Box(shape), assets, GridBoxImage(shape)) && ok;
  }
  // Every kind from 0 to kTableKindCount - 1 is saved. Kinds that KindIcon leaves blank still get
  // a transparent image.
  for (std::int32_t kind = 0; kind < kTableKindCount; ++kind) {
    ok = Save(KindIconImage(kind), assets, GridKindIconImage(kind)) && ok;
  }
  // Green with a lower notch for inserting after, blue with an upper notch for inserting before.
  ok = Save(InsertMark(true), assets, kGridInsertAfterMark) && ok;
  ok = Save(InsertMark(false), assets, kGridInsertBeforeMark) && ok;
  return ok;
}
