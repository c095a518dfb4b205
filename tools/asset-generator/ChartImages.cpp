/*
 * Draws the flow chart's box backgrounds, the yes and no pills, the insertion marker and the start
 * and end icons, then a chart icon and palette icons for every kind row with a non-zero image
 * group, and palette icons for the two program stems. Each picture is painted on a transparent
 * ARGB image by a small helper: boxes share PaintBox's gradient, rim and highlight, and icons
 * place a 24-unit pictogram through Pictogram. A kind's colour comes from the first palette drawer
 * that offers it, else from its image group. Every image goes through one Writer, which saves a
 * name once and keeps going after a failed save.
 */
#include "ChartImages.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cstdio>

#include "KindPictograms.h"
#include "editor/ChartImageNames.h"
#include "editor/PaletteTables.h"

namespace {

// One colour per block category; the categories are the palette's drawers.
QColor CategoryColour(int drawer) {
  // Indexed by drawer with no bounds check, so callers must pass a drawer from 0 to
  // kPaletteDrawerCount - 1.
  static const QColor colours[kPaletteDrawerCount] = {
      {46, 160, 67},   // digital sensors
      {0, 151, 167},   // digitised sensors
      {222, 158, 0},   // analog sensors
      {236, 100, 30},  // outputs
      {214, 51, 108},  // delays
      {132, 86, 204},  // flow control
      {40, 60, 98},    // programs
  };
  return colours[drawer];
}

// The drawer that offers the kind; a kind that no drawer offers belongs to
// the category of its image group.
int CategoryOfKind(std::int32_t kind) {
  // Drawers are searched in table order, so a kind offered by two drawers takes the colour of the
  // earlier one.
  for (int d = 0; d < kPaletteDrawerCount; ++d) {
    for (std::int32_t k : PaletteDrawerTable[static_cast<std::size_t>(d)].kinds) {
      if (k == kind) return d;
    }
  }
  // The group minus 2 is used as a drawer index, for example group 5 gives drawer 3. Groups
  // reaching this line must therefore lie from 2 to kPaletteDrawerCount + 1.
  return KindIconTable[static_cast<std::size_t>(kind)].group - 2;
}

// The chart's box colours: white labels stand on all of them.
const QColor kProgramBox(40, 60, 98);
const QColor kLoopBox(132, 86, 204);
const QColor kSensorBox(38, 120, 128);
const QColor kActionBox(54, 102, 164);

// Chart box sizes in pixels. The program box is smaller and gets a corner radius of half its
// height, which makes its ends fully round.
constexpr int kBoxWidth = 140;
constexpr int kBoxHeight = 44;
constexpr int kProgramBoxWidth = 132;
constexpr int kProgramBoxHeight = 40;
constexpr int kChartIconSize = 28;
// The palette draws its icons at 48 by 48 pixels, scaled from the image's
// own size: drawn at twice that, they stay sharp on high-density screens.
constexpr int kPaletteIconSize = 96;

// The fill is needed because a new QImage's pixels are not initialised. Whatever the helpers leave
// unpainted stays see-through.
QImage Transparent(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// The parent folder is made first, so names with subfolders can be saved. A failure is reported on
// stderr and returned, not thrown, so the caller can carry on.
bool SavePng(const QImage& image, const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// The length is passed explicitly, so the view need not end in a null character.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A box shape filled with a soft vertical gradient, a darker rim and a light
// line along its top.
void PaintBox(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal height) {
  // The gradient runs from y 0 to `height` in image coordinates: lighter at the top, slightly
  // darker at the bottom.
  QLinearGradient fill(0, 0, 0, height);
  fill.setColorAt(0, colour.lighter(118));
  fill.setColorAt(1, colour.darker(108));
  p.fillPath(shape, fill);
  p.strokePath(shape, QPen(colour.darker(135), 1));
  // The outline is drawn again one pixel lower and clipped to the shape, so only a thin light line
  // inside the top edge shows. save and restore keep the clip from affecting later painting.
  p.save();
  p.setClipPath(shape);
  p.strokePath(shape.translated(0, 1), QPen(QColor(255, 255, 255, 60), 1));
  p.restore();
}

QImage RoundedBox(int width, int height, qreal radius, const QColor& colour) {
  QImage image = Transparent(width, height);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel offset and the one-pixel-smaller size put the 1-pixel rim on pixel centres, so
  // the image edge does not cut it.
  shape.addRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), radius, radius);
  PaintBox(p, shape, colour, height);
  return image;
}

// Decisions and loops: a box with pointed ends.
QImage PointedBox(int width, int height, const QColor& colour) {
  QImage image = Transparent(width, height);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // `point` is how far each tip sticks out. For a 140 by 44 box, the top edge runs from x 12.5 to
  // 127.5 and the tips sit at y 22.
  const qreal l = 0.5, r = width - 0.5, t = 0.5, b = height - 0.5, point = 12;
  QPainterPath shape(QPointF(l + point, t));
  shape.lineTo(r - point, t);
  shape.lineTo(r, height / 2.0);
  shape.lineTo(r - point, b);
  shape.lineTo(l + point, b);
  shape.lineTo(l, height / 2.0);
  shape.closeSubpath();
  PaintBox(p, shape, colour, height);
  return image;
}

// A fixed 26 by 18 pill. Its radius of 8.25 is half the 16.5 height, so the ends are semicircles.
// The text rectangle is raised by one pixel.
QImage Pill(const QString& text, const QColor& colour) {
  QImage image = Transparent(26, 18);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0.75, 0.75, 24.5, 16.5), 8.25, 8.25);
  p.fillPath(shape, colour);
  p.strokePath(shape, QPen(Qt::white, 1.5));
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setBold(true);
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, -1, 26, 18), Qt::AlignCenter, text);
  return image;
}

// The "+" at the insertion point, in the lit connector's green.
QImage AddMarker() {
  QImage image = Transparent(20, 20);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(QColor(64, 190, 56));
  p.drawEllipse(QRectF(0.75, 0.75, 18.5, 18.5));
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 5.5), QPointF(10, 14.5));
  p.drawLine(QPointF(5.5, 10), QPointF(14.5, 10));
  return image;
}

// Maps the pictogram's 24-unit space onto `box` by translating, then scaling. An 18 by 18 box
// gives a scale of 0.75. A stem with no pictogram stops the generator through qFatal.
void Pictogram(QPainter& p, const QString& stem, const QRectF& box, const QColor& tile) {
  p.save();
  p.translate(box.topLeft());
  p.scale(box.width() / 24.0, box.height() / 24.0);
  if (!DrawKindPictogram(p, stem, Qt::white, tile)) qFatal("no pictogram for %s", qPrintable(stem));
  p.restore();
}

// A chart type icon: a small tile in the category's colour with a white
// rim, so that it reads on every box colour.
QImage ChartIcon(const QString& stem, const QColor& colour) {
  QImage image = Transparent(kChartIconSize, kChartIconSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(0.75, 0.75, kChartIconSize - 1.5, kChartIconSize - 1.5), 6, 6);
  p.fillPath(tile, colour);
  p.strokePath(tile, QPen(Qt::white, 1.5));
  // The 18-pixel pictogram sits at 5 to 23, centred in the 28-pixel tile.
  Pictogram(p, stem, QRectF(5, 5, 18, 18), colour);
  return image;
}

// A palette icon: normal, hover (lighter, with a white ring) and pressed
// (darker, smaller, the picture a little lower).
QImage PaletteIcon(const QString& stem, const QColor& colour, int state) {
  QImage image = Transparent(kPaletteIconSize, kPaletteIconSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Hover and pressed change the tile's colour. The gradient below is built from the changed
  // colour, so all three states keep the same shading.
  const QColor tileColour = state == ICON_HOVER     ? colour.lighter(122)
                            : state == ICON_PRESSED ? colour.darker(128)
                                                    : colour;
  // Pressed insets the tile by 8 instead of 4, giving an 80-pixel tile instead of 88.
  const qreal inset = state == ICON_PRESSED ? 8 : 4;
  const QRectF tileRect(inset, inset, kPaletteIconSize - 2 * inset, kPaletteIconSize - 2 * inset);
  QPainterPath tile;
  tile.addRoundedRect(tileRect, 20, 20);
  QLinearGradient fill(0, tileRect.top(), 0, tileRect.bottom());
  fill.setColorAt(0, tileColour.lighter(112));
  fill.setColorAt(1, tileColour.darker(106));
  p.fillPath(tile, fill);
  if (state == ICON_HOVER) p.strokePath(tile, QPen(Qt::white, 4));
  const qreal drop = state == ICON_PRESSED ? 2 : 0;
  // The pictogram fills 20 to 76, centred in 96. Pressed moves it 2 pixels down.
  Pictogram(p, stem, QRectF(20, 20 + drop, 56, 56), tileColour);
  return image;
}

// Start is a green disc with a white play triangle, and end is a red disc with a white rounded
// square, both at the chart icon size.
QImage ProgramIcon(bool start) {
  QImage image = Transparent(kChartIconSize, kChartIconSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  tile.addEllipse(QRectF(0.75, 0.75, kChartIconSize - 1.5, kChartIconSize - 1.5));
  const QColor fill = start ? QColor(64, 190, 56) : QColor(221, 64, 52);
  p.fillPath(tile, fill);
  p.strokePath(tile, QPen(Qt::white, 1.5));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  if (start) {
    p.drawPolygon(QPolygonF({QPointF(11, 8), QPointF(20.5, 14), QPointF(11, 20)}));
  } else {
    p.drawRoundedRect(QRectF(9, 9, 10, 10), 1.5, 1.5);
  }
  return image;
}

// Collects all saves for WriteChartImages. `written` holds the names already saved, and `ok` turns
// false for good after any failed save.
struct Writer {
  explicit Writer(const QString& folder) : assets(folder) {}

  QString assets;
  bool ok = true;
  QSet<QString> written;

  void Write(const QImage& image, const QString& name) {
    // A repeated name keeps the first picture. The later picture has already been drawn by the
    // caller but is not saved.
    if (written.contains(name)) return;
    written.insert(name);
    // SavePng comes before `&& ok`, so it still runs after an earlier failure.
    ok = SavePng(image, assets + QLatin1Char('/') + name) && ok;
  }
};

}  // namespace

bool WriteChartImages(const QString& assets) {
  Writer out(assets);
  out.Write(RoundedBox(kProgramBoxWidth, kProgramBoxHeight, kProgramBoxHeight / 2.0, kProgramBox),
            Utf8(kProgramBoxImage));
  out.Write(PointedBox(kBoxWidth, kBoxHeight, kLoopBox), Utf8(kLoopBoxImage));
  out.Write(RoundedBox(kBoxWidth, kBoxHeight, 8, kSensorBox), Utf8(kSensorBoxImage));
  out.Write(RoundedBox(kBoxWidth, kBoxHeight, 8, kActionBox), Utf8(kActionBoxImage));
  out.Write(Pill(QStringLiteral("是"), QColor(46, 160, 67)), Utf8(kYesImage));
  out.Write(Pill(QStringLiteral("否"), QColor(221, 64, 52)), Utf8(kNoImage));
  out.Write(AddMarker(), Utf8(kAddMarkerImage));
  out.Write(ProgramIcon(true), Utf8(kStartIconImage));
  out.Write(ProgramIcon(false), Utf8(kEndIconImage));

  const QString chartFolder = Utf8(kChartIconFolder);
  const QString paletteFolder = Utf8(kPaletteIconFolder);
  // One pass over every kind row. Rows whose group is 0 get no icons at all.
  for (std::int32_t kind = 0; kind < kKindIconRowCount; ++kind) {
    const KindIconRow& row = KindIconTable[static_cast<std::size_t>(kind)];
    if (row.group == 0) continue;
    const QString stem = Utf8(row.stem);
    const QColor colour = CategoryColour(CategoryOfKind(kind));
    const IconNames names = KindIconNames(kind);
    // The chart gets a single icon under the normal-state name. The palette gets one image per
    // state under that state's name.
    out.Write(ChartIcon(stem, colour), chartFolder + QString::fromStdString(names[ICON_NORMAL]));
    for (int state = 0; state < kIconStateCount; ++state) {
      out.Write(PaletteIcon(stem, colour, state), paletteFolder + QString::fromStdString(names[state]));
    }
  }
  const QColor programs = CategoryColour(kProgramDrawer);
  // The two program stems have no kind row. They take the programs drawer's colour and their names
  // from the two name functions.
  for (const auto& [stem, names] : {std::pair{QStringLiteral("主程序"), MainProgramIconNames()},
                                    std::pair{QStringLiteral("子程序"), SubProgramIconNames()}}) {
    for (int state = 0; state < kIconStateCount; ++state) {
      out.Write(PaletteIcon(stem, programs, state), paletteFolder + QString::fromStdString(names[state]));
    }
  }
  // False if any save failed, but every image was still attempted.
  return out.ok;
}
