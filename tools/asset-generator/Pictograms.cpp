/*
 * Draws small pictograms from recipes, which are strings of words separated by spaces, each word
 * naming a drawing step on one shared painter. DrawPictogram sets a round-capped pen and no brush
 * once, then runs the steps in order. Most words are looked up in a table that is built on first
 * use. A word starting with "text:" draws the rest of the word as centred bold text. Every step
 * draws in the same 30 by 30 coordinates, so steps stack: "lens lensminus" puts the minus inside
 * the lens circle. Steps that change the brush, pen or transform save and restore the painter, so
 * the next step still gets the shared pen.
 */
#include "Pictograms.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <functional>

namespace {

using Primitive = std::function<void(QPainter&)>;

// The closed outline cuts off the top-right corner from (18,3) to (24,9). The second, open subpath
// then draws the two edges of the folded corner.
void Page(QPainter& p) {
  QPainterPath path;
  path.moveTo(7, 3);
  path.lineTo(18, 3);
  path.lineTo(24, 9);
  path.lineTo(24, 27);
  path.lineTo(7, 27);
  path.closeSubpath();
  path.moveTo(18, 3);
  path.lineTo(18, 9);
  path.lineTo(24, 9);
  p.drawPath(path);
}

// Draws a disc 13 across in the lower-right corner, filled with the ink colour and with no
// outline. It then strokes a minus bar on the disc in a fixed colour rather than the ink, so the
// sign stands out against the filled disc; a vertical bar is added when plus is true.
void Badge(QPainter& p, bool plus) {
  p.save();
  p.setBrush(p.pen().color());
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(16, 16, 13, 13));
  p.setPen(QPen(QColor(54, 103, 143), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19.5, 22.5), QPointF(25.5, 22.5));
  if (plus) p.drawLine(QPointF(22.5, 19.5), QPointF(22.5, 25.5));
  p.restore();
}

void Folder(QPainter& p) {
  QPainterPath path;
  path.moveTo(3, 8);
  path.lineTo(11, 8);
  path.lineTo(13, 11);
  path.lineTo(27, 11);
  path.lineTo(27, 25);
  path.lineTo(3, 25);
  path.closeSubpath();
  p.drawPath(path);
  p.drawLine(QPointF(3, 15), QPointF(27, 15));
}

void Disk(QPainter& p) {
  p.drawRoundedRect(QRectF(4, 4, 22, 22), 2, 2);
  p.drawRect(QRectF(9, 4, 12, 7));
  p.drawRect(QRectF(8, 16, 14, 10));
}

void Cross(QPainter& p) {
  p.drawLine(QPointF(8, 8), QPointF(22, 22));
  p.drawLine(QPointF(22, 8), QPointF(8, 22));
}

// When left is false, translate(30,0) followed by scale(-1,1) maps each x to 30−x, mirroring undo
// across the box's centre line. For example, the arrowhead point at (4,7) lands at (26,7).
void CurvedArrow(QPainter& p, bool left) {
  p.save();
  if (!left) {
    p.translate(30, 0);
    p.scale(-1, 1);
  }
  QPainterPath arc;
  arc.moveTo(8, 12);
  arc.cubicTo(14, 5, 27, 8, 24, 19);
  arc.cubicTo(23, 23, 19, 25, 15, 25);
  p.drawPath(arc);
  QPainterPath head;
  head.moveTo(4, 7);
  head.lineTo(12, 15);
  head.lineTo(4, 16);
  head.closeSubpath();
  // The brush is set only after the arc is drawn, so the arc stays an open stroke and only the
  // triangular head is filled. The restore at the end undoes both the brush and the mirroring.
  p.setBrush(p.pen().color());
  p.drawPath(head);
  p.restore();
}

// The circle sits in the upper left to leave room for the handle. The handle is drawn at 1.6 times
// the current width, so the default 2.2 pen becomes about 3.5. It uses its own save and restore,
// so the widened pen does not leak into later steps.
void Lens(QPainter& p) {
  p.drawEllipse(QRectF(4, 4, 16, 16));
  QPen pen = p.pen();
  pen.setWidthF(pen.widthF() * 1.6);
  p.save();
  p.setPen(pen);
  p.drawLine(QPointF(18, 18), QPointF(26, 26));
  p.restore();
}

// Centred on (12,12), the centre of Lens's circle, so this step only lines up when it follows
// "lens" in a recipe.
void LensSign(QPainter& p, bool plus) {
  p.drawLine(QPointF(8, 12), QPointF(16, 12));
  if (plus) p.drawLine(QPointF(12, 8), QPointF(12, 16));
}

void Columns(QPainter& p) {
  p.drawRect(QRectF(3, 6, 11, 18));
  p.drawRect(QRectF(16, 6, 11, 18));
  p.drawLine(QPointF(18, 11), QPointF(25, 11));
  p.drawLine(QPointF(18, 15), QPointF(25, 15));
  p.drawLine(QPointF(18, 19), QPointF(23, 19));
}

void Info(QPainter& p) {
  p.drawEllipse(QRectF(4, 4, 22, 22));
  p.drawLine(QPointF(15, 13), QPointF(15, 21));
  p.drawPoint(QPointF(15, 9));
}

void Play(QPainter& p) {
  QPainterPath path;
  path.moveTo(9, 5);
  path.lineTo(25, 15);
  path.lineTo(9, 25);
  path.closeSubpath();
  p.save();
  p.setBrush(p.pen().color());
  p.drawPath(path);
  p.restore();
}

void Download(QPainter& p) {
  p.drawLine(QPointF(15, 3), QPointF(15, 18));
  p.drawLine(QPointF(9, 12), QPointF(15, 18));
  p.drawLine(QPointF(21, 12), QPointF(15, 18));
  p.drawLine(QPointF(4, 20), QPointF(4, 26));
  p.drawLine(QPointF(4, 26), QPointF(26, 26));
  p.drawLine(QPointF(26, 26), QPointF(26, 20));
}

void Chain(QPainter& p) {
  p.save();
  p.translate(15, 15);
  p.rotate(-45);
  p.drawRoundedRect(QRectF(-12, -4.5, 13, 9), 4.5, 4.5);
  p.drawRoundedRect(QRectF(-1, -4.5, 13, 9), 4.5, 4.5);
  p.restore();
}

void Flow(QPainter& p) {
  p.drawRoundedRect(QRectF(9, 2, 12, 6), 3, 3);
  p.drawLine(QPointF(15, 8), QPointF(15, 11));
  p.drawRect(QRectF(9, 11, 12, 6));
  p.drawLine(QPointF(15, 17), QPointF(15, 20));
  p.drawRoundedRect(QRectF(9, 20, 12, 6), 3, 3);
}

void Wall(QPainter& p) {
  p.drawRect(QRectF(3, 7, 24, 16));
  p.drawLine(QPointF(3, 15), QPointF(27, 15));
  p.drawLine(QPointF(11, 7), QPointF(11, 15));
  p.drawLine(QPointF(19, 7), QPointF(19, 15));
  p.drawLine(QPointF(7, 15), QPointF(7, 23));
  p.drawLine(QPointF(15, 15), QPointF(15, 23));
  p.drawLine(QPointF(23, 15), QPointF(23, 23));
}

void Band(QPainter& p) {
  QPainterPath path;
  path.moveTo(3, 22);
  path.cubicTo(10, 8, 18, 26, 27, 9);
  QPen pen = p.pen();
  p.save();
  pen.setWidthF(6);
  p.setPen(pen);
  p.drawPath(path);
  p.restore();
}

void Source(QPainter& p) {
  p.save();
  p.setBrush(p.pen().color());
  p.drawEllipse(QRectF(11, 11, 8, 8));
  p.restore();
  // Qt measures arc angles in sixteenths of a degree. Each ring is two opposite arcs with gaps at
  // the sides: 120 degrees each on the inner ring and 100 each on the outer ring, around the
  // filled dot.
  p.drawArc(QRectF(6, 6, 18, 18), 30 * 16, 120 * 16);
  p.drawArc(QRectF(6, 6, 18, 18), 210 * 16, 120 * 16);
  p.drawArc(QRectF(2, 2, 26, 26), 40 * 16, 100 * 16);
  p.drawArc(QRectF(2, 2, 26, 26), 220 * 16, 100 * 16);
}

void Robot(QPainter& p) {
  p.drawEllipse(QRectF(6, 6, 18, 18));
  p.drawLine(QPointF(15, 15), QPointF(15, 6));
}

void Dots(QPainter& p) {
  p.save();
  p.setBrush(p.pen().color());
  for (QPointF c : {QPointF(6, 6), QPointF(24, 6), QPointF(4, 15), QPointF(26, 15)}) p.drawEllipse(c, 2, 2);
  p.restore();
}

void Barrier(QPainter& p) { p.drawLine(QPointF(3, 3), QPointF(27, 3)); }

void Angle(QPainter& p) {
  p.drawLine(QPointF(5, 25), QPointF(27, 25));
  p.drawLine(QPointF(5, 25), QPointF(22, 6));
  // The arc is centred on the vertex (5,25) with radius 11 and sweeps 48 degrees up from the
  // baseline. That roughly matches the slanted line, which rises 19 while running 17.
  p.drawArc(QRectF(-6, 14, 22, 22), 0, 48 * 16);
}

void Checklist(QPainter& p) {
  for (int y : {7, 15, 23}) p.drawLine(QPointF(13, y), QPointF(27, y));
  p.drawLine(QPointF(3, 7), QPointF(5, 9));
  p.drawLine(QPointF(5, 9), QPointF(9, 4));
  p.drawLine(QPointF(3, 15), QPointF(5, 17));
  p.drawLine(QPointF(5, 17), QPointF(9, 12));
}

void Pause(QPainter& p) {
  p.save();
  p.setBrush(p.pen().color());
  p.drawRect(QRectF(8, 6, 4, 18));
  p.drawRect(QRectF(18, 6, 4, 18));
  p.restore();
}

void Stop(QPainter& p) {
  p.save();
  p.setBrush(p.pen().color());
  p.drawRect(QRectF(7, 7, 16, 16));
  p.restore();
}

void Door(QPainter& p) {
  p.drawLine(QPointF(16, 5), QPointF(6, 5));
  p.drawLine(QPointF(6, 5), QPointF(6, 25));
  p.drawLine(QPointF(6, 25), QPointF(16, 25));
  p.drawLine(QPointF(12, 15), QPointF(27, 15));
  p.drawLine(QPointF(21, 9), QPointF(27, 15));
  p.drawLine(QPointF(21, 21), QPointF(27, 15));
}

void Broom(QPainter& p) {
  p.drawLine(QPointF(24, 3), QPointF(14, 15));
  QPainterPath head;
  head.moveTo(10, 12);
  head.lineTo(18, 19);
  head.lineTo(12, 27);
  head.lineTo(3, 20);
  head.closeSubpath();
  p.drawPath(head);
  p.drawLine(QPointF(6, 22), QPointF(11, 17));
  p.drawLine(QPointF(9, 25), QPointF(14, 20));
}

// The pixel size follows the length of the text: 1 character gives 20, 2 give 14, and 3 or more
// give 11. So "主" draws at 20, "3D" at 14 and "LED" or "1:1" at 11. Empty text also takes 20.
void Text(QPainter& p, const QString& text) {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setBold(true);
  font.setPixelSize(text.size() > 2 ? 11 : (text.size() == 2 ? 14 : 20));
  p.save();
  p.setFont(font);
  p.drawText(QRectF(0, 0, 30, 30), Qt::AlignCenter, text);
  p.restore();
}

// A function-local static, so the table is built on the first lookup and shared afterwards. The
// lambdas bind the flag of a two-way routine, so "plus" and "minus" both draw through Badge.
const QHash<QString, Primitive>& Primitives() {
  static const QHash<QString, Primitive> table = {
      {"page", Page},
      {"plus", [](QPainter& p) { Badge(p, true); }},
      {"minus", [](QPainter& p) { Badge(p, false); }},
      {"folder", Folder},
      {"disk", Disk},
      {"cross", Cross},
      {"undo", [](QPainter& p) { CurvedArrow(p, true); }},
      {"redo", [](QPainter& p) { CurvedArrow(p, false); }},
      {"lens", Lens},
      {"lensplus", [](QPainter& p) { LensSign(p, true); }},
      {"lensminus", [](QPainter& p) { LensSign(p, false); }},
      {"columns", Columns},
      {"info", Info},
      {"play", Play},
      {"download", Download},
      {"chain", Chain},
      {"flow", Flow},
      {"wall", Wall},
      {"band", Band},
      {"source", Source},
      {"robot", Robot},
      {"dots", Dots},
      {"barrier", Barrier},
      {"angle", Angle},
      {"checklist", Checklist},
      {"pause", Pause},
      {"stop", Stop},
      {"door", Door},
      {"broom", Broom},
  };
  return table;
}

}  // namespace

// The outer save and restore leave the caller's painter as it was. Antialiasing, the 2.2 pen and
// the empty brush are set once for all steps, so shapes are outlines unless a step fills them
// itself.
void DrawPictogram(QPainter& painter, const QString& recipe, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  for (const QString& step : recipe.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // mid(5) drops the five characters "text:" and keeps everything after them, colons included,
    // so "text:1:1" draws "1:1". The text itself cannot hold spaces, because the recipe has
    // already been split on spaces.
    if (step.startsWith(QStringLiteral("text:"))) {
      Text(painter, step.mid(5));
    } else if (auto found = Primitives().constFind(step); found != Primitives().constEnd()) {
      (*found)(painter);
    } else {
      // An unknown word aborts the whole run instead of being skipped, so a mistyped recipe stops
      // the generator.
      qFatal("unknown pictogram primitive %s", qPrintable(step));
    }
  }
  painter.restore();
}
