#pragma once

#include <cstdint>
#include <optional>

#include "field/Painter.h"

// A painter that draws nothing and notes how far what it is given reaches,
// in logical units: every point, box and arc, icons at their size, widened
// by the widest pen and a margin for rounding to pixels. Text reaches as
// far as its font makes it, which is not known here: a piece with text
// reaches everywhere.
class ReachPainter final : public Painter {
 public:
  // `iconReach`: half the side of the largest icon, logical units.
  explicit ReachPainter(std::int32_t iconReach) : iconReach_(iconReach) {}

  // The padded box (y up) of what was drawn; nullopt when it
  // reaches everywhere; a box with left > right when nothing was drawn.
  std::optional<DeviceRect> Reach() const;

  void MoveTo(DevicePoint p) override { Note(p); }
  void LineTo(DevicePoint p) override { Note(p); }
  void ArcTo(DevicePoint centre, std::int32_t radius, double, double) override;
  void Polyline(std::span<const DevicePoint> points) override;
  void Polygon(std::span<const DevicePoint> points) override;
  void Rectangle(const DeviceRect& rect) override { Note(rect); }
  void Ellipse(const DeviceRect& box) override { Note(box); }
  void FillSolidRect(const DeviceRect& rect, Colour) override { Note(rect); }
  void BeginPath() override {}
  void EndPath() override {}
  void StrokeAndFillPath() override {}
  FillRule SetFillRule(FillRule rule) override;
  Pen SetPen(const Pen& pen) override;
  Brush SetBrush(const Brush& brush) override;
  RasterOp SetRasterOp(RasterOp op) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
  Colour SetTextColour(Colour colour) override;
  void TextOut(DevicePoint, std::string_view) override { everywhere_ = true; }
  void DrawCentredText(const DeviceRect&, std::string_view) override { everywhere_ = true; }
  std::int32_t TextHeight() override { return 1; }
  void DrawIcon(ImageId, DevicePoint centre) override;
  void StretchImageOr(ImageId, const DeviceRect& box) override { Note(box); }

 private:
  void Note(DevicePoint p);
  void Note(const DeviceRect& rect);

  std::int32_t iconReach_;
  bool everywhere_ = false;
  std::int64_t left_ = 0, right_ = -1, bottom_ = 0, top_ = -1;
  std::int32_t widestPen_ = 1;
  Pen pen_;
  Brush brush_;
  RasterOp rasterOp_ = RasterOp::CopyPen;
  BackgroundMode background_ = BackgroundMode::Opaque;
  Colour textColour_ = kBlack;
  FillRule fillRule_ = FillRule::Alternate;
};
