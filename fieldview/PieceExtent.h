#pragma once

#include <QRectF>
#include <algorithm>
#include <utility>

#include "field/Painter.h"

class FieldImageSet;

// A painter that draws nothing and measures where a piece would draw on
// the field layer (QtFieldPainter's mapping): the box of every point,
// figure and icon, in device-independent pixels. A piece that writes text,
// stretches pictures or combines with what lies below cannot be kept as a
// picture of its own (keepable() is false).
class PieceExtent final : public Painter {
 public:
  PieceExtent(const FieldImageSet& images, double pixelsPerUnit) : images_(images), k_(pixelsPerUnit) {}

  bool keepable() const { return keepable_; }
  bool traced() const { return !empty_; }
  // The top-left corners of the pixels traced.
  QRectF box() const { return QRectF(QPointF(left_, top_), QPointF(right_, bottom_)); }
  // The widest pen used, pixels.
  double penWidth() const { return penWidth_; }

  void MoveTo(DevicePoint p) override { Add(p); }
  void LineTo(DevicePoint p) override { Add(p); }
  void ArcTo(DevicePoint centre, std::int32_t radius, double, double) override;
  void Polyline(std::span<const DevicePoint> points) override;
  void Polygon(std::span<const DevicePoint> points) override { Polyline(points); }
  void Rectangle(const DeviceRect& rect) override { Add(rect); }
  void Ellipse(const DeviceRect& box) override { Add(box); }
  void FillSolidRect(const DeviceRect& rect, Colour) override { Add(rect); }
  void BeginPath() override {}
  void EndPath() override {}
  void StrokeAndFillPath() override {}
  FillRule SetFillRule(FillRule rule) override { return std::exchange(fillRule_, rule); }
  Pen SetPen(const Pen& pen) override;
  Brush SetBrush(const Brush& brush) override { return std::exchange(brush_, brush); }
  RasterOp SetRasterOp(RasterOp op) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override { return std::exchange(background_, mode); }
  Colour SetTextColour(Colour colour) override { return std::exchange(textColour_, colour); }
  void TextOut(DevicePoint, std::string_view) override { keepable_ = false; }
  void DrawCentredText(const DeviceRect&, std::string_view) override { keepable_ = false; }
  std::int32_t TextHeight() override;
  void DrawIcon(ImageId image, DevicePoint centre) override;
  void StretchImageOr(ImageId, const DeviceRect&) override { keepable_ = false; }

 private:
  void Add(DevicePoint p);
  void Add(const DeviceRect& rect);
  void AddPixel(double x, double y);

  const FieldImageSet& images_;
  double k_;
  bool keepable_ = true;
  bool empty_ = true;
  double left_ = 0.0, top_ = 0.0, right_ = 0.0, bottom_ = 0.0;
  double penWidth_ = 1.0;
  Pen pen_;
  Brush brush_;
  FillRule fillRule_ = FillRule::Alternate;
  BackgroundMode background_ = BackgroundMode::Opaque;
  Colour textColour_ = kBlack;
  RasterOp rasterOp_ = RasterOp::CopyPen;
};
