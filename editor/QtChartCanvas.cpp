/*
 * Implements the chart's drawing calls on a QPainter, converting the chart's own rectangles,
 * points and ARGB colours to Qt types. ChartPictures maps each image reference to a box picture or
 * a shared resource image. A reference with no picture gives null, so SizeOf returns an empty size
 * and DrawImage draws nothing. DrawImage and FillPolygon restore the painter after changing its
 * opacity, pen or brush. DrawText and the constructor leave their settings on the painter.
 */
#include "editor/QtChartCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <cmath>

namespace ProgramFlowCtrlInter {

namespace {

// The alpha byte is kept, so translucent colours blend.
QColor ToQColor(Argb colour) { return QColor::fromRgba(colour); }
QRectF ToQRect(const RectF& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

// The boxes array is indexed in the order program, loop, sensor, action. Resource images are null
// when no resources are set, and a value outside the enum falls through to null.
const CImageEx* ChartPictures::Find(const ChartImageRef& image) const {
  switch (image.image) {
    case ChartImage::ProgramBox: return boxes[0];
    case ChartImage::LoopBox: return boxes[1];
    case ChartImage::SensorBox: return boxes[2];
    case ChartImage::ActionBox: return boxes[3];
    case ChartImage::Yes: return resources != nullptr ? &resources->YesImage() : nullptr;
    case ChartImage::No: return resources != nullptr ? &resources->NoImage() : nullptr;
    case ChartImage::Add: return resources != nullptr ? &resources->AddImage() : nullptr;
    case ChartImage::KindIcon: return resources != nullptr ? resources->GetKindIcon(image.kind) : nullptr;
  }
  return nullptr;
}

QtChartCanvas::QtChartCanvas(QPainter& painter, const ChartPictures& pictures) : painter_(painter), pictures_(pictures) {
  // Set on the shared painter, so these hints stay on for any later drawing with it.
  painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

ImageSize QtChartCanvas::SizeOf(const ChartImageRef& image) const {
  const CImageEx* found = pictures_.Find(image);
  return found != nullptr && !found->IsNull() ? ImageSize{found->Width(), found->Height()} : ImageSize{};
}

void QtChartCanvas::DrawImage(const ChartImageRef& image, const RectF& target, double opacity) {
  const CImageEx* found = pictures_.Find(image);
  if (found == nullptr || found->IsNull()) return;
  // Saved and restored so the opacity does not carry into later calls.
  painter_.save();
  painter_.setOpacity(opacity);
  painter_.drawImage(ToQRect(target), found->GetBitmap());
  painter_.restore();
}

void QtChartCanvas::FillRect(const RectF& rect, Argb colour) { painter_.fillRect(ToQRect(rect), ToQColor(colour)); }

void QtChartCanvas::FrameRect(int left, int top, int right, int bottom, Argb colour) {
  // An empty or inverted rectangle draws nothing.
  if (right <= left || bottom <= top) return;
  const QColor pen = ToQColor(colour);
  // Four one-pixel strips, all inside the rectangle: with left 10 and right 14, the right edge
  // lies at x 13.
  painter_.fillRect(QRect(left, top, right - left, 1), pen);
  painter_.fillRect(QRect(left, bottom - 1, right - left, 1), pen);
  painter_.fillRect(QRect(left, top, 1, bottom - top), pen);
  painter_.fillRect(QRect(right - 1, top, 1, bottom - top), pen);
}

void QtChartCanvas::DrawText(std::string_view utf8, const RectF& rect, const TextStyle& style) {
  if (utf8.empty() || rect.width <= 0 || rect.height <= 0) return;
  QFont font(pictures_.resources != nullptr ? pictures_.resources->FontFamily() : QString());
  // Rounded and kept at least 1, so a size of 0.4 becomes 1 pixel.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.pixelSize))));
  font.setBold(style.bold);
  const QFontMetricsF metrics(font);
  // One line per CR LF, each cut with an ellipsis where it does not fit.
  QStringList lines = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).split(QStringLiteral("\r\n"));
  // Each line is cut separately to the width; the height is not checked.
  for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, rect.width);
  painter_.setFont(font);
  painter_.setPen(ToQColor(style.colour));
  // Centre centres both ways; otherwise the text is left-aligned and vertically centred.
  const int align = style.align == TextAlign::Centre ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
  painter_.drawText(ToQRect(rect), align, lines.join(QLatin1Char('\n')));
}

void QtChartCanvas::StrokePath(const ChartPath& path, double width, Argb colour) {
  QPainterPath shape(QPointF(path.start.x, path.start.y));
  for (const PathStep& step : path.steps) {
    if (step.arc) {
      // Qt's arcTo first draws a line from the current point to the arc's start, so a gap before
      // an arc is bridged.
      shape.arcTo(QRectF(step.centre.x - step.radius, step.centre.y - step.radius, 2 * step.radius, 2 * step.radius),
                  step.startDegrees, step.sweepDegrees);
    } else {
      shape.lineTo(step.to.x, step.to.y);
    }
  }
  // Flat caps and mitre joins end strokes exactly at their points.
  painter_.strokePath(shape, QPen(ToQColor(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void QtChartCanvas::FillPolygon(std::span<const PointF> points, Argb colour) {
  QPolygonF polygon;
  for (const PointF& point : points) polygon << QPointF(point.x, point.y);
  painter_.save();
  // No pen, so the fill is not widened by an outline.
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ToQColor(colour));
  painter_.drawPolygon(polygon);
  painter_.restore();
}

}  // namespace ProgramFlowCtrlInter
