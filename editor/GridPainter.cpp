/*
 * Draws the printed grid with a QPainter. GridPictures loads the box, kind icon and insertion mark
 * images once a process through Loaded, and QtGridCanvas carries out each GridCanvas call in
 * logical pixels, pinning far positions into int range. RenderGridArea fills an image with the
 * background, scales its painter, and hands a canvas over the shared pictures to a GridDrawing,
 * which issues the calls. Box draws in unzoomed box coordinates under a translation and a zoom
 * scale; Bubble and Invert use raster operations, which need an image target.
 */
#include "editor/GridPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/GridImages.h"
#include "program/BlockKinds.h"
#include "platform/Folders.h"

namespace {

// Far-away positions (only a damaged file has them) are pinned well
// outside any page; every line of the grid is upright or level, so it
// keeps its course.
constexpr std::int64_t kFar = std::int64_t{1} << 24;

// Clamping before the narrowing cast keeps the value from wrapping: 2^40 becomes 16777216.
int Pinned(std::int64_t value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); }
QPoint ToQt(GridPoint p) { return {Pinned(p.x), Pinned(p.y)}; }
QRect ToQt(const GridRect& r) {
  // A QRect built from two points includes both corners, so right and bottom drop by one to cover
  // exactly right - left pixels.
  return QRect(QPoint(Pinned(r.left), Pinned(r.top)), QPoint(Pinned(r.right) - 1, Pinned(r.bottom) - 1));
}
QColor Of(GridColour colour) { return {colour.red, colour.green, colour.blue}; }
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Asset(std::string_view name) { return AssetPath(Text(name)); }

}  // namespace

GridPictures::GridPictures()
    : insertAfter_(Asset(kGridInsertAfterMark)), insertBefore_(Asset(kGridInsertBeforeMark)) {
  for (const GridBoxShape shape : {GridBoxShape::StartEnd, GridBoxShape::Plain, GridBoxShape::IfLoop,
                                   GridBoxShape::Sensor}) {
    // boxes_ is indexed by the enum's value, so every one of the four shapes needs an entry here.
    boxes_[static_cast<std::size_t>(shape)].Load(Asset(GridBoxImage(shape)));
  }
  // One entry per kind from 0, so KindIcon can index by the kind directly.
  for (std::int32_t kind = 0; kind < kTableKindCount; ++kind) kindIcons_.emplace_back(Asset(GridKindIconImage(kind)));
}

const GridPictures& GridPictures::Loaded() {
  // A function-local static: built on the first call only, and later calls share it.
  static const GridPictures pictures;
  return pictures;
}

const QImage& GridPictures::Box(GridBoxShape shape) const { return boxes_[static_cast<std::size_t>(shape)].GetBitmap(); }

const QImage& GridPictures::KindIcon(std::int32_t kind) const {
  static const QImage none;
  // A kind outside the vector gets a shared null image instead of an out-of-range index.
  if (kind < 0 || kind >= static_cast<std::int32_t>(kindIcons_.size())) return none;
  return kindIcons_[static_cast<std::size_t>(kind)].GetBitmap();
}

const QImage& GridPictures::InsertMark(InsertMode mode) const {
  return (mode == INSERT_BEFORE ? insertBefore_ : insertAfter_).GetBitmap();
}

const QString QtGridCanvas::kChartFamily = QStringLiteral("Noto Sans CJK SC");

QtGridCanvas::QtGridCanvas(QPainter& painter, const GridPictures& pictures, QString family)
    : painter_(painter), pictures_(pictures), family_(std::move(family)) {}

QFont QtGridCanvas::BoxFont() const {
  QFont font = BubbleFont();
  font.setBold(true);
  return font;
}

QFont QtGridCanvas::BubbleFont() const {
  QFont font(family_);
  font.setPixelSize(kBubbleFontPixels);
  return font;
}

void QtGridCanvas::Lines(std::span<const GridPoint> points) {
  QPolygon polyline;
  for (const GridPoint& p : points) polyline << ToQt(p);
  // Pen, brush and hints are set on every call because other calls leave the shared painter
  // changed.
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(QPen(Of(kGridLine), kGridLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPolyline(polyline);
}

void QtGridCanvas::ArrowHead(std::span<const GridPoint, 3> corners) {
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(QPen(Of(kGridLine), 1));
  painter_.setBrush(Of(kGridLine));
  painter_.drawPolygon(QPolygon({ToQt(corners[0]), ToQt(corners[1]), ToQt(corners[2])}));
}

void QtGridCanvas::Box(const GridBox& box) {
  const GridBoxSize size = BoxSizeOf(box.shape);
  const int w = size.width;
  const int h = size.height;
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  painter_.translate(ToQt(box.at));
  // Everything below uses BoxSizeOf's zoom-10 sizes: at zoom 15 a 100 by 40 box draws 150 by 60.
  painter_.scale(box.zoom / 10.0, box.zoom / 10.0);
  painter_.drawImage(QRectF(0, 0, w, h), pictures_.Box(box.shape));
  QRectF textRect(0, 0, w, h);
  // A kind read from a damaged file may lie outside the icon table: it
  // shows no icon.
  if (box.iconKind >= 0 && box.iconKind < kTableKindCount) {
    // Centres the 32-pixel icon on the box's middle (top 9 for a 50-high box) and starts the text
    // past it.
    painter_.drawImage(QRectF(0, h / 2 - 16, kGridIconSize, kGridIconSize), pictures_.KindIcon(box.iconKind));
    textRect.setLeft(32);
  }
  painter_.setFont(BoxFont());
  painter_.setPen(box.colour == GridBoxText::Black ? QColor(Qt::black)
                  : box.colour == GridBoxText::Red ? QColor(255, 0, 0)
                                                   : QColor(Qt::white));
  const int flags = Qt::AlignCenter | Qt::TextSingleLine;
  painter_.drawText(textRect, flags, Text(box.text));
  painter_.setPen(Qt::black);
  // Labels sit just above the box's middle; the right half starts 6 past the centre, 56 to 100 in
  // a 100-wide box.
  const QRectF upper(0, 0, w, h / 2 - 5);
  const QRectF rightHalf(w / 2 + 6, 0, w - (w / 2 + 6), h);
  const int lowerLeft = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine;
  const int lowerRight = Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine;
  const QString yes = QStringLiteral("是");
  const QString no = QStringLiteral("否");
  // If puts yes lower left and no lower right above the middle; While moves yes to the right half;
  // DoEnd puts yes upper left and no in the right half.
  switch (box.labels) {
    case GridBoxLabels::If:
      painter_.drawText(upper, lowerLeft, yes);
      painter_.drawText(upper, lowerRight, no);
      break;
    case GridBoxLabels::While:
      painter_.drawText(rightHalf, lowerLeft, yes);
      painter_.drawText(upper, lowerRight, no);
      break;
    case GridBoxLabels::DoEnd:
      painter_.drawText(rightHalf, lowerLeft, no);
      painter_.drawText(upper, lowerLeft, yes);
      break;
    case GridBoxLabels::None:
      break;
  }
  painter_.restore();
}

void QtGridCanvas::InsertionMark(InsertMode mode, GridPoint topLeft) {
  const QImage& mark = pictures_.InsertMark(mode);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  painter_.drawImage(QRectF(ToQt(topLeft), QSizeF(kGridIconSize, kGridIconSize)), mark);
}

GridTextSize QtGridCanvas::TextExtent(std::string_view text) {
  const QFontMetrics metrics(BubbleFont());
  return {metrics.horizontalAdvance(Text(text)), metrics.height()};
}

void QtGridCanvas::Bubble(const GridBubble& bubble) {
  QPolygon outline;
  for (const GridPoint& p : bubble.outline) outline << ToQt(p);
  painter_.save();
  painter_.setPen(QPen(Qt::black, 1));
  painter_.setBrush(Of(kBubbleFill));
  if (bubble.masked) {
    // Raster operations work on whole pixels: no antialiasing.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // ANDs the bubble's fill into what is already drawn, so overlapping bubbles keep the darker
    // pixels.
    painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  }
  painter_.drawPolygon(outline);
  // Restored before the text so the text is drawn normally, not ANDed.
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QRect box = ToQt(bubble.textBox);
  painter_.setFont(BubbleFont());
  // Text wider than the box is cut with an ellipsis at its right end.
  const QString text = QFontMetrics(BubbleFont()).elidedText(Text(bubble.text), Qt::ElideRight, box.width());
  painter_.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
  painter_.restore();
}

void QtGridCanvas::Invert(const GridRect& rect) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  // Inverting the destination means a second Invert of the same rectangle restores it.
  painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter_.fillRect(ToQt(rect), Qt::black);
  painter_.restore();
}

QImage RenderGridArea(const GridDrawing& drawing, const GridRect& area, double scale) {
  // Rounds up and never below 1: 401 logical pixels at scale 2.5 gives 1003.
  const int width = std::max(1, static_cast<int>(std::ceil(double(area.Width()) * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(double(area.Height()) * scale)));
  QImage image(width, height, QImage::Format_RGB32);
  // The image starts with undefined pixels, so it is filled before drawing.
  image.fill(Of(kGridBackground));
  QPainter painter(&image);
  painter.scale(scale, scale);
  QtGridCanvas canvas(painter, GridPictures::Loaded());
  drawing.Draw(area, canvas);
  return image;
}

QImage RenderGridArea(const GridScene& scene, const GridRect& area, double scale) {
  return RenderGridArea(GridDrawing(scene), area, scale);
}
