#include "fieldview/QtFieldPainter.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>

#include "field/IntConvert.h"
#include "fieldview/DrawingBands.h"
#include "fieldview/DrawingClaims.h"
#include "fieldview/DrawingOrder.h"
#include "fieldview/EllipseFigures.h"
#include "fieldview/FieldImageSet.h"
#include "fieldview/Hairlines.h"
#include "fieldview/PolygonFills.h"
#include "fieldview/SharedWork.h"

namespace {

// Farther than this from the picture nothing is seen; values from damaged
// files are held here so that the rasteriser never overflows.
constexpr double kFarthestPixel = 4'000'000.0;

double Held(double value) { return std::clamp(value, -kFarthestPixel, kFarthestPixel); }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

Qt::BrushStyle HatchStyle(Brush::Hatch hatch) {
  switch (hatch) {
    case Brush::Hatch::Cross:
      return Qt::CrossPattern;
    case Brush::Hatch::BackwardDiagonal:
      return Qt::BDiagPattern;
    case Brush::Hatch::DiagonalCross:
      break;
  }
  return Qt::DiagCrossPattern;
}

// Fills of fewer pixels are left to the engine: sharing them out costs
// more than it saves.
constexpr qsizetype kSharedFillPixels = qsizetype{1} << 18;

// Room around what a piece traces for its pen and the rasteriser's rounding.
constexpr double kPieceMargin = 3.0;

// Pieces recorded at a time: the recordings of a large field stay small.
constexpr std::size_t kPiecesAtATime = 4096;
// Logical units by which a recording's reach may miss a pixel it draws.
constexpr double kReachSlack = 2.0;
// Bands of the picture for each thread that puts stamps down, so that a
// thread whose bands are busier than others' does not hold the rest up.
constexpr int kBandsPerThread = 3;

bool Meets(const std::optional<DeviceRect>& reach, const DeviceRect& band) {
  if (!reach) return true;
  const DeviceRect& r = *reach;
  if (r.left > r.right) return false;  // draws nothing
  const auto slack = static_cast<std::int64_t>(kReachSlack);
  return std::int64_t{r.left} <= std::int64_t{band.right} + slack &&
         std::int64_t{band.left} <= std::int64_t{r.right} + slack &&
         std::int64_t{r.bottom} <= std::int64_t{band.top} + slack &&
         std::int64_t{band.bottom} <= std::int64_t{r.top} + slack;
}

}  // namespace

QPointF LayerCorner(DevicePoint p, double pixelsPerUnit) {
  // std::round, zero's sign and all, without a library call: every point
  // of every piece comes here.
  const auto round = [](double v) { return std::copysign(Geometry::RoundHalfAway(v), v); };
  return {Held(round(p.x * pixelsPerUnit)), Held(round(-static_cast<double>(p.y) * pixelsPerUnit))};
}

QFont QtFieldPainter::FieldFont() {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPixelSize(12);
  return font;
}

QtFieldPainter::QtFieldPainter(QImage& target, const FieldImageSet& images, double pixelsPerUnit, Smoothing smoothing,
                               FieldPieceCache* pieces)
    : target_(target),
      painter_(&target),
      images_(images),
      k_(pixelsPerUnit),
      smoothing_(smoothing),
      pieces_(pieces) {
  painter_.setBackground(Qt::white);
  painter_.setFont(FieldFont());
  ApplyPen();
  ApplyBrush();
  painter_.setBackgroundMode(Qt::OpaqueMode);
}

void QtFieldPainter::ClipTo(const DeviceRect& area) {
  FlushLines();
  const QPointF a = LayerCorner({area.left, area.top}, k_);
  const QPointF b = LayerCorner({area.right, area.bottom}, k_);
  const double ratio = target_.devicePixelRatio();
  // Whole device pixels, one more on every side for the rounding of the corners.
  const QRect pixels = QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())) * ratio,
                              QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())) * ratio)
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1);
  ClipToPixels(pixels);
}

void QtFieldPainter::ClipOnlyToPixels(const QRect& pixels) {
  clipped_ = false;
  ClipToPixels(pixels);
}

void QtFieldPainter::ClipToPixels(const QRect& pixels) {
  FlushLines();
  clipPixels_ = clipped_ ? clipPixels_ & pixels : pixels;
  const double ratio = target_.devicePixelRatio();
  painter_.setClipRect(QRectF(QPointF(clipPixels_.topLeft()) / ratio, QSizeF(clipPixels_.size()) / ratio));
  clipped_ = true;
}

QtFieldPainter::~QtFieldPainter() {
  FlushLines();
  onScratch_.reset();
  if (redrawing_) pieces_->EndRedraw();
}

void QtFieldPainter::FlushLines() {
  // A move alone draws nothing.
  if (lines_.size() <= 1) {
    lines_.clear();
    return;
  }
  Ready();
  const std::optional<Hairlines::Canvas> canvas = HairlineCanvas();
  if (canvas && Hairlines::Fits(lines_, canvas->picture)) {
    Hairlines::StrokePath(lines_, *canvas);
  } else {
    QPainterPath path;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const QPainterPath::Element& e = lines_[i];
      if (e.type == QPainterPath::MoveToElement) {
        path.moveTo(e.x, e.y);
      } else if (e.type == QPainterPath::LineToElement) {
        path.lineTo(e.x, e.y);
      } else {
        path.cubicTo(e.x, e.y, lines_[i + 1].x, lines_[i + 1].y, lines_[i + 2].x, lines_[i + 2].y);
        i += 2;
      }
    }
    painter_.strokePath(path, painter_.pen());
  }
  lines_.clear();
}

bool QtFieldPainter::WritesEnginePixels() const {
  return rasterOp_ == RasterOp::CopyPen && target_.devicePixelRatio() == 1.0 &&
         (target_.format() == QImage::Format_RGB32 || target_.format() == QImage::Format_ARGB32_Premultiplied) &&
         !painter_.testRenderHint(QPainter::Antialiasing);
}

QRect QtFieldPainter::VisiblePixels() const { return clipped_ ? clipPixels_ & target_.rect() : target_.rect(); }

std::optional<Hairlines::Canvas> QtFieldPainter::HairlineCanvas() {
  // The engine's one-pixel lines: a solid pen of width 1, neither smoothed
  // nor combined with the ground, on an unscaled picture of 32-bit pixels.
  if (pen_.style == Pen::Style::Null || !WritesEnginePixels() || painter_.pen().widthF() != 1.0) {
    return std::nullopt;
  }
  const QRgb colour = ToQRgb(pen_.colour);
  if (qAlpha(colour) != 255) return std::nullopt;
  return Hairlines::Canvas{{target_.bits(), target_.bytesPerLine()},
                           target_.size(),
                           VisiblePixels(),
                           colour};
}

template <class Draw>
void QtFieldPainter::FillAlone(Draw draw) {
  if (brush_.style == Brush::Style::Null) return;
  const QPen pen = painter_.pen();
  painter_.setPen(Qt::NoPen);
  draw();
  painter_.setPen(pen);
}

QPointF QtFieldPainter::Corner(DevicePoint p) const {
  const QPointF corner = LayerCorner(p, k_);
  Trace(corner);
  return corner;
}

void QtFieldPainter::Trace(QPointF corner) const {
  Traced& t = traced_;
  if (t.empty) {
    t.left = t.right = corner.x();
    t.top = t.bottom = corner.y();
    t.empty = false;
    return;
  }
  t.left = std::min(t.left, corner.x());
  t.right = std::max(t.right, corner.x());
  t.top = std::min(t.top, corner.y());
  t.bottom = std::max(t.bottom, corner.y());
}

// Text and pictures reach where no traced point tells, and raster
// operations depend on what lies below.
void QtFieldPainter::Untraceable() const { traced_.keepable = false; }

QPointF QtFieldPainter::Centre(DevicePoint p) const { return Corner(p) + QPointF(0.5, 0.5); }

QRectF QtFieldPainter::Box(const DeviceRect& rect) const {
  return QRectF(Centre({rect.left, rect.top}), Centre({rect.right, rect.bottom})).normalized();
}

QRect QtFieldPainter::PixelBox(const DeviceRect& rect) const {
  const QPointF a = Corner({rect.left, rect.top});
  const QPointF b = Corner({rect.right, rect.bottom});
  return QRect(QPoint(static_cast<int>(std::min(a.x(), b.x())), static_cast<int>(std::min(a.y(), b.y()))),
               QPoint(static_cast<int>(std::max(a.x(), b.x())), static_cast<int>(std::max(a.y(), b.y()))));
}

void QtFieldPainter::Ready() {
  if (std::exchange(penChanged_, false) && pen_ != appliedPen_) {
    appliedPen_ = pen_;
    ApplyPen();
  }
  if (std::exchange(brushChanged_, false)) {
    if (brush_ != appliedBrush_) {
      appliedBrush_ = brush_;
      ApplyBrush();
    } else {
      UpdateAntialiasing();
    }
  }
}

void QtFieldPainter::ApplyPen() {
  if (pen_.style == Pen::Style::Null) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen pen(ToQColor(pen_.colour));
  pen.setWidthF(std::max(1.0, std::round(pen_.width * k_)));
  traced_.penWidth = std::max(traced_.penWidth, pen.widthF());
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void QtFieldPainter::ApplyBrush() {
  switch (brush_.style) {
    case Brush::Style::Null:
      painter_.setBrush(Qt::NoBrush);
      break;
    case Brush::Style::Solid:
      painter_.setBrush(ToQColor(brush_.colour));
      break;
    case Brush::Style::Hatch:
      painter_.setBrush(QBrush(ToQColor(brush_.colour), HatchStyle(brush_.hatch)));
      break;
  }
  UpdateAntialiasing();
}

void QtFieldPainter::UpdateAntialiasing() {
  // Hatches stay on the pixel grid as crisp lines, and raster operations
  // combine whole pixels; everything else is smoothed where asked for.
  const bool smooth =
      smoothing_ == Smoothing::On && brush_.style != Brush::Style::Hatch && rasterOp_ == RasterOp::CopyPen;
  painter_.setRenderHint(QPainter::Antialiasing, smooth);
}

void QtFieldPainter::ApplyRasterOp() {
  const bool mask = rasterOp_ == RasterOp::MaskPenNot;
  painter_.setCompositionMode(mask ? QPainter::RasterOp_SourceAndNotDestination
                                   : QPainter::CompositionMode_SourceOver);
  UpdateAntialiasing();
}

template <class PathOf>
void QtFieldPainter::StrokeAndFillElements(PathOf pathOf) {
  Ready();
  const Qt::FillRule rule = fillRule_ == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
  // The path itself only for what the engine draws.
  const auto figure = [&] {
    QPainterPath path = pathOf();
    path.setFillRule(rule);
    return path;
  };
  const Hairlines::Elements elements(pathElements_);
  // The engine fills, then outlines: the outline written here instead.
  const std::optional<Hairlines::Canvas> canvas = HairlineCanvas();
  const bool outlined = canvas && Hairlines::Fits(elements, canvas->picture);
  if (outlined || pen_.style == Pen::Style::Null) {
    if (!FillFiguresOf(elements, rule)) {
      const QPainterPath path = figure();
      FillAlone([&] { painter_.drawPath(path); });
    }
    if (outlined) Hairlines::StrokePath(elements, *canvas);
    return;
  }
  painter_.drawPath(figure());
}

void QtFieldPainter::StrokeAndFill(const QPainterPath& path) {
  pathElements_.clear();
  const int count = path.elementCount();
  for (int i = 0; i < count; ++i) pathElements_.push_back(path.elementAt(i));
  StrokeAndFillElements([&path] { return path; });
}

bool QtFieldPainter::FillFiguresOf(Hairlines::Elements path, Qt::FillRule rule) {
  figurePoints_.clear();
  figureStarts_.clear();
  for (const QPainterPath::Element& e : path) {
    if (e.isCurveTo()) return false;
    if (e.isMoveTo()) figureStarts_.push_back(figurePoints_.size());
    figurePoints_.emplace_back(e.x, e.y);
  }
  return FillFigures(figurePoints_, figureStarts_, rule);
}

bool QtFieldPainter::FillFigures(std::span<const QPointF> points, std::span<const std::size_t> starts,
                                 Qt::FillRule rule) {
  if (brush_.style == Brush::Style::Null) return true;
  if (!WritesEnginePixels()) return false;
  PolygonFills::Paint paint;
  paint.colour = ToQRgb(brush_.colour);
  if (brush_.style == Brush::Style::Hatch) {
    paint.brush = HatchStyle(brush_.hatch);
    if (background_ == BackgroundMode::Opaque) {
      const QColor ground = painter_.background().color();
      if (ground.alpha() != 255) return false;
      paint.opaqueGround = ground.rgba();
    }
  }
  const QRect visible = VisiblePixels();
  return PolygonFills::Fill({target_.bits(), target_.bytesPerLine()}, target_.size(), visible, points, starts, rule,
                            paint);
}

void QtFieldPainter::StraightPath::Clear() {
  // A new QPainterPath starts with a move to the origin.
  points.assign(1, QPointF(0.0, 0.0));
  starts.assign(1, 0);
}

void QtFieldPainter::StraightPath::MoveTo(QPointF p) {
  if (points.size() - starts.back() == 1) {
    points.back() = p;  // a move after a move takes its place
    return;
  }
  starts.push_back(points.size());
  points.push_back(p);
}

void QtFieldPainter::StraightPath::LineTo(QPointF p) {
  if (p == points.back()) return;  // no line
  points.push_back(p);
}

void QtFieldPainter::CurvePath() {
  if (curved_) return;
  curved_ = true;
  // The same elements as the calls so far would have given the path.
  path_ = QPainterPath();
  for (std::size_t f = 0; f < straight_.starts.size(); ++f) {
    const std::size_t from = straight_.starts[f];
    const std::size_t to = straight_.End(f);
    path_.moveTo(straight_.points[from]);
    for (std::size_t i = from + 1; i < to; ++i) path_.lineTo(straight_.points[i]);
  }
}

void QtFieldPainter::PathMoveTo(QPointF p) {
  if (curved_) {
    path_.moveTo(p);
  } else {
    straight_.MoveTo(p);
  }
}

void QtFieldPainter::PathLineTo(QPointF p) {
  if (curved_) {
    path_.lineTo(p);
  } else {
    straight_.LineTo(p);
  }
}

void QtFieldPainter::MoveTo(DevicePoint p) {
  current_ = Centre(p);
  if (inPath_) PathMoveTo(current_);
}

QPointF QtFieldPainter::Gathered() const { return {lines_.back().x, lines_.back().y}; }

void QtFieldPainter::GatherFromCurrent() {
  // Lines outside a path are gathered and stroked together, as the
  // elements a QPainterPath would hold: a new figure where the last one
  // does not end at the current point, a move after a move in its place.
  if (lines_.size() > 1 && Gathered() == current_) return;
  if (!lines_.empty() && lines_.back().type == QPainterPath::MoveToElement) {
    lines_.back().x = current_.x();
    lines_.back().y = current_.y();
  } else {
    lines_.push_back({current_.x(), current_.y(), QPainterPath::MoveToElement});
  }
}

void QtFieldPainter::LineTo(DevicePoint p) {
  const QPointF to = Centre(p);
  if (inPath_) {
    PathLineTo(to);
  } else if (pen_.style != Pen::Style::Null) {
    GatherFromCurrent();
    if (to != Gathered()) lines_.push_back({to.x(), to.y(), QPainterPath::LineToElement});  // else no line
  }
  current_ = to;
}

void QtFieldPainter::ArcTo(DevicePoint centre, std::int32_t radius, double startDegrees, double sweepDegrees) {
  const QPointF c = Centre(centre);
  const double r = radius * k_;
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  Trace(box.topLeft());
  Trace(box.bottomRight());
  if (!inPath_ && pen_.style == Pen::Style::Null) {
    QPainterPath arc(current_);
    arc.arcTo(box, startDegrees, sweepDegrees);
    current_ = arc.currentPosition();
    return;
  }
  if (inPath_) {
    CurvePath();
    path_.arcTo(box, startDegrees, sweepDegrees);
    current_ = path_.currentPosition();
    return;
  }
  // The elements the arc adds to a path ending at the current point.
  GatherFromCurrent();
  arc_.clear();
  arc_.moveTo(current_);
  arc_.arcTo(box, startDegrees, sweepDegrees);
  const int count = arc_.elementCount();
  for (int i = 1; i < count; ++i) lines_.push_back(arc_.elementAt(i));
  current_ = arc_.currentPosition();
}

void QtFieldPainter::Polyline(std::span<const DevicePoint> points) {
  FlushLines();
  Ready();
  if (points.empty()) return;
  QPolygonF line;
  for (const DevicePoint& p : points) line << Centre(p);
  if (inPath_) {
    PathMoveTo(line.front());
    for (qsizetype i = 1; i < line.size(); ++i) PathLineTo(line[i]);
  } else if (pen_.style != Pen::Style::Null) {
    painter_.drawPolyline(line);
  }
  current_ = line.back();
}

void QtFieldPainter::Polygon(std::span<const DevicePoint> points) {
  FlushLines();
  Ready();
  if (points.empty()) return;
  QPolygonF polygon;
  for (const DevicePoint& p : points) polygon << Centre(p);
  const Qt::FillRule rule = fillRule_ == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
  // The engine fills, then outlines: the outline written here instead.
  const std::optional<Hairlines::Canvas> canvas = HairlineCanvas();
  const bool outlined = canvas && Hairlines::Fits(polygon, canvas->picture);
  if (outlined || pen_.style == Pen::Style::Null) {
    const std::size_t start = 0;
    if (!FillFigures(polygon, {&start, 1}, rule)) FillAlone([&] { painter_.drawPolygon(polygon, rule); });
    if (outlined) Hairlines::StrokePolygon(polygon, *canvas);
    return;
  }
  painter_.drawPolygon(polygon, rule);
}

void QtFieldPainter::Rectangle(const DeviceRect& rect) {
  FlushLines();
  Ready();
  if (painter_.testRenderHint(QPainter::Antialiasing)) {
    painter_.drawRect(Box(rect));
    return;
  }
  const QRect box = PixelBox(rect);
  if (!MaskOutline(box)) painter_.drawRect(box);
}

bool QtFieldPainter::MaskOutline(const QRect& box) {
  if (rasterOp_ != RasterOp::MaskPenNot || brush_.style != Brush::Style::Null || pen_.style != Pen::Style::Solid ||
      painter_.pen().widthF() != 1.0 || target_.devicePixelRatio() != 1.0 ||
      target_.format() != QImage::Format_RGB32 || box.width() < 2 || box.height() < 1) {
    return false;
  }
  // The outline runs through the columns and rows one past the box's last.
  // Where it leaves the picture the engine cuts its lines otherwise.
  const QRect outline(box.left(), box.top(), box.width() + 1, box.height() + 1);
  if (!target_.rect().contains(outline)) return false;
  const QRect visible = clipped_ ? outline & clipPixels_ : outline;
  MaskOutlinePixels({target_.bits(), target_.bytesPerLine()}, outline, visible, ToQRgb(pen_.colour));
  return true;
}

void QtFieldPainter::Ellipse(const DeviceRect& box) {
  FlushLines();
  Ready();
  if (painter_.testRenderHint(QPainter::Antialiasing)) {
    painter_.drawEllipse(Box(box));
  } else {
    const QRect pixels = PixelBox(box);
    if (!KeptFigure(pixels)) painter_.drawEllipse(pixels);
  }
}

bool QtFieldPainter::KeptFigure(const QRect& box) {
  if (!WritesEnginePixels() || (pen_.style != Pen::Style::Null && painter_.pen().widthF() != 1.0)) return false;
  const QRect visible = VisiblePixels();
  const int margin = EllipseFigures::kMargin;
  if (!visible.contains(box.adjusted(-margin, -margin, margin, margin))) return false;
  EllipseFigures::Figure figure;
  if (pen_.style != Pen::Style::Null) figure.pen = ToQRgb(pen_.colour);
  switch (brush_.style) {
    case Brush::Style::Null:
      break;
    case Brush::Style::Solid:
      figure.brush = Qt::SolidPattern;
      figure.brushColour = ToQRgb(brush_.colour);
      break;
    case Brush::Style::Hatch:
      figure.brush = HatchStyle(brush_.hatch);
      figure.brushColour = ToQRgb(brush_.colour);
      break;
  }
  if (background_ == BackgroundMode::Opaque) {
    const QColor ground = painter_.background().color();
    if (ground.alpha() != 255) return false;
    figure.opaqueGround = ground.rgba();
  }
  return EllipseFigures::Put({target_.bits(), target_.bytesPerLine()}, box, figure);
}

void QtFieldPainter::FillSolidRect(const DeviceRect& rect, Colour colour) {
  FlushLines();
  Ready();
  const QRectF area = QRectF(Corner({rect.left, rect.top}), Corner({rect.right, rect.bottom})).normalized();
  if (!FillWhole(area, colour)) painter_.fillRect(area, ToQColor(colour));
}

bool QtFieldPainter::FillWhole(const QRectF& area, Colour colour) {
  // Corners on whole pixels, neither smoothed nor scaled nor combined with
  // the ground: the engine sets every pixel of the rectangle within the
  // clip to the colour, and a large one (the ground of the field) is set
  // here by several threads at once.
  const QRgb pixel = ToQRgb(colour);
  if (!WritesEnginePixels()) return false;
  const QRect pixels = area.toRect();
  if (QRectF(pixels) != area) return false;
  const QRect visible = pixels & VisiblePixels();
  if (static_cast<qsizetype>(visible.width()) * visible.height() < kSharedFillPixels) return false;
  auto* const first = reinterpret_cast<std::byte*>(target_.scanLine(visible.top())) +
                      static_cast<std::ptrdiff_t>(visible.left()) * 4;
  FillShared(first, static_cast<std::size_t>(target_.bytesPerLine()), static_cast<std::size_t>(visible.height()),
             static_cast<std::size_t>(visible.width()), pixel);
  return true;
}

void QtFieldPainter::BeginPath() {
  FlushLines();
  inPath_ = true;
  path_ = QPainterPath();
  straight_.Clear();
  curved_ = false;
}

void QtFieldPainter::EndPath() {
  inPath_ = false;
  if (curved_) {
    finishedPath_ = path_;
    finishedStraight_.points.clear();
    finishedStraight_.starts.clear();
  } else {
    finishedPath_ = QPainterPath();
    std::swap(finishedStraight_, straight_);
    straight_.points.clear();
    straight_.starts.clear();
  }
  path_ = QPainterPath();
}

void QtFieldPainter::StrokeAndFillPath() {
  // Every figure of the path is closed before it is drawn; a figure of
  // one point is none.
  const StraightPath& straight = finishedStraight_;
  const auto closedPath = [&] {
    QPainterPath closed;
    for (const QPolygonF& figure : finishedPath_.toSubpathPolygons()) {
      closed.addPolygon(figure);
      closed.closeSubpath();
    }
    for (std::size_t f = 0; f < straight.starts.size(); ++f) {
      const std::size_t from = straight.starts[f];
      const std::size_t to = straight.End(f);
      if (to - from < 2) continue;
      const auto begin = straight.points.begin();
      closed.addPolygon(QPolygonF(begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(to)));
      closed.closeSubpath();
    }
    return closed;
  };
  if (finishedPath_.elementCount() > 0) {
    StrokeAndFill(closedPath());
  } else {
    // Straight figures: the elements the closed path would hold, found
    // without it. Each figure's move and lines as QPainterPath::addPolygon
    // puts them (none left out), and a line back to its first point where
    // its last is another, as closeSubpath puts it: the last point moved
    // onto the first instead where the two are nearly equal.
    pathElements_.clear();
    for (std::size_t f = 0; f < straight.starts.size(); ++f) {
      const std::size_t from = straight.starts[f];
      const std::size_t to = straight.End(f);
      if (to - from < 2) continue;
      const QPointF first = straight.points[from];
      pathElements_.push_back({first.x(), first.y(), QPainterPath::MoveToElement});
      for (std::size_t i = from + 1; i < to; ++i) {
        pathElements_.push_back({straight.points[i].x(), straight.points[i].y(), QPainterPath::LineToElement});
      }
      QPainterPath::Element& last = pathElements_.back();
      if (last.x != first.x() || last.y != first.y()) {
        if (qFuzzyCompare(last.x, first.x()) && qFuzzyCompare(last.y, first.y())) {
          last.x = first.x();
          last.y = first.y();
        } else {
          pathElements_.push_back({first.x(), first.y(), QPainterPath::LineToElement});
        }
      }
    }
    StrokeAndFillElements(closedPath);
  }
  finishedPath_ = QPainterPath();
  finishedStraight_.points.clear();
  finishedStraight_.starts.clear();
}

FillRule QtFieldPainter::SetFillRule(FillRule rule) { return std::exchange(fillRule_, rule); }

Pen QtFieldPainter::SetPen(const Pen& pen) {
  if (pen == pen_) return pen;
  FlushLines();
  penChanged_ = true;
  return std::exchange(pen_, pen);
}

Brush QtFieldPainter::SetBrush(const Brush& brush) {
  if (brush == brush_) return brush;
  brushChanged_ = true;
  return std::exchange(brush_, brush);
}

RasterOp QtFieldPainter::SetRasterOp(RasterOp op) {
  FlushLines();
  if (op != RasterOp::CopyPen) Untraceable();
  const RasterOp previous = std::exchange(rasterOp_, op);
  ApplyRasterOp();
  return previous;
}

BackgroundMode QtFieldPainter::SetBackgroundMode(BackgroundMode mode) {
  const BackgroundMode previous = std::exchange(background_, mode);
  painter_.setBackgroundMode(mode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  return previous;
}

Colour QtFieldPainter::SetTextColour(Colour colour) { return std::exchange(textColour_, colour); }

void QtFieldPainter::TextOut(DevicePoint at, std::string_view text) {
  FlushLines();
  Ready();
  Untraceable();
  const QPen pen = painter_.pen();
  painter_.setPen(ToQColor(textColour_));
  const QPointF corner = Corner(at);
  painter_.drawText(QRectF(corner, QSizeF(4096, 4096)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Text(text));
  painter_.setPen(pen);
}

void QtFieldPainter::DrawCentredText(const DeviceRect& box, std::string_view text) {
  FlushLines();
  Ready();
  Untraceable();
  const QPen pen = painter_.pen();
  painter_.setPen(ToQColor(textColour_));
  const QRectF area = QRectF(Corner({box.left, box.top}), Corner({box.right, box.bottom})).normalized();
  painter_.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, Text(text));
  painter_.setPen(pen);
}

std::int32_t QtFieldPainter::TextHeight() {
  return static_cast<std::int32_t>(std::ceil(painter_.fontMetrics().height() / k_));
}

void QtFieldPainter::DrawIcon(ImageId image, DevicePoint centre) {
  FlushLines();
  Ready();
  const QImage& icon = images_.Image(image);
  if (icon.isNull()) return;
  const QSizeF size = icon.deviceIndependentSize();
  const QRectF area(Corner(centre) - QPointF(size.width() / 2, size.height() / 2), size);
  Trace(area.topLeft());
  Trace(area.bottomRight());
  painter_.drawImage(area, icon);
}

void QtFieldPainter::StretchImageOr(ImageId image, const DeviceRect& box) {
  FlushLines();
  Ready();
  Untraceable();
  const QImage& picture = images_.Image(image);
  if (picture.isNull()) return;
  const QRectF area = QRectF(Corner({box.left, box.top}), Corner({box.right, box.bottom})).normalized();
  const QPainter::CompositionMode mode = painter_.compositionMode();
  painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  painter_.drawImage(area, picture);
  painter_.setCompositionMode(mode);
}

DeviceRect QtFieldPainter::Logical(const QRectF& pixels) const {
  const auto down = [](double v) { return static_cast<std::int32_t>(std::floor(Held(v))) - 1; };
  const auto up = [](double v) { return static_cast<std::int32_t>(std::ceil(Held(v))) + 1; };
  return {down(pixels.left() / k_), up(-pixels.top() / k_), up(pixels.right() / k_), down(-pixels.bottom() / k_)};
}

void QtFieldPainter::DrawTraced(const Piece& piece) {
  Ready();
  traced_ = Traced();
  traced_.penWidth = painter_.pen().widthF();
  piece.Draw(*this);
  FlushLines();
  const Traced& t = traced_;
  if (!t.keepable) {
    lastReach_ = Reach{true, {}};
  } else if (t.empty) {
    lastReach_ = Reach{false, {1, -1, 0, 0}};
  } else {
    const double margin = kPieceMargin + t.penWidth;
    lastReach_ = Reach{false, Logical(QRectF(QPointF(t.left, t.top), QPointF(t.right, t.bottom))
                                          .adjusted(-margin, -margin, margin + 1.0, margin + 1.0))};
  }
}

bool QtFieldPainter::PlainState() const {
  return rasterOp_ == RasterOp::CopyPen && background_ == BackgroundMode::Opaque && fillRule_ == FillRule::Alternate;
}

void QtFieldPainter::DrawPiece(const PieceKey& key, const Piece& piece) {
  if (!pieces_ || !PlainState()) {
    DrawTraced(piece);
    return;
  }
  if (!redrawing_ && !clipped_) {
    pieces_->BeginRedraw();
    redrawing_ = true;
  }
  using Way = FieldPieceCache::Kept::Way;
  const FieldPieceCache::Kept* kept = pieces_->Find(key);
  if (!kept) {
    pieces_->Keep(key, {Way::Seen, {}, {}});
    DrawTraced(piece);
    return;
  }
  if (kept->way == Way::Seen) kept = &pieces_->Keep(key, PictureOf(piece));
  switch (kept->way) {
    case Way::Picture:
      FlushLines();
      Ready();
      painter_.drawImage(kept->at, kept->picture);
      lastReach_ = Reach{false, Logical(QRectF(kept->at, kept->picture.deviceIndependentSize()))};
      return;
    case Way::Direct:
    case Way::Seen:
      DrawTraced(piece);
      return;
    case Way::Outside:
      lastReach_ = Reach{false, {1, -1, 0, 0}};
      return;
  }
}

FieldPieceCache::Kept QtFieldPainter::PictureOf(const Piece& piece) {
  const double ratio = target_.devicePixelRatio();
  QImage& scratch = pieces_->Scratch(target_.size(), ratio);
  if (!onScratch_) onScratch_ = std::make_unique<QtFieldPainter>(scratch, images_, k_, smoothing_);
  FieldPieceCache::Room room = pieces_->FreeRoom();
  return TakePicture(*onScratch_, piece, room);
}

FieldPieceCache::Kept QtFieldPainter::TakePicture(QtFieldPainter& onScratch, const Piece& piece,
                                                  FieldPieceCache::Room& room) {
  using Way = FieldPieceCache::Kept::Way;
  // The piece is drawn on a clear layer of the target's size, where it
  // falls on the same pixels as on the target, and the pixels it reached
  // are taken from there; the layer is cleared again behind them.
  if (room.Full()) return {};
  QImage& scratch = onScratch.target_;
  const double ratio = scratch.devicePixelRatio();
  onScratch.Ready();
  onScratch.traced_ = Traced();
  onScratch.traced_.penWidth = onScratch.painter_.pen().widthF();
  piece.Draw(onScratch);
  onScratch.FlushLines();
  const Traced traced = onScratch.traced_;
  if (!traced.keepable) {
    FieldPieceCache::ClearPixels(scratch, scratch.rect());
    return {};
  }
  if (traced.empty) return {Way::Outside, {}, {}};
  const double margin = kPieceMargin + traced.penWidth;
  const QRectF reached = QRectF(QPointF(traced.left, traced.top), QPointF(traced.right, traced.bottom))
                             .adjusted(-margin, -margin, margin + 1.0, margin + 1.0);
  const QRect pixels =
      QRectF(reached.topLeft() * ratio, reached.bottomRight() * ratio).toAlignedRect() & scratch.rect();
  if (pixels.isEmpty()) return {Way::Outside, {}, {}};
  if (!room.Take(static_cast<qsizetype>(pixels.width()) * pixels.height() * 4)) {
    FieldPieceCache::ClearPixels(scratch, pixels);
    return {};
  }
  QImage picture = scratch.copy(pixels);
  picture.setDevicePixelRatio(ratio);
  FieldPieceCache::ClearPixels(scratch, pixels);
  return {Way::Picture, std::move(picture), QPointF(pixels.topLeft()) / ratio};
}

void QtFieldPainter::DrawPieces(std::span<const BatchPiece> pieces, std::int32_t iconReach,
                                std::span<std::optional<DeviceRect>> reaches) {
  FlushLines();
  const bool kept = pieces_ && PlainState();
  // A redraw of the whole layer keeps only the pictures of its pieces.
  if (kept && !redrawing_ && !clipped_) {
    pieces_->BeginRedraw();
    redrawing_ = true;
  }
  const int helpers = helpers_.value_or(DrawingHelpers(pieces.size()));
  const double ratio = target_.devicePixelRatio();
  // The pixels drawn on: within the clip.
  const QRect area = VisiblePixels();
  std::vector<DrawingOrder::Box> boxes;
  std::vector<QRect> bands;
  std::vector<DeviceRect> bandReaches;
  std::vector<PieceRows> pieceRows;
  uchar* const pixels = target_.bits();
  using Way = FieldPieceCache::Kept::Way;
  std::vector<const FieldPieceCache::Kept*> pictures;
  std::vector<PainterRecording> ownRecordings;
  std::vector<PainterRecording>& recordings = pieces_ ? pieces_->Recordings() : ownRecordings;
  if (!recordings.empty() && recordings.front().iconReach() != iconReach) recordings.clear();
  // Pieces seen once before get their picture now (each thread draws them
  // on a scratch picture of its own), as DrawPiece gives them.
  std::vector<char> seen;
  std::vector<FieldPieceCache::Kept> made;
  // Pieces drawn with the pen alone on the pixel grid, whole within the
  // picture, are put down from the pixels of the first piece of their shape.
  const bool stamping =
      kept && smoothing_ == Smoothing::Off && ratio == 1.0 && target_.format() == QImage::Format_RGB32;
  std::vector<StampedPiece> placed;
  std::vector<const PieceStamp*> stamped;
  if (stamping && !stamps_) stamps_ = std::make_unique<PieceStamps>();
  const PixelRows rows{pixels, target_.bytesPerLine()};
  // A batch of stamps alone is put down in bands by the threads that trace
  // the next batch, before they trace it: the stamps touch only the target
  // and tracing only the clear layer, and the threads meet once a batch
  // rather than twice. The next batch draws on the target only after all
  // of them are back.
  struct StampsLater {
    std::size_t from = 0;
    std::vector<StampedPiece> placed;
    std::vector<const PieceStamp*> stamped;
    std::vector<QRect> bands;
    std::vector<DeviceRect> bandReaches;
    std::atomic<std::size_t> nextBand{0};
    bool waiting = false;
  } stampsLater;
  // The pieces' places, with their room, come from the cache and go back to it.
  if (stamping) {
    std::swap(placed, pieces_->StampedPieces()[0]);
    std::swap(stampsLater.placed, pieces_->StampedPieces()[1]);
  }
  const auto putDownLater = [&] {
    const StampsLater& batch = stampsLater;
    if (!batch.waiting) return;
    for (std::size_t b = stampsLater.nextBand++; b < batch.bands.size(); b = stampsLater.nextBand++) {
      const DeviceRect& reach = batch.bandReaches[b];
      for (std::size_t j = 0; j < batch.stamped.size(); ++j) {
        if (Meets(reaches[batch.from + j], reach)) batch.stamped[j]->PutDown(rows, batch.placed[j], batch.bands[b]);
      }
    }
  };
  if (kept) {
    QImage& scratch = pieces_->Scratch(target_.size(), ratio);
    if (!onScratch_) onScratch_ = std::make_unique<QtFieldPainter>(scratch, images_, k_, smoothing_);
    pieces_->MakeRoomForHelpers(static_cast<std::size_t>(helpers));
  }
  FieldPieceCache::Room room = kept ? pieces_->FreeRoom() : FieldPieceCache::Room(0);
  // The clear layer that new outlines are drawn on for their stamps, by
  // each thread in boxes it claimed.
  QImage* const scratch = stamping ? &onScratch_->target_ : nullptr;
  uchar* const scratchBits = scratch ? scratch->bits() : nullptr;
  DrawingClaims claims;
  std::mutex leftMutex;
  std::vector<std::size_t> left;
  std::vector<std::size_t> later;
  // The rows of device pixels a piece reaches, for cutting the bands. A
  // piece's work is guessed from the length of its recording (a point or
  // a colour is a few words), a picture's or a stamp's as that of a small
  // piece.
  const auto RowsOf = [this, ratio](const std::optional<DeviceRect>& reach, std::size_t recorded, const QRect& all) {
    PieceRows r;
    r.work = 1.0 + static_cast<double>(recorded) / 16.0;
    if (!reach) {
      r.first = all.top();
      r.last = all.bottom();
    } else if (reach->left <= reach->right) {
      r.first = static_cast<int>(std::floor(Held(-static_cast<double>(reach->top) * k_ * ratio)));
      r.last = static_cast<int>(std::ceil(Held(-static_cast<double>(reach->bottom) * k_ * ratio)));
    }
    return r;
  };
  for (std::size_t from = 0; from < pieces.size(); from += kPiecesAtATime) {
    const std::size_t count = std::min(kPiecesAtATime, pieces.size() - from);
    // What is kept of each piece; a piece not seen before is seen now.
    pictures.assign(count, nullptr);
    seen.assign(count, 0);
    bool anySeen = false;
    for (std::size_t j = 0; kept && j < count; ++j) {
      const PieceKey* key = pieces[from + j].key;
      if (!key) continue;
      const FieldPieceCache::Kept* found = pieces_->Find(*key);
      if (!found) {
        pieces_->Keep(*key, {Way::Seen, {}, {}});
      } else if (found->way == Way::Seen) {
        seen[j] = 1;
        anySeen = true;
      } else if (found->way != Way::Direct) {
        pictures[j] = found;
      }
    }
    // Pictures are made only of pieces seen before (a selection has none).
    made.clear();
    if (anySeen) made.resize(count);
    while (recordings.size() < count) recordings.emplace_back(iconReach);
    if (stamping && placed.size() < count) placed.resize(count);
    if (stamping && helpers > 0) pieceRows.assign(count, {});
    // The stamp of a new outline, drawn where the piece lies on the clear
    // layer, clipped to the pixels it may touch, while no other thread
    // draws on those; one that meets an outline being drawn is left to
    // the end. With a painter of the calling thread's own on the layer.
    const auto stampNew = [&](std::size_t j, std::optional<QImage>& part, std::optional<QtFieldPainter>& onPart) {
      const QRect pixels = placed[j].extent & scratch->rect();
      const DrawingClaims::Box box{pixels.left(), pixels.top(), pixels.right(), pixels.bottom()};
      if (!claims.Claim(box)) {
        const std::lock_guard lock(leftMutex);
        left.push_back(j);
        return;
      }
      if (!onPart) {
        part.emplace(scratchBits, scratch->width(), scratch->height(), scratch->bytesPerLine(), scratch->format());
        onPart.emplace(*part, images_, k_, smoothing_);
      }
      onPart->ClipOnlyToPixels(pixels);
      *placed[j].stamp = MakeStamp(*onPart, *pieces[from + j].piece, placed[j]);
      claims.Release(box);
    };
    std::atomic<std::size_t> next{0};
    ShareWork(helpers, [&](int helper) {
      putDownLater();
      std::unique_ptr<QtFieldPainter> own;
      PieceShape shape(k_);
      // A painter of this thread's own on the clear layer, for new outlines.
      std::optional<QImage> part;
      std::optional<QtFieldPainter> onPart;
      for (std::size_t j = next++; j < count; j = next++) {
        recordings[j].Clear();
        if (stamping) placed[j].stamp = nullptr;
        if (pictures[j]) continue;
        if (seen[j]) {
          if (!own && helper > 0) {
            QImage& mine = pieces_->HelperScratch(static_cast<std::size_t>(helper - 1), target_.size(), ratio);
            own = std::make_unique<QtFieldPainter>(mine, images_, k_, smoothing_);
          }
          made[j] = TakePicture(helper > 0 ? *own : *onScratch_, *pieces[from + j].piece, room);
          if (made[j].way != Way::Direct) continue;
        }
        // Only pieces drawn each time: the others are kept as pictures.
        if (stamping && !pieces[from + j].key) {
          shape.Clear();
          pieces[from + j].piece->Draw(shape);
          if (PieceStamps::Fits(shape, target_.rect())) {
            stamps_->Place(shape, placed[j]);
            reaches[from + j] = Logical(QRectF(placed[j].extent));
            if (helpers > 0) pieceRows[j] = RowsOf(reaches[from + j], 0, area);
            if (!placed[j].makesStamp) continue;
            // The first piece of a new outline makes its stamp at once;
            // after this pass when pictures are being taken on the clear
            // layer meanwhile.
            if (anySeen) {
              const std::lock_guard lock(leftMutex);
              later.push_back(j);
            } else {
              stampNew(j, part, onPart);
            }
            continue;
          }
        }
        pieces[from + j].piece->Draw(recordings[j]);
      }
    });
    if (!later.empty()) {
      std::atomic<std::size_t> nextLater{0};
      ShareWork(helpers, [&](int) {
        std::optional<QImage> part;
        std::optional<QtFieldPainter> onPart;
        for (std::size_t i = nextLater++; i < later.size(); i = nextLater++) stampNew(later[i], part, onPart);
      });
      later.clear();
    }
    stampsLater.waiting = false;
    // The outlines left: drawn here alone.
    for (const std::size_t j : left) *placed[j].stamp = MakeStamp(*onScratch_, *pieces[from + j].piece, placed[j]);
    left.clear();
    for (std::size_t j = 0; j < count; ++j) {
      if (!seen[j]) continue;
      const FieldPieceCache::Kept& keptNow = pieces_->Keep(*pieces[from + j].key, std::move(made[j]));
      if (keptNow.way != Way::Direct) pictures[j] = &keptNow;
    }
    bool replayable = true;
    for (std::size_t j = 0; j < count; ++j) {
      const FieldPieceCache::Kept* picture = pictures[j];
      if (stamping && placed[j].stamp) {
        continue;  // its reach was found with its place
      } else if (!picture) {
        reaches[from + j] = recordings[j].Reach();
        replayable = replayable && recordings[j].Replayable();
      } else if (picture->way == Way::Picture) {
        reaches[from + j] = Logical(QRectF(picture->at, picture->picture.deviceIndependentSize()));
      } else {
        reaches[from + j] = DeviceRect{1, -1, 0, 0};
      }
    }
    if (!replayable) {
      for (std::size_t j = 0; j < count; ++j) {
        pieces[from + j].piece->Draw(*this);
        FlushLines();
      }
      continue;
    }
    stamped.assign(count, nullptr);
    for (std::size_t j = 0; stamping && j < count; ++j) {
      if (!placed[j].stamp) continue;
      if (*placed[j].stamp) {
        stamped[j] = &**placed[j].stamp;
      } else {
        pieces[from + j].piece->Draw(recordings[j]);  // its outline is drawn where it lies
      }
    }
    if (helpers == 0) {
      // Alone: drawn here, in order.
      for (std::size_t j = 0; j < count; ++j) {
        if (const FieldPieceCache::Kept* picture = pictures[j]) {
          Ready();
          if (picture->way == Way::Picture) painter_.drawImage(picture->at, picture->picture);
        } else if (stamped[j]) {
          stamped[j]->PutDown(rows, placed[j], area);
        } else {
          recordings[j].ReplayOn(*this);
          FlushLines();
        }
      }
      continue;
    }
    if (std::any_of(stamped.begin(), stamped.end(), [](const PieceStamp* stamp) { return stamp != nullptr; })) {
      // Stamps are put down in bands of rows, cut where little work
      // crosses from one to the next: a stamp is cheap to cut at a band's
      // edge, and many small pieces are shared out without a hand-off each.
      for (std::size_t j = 0; j < count; ++j) {
        PieceRows& r = pieceRows[j];
        if (stamped[j]) {
          r.cutAtEdges = true;  // its rows were found with its place
          continue;
        }
        r = RowsOf(reaches[from + j], pictures[j] ? 0 : recordings[j].Length(), area);
      }
      // Stamps alone: put down while the next batch is traced.
      const bool stampsOnly = std::all_of(stamped.begin(), stamped.end(), [](const PieceStamp* stamp) { return stamp; });
      bands.clear();
      bandReaches.clear();
      int top = area.top();
      const int bandCount = BandCount(area.top(), area.bottom() + 1, helpers + 1, kBandsPerThread, pieceRows);
      for (const int edge : BandEdges(area.top(), area.bottom() + 1, bandCount, pieceRows)) {
        bands.push_back(QRect(area.left(), top, area.width(), edge - top));
        bandReaches.push_back(Logical(QRectF(QPointF(bands.back().topLeft()) / ratio, QSizeF(bands.back().size()) / ratio)));
        top = edge;
      }
      if (stampsOnly) {
        std::swap(bands, stampsLater.bands);
        std::swap(bandReaches, stampsLater.bandReaches);
        std::swap(placed, stampsLater.placed);
        std::swap(stamped, stampsLater.stamped);
        stampsLater.from = from;
        stampsLater.nextBand = 0;
        stampsLater.waiting = true;
        continue;
      }
      std::atomic<std::size_t> nextBand{0};
      ShareWork(helpers, [&](int) {
        // The whole picture, so that every line is cut where this painter
        // would cut it; drawn on only within the band. Made when a piece
        // needs it: stamps are put down without one.
        for (std::size_t b = nextBand++; b < bands.size(); b = nextBand++) {
          std::optional<QImage> part;
          std::optional<QtFieldPainter> painter;
          const auto band = [&]() -> QtFieldPainter& {
            if (!painter) {
              part.emplace(pixels, target_.width(), target_.height(), target_.bytesPerLine(), target_.format());
              part->setDevicePixelRatio(ratio);
              painter.emplace(*part, images_, k_, smoothing_);
              painter->ClipToPixels(bands[b]);
            }
            return *painter;
          };
          const DeviceRect& reach = bandReaches[b];
          for (std::size_t j = 0; j < count; ++j) {
            if (!Meets(reaches[from + j], reach)) continue;
            if (const FieldPieceCache::Kept* picture = pictures[j]) {
              band().painter_.drawImage(picture->at, picture->picture);
            } else if (stamped[j]) {
              stamped[j]->PutDown(rows, placed[j], bands[b]);
            } else {
              QtFieldPainter& on = band();
              recordings[j].ReplayOn(on);
              on.FlushLines();
            }
          }
        }
      });
      continue;
    }
    // Each piece drawn once, by whichever thread takes it, through a
    // painter clipped to the pixels it may reach: where it meets earlier
    // pieces it waits for them (DrawingOrder).
    boxes.assign(count, {});
    for (std::size_t j = 0; j < count; ++j) {
      const QRect box = ReachPixels(reaches[from + j], area);
      if (!box.isEmpty()) boxes[j] = {box.left(), box.top(), box.right(), box.bottom()};
    }
    DrawingOrder order(boxes);
    ShareWork(helpers, [&](int) {
      // The whole picture, so that every line is cut where this painter
      // would cut it; drawn on only within the piece's box. Made when a
      // piece needs it: stamps are put down without one.
      std::optional<QImage> part;
      std::optional<QtFieldPainter> painter;
      const auto within = [&](const QRect& box) -> QtFieldPainter& {
        if (!painter) {
          part.emplace(pixels, target_.width(), target_.height(), target_.bytesPerLine(), target_.format());
          part->setDevicePixelRatio(ratio);
          painter.emplace(*part, images_, k_, smoothing_);
        }
        painter->ClipOnlyToPixels(box);
        return *painter;
      };
      while (const std::optional<std::size_t> taken = order.Take()) {
        const std::size_t j = *taken;
        const DrawingOrder::Box& b = boxes[j];
        const QRect box(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
        if (const FieldPieceCache::Kept* picture = pictures[j]) {
          within(box).painter_.drawImage(picture->at, picture->picture);
        } else if (stamped[j]) {
          stamped[j]->PutDown(rows, placed[j], box);
        } else {
          QtFieldPainter& on = within(box);
          recordings[j].ReplayOn(on);
          on.FlushLines();
        }
        order.Done(j);
      }
    });
  }
  if (stampsLater.waiting) ShareWork(helpers, [&](int) { putDownLater(); });
  if (stamping) {
    std::swap(placed, pieces_->StampedPieces()[0]);
    std::swap(stampsLater.placed, pieces_->StampedPieces()[1]);
  }
}

QRect QtFieldPainter::ReachPixels(const std::optional<DeviceRect>& reach, const QRect& area) const {
  if (!reach) return area;
  const DeviceRect& r = *reach;
  if (r.left > r.right) return {};  // draws nothing
  // The reach widened by the slack by which it may miss what is drawn,
  // and by a pixel more for the rounding of its corners.
  const double scale = k_ * target_.devicePixelRatio();
  const auto down = [](double v) { return static_cast<int>(std::floor(Held(v))) - 1; };
  const auto up = [](double v) { return static_cast<int>(std::ceil(Held(v))) + 1; };
  const QRect pixels(QPoint(down((static_cast<double>(r.left) - kReachSlack) * scale),
                            down(-(static_cast<double>(r.top) + kReachSlack) * scale)),
                     QPoint(up((static_cast<double>(r.right) + kReachSlack) * scale),
                            up(-(static_cast<double>(r.bottom) - kReachSlack) * scale)));
  return pixels & area;
}

std::optional<PieceStamp> QtFieldPainter::MakeStamp(QtFieldPainter& onScratch, const Piece& piece,
                                                    const StampedPiece& placed) {
  // The outline alone on the clear layer, where the piece lies.
  PieceShape outline(onScratch.k_, &onScratch);
  piece.Draw(outline);
  onScratch.FlushLines();
  return PieceStamp::Take(onScratch.target_, placed);
}
