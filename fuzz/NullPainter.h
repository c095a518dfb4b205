/*
 * A painter that does nothing, so that field and shape drawing code runs without any output. Each
 * setter hands back the value it was given as the one it replaced. Text height is a fixed 16.
 */
#pragma once

#include "field/Painter.h"

// Draws nothing: the fuzz targets only want the drawing code to run.
class NullPainter : public Painter {
 public:
  void MoveTo(DevicePoint) override {}
  void LineTo(DevicePoint) override {}
  void ArcTo(DevicePoint, std::int32_t, double, double) override {}
  void Polyline(std::span<const DevicePoint>) override {}
  void Polygon(std::span<const DevicePoint>) override {}
  void Rectangle(const DeviceRect&) override {}
  void Ellipse(const DeviceRect&) override {}
  void FillSolidRect(const DeviceRect&, Colour) override {}
  void BeginPath() override {}
  void EndPath() override {}
  void StrokeAndFillPath() override {}
  // Returning the argument lets callers that restore the previous setting restore what they set.
  FillRule SetFillRule(FillRule rule) override { return rule; }
  Pen SetPen(const Pen& pen) override { return pen; }
  Brush SetBrush(const Brush& brush) override { return brush; }
  RasterOp SetRasterOp(RasterOp op) override { return op; }
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override { return mode; }
  Colour SetTextColour(Colour colour) override { return colour; }
  void TextOut(DevicePoint, std::string_view) override {}
  void DrawCentredText(const DeviceRect&, std::string_view) override {}
  // A constant height keeps layout code that divides or steps by it away from zero.
  std::int32_t TextHeight() override { return 16; }
  void DrawIcon(ImageId, DevicePoint) override {}
  void StretchImageOr(ImageId, const DeviceRect&) override {}
};
