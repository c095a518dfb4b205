#include "fieldview/QtFieldPainter.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

#include "fieldview/FieldImageSet.h"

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

// Room around what a piece traces for its pen and the rasteriser's rounding.
constexpr double kPieceMargin = 3.0;

}  // namespace

QPointF LayerCorner(DevicePoint p, double pixelsPerUnit) {
  return {Held(std::round(p.x * pixelsPerUnit)), Held(std::round(-static_cast<double>(p.y) * pixelsPerUnit))};
}

QColor ToQColor(Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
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
  painter_.setClipRect(QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio));
  clipped_ = true;
}

QtFieldPainter::~QtFieldPainter() {
  FlushLines();
  onScratch_.reset();
  if (redrawing_) pieces_->EndRedraw();
}

void QtFieldPainter::FlushLines() {
  if (lines_.isEmpty()) return;
  painter_.strokePath(lines_, painter_.pen());
  lines_.clear();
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

void QtFieldPainter::StrokeAndFill(const QPainterPath& path) {
  QPainterPath figure = path;
  figure.setFillRule(fillRule_ == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  painter_.drawPath(figure);
}

void QtFieldPainter::MoveTo(DevicePoint p) {
  current_ = Centre(p);
  if (inPath_) path_.moveTo(current_);
}

QPainterPath& QtFieldPainter::LineTarget() {
  if (inPath_) return path_;
  // Lines outside a path are gathered and stroked together.
  if (lines_.isEmpty() || lines_.currentPosition() != current_) lines_.moveTo(current_);
  return lines_;
}

void QtFieldPainter::LineTo(DevicePoint p) {
  const QPointF to = Centre(p);
  if (inPath_ || pen_.style != Pen::Style::Null) LineTarget().lineTo(to);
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
  QPainterPath& target = LineTarget();
  target.arcTo(box, startDegrees, sweepDegrees);
  current_ = target.currentPosition();
}

void QtFieldPainter::Polyline(std::span<const DevicePoint> points) {
  FlushLines();
  if (points.empty()) return;
  QPolygonF line;
  for (const DevicePoint& p : points) line << Centre(p);
  if (inPath_) {
    path_.moveTo(line.front());
    for (qsizetype i = 1; i < line.size(); ++i) path_.lineTo(line[i]);
  } else if (pen_.style != Pen::Style::Null) {
    painter_.drawPolyline(line);
  }
  current_ = line.back();
}

void QtFieldPainter::Polygon(std::span<const DevicePoint> points) {
  FlushLines();
  if (points.empty()) return;
  QPolygonF polygon;
  for (const DevicePoint& p : points) polygon << Centre(p);
  painter_.drawPolygon(polygon, fillRule_ == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void QtFieldPainter::Rectangle(const DeviceRect& rect) {
  FlushLines();
  if (painter_.testRenderHint(QPainter::Antialiasing)) {
    painter_.drawRect(Box(rect));
  } else {
    painter_.drawRect(PixelBox(rect));
  }
}

void QtFieldPainter::Ellipse(const DeviceRect& box) {
  FlushLines();
  if (painter_.testRenderHint(QPainter::Antialiasing)) {
    painter_.drawEllipse(Box(box));
  } else {
    painter_.drawEllipse(PixelBox(box));
  }
}

void QtFieldPainter::FillSolidRect(const DeviceRect& rect, Colour colour) {
  FlushLines();
  const QRectF area = QRectF(Corner({rect.left, rect.top}), Corner({rect.right, rect.bottom})).normalized();
  painter_.fillRect(area, ToQColor(colour));
}

void QtFieldPainter::BeginPath() {
  FlushLines();
  inPath_ = true;
  path_ = QPainterPath();
}

void QtFieldPainter::EndPath() {
  inPath_ = false;
  finishedPath_ = path_;
  path_ = QPainterPath();
}

void QtFieldPainter::StrokeAndFillPath() {
  // Every figure of the path is closed before it is drawn.
  QPainterPath closed;
  for (const QPolygonF& figure : finishedPath_.toSubpathPolygons()) {
    closed.addPolygon(figure);
    closed.closeSubpath();
  }
  StrokeAndFill(closed);
  finishedPath_ = QPainterPath();
}

FillRule QtFieldPainter::SetFillRule(FillRule rule) { return std::exchange(fillRule_, rule); }

Pen QtFieldPainter::SetPen(const Pen& pen) {
  if (pen == pen_) return pen;
  FlushLines();
  const Pen previous = std::exchange(pen_, pen);
  ApplyPen();
  return previous;
}

Brush QtFieldPainter::SetBrush(const Brush& brush) {
  if (brush == brush_) return brush;
  const Brush previous = std::exchange(brush_, brush);
  ApplyBrush();
  return previous;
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
  Untraceable();
  const QPen pen = painter_.pen();
  painter_.setPen(ToQColor(textColour_));
  const QPointF corner = Corner(at);
  painter_.drawText(QRectF(corner, QSizeF(4096, 4096)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Text(text));
  painter_.setPen(pen);
}

void QtFieldPainter::DrawCentredText(const DeviceRect& box, std::string_view text) {
  FlushLines();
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

void QtFieldPainter::DrawPiece(const PieceKey& key, const Piece& piece) {
  const bool plain =
      rasterOp_ == RasterOp::CopyPen && background_ == BackgroundMode::Opaque && fillRule_ == FillRule::Alternate;
  if (!pieces_ || !plain) {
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
  using Way = FieldPieceCache::Kept::Way;
  // The piece is drawn on a clear layer of the target's size, where it
  // falls on the same pixels as on the target, and the pixels it reached
  // are taken from there; the layer is cleared again behind them.
  if (pieces_->Full()) return {};
  const double ratio = target_.devicePixelRatio();
  QImage& scratch = pieces_->Scratch(target_.size(), ratio);
  if (!onScratch_) onScratch_ = std::make_unique<QtFieldPainter>(scratch, images_, k_, smoothing_);
  onScratch_->traced_ = Traced();
  onScratch_->traced_.penWidth = onScratch_->painter_.pen().widthF();
  piece.Draw(*onScratch_);
  onScratch_->FlushLines();
  const Traced traced = onScratch_->traced_;
  if (!traced.keepable) {
    pieces_->ClearScratch(scratch.rect());
    return {};
  }
  if (traced.empty) return {Way::Outside, {}, {}};
  const double margin = kPieceMargin + traced.penWidth;
  const QRectF reached = QRectF(QPointF(traced.left, traced.top), QPointF(traced.right, traced.bottom))
                             .adjusted(-margin, -margin, margin + 1.0, margin + 1.0);
  const QRect pixels =
      QRectF(reached.topLeft() * ratio, reached.bottomRight() * ratio).toAlignedRect() & scratch.rect();
  if (pixels.isEmpty()) return {Way::Outside, {}, {}};
  if (!pieces_->HasRoomFor(static_cast<qsizetype>(pixels.width()) * pixels.height() * 4)) {
    pieces_->ClearScratch(pixels);
    return {};
  }
  QImage picture = scratch.copy(pixels);
  picture.setDevicePixelRatio(ratio);
  pieces_->ClearScratch(pixels);
  return {Way::Picture, std::move(picture), QPointF(pixels.topLeft()) / ratio};
}
