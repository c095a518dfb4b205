/*
 * Draws one small kind pictogram onto a caller's painter, chosen by a stem string.
 * DrawKindPictogram looks the stem up in a static table of drawing functions, turns on
 * antialiasing, runs the function with the ink and paper colours, and then restores the painter.
 * Each drawing function works in a 24 by 24 unit box and builds its shapes from the path helpers
 * at the top: ink strokes and fills first, then paper shapes painted over them to cut out holes
 * and highlights. Because of that, the order of calls inside a drawing matters. The caller must
 * set the painter's transform to map the box to the target size before calling.
 */
#include "KindPictograms.h"

#include <QFont>
#include <QHash>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

// Every pictogram is drawn in a 24 by 24 box with strokes of 2 units, round
// caps and joins, so that all of them weigh the same at any size.
namespace {

// The two colours a drawing may use. Paper is only painted over ink shapes to knock out details;
// nothing here fills the whole box with it, so the background stays whatever the caller left.
struct Colours {
  QColor ink;
  QColor paper;
};

using Drawing = void (*)(QPainter&, const Colours&);

// Default pen width in box units, one twelfth of the 24-unit box, so a 48 px render gets 4 px
// strokes.
constexpr qreal kStroke = 2.0;

// Uses strokePath with its own pen, so the painter's current pen and brush are neither read nor
// changed. Round caps and joins make every stroke reach width/2 past its end points.
void Stroke(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width = kStroke) {
  p.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The stroke colour always comes from c.ink. Pencil passes Colours{paper, paper} to draw a
// paper-coloured line through this same helper.
void Line(QPainter& p, const Colours& c, QPointF a, QPointF b, qreal width = kStroke) {
  QPainterPath path(a);
  path.lineTo(b);
  Stroke(p, path, c.ink, width);
}

// Fills exactly the path's area with no outline, unlike Stroke, which grows the shape by half the
// pen width on each side.
void Fill(QPainter& p, const QPainterPath& path, const QColor& colour) { p.fillPath(path, colour); }

QPainterPath Circle(QPointF centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

// Moves to the first point, draws lines through the rest and closes back to the first. An empty
// list gives an empty path that paints nothing.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  bool first = true;
  for (QPointF point : points) {
    if (first) {
      path.moveTo(point);
      first = false;
    } else {
      path.lineTo(point);
    }
  }
  path.closeSubpath();
  return path;
}

// A filled arrow head with its tip at tip, pointing away from from.
void ArrowHead(QPainter& p, const Colours& c, QPointF tip, QPointF from, qreal length = 5.5, qreal halfWidth = 4) {
  // The axis runs from the tip back towards from, so unit points into the arrow's tail. tip and
  // from must be different points, because the division by the axis length needs a non-zero
  // length.
  const QLineF axis(tip, from);
  const QPointF unit = (axis.p2() - axis.p1()) / axis.length();
  // A perpendicular of unit length; the two back corners sit halfWidth along it on either side.
  const QPointF normal(-unit.y(), unit.x());
  // Worked example from Forward: tip (12,2), from (12,12), length 9 and halfWidth 7.5 give unit
  // (0,1), base (12,11) and corners (4.5,11) and (19.5,11).
  const QPointF base = tip + unit * length;
  Fill(p, Polygon({tip, base + normal * halfWidth, base - normal * halfWidth}), c.ink);
}

void Arrow(QPainter& p, const Colours& c, QPointF from, QPointF tip) {
  const QLineF shaft(from, tip);
  // The shaft stops 4 units short of the tip so its round cap stays hidden under the head. For
  // Break, (2.5,12) to (22,12) has length 19.5, so t is about 0.795 and the shaft ends at (18,12).
  // The head's base is at 16.5, and the cap reaches 19, so both lie inside the head. The shaft
  // must be longer than 4 units, or the line turns back past from.
  Line(p, c, from, shaft.pointAt(1.0 - 4.0 / shaft.length()));
  ArrowHead(p, c, tip, from);
}

void Text(QPainter& p, const QColor& colour, const QString& text, const QRectF& box, qreal pixelSize) {
  // Bold is requested. If this family is missing, Qt's font matching picks a substitute, so glyph
  // widths may vary between machines.
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setBold(true);
  // The pictogram is scaled by the caller: lay the text out at a large size
  // and scale it down, so glyph hinting does not bend it at small sizes.
  constexpr qreal kOversize = 8.0;
  // For example, a pixelSize of 19 becomes a 152 px font, which the scale below brings back to 19
  // box units.
  font.setPixelSize(qRound(pixelSize * kOversize));
  // save/restore keeps the font, pen and transform set here from leaking into later drawing calls.
  p.save();
  p.setFont(font);
  p.setPen(colour);
  p.translate(box.topLeft());
  p.scale(1.0 / kOversize, 1.0 / kOversize);
  // The layout rectangle is the box blown up by the same factor, so after the 1/8 scale the
  // centred text lands exactly in box.
  p.drawText(QRectF(0, 0, box.width() * kOversize, box.height() * kOversize), Qt::AlignCenter, text);
  p.restore();
}

// A loop: a circle running counter-clockwise, open where its arrow head
// points into the gap that starts at gapStart degrees.
void LoopArrow(QPainter& p, const Colours& c, QPointF centre, qreal radius, qreal gapStart = 40) {
  // Width of the opening in degrees. Qt's arc angles start at 3 o'clock and grow counter-clockwise
  // on screen.
  constexpr qreal kGap = 70;
  QPainterPath arc;
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  arc.arcMoveTo(box, gapStart + kGap);
  // The arc starts at the far edge of the gap and sweeps 290 degrees, ending at gapStart, the near
  // edge of the gap.
  arc.arcTo(box, gapStart + kGap, 360 - kGap);
  Stroke(p, arc, c.ink);
  QPainterPath probe;
  probe.arcMoveTo(box, gapStart);
  const QPointF end = probe.currentPosition();
  // The head's tip sits in the middle of the gap and points away from the arc's end at gapStart.
  // With WhileLoop's gapStart of -35, the arc runs from 35 degrees to -35 and the tip lands at 0
  // degrees, the circle's rightmost point.
  probe.arcMoveTo(box, gapStart + kGap / 2);
  ArrowHead(p, c, probe.currentPosition(), end, 5, 3.6);
}

void Diamond(QPainter& p, const Colours& c, QPointF centre, qreal half, bool filled) {
  const QPainterPath path = Polygon(
      {centre + QPointF(0, -half), centre + QPointF(half, 0), centre + QPointF(0, half), centre + QPointF(-half, 0)});
  // filled chooses between a solid ink diamond and a hollow one. In the hollow case the paper fill
  // masks whatever lies under it, and the outline is ink either way.
  Fill(p, path, filled ? c.ink : c.paper);
  Stroke(p, path, c.ink, 1.6);
}

QPainterPath Drop(QPointF tip, qreal radius) {
  QPainterPath path(tip);
  // The round bottom's centre sits 2.1 radii below the tip. For WaterDrop, tip (12,2) with radius
  // 7 puts the centre at (12,16.7) and the bottom at 23.7.
  const QPointF centre(tip.x(), tip.y() + radius * 2.1);
  path.cubicTo(tip + QPointF(radius * 0.35, radius * 0.9), centre + QPointF(radius, -radius * 0.55),
               centre + QPointF(radius, 0));
  // A negative sweep from 0 degrees runs clockwise on screen, through the bottom of the circle to
  // its left side. This forms the round base between the two curved flanks.
  path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -180);
  path.cubicTo(centre + QPointF(-radius, -radius * 0.55), tip + QPointF(-radius * 0.35, radius * 0.9), tip);
  path.closeSubpath();
  return path;
}

void Rays(QPainter& p, const Colours& c, QPointF centre, qreal inner, qreal outer, int count, qreal width) {
  for (int i = 0; i < count; ++i) {
    // The rays are spaced evenly around the centre and start pointing right; sin is not negated,
    // so they go clockwise on screen. Sun's count of 8 puts one every 45 degrees.
    const double angle = 2 * std::numbers::pi * i / count;
    const QPointF unit(std::cos(angle), std::sin(angle));
    Line(p, c, centre + unit * inner, centre + unit * outer, width);
  }
}

void MotorDisc(QPainter& p, const Colours& c, QPointF centre, qreal radius) {
  Stroke(p, Circle(centre, radius), c.ink);
  // The letter's box is raised 0.6 units above the circle's box. Its size is 1.3 radii, so
  // GenericMotor's radius of 8.5 gives an 11.05-unit glyph.
  Text(p, c.ink, QStringLiteral("M"), QRectF(centre.x() - radius, centre.y() - radius - 0.6, 2 * radius, 2 * radius),
       radius * 1.3);
}

// ---- digital sensors ----

void TrackLine(QPainter& p, const Colours& c) {
  // A robot seen from above, riding along the line on the floor.
  QPainterPath track(QPointF(7, 23.5));
  // The line is drawn first with flat caps. The paper disc below then cuts a ring between the line
  // and the ink body, and the small paper dot marks the body's front.
  track.cubicTo(QPointF(3, 15), QPointF(21, 10), QPointF(16, 0.5));
  p.strokePath(track, QPen(c.ink, 4, Qt::SolidLine, Qt::FlatCap));
  Fill(p, Circle(QPointF(12, 12), 6.8), c.paper);
  Fill(p, Circle(QPointF(12, 12), 5.2), c.ink);
  Fill(p, Circle(QPointF(12, 9.2), 1.5), c.paper);
}

void IrObstacle(QPainter& p, const Colours& c) {
  QPainterPath body;
  body.addRoundedRect(QRectF(2, 8, 5, 8), 1.2, 1.2);
  Fill(p, body, c.ink);
  // Two arcs centred on the sender's right edge at (7,12). Each spans -40 to 40 degrees, so they
  // open towards the bar at x 21.
  for (qreal r : {5.0, 9.0}) {
    QPainterPath wave;
    const QRectF box(7 - r, 12 - r, 2 * r, 2 * r);
    wave.arcMoveTo(box, -40);
    wave.arcTo(box, -40, 80);
    Stroke(p, wave, c.ink);
  }
  Line(p, c, QPointF(21, 4), QPointF(21, 20), 3);
}

void Microphone(QPainter& p, const Colours& c) {
  QPainterPath capsule;
  capsule.addRoundedRect(QRectF(8.5, 2, 7, 12), 3.5, 3.5);
  Fill(p, capsule, c.ink);
  QPainterPath holder;
  holder.arcMoveTo(QRectF(5.5, 4, 13, 13), 180);
  holder.arcTo(QRectF(5.5, 4, 13, 13), 180, 180);
  Stroke(p, holder, c.ink);
  Line(p, c, QPointF(12, 17), QPointF(12, 21));
  Line(p, c, QPointF(8, 21.5), QPointF(16, 21.5));
}

void PhotoSensor(QPainter& p, const Colours& c) {
  Arrow(p, c, QPointF(2.5, 2.5), QPointF(9, 9));
  Arrow(p, c, QPointF(8.5, 1), QPointF(14, 6.5));
  Fill(p, Circle(QPointF(15.5, 15.5), 6), c.ink);
  QPainterPath zigzag(QPointF(11.5, 15.5));
  // The zigzag points sit at x 12.8, 14.8, 16.8 and 18.8 and alternate between y 13.5 and 17.5.
  // The zigzag is stroked in paper so it shows across the ink disc.
  for (int i = 0; i < 4; ++i) zigzag.lineTo(QPointF(12.8 + 2 * i, i % 2 ? 17.5 : 13.5));
  zigzag.lineTo(QPointF(19.5, 15.5));
  Stroke(p, zigzag, c.paper, 1.3);
}

void Sun(QPainter& p, const Colours& c) {
  Fill(p, Circle(QPointF(12, 12), 4.6), c.ink);
  Rays(p, c, QPointF(12, 12), 7.5, 10.5, 8, kStroke);
}

void TouchButton(QPainter& p, const Colours& c) {
  QPainterPath base;
  base.addRoundedRect(QRectF(3, 17, 18, 5), 1.5, 1.5);
  Fill(p, base, c.ink);
  QPainterPath cap;
  cap.addRoundedRect(QRectF(7, 12, 10, 6), 2.5, 2.5);
  Fill(p, cap, c.ink);
  Arrow(p, c, QPointF(12, 1.5), QPointF(12, 10));
}

void Magnet(QPainter& p, const Colours& c) {
  QPainterPath u(QPointF(6, 3));
  u.lineTo(QPointF(6, 12));
  u.arcTo(QRectF(6, 6, 12, 12), 180, 180);
  u.lineTo(QPointF(18, 3));
  // Flat caps keep the leg ends square. The legs of width 5 centred on x 6 and 18 span 3.5 to 8.5
  // and 15.5 to 20.5.
  p.strokePath(u, QPen(c.ink, 5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  // The poles.
  QPainterPath poles;
  // The paper bands run 0.1 beyond each leg on both sides, so they cut fully across it.
  poles.moveTo(3.4, 6.3);
  poles.lineTo(8.6, 6.3);
  poles.moveTo(15.4, 6.3);
  poles.lineTo(20.6, 6.3);
  p.strokePath(poles, QPen(c.paper, 1.4, Qt::SolidLine, Qt::FlatCap));
}

void Tilt(QPainter& p, const Colours& c) {
  Line(p, c, QPointF(3, 19), QPointF(21, 19));
  Line(p, c, QPointF(3, 19), QPointF(19.5, 8), 3);
  QPainterPath arc;
  // This box is centred on the pivot (3,19) with a radius of 10. Its arc sweeps 30 degrees up from
  // the floor line to mark the angle.
  const QRectF box(3 - 10, 19 - 10, 20, 20);
  arc.arcMoveTo(box, 0);
  arc.arcTo(box, 0, 30);
  Stroke(p, arc, c.ink, 1.5);
}

void Vibration(QPainter& p, const Colours& c) {
  QPainterPath phone;
  phone.addRoundedRect(QRectF(8, 3, 8, 18), 1.8, 1.8);
  Fill(p, phone, c.ink);
  for (qreal side : {-1.0, 1.0}) {
    // Zigzags stand 7 units left and right of the phone's centre line, and each bends outward by 2
    // units.
    const qreal x = 12 + side * 7;
    QPainterPath zig(QPointF(x, 6));
    zig.lineTo(QPointF(x + side * 2, 9));
    zig.lineTo(QPointF(x, 12));
    zig.lineTo(QPointF(x + side * 2, 15));
    zig.lineTo(QPointF(x, 18));
    Stroke(p, zig, c.ink, 1.6);
  }
}

void LightGate(QPainter& p, const Colours& c) {
  // A sender and a receiver with the beam between them.
  for (qreal x : {2.0, 17.0}) {
    QPainterPath post;
    post.addRoundedRect(QRectF(x, 5, 5, 14), 1.5, 1.5);
    Fill(p, post, c.ink);
  }
  QPainterPath beam(QPointF(8, 12));
  beam.lineTo(QPointF(12.5, 12));
  // The dashed beam ends at 12.5, just past the head's base at 12.2, so no gap shows between the
  // beam and the head.
  p.strokePath(beam, QPen(c.ink, 1.8, Qt::DashLine, Qt::FlatCap));
  ArrowHead(p, c, QPointF(16.2, 12), QPointF(8, 12), 4, 3);
}

void WaterDrop(QPainter& p, const Colours& c) {
  const QPainterPath drop = Drop(QPointF(12, 2), 7);
  Fill(p, drop, c.ink);
  QPainterPath shine;
  // The highlight is a short paper arc from 200 to 260 degrees in the drop's lower left.
  shine.arcMoveTo(QRectF(7.5, 12.2, 9, 9), 200);
  shine.arcTo(QRectF(7.5, 12.2, 9, 9), 200, 60);
  Stroke(p, shine, c.paper, 1.5);
}

void Smoke(QPainter& p, const Colours& c) {
  for (qreal x : {6.0, 12.0, 18.0}) {
    QPainterPath curl(QPointF(x, 21));
    curl.cubicTo(QPointF(x - 3.5, 17), QPointF(x + 3.5, 13), QPointF(x, 9));
    curl.cubicTo(QPointF(x - 2.5, 6.5), QPointF(x + 1.5, 4), QPointF(x, 2.5));
    Stroke(p, curl, c.ink);
  }
}

void Flame(QPainter& p, const Colours& c) {
  QPainterPath flame(QPointF(12, 1.5));
  flame.cubicTo(QPointF(14, 6), QPointF(20, 9), QPointF(19.5, 15));
  flame.cubicTo(QPointF(19, 19.5), QPointF(16, 22.5), QPointF(12, 22.5));
  flame.cubicTo(QPointF(8, 22.5), QPointF(4.5, 19.5), QPointF(4.5, 15));
  flame.cubicTo(QPointF(4.5, 11.5), QPointF(7, 10), QPointF(8, 7));
  flame.cubicTo(QPointF(9.5, 9.5), QPointF(10.5, 10), QPointF(11, 11));
  flame.cubicTo(QPointF(11.5, 7), QPointF(11, 4), QPointF(12, 1.5));
  flame.closeSubpath();
  Fill(p, flame, c.ink);
  // The core is filled in paper after the outer flame, so it appears as a hollow inside the ink
  // shape.
  QPainterPath core(QPointF(12, 12));
  core.cubicTo(QPointF(13.5, 15), QPointF(15.5, 16), QPointF(15, 18.5));
  core.cubicTo(QPointF(14.5, 20.5), QPointF(9.5, 20.5), QPointF(9, 18.5));
  core.cubicTo(QPointF(8.7, 16.5), QPointF(11, 15), QPointF(12, 12));
  core.closeSubpath();
  Fill(p, core, c.paper);
}

void Person(QPainter& p, const Colours& c) {
  Fill(p, Circle(QPointF(12, 6), 3.6), c.ink);
  QPainterPath body(QPointF(5, 22));
  body.lineTo(QPointF(5, 16.5));
  body.cubicTo(QPointF(5, 12), QPointF(19, 12), QPointF(19, 16.5));
  body.lineTo(QPointF(19, 22));
  body.closeSubpath();
  Fill(p, body, c.ink);
  // Infrared arcs around the person.
  for (qreal side : {-1.0, 1.0}) {
    QPainterPath arc;
    const QRectF box(12 - 11, 6 - 11, 22, 22);
    // Both arcs lie on one circle of radius 11 round the head. The left arc spans 145 to 175
    // degrees and the right one 5 to 35, so each sits above the shoulders on its own side.
    const qreal start = side < 0 ? 145 : 5;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, 30);
    Stroke(p, arc, c.ink, 1.5);
  }
}

void Proximity(QPainter& p, const Colours& c) {
  Line(p, c, QPointF(20, 3), QPointF(20, 21), 3);
  Arrow(p, c, QPointF(2.5, 12), QPointF(16, 12));
  Line(p, c, QPointF(4, 6.5), QPointF(10, 6.5), 1.5);
  Line(p, c, QPointF(4, 17.5), QPointF(10, 17.5), 1.5);
}

void Toggle(QPainter& p, const Colours& c) {
  QPainterPath track;
  // A corner radius of half the height makes the ends fully round. The knob sits at the right end
  // of the track.
  track.addRoundedRect(QRectF(2.5, 7, 19, 10), 5, 5);
  Stroke(p, track, c.ink);
  Fill(p, Circle(QPointF(16.5, 12), 3.4), c.ink);
}

void Capacitor(QPainter& p, const Colours& c) {
  Line(p, c, QPointF(9.5, 5), QPointF(9.5, 19), 3);
  Line(p, c, QPointF(14.5, 5), QPointF(14.5, 19), 3);
  Line(p, c, QPointF(2, 12), QPointF(9, 12));
  Line(p, c, QPointF(15, 12), QPointF(22, 12));
}

// ---- digitised sensors ----

void Ultrasonic(QPainter& p, const Colours& c) {
  QPainterPath board;
  board.addRoundedRect(QRectF(1.5, 4, 21, 11), 2, 2);
  Fill(p, board, c.ink);
  // Each transducer is a paper ring cut from the board, with a smaller ink disc put back in its
  // middle.
  Fill(p, Circle(QPointF(7, 9.5), 3.6), c.paper);
  Fill(p, Circle(QPointF(17, 9.5), 3.6), c.paper);
  Fill(p, Circle(QPointF(7, 9.5), 1.6), c.ink);
  Fill(p, Circle(QPointF(17, 9.5), 1.6), c.ink);
  Line(p, c, QPointF(7, 19.5), QPointF(17, 19.5), 1.6);
  // Two heads on one shaft, pointing outward to mark a measured distance.
  ArrowHead(p, c, QPointF(3, 19.5), QPointF(9, 19.5), 4, 3);
  ArrowHead(p, c, QPointF(21, 19.5), QPointF(15, 19.5), 4, 3);
}

void Compass(QPainter& p, const Colours& c) {
  Stroke(p, Circle(QPointF(12, 12), 9.5), c.ink);
  // The north half is filled and the south half is only outlined. Both share the base from (9,12)
  // to (15,12).
  Fill(p, Polygon({QPointF(12, 4), QPointF(15, 12), QPointF(9, 12)}), c.ink);
  const QPainterPath south = Polygon({QPointF(12, 20), QPointF(15, 12), QPointF(9, 12)});
  Stroke(p, south, c.ink, 1.4);
}

void Stopwatch(QPainter& p, const Colours& c) {
  Stroke(p, Circle(QPointF(12, 13.5), 8.5), c.ink);
  Line(p, c, QPointF(10, 2), QPointF(14, 2), 2.4);
  Line(p, c, QPointF(12, 2.5), QPointF(12, 5));
  Line(p, c, QPointF(18.5, 5.5), QPointF(20, 7));
  Line(p, c, QPointF(12, 13.5), QPointF(12, 8.5));
  Line(p, c, QPointF(12, 13.5), QPointF(15.5, 15.5));
}

void Assign(QPainter& p, const Colours& c) {
  // The glyph's box covers only the left half, leaving x 13 to 21 for the two bars of the sign.
  Text(p, c.ink, QStringLiteral("x"), QRectF(0, -1, 12, 24), 17);
  Line(p, c, QPointF(13, 9.5), QPointF(21, 9.5), 2.4);
  Line(p, c, QPointF(13, 15), QPointF(21, 15), 2.4);
}

void SerialPort(QPainter& p, const Colours& c) {
  const QPainterPath shell = Polygon({QPointF(2, 3), QPointF(22, 3), QPointF(19.5, 12), QPointF(4.5, 12)});
  Fill(p, shell, c.ink);
  // Two rows of paper pins, 3.2 units apart. The second row is shifted by half that pitch and has
  // one pin fewer.
  for (int i = 0; i < 5; ++i) Fill(p, Circle(QPointF(5.6 + 3.2 * i, 6), 0.95), c.paper);
  for (int i = 0; i < 4; ++i) Fill(p, Circle(QPointF(7.2 + 3.2 * i, 9.2), 0.95), c.paper);
}

void SerialInit(QPainter& p, const Colours& c) {
  SerialPort(p, c);
  // A power symbol below the port.
  QPainterPath ring;
  const QRectF box(7.5, 14, 9, 9);
  ring.arcMoveTo(box, 120);
  // The ring starts at 120 degrees and sweeps 300, leaving a 60-degree opening at the top. The
  // vertical line passes through that opening.
  ring.arcTo(box, 120, 300);
  Stroke(p, ring, c.ink, 1.8);
  Line(p, c, QPointF(12, 13.5), QPointF(12, 18), 1.8);
}

void SerialRead(QPainter& p, const Colours& c) {
  SerialPort(p, c);
  // The read and write variants differ only in the arrow's direction between the port and the
  // bottom edge.
  Arrow(p, c, QPointF(12, 13.5), QPointF(12, 23));
}

void SerialWrite(QPainter& p, const Colours& c) {
  SerialPort(p, c);
  Arrow(p, c, QPointF(12, 23), QPointF(12, 13.5));
}

void ColourTriple(QPainter& p, const Colours& c) {
  for (QPointF centre : {QPointF(12, 7.8), QPointF(7.5, 15.5), QPointF(16.5, 15.5)}) {
    // Three outlined circles overlap like a three-colour diagram, with a dot near their shared
    // middle.
    Stroke(p, Circle(centre, 5.8), c.ink, 1.8);
  }
  Fill(p, Circle(QPointF(12, 13), 1.6), c.ink);
}

void Remote(QPainter& p, const Colours& c) {
  QPainterPath body;
  body.addRoundedRect(QRectF(7.5, 9, 9, 14), 2, 2);
  Fill(p, body, c.ink);
  Fill(p, Circle(QPointF(12, 13), 1.7), c.paper);
  for (QPointF dot : {QPointF(10, 17.5), QPointF(14, 17.5), QPointF(10, 20.5), QPointF(14, 20.5)}) {
    Fill(p, Circle(dot, 0.9), c.paper);
  }
  // Both arcs span 45 to 135 degrees round (12,7), so they open upward above the remote.
  for (qreal r : {3.5, 7.0}) {
    QPainterPath wave;
    const QRectF box(12 - r, 7 - r, 2 * r, 2 * r);
    wave.arcMoveTo(box, 45);
    wave.arcTo(box, 45, 90);
    Stroke(p, wave, c.ink, 1.7);
  }
}

void Thermometer(QPainter& p, const Colours& c) {
  QPainterPath tube;
  tube.addRoundedRect(QRectF(9, 2, 6, 15), 3, 3);
  Stroke(p, tube, c.ink, 1.8);
  Fill(p, Circle(QPointF(12, 18), 4.5), c.ink);
  // The mercury column rises from inside the ink bulb up to y 8; the short marks at the right form
  // the scale.
  Line(p, c, QPointF(12, 17), QPointF(12, 8), 2.4);
  for (qreal y : {5.0, 8.5, 12.0}) Line(p, c, QPointF(17.5, y), QPointF(20, y), 1.5);
}

// ---- analog sensors ----

void Brightness(QPainter& p, const Colours& c) {
  Stroke(p, Circle(QPointF(12, 12), 5), c.ink, 1.8);
  QPainterPath half(QPointF(12, 7));
  // The left half of the inner circle is filled: the path starts at the top, sweeps 180 degrees
  // through the left side, and closes along the vertical diameter.
  half.arcTo(QRectF(7, 7, 10, 10), 90, 180);
  half.closeSubpath();
  Fill(p, half, c.ink);
  Rays(p, c, QPointF(12, 12), 8, 10.5, 12, 1.7);
}

void Palette(QPainter& p, const Colours& c) {
  QPainterPath blob(QPointF(12, 2.5));
  blob.cubicTo(QPointF(18.5, 2.5), QPointF(22, 7), QPointF(21.5, 11));
  blob.cubicTo(QPointF(21, 15), QPointF(15.5, 13), QPointF(15, 16.5));
  blob.cubicTo(QPointF(14.5, 20), QPointF(14, 21.5), QPointF(11, 21.5));
  blob.cubicTo(QPointF(5.5, 21.5), QPointF(2.5, 17), QPointF(2.5, 12));
  blob.cubicTo(QPointF(2.5, 6.5), QPointF(6.5, 2.5), QPointF(12, 2.5));
  blob.closeSubpath();
  Fill(p, blob, c.ink);
  for (QPointF hole : {QPointF(7.5, 9), QPointF(12.5, 6.5), QPointF(17, 8.5), QPointF(7, 15)}) {
    Fill(p, Circle(hole, 1.8), c.paper);
  }
}

void SoilHumidity(QPainter& p, const Colours& c) {
  Fill(p, Drop(QPointF(12, 1.5), 4.6), c.ink);
  Line(p, c, QPointF(2.5, 16), QPointF(21.5, 16), 2.4);
  for (QPointF grain : {QPointF(5, 20), QPointF(10, 21.5), QPointF(15, 20), QPointF(19.5, 21.5)}) {
    Fill(p, Circle(grain, 1.2), c.ink);
  }
}

void AirHumidity(QPainter& p, const Colours& c) {
  QPainterPath cloud;
  cloud.addEllipse(QPointF(8, 10), 4.5, 4.5);
  cloud.addEllipse(QPointF(13.5, 8), 5.5, 5.5);
  cloud.addEllipse(QPointF(18, 11), 3.8, 3.8);
  cloud.addRoundedRect(QRectF(3.5, 9.5, 18.3, 5.4), 2.7, 2.7);
  // The overlapping subpaths are set to winding fill and merged with simplified(). With the
  // default odd-even rule, the areas where they overlap would be left unfilled.
  cloud.setFillRule(Qt::WindingFill);
  Fill(p, cloud.simplified(), c.ink);
  for (QPointF tip : {QPointF(7.5, 16.5), QPointF(15.5, 16.5)}) Fill(p, Drop(tip, 2.4), c.ink);
}

void Gauge(QPainter& p, const Colours& c) {
  QPainterPath dial;
  const QRectF box(2.5, 4.5, 19, 19);
  // The dial starts at -20 degrees and sweeps 220, ending at 200. Its box is centred on (12,14),
  // the same point as the ticks and the needle.
  dial.arcMoveTo(box, -20);
  dial.arcTo(box, -20, 220);
  Stroke(p, dial, c.ink);
  const QPointF centre(12, 14);
  for (int i = 0; i <= 4; ++i) {
    // Five ticks from 200 degrees down to -20 in 55-degree steps, matching both ends of the dial.
    // Sine is negated because screen y grows downward.
    const double angle = (200 - 55 * i) * std::numbers::pi / 180;
    const QPointF unit(std::cos(angle), -std::sin(angle));
    Line(p, c, centre + unit * 6.5, centre + unit * 8, 1.5);
  }
  Line(p, c, centre, centre + QPointF(4.2, -4.2), 2.2);
  Fill(p, Circle(centre, 2), c.ink);
}

void SoundLevel(QPainter& p, const Colours& c) {
  const qreal heights[] = {5, 9, 13, 17, 20};
  for (int i = 0; i < 5; ++i) {
    QPainterPath bar;
    // Bars step 4.1 units to the right and all end at y 22, growing from 5 to 20 units high.
    bar.addRoundedRect(QRectF(2.2 + 4.1 * i, 22 - heights[i], 3, heights[i]), 0.8, 0.8);
    Fill(p, bar, c.ink);
  }
}

void SineWave(QPainter& p, const Colours& c) {
  QPainterPath wave(QPointF(2, 12));
  for (int i = 1; i <= 40; ++i) {
    const qreal x = 2 + 20.0 * i / 40;
    // Forty segments cover one full period over x 2 to 22 with an amplitude of 7. Subtracting the
    // sine makes the first half rise on screen, and the wave ends back at y 12.
    wave.lineTo(QPointF(x, 12 - 7 * std::sin(2 * std::numbers::pi * i / 40)));
  }
  Stroke(p, wave, c.ink, 2.4);
  Line(p, c, QPointF(2, 21.5), QPointF(22, 21.5), 1.3);
  Line(p, c, QPointF(2, 2.5), QPointF(2, 21.5), 1.3);
}

void Wind(QPainter& p, const Colours& c) {
  QPainterPath top(QPointF(2.5, 8));
  top.lineTo(QPointF(15, 8));
  // Each gust ends in a curl: the top one curls upward and the middle one, with a negative sweep,
  // curls downward.
  top.arcTo(QRectF(13, 2.5, 6, 6), -90, 250);
  Stroke(p, top, c.ink);
  QPainterPath middle(QPointF(2.5, 13));
  middle.lineTo(QPointF(18.5, 13));
  middle.arcTo(QRectF(16.5, 13, 5.5, 5.5), 90, -250);
  Stroke(p, middle, c.ink);
  Line(p, c, QPointF(5.5, 18), QPointF(12, 18));
}

// ---- outputs ----

void FastMotor(QPainter& p, const Colours& c) {
  MotorDisc(p, c, QPointF(14, 12), 8.5);
  // Three speed lines left of the disc. The middle one starts at 0.8 instead of 1.8, so it is one
  // unit longer.
  for (qreal y : {8.0, 12.0, 16.0}) Line(p, c, QPointF(y == 12 ? 0.8 : 1.8, y), QPointF(3.6, y), 1.7);
}

void MotorStop(QPainter& p, const Colours& c) {
  Fill(p, Circle(QPointF(12, 12), 10), c.ink);
  QPainterPath square;
  square.addRoundedRect(QRectF(7.5, 7.5, 9, 9), 1.5, 1.5);
  Fill(p, square, c.paper);
}

void Forward(QPainter& p, const Colours& c) {
  Line(p, c, QPointF(12, 21.5), QPointF(12, 9), 3.5);
  // The shaft stops at y 9 and the head's base is at y 11, so the thick shaft's end is covered by
  // the head.
  ArrowHead(p, c, QPointF(12, 2), QPointF(12, 12), 9, 7.5);
}

void Turn(QPainter& p, const Colours& c) {
  QPainterPath path(QPointF(6, 22));
  path.lineTo(QPointF(6, 14));
  path.arcTo(QRectF(6, 7, 12, 14), 180, -90);
  path.lineTo(QPointF(13, 7));
  // Flat caps keep the bottom end square. The path ends at x 13, which lies under the head's base
  // at 13.
  p.strokePath(path, QPen(c.ink, 3.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  ArrowHead(p, c, QPointF(21.5, 7), QPointF(12, 7), 8.5, 6.5);
}

void Pencil(QPainter& p, const Colours& c) {
  p.save();
  // The pencil is drawn upright round the origin and then rotated 45 degrees about (12,11).
  // restore returns to the plain box before the trail is drawn.
  p.translate(12, 11);
  p.rotate(45);
  QPainterPath body;
  body.addRect(QRectF(-3, -10, 6, 14));
  Fill(p, body, c.ink);
  Fill(p, Polygon({QPointF(-3, 5), QPointF(3, 5), QPointF(0, 10.5)}), c.ink);
  // Ink and paper are both set to paper here, so this Line draws a paper band across the pencil.
  Line(p, {c.paper, c.paper}, QPointF(-3.5, -6.5), QPointF(3.5, -6.5), 1.2);
  p.restore();
  QPainterPath trail(QPointF(2.5, 22));
  trail.cubicTo(QPointF(5, 19.5), QPointF(6.5, 23), QPointF(9, 21));
  Stroke(p, trail, c.ink, 1.4);
}

void LightBulb(QPainter& p, const Colours& c) {
  QPainterPath glass(QPointF(9.2, 16));
  glass.cubicTo(QPointF(9, 13.5), QPointF(6, 12.5), QPointF(6, 9));
  glass.arcTo(QRectF(6, 3, 12, 12), 180, -180);
  glass.cubicTo(QPointF(18, 12.5), QPointF(15, 13.5), QPointF(14.8, 16));
  glass.closeSubpath();
  Fill(p, glass, c.ink);
  Line(p, c, QPointF(9.5, 18.3), QPointF(14.5, 18.3), 1.7);
  Line(p, c, QPointF(10.3, 21), QPointF(13.7, 21), 1.7);
  // Ray directions measured from the bulb's centre (12,9). With screen y down, -150 and -30
  // degrees point to the upper left and upper right.
  for (qreal angle : {-150.0, -30.0, 180.0, 0.0}) {
    const double rad = angle * std::numbers::pi / 180;
    const QPointF unit(std::cos(rad), std::sin(rad));
    Line(p, c, QPointF(12, 9) + unit * 8.3, QPointF(12, 9) + unit * 10.6, 1.6);
  }
}

void Fan(QPainter& p, const Colours& c) {
  for (int i = 0; i < 3; ++i) {
    // Each blade gets a fresh transform. Without save/restore, the translate and rotate calls
    // would pile up across iterations.
    p.save();
    p.translate(12, 12);
    p.rotate(120 * i);
    QPainterPath blade(QPointF(0, 0));
    blade.cubicTo(QPointF(-5, -3), QPointF(-5, -10), QPointF(0, -10.5));
    blade.cubicTo(QPointF(4, -10.5), QPointF(3.5, -4), QPointF(0, 0));
    Fill(p, blade, c.ink);
    p.restore();
  }
  Fill(p, Circle(QPointF(12, 12), 2.6), c.paper);
  Fill(p, Circle(QPointF(12, 12), 1.4), c.ink);
}

void Music(QPainter& p, const Colours& c) {
  for (QPointF head : {QPointF(6.5, 18.5), QPointF(17, 16)}) {
    p.save();
    p.translate(head);
    // The note heads are ellipses tilted 20 degrees counter-clockwise about their own centres.
    p.rotate(-20);
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(0, 0), 3.6, 2.7);
    Fill(p, ellipse, c.ink);
    p.restore();
  }
  Line(p, c, QPointF(9.7, 18), QPointF(9.7, 6), 1.8);
  Line(p, c, QPointF(20.2, 15.5), QPointF(20.2, 3.5), 1.8);
  // The beam joins the tops of both stems and slopes up to the right.
  Fill(p, Polygon({QPointF(8.8, 4.5), QPointF(21.1, 2), QPointF(21.1, 6), QPointF(8.8, 8.5)}), c.ink);
}

void Bell(QPainter& p, const Colours& c) {
  QPainterPath bell(QPointF(3, 18));
  bell.cubicTo(QPointF(5.5, 16), QPointF(5.5, 13), QPointF(5.5, 10.5));
  bell.cubicTo(QPointF(5.5, 6.5), QPointF(8.5, 3.5), QPointF(12, 3.5));
  bell.cubicTo(QPointF(15.5, 3.5), QPointF(18.5, 6.5), QPointF(18.5, 10.5));
  bell.cubicTo(QPointF(18.5, 13), QPointF(18.5, 16), QPointF(21, 18));
  bell.closeSubpath();
  Fill(p, bell, c.ink);
  Fill(p, Circle(QPointF(12, 20.5), 2.3), c.ink);
  Fill(p, Circle(QPointF(12, 2.3), 1.5), c.ink);
}

void Speaker(QPainter& p, const Colours& c) {
  Fill(p,
       Polygon({QPointF(2.5, 9), QPointF(7, 9), QPointF(12.5, 4), QPointF(12.5, 20), QPointF(7, 15), QPointF(2.5, 15)}),
       c.ink);
  for (qreal r : {4.0, 7.5}) {
    QPainterPath wave;
    const QRectF box(13 - r, 12 - r, 2 * r, 2 * r);
    wave.arcMoveTo(box, -50);
    wave.arcTo(box, -50, 100);
    Stroke(p, wave, c.ink, 1.8);
  }
}

// One seven-segment digit "8" with its decimal point.
void SevenSegment(QPainter& p, const Colours& c) {
  // Edge coordinates of the digit: left, right, top, middle and bottom.
  const qreal l = 6, r = 16, t = 3, m = 12, b = 21;
  // Segments run clockwise from the top, then the left side, then the middle bar. Each is pulled
  // in 1.5 units at the corners so that neighbouring segments stay distinct.
  const QLineF segments[] = {{l + 1.5, t, r - 1.5, t}, {r, t + 1.5, r, m - 1.5}, {r, m + 1.5, r, b - 1.5},
                             {l + 1.5, b, r - 1.5, b}, {l, m + 1.5, l, b - 1.5}, {l, t + 1.5, l, m - 1.5},
                             {l + 1.5, m, r - 1.5, m}};
  for (const QLineF& s : segments) Line(p, c, s.p1(), s.p2(), 2.8);
  Fill(p, Circle(QPointF(20.5, 21), 1.6), c.ink);
}

void Screen(QPainter& p, const Colours& c) {
  QPainterPath frame;
  frame.addRoundedRect(QRectF(2, 4, 20, 14), 2, 2);
  Fill(p, frame, c.ink);
  QPainterPath glass;
  glass.addRect(QRectF(4.3, 6.3, 15.4, 9.4));
  // The paper rectangle cuts the screen area out of the ink frame; the two short ink lines are
  // drawn on it afterward.
  Fill(p, glass, c.paper);
  Line(p, c, QPointF(6.5, 9), QPointF(15, 9), 1.5);
  Line(p, c, QPointF(6.5, 13), QPointF(12, 13), 1.5);
  Line(p, c, QPointF(8, 21), QPointF(16, 21), 2);
  Line(p, c, QPointF(12, 18), QPointF(12, 21), 2);
}

void GenericOutput(QPainter& p, const Colours& c) {
  QPainterPath box;
  box.addRoundedRect(QRectF(2.5, 6.5, 9, 11), 1.5, 1.5);
  Stroke(p, box, c.ink);
  Fill(p, Circle(QPointF(7, 12), 1.8), c.ink);
  // The arrow starts at the box's right edge and leaves the box towards the right side of the
  // pictogram.
  Arrow(p, c, QPointF(11, 12), QPointF(22, 12));
}

void GenericMotor(QPainter& p, const Colours& c) {
  MotorDisc(p, c, QPointF(12, 12), 8.5);
  // Short shaft stubs on both sides of the disc.
  Line(p, c, QPointF(20.5, 12), QPointF(23, 12), 2.4);
  Line(p, c, QPointF(1, 12), QPointF(3.5, 12), 2.4);
}

void Relay(QPainter& p, const Colours& c) {
  // The coil on top pulls the switch below.
  QPainterPath coil(QPointF(3, 7.5));
  // Three humps, each 6 units wide. A negative sweep from 180 degrees arches upward to y 3, and
  // each arc ends where the next one begins.
  for (int i = 0; i < 3; ++i) coil.arcTo(QRectF(3 + 6 * i, 3, 6, 9), 180, -180);
  Stroke(p, coil, c.ink);
  Fill(p, Circle(QPointF(4.5, 19.5), 2), c.ink);
  Fill(p, Circle(QPointF(19.5, 19.5), 2), c.ink);
  Line(p, c, QPointF(4.5, 19.5), QPointF(17.5, 13));
  QPainterPath link(QPointF(12, 10));
  link.lineTo(QPointF(12, 15));
  // The dashed link from the coil down to the switch's lever.
  p.strokePath(link, QPen(c.ink, 1.3, Qt::DashLine, Qt::FlatCap));
}

// ---- delays ----

void DelayText(QPainter& p, const Colours& c, const QString& text) {
  QPainterPath top;
  top.arcMoveTo(QRectF(3, 2, 18, 18), 25);
  // A partial dial sweeping from 25 to 155 degrees, with a stem at the top, sits over the text.
  top.arcTo(QRectF(3, 2, 18, 18), 25, 130);
  Stroke(p, top, c.ink, 1.8);
  Line(p, c, QPointF(12, 4.5), QPointF(12, 7.5), 1.8);
  // The text box is 26 units wide, one unit past the box on each side. Text longer than 3
  // characters, such as "0.01", uses 9.5 instead of 11.
  Text(p, c.ink, text, QRectF(-1, 6, 26, 16), text.size() > 3 ? 9.5 : 11);
}

void Delay10ms(QPainter& p, const Colours& c) { DelayText(p, c, QStringLiteral("0.01")); }
void Delay100ms(QPainter& p, const Colours& c) { DelayText(p, c, QStringLiteral("0.1")); }

void Hourglass(QPainter& p, const Colours& c) {
  Line(p, c, QPointF(5, 2.5), QPointF(19, 2.5), 2.4);
  Line(p, c, QPointF(5, 21.5), QPointF(19, 21.5), 2.4);
  QPainterPath glass(QPointF(7, 3));
  glass.cubicTo(QPointF(7, 9), QPointF(11, 10), QPointF(11, 12));
  glass.cubicTo(QPointF(11, 14), QPointF(7, 15), QPointF(7, 21));
  glass.lineTo(QPointF(17, 21));
  glass.cubicTo(QPointF(17, 15), QPointF(13, 14), QPointF(13, 12));
  glass.cubicTo(QPointF(13, 10), QPointF(17, 9), QPointF(17, 3));
  Stroke(p, glass, c.ink, 1.8);
  // Sand lies in both bulbs: a heap at the bottom and a narrowing band in the top.
  Fill(p, Polygon({QPointF(8.5, 20.5), QPointF(15.5, 20.5), QPointF(12, 16.5)}), c.ink);
  Fill(p, Polygon({QPointF(9.2, 7), QPointF(14.8, 7), QPointF(12, 10)}), c.ink);
}

// ---- flow control ----

void Decision(QPainter& p, const Colours& c) {
  const QPainterPath diamond = Polygon({QPointF(12, 2), QPointF(22, 12), QPointF(12, 22), QPointF(2, 12)});
  Stroke(p, diamond, c.ink);
  // The question mark is laid out in the diamond's inner 12-unit square.
  Text(p, c.ink, QStringLiteral("?"), QRectF(6, 6, 12, 12), 11);
}

// The test before the body (while) or after it (do).
void WhileLoop(QPainter& p, const Colours& c) {
  // In WhileLoop the filled diamond is above the loop; DoLoop below puts it underneath. Both use
  // the same loop with its gap facing right.
  Diamond(p, c, QPointF(12, 4.5), 4, true);
  LoopArrow(p, c, QPointF(12, 15.5), 7, -35);
}

void DoLoop(QPainter& p, const Colours& c) {
  LoopArrow(p, c, QPointF(12, 8.5), 7, -35);
  Diamond(p, c, QPointF(12, 19.5), 4, true);
}

void CountedLoop(QPainter& p, const Colours& c) {
  // Uses the default 40-degree gap, so the head's tip sits at 75 degrees, towards the upper right.
  LoopArrow(p, c, QPointF(12, 12), 9);
  Text(p, c.ink, QStringLiteral("n"), QRectF(6, 5, 12, 12), 12);
}

void Forever(QPainter& p, const Colours& c) {
  // Four cubics trace a figure eight that crosses itself at the centre (12,12).
  QPainterPath infinity(QPointF(12, 12));
  infinity.cubicTo(QPointF(15, 6.5), QPointF(21.5, 6.5), QPointF(21.5, 12));
  infinity.cubicTo(QPointF(21.5, 17.5), QPointF(15, 17.5), QPointF(12, 12));
  infinity.cubicTo(QPointF(9, 6.5), QPointF(2.5, 6.5), QPointF(2.5, 12));
  infinity.cubicTo(QPointF(2.5, 17.5), QPointF(9, 17.5), QPointF(12, 12));
  Stroke(p, infinity, c.ink, 2.8);
}

void Break(QPainter& p, const Colours& c) {
  // The bar is split from y 8 to 16, and the arrow passes through that opening.
  Line(p, c, QPointF(14, 2.5), QPointF(14, 8), 3);
  Line(p, c, QPointF(14, 16), QPointF(14, 21.5), 3);
  Arrow(p, c, QPointF(2.5, 12), QPointF(22, 12));
}

void Continue(QPainter& p, const Colours& c) {
  Line(p, c, QPointF(3, 3), QPointF(21, 3), 3);
  QPainterPath back(QPointF(8, 21.5));
  back.lineTo(QPointF(17, 21.5));
  // The return path runs right along the bottom, turns up round a half circle, and comes back left
  // to (12,13.5). The arrow then rises from that point to the top bar.
  back.arcTo(QRectF(13, 13.5, 8, 8), -90, 180);
  back.lineTo(QPointF(12, 13.5));
  Stroke(p, back, c.ink);
  Arrow(p, c, QPointF(12, 13.5), QPointF(12, 5));
}

void Code(QPainter& p, const Colours& c) {
  QPainterPath left(QPointF(8, 5));
  left.lineTo(QPointF(2.5, 12));
  left.lineTo(QPointF(8, 19));
  Stroke(p, left, c.ink, 2.4);
  QPainterPath right(QPointF(16, 5));
  right.lineTo(QPointF(21.5, 12));
  right.lineTo(QPointF(16, 19));
  Stroke(p, right, c.ink, 2.4);
  // The slash between the brackets leans from upper right to lower left.
  Line(p, c, QPointF(13.5, 4), QPointF(10.5, 20), 2);
}

// ---- programs ----

void MainProgram(QPainter& p, const Colours& c) { Text(p, c.ink, QStringLiteral("主"), QRectF(0, -1, 24, 24), 19); }
// Same layout as the main program glyph: a 19-unit character in the full box, raised one unit.
void SubProgram(QPainter& p, const Colours& c) { Text(p, c.ink, QStringLiteral("子"), QRectF(0, -1, 24, 24), 19); }

const QHash<QString, Drawing>& Drawings() {
  // Built once, on the first call, and shared by every lookup afterward. Keys must match the stem
  // exactly, since QString comparison is case-sensitive. Helpers such as SerialPort and DelayText
  // are used only through the entries that call them.
  static const QHash<QString, Drawing> table = {
      {QStringLiteral("轨迹识别"), TrackLine},
      {QStringLiteral("红外避障"), IrObstacle},
      {QStringLiteral("声音传感器"), Microphone},
      {QStringLiteral("光敏传感器"), PhotoSensor},
      {QStringLiteral("光感传感器"), Sun},
      {QStringLiteral("触碰传感器"), TouchButton},
      {QStringLiteral("磁敏感"), Magnet},
      {QStringLiteral("倾斜度"), Tilt},
      {QStringLiteral("振动传感"), Vibration},
      {QStringLiteral("光闸传感器"), LightGate},
      {QStringLiteral("湿度水"), WaterDrop},
      {QStringLiteral("烟感"), Smoke},
      {QStringLiteral("火焰"), Flame},
      {QStringLiteral("人体红外"), Person},
      {QStringLiteral("接近传感器"), Proximity},
      {QStringLiteral("通用开关"), Toggle},
      {QStringLiteral("电容"), Capacitor},
      {QStringLiteral("超声测距"), Ultrasonic},
      {QStringLiteral("电子罗盘"), Compass},
      {QStringLiteral("时间检测"), Stopwatch},
      {QStringLiteral("变量赋值"), Assign},
      {QStringLiteral("串口初始化"), SerialInit},
      {QStringLiteral("串口读"), SerialRead},
      {QStringLiteral("串口写"), SerialWrite},
      {QStringLiteral("颜色三基色"), ColourTriple},
      {QStringLiteral("遥控手势"), Remote},
      {QStringLiteral("温度"), Thermometer},
      {QStringLiteral("亮度传感器"), Brightness},
      {QStringLiteral("色度传感器"), Palette},
      {QStringLiteral("湿度土"), SoilHumidity},
      {QStringLiteral("湿度气"), AirHumidity},
      {QStringLiteral("压力传感器"), Gauge},
      {QStringLiteral("声强传感器"), SoundLevel},
      {QStringLiteral("通用模拟量"), SineWave},
      {QStringLiteral("空气质量"), Wind},
      {QStringLiteral("高速电机"), FastMotor},
      {QStringLiteral("电机停止"), MotorStop},
      {QStringLiteral("直行"), Forward},
      {QStringLiteral("转向"), Turn},
      {QStringLiteral("画笔"), Pencil},
      {QStringLiteral("彩灯"), LightBulb},
      {QStringLiteral("风扇"), Fan},
      {QStringLiteral("音乐"), Music},
      {QStringLiteral("蜂鸣器"), Bell},
      {QStringLiteral("语音播放"), Speaker},
      {QStringLiteral("LED"), SevenSegment},
      {QStringLiteral("LCD"), Screen},
      {QStringLiteral("通用输出"), GenericOutput},
      {QStringLiteral("通用电机"), GenericMotor},
      {QStringLiteral("继电器"), Relay},
      {QStringLiteral("001延时"), Delay10ms},
      {QStringLiteral("01延时"), Delay100ms},
      {QStringLiteral("秒级延时"), Hourglass},
      {QStringLiteral("条件判断"), Decision},
      {QStringLiteral("条件循环"), WhileLoop},
      {QStringLiteral("do条件循环"), DoLoop},
      {QStringLiteral("多次循环"), CountedLoop},
      {QStringLiteral("永久循环"), Forever},
      {QStringLiteral("break"), Break},
      {QStringLiteral("continue"), Continue},
      {QStringLiteral("代码段"), Code},
      {QStringLiteral("主程序"), MainProgram},
      {QStringLiteral("子程序"), SubProgram},
  };
  return table;
}

}  // namespace

bool DrawKindPictogram(QPainter& painter, const QString& stem, const QColor& ink, const QColor& paper) {
  // Both Drawings() calls return the same static table, so comparing against its constEnd() is
  // valid.
  const auto found = Drawings().constFind(stem);
  // An unknown stem returns before save, so the painter is left untouched and nothing is drawn.
  if (found == Drawings().constEnd()) return false;
  // save/restore scopes the render hints set below, so the caller's hints come back afterward. The
  // caller's transform must already map the 24-unit box; for a 48 px image that means a scale of
  // 2.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  (*found)(painter, Colours{ink, paper});
  painter.restore();
  return true;
}
