/*
 * Test painter that records each drawing call, and each change of pen, brush, fill rule, raster
 * mode, background mode or text colour, as one text line in `calls`, in the order the calls are
 * made. Every setter returns the value it replaces, as a real painter would, and keeps the new
 * value in a public field so later lines can show it, as Polygon does with the fill rule. Count
 * lets tests tally the lines that start with a given prefix.
 */
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "field/Painter.h"

// Writes every primitive it is asked to draw as one line of text.
class RecordingPainter : public Painter {
 public:
  // One entry per call, in call order; tests compare them or count them by prefix.
  std::vector<std::string> calls;
  // Tracks the current rule so that Polygon can mark polygons filled under the winding rule.
  FillRule rule = FillRule::Alternate;

  void MoveTo(DevicePoint p) override { calls.push_back("MoveTo " + Point(p)); }
  void LineTo(DevicePoint p) override { calls.push_back("LineTo " + Point(p)); }
  void ArcTo(DevicePoint centre, std::int32_t radius, double start, double sweep) override {
    // Angles are written through Number, so 1.5 appears as "1.5" and not as "1.500000".
    calls.push_back("ArcTo " + Point(centre) + " r" + std::to_string(radius) + " " + Number(start) + " " +
                    Number(sweep));
  }
  void Polyline(std::span<const DevicePoint> points) override { calls.push_back("Polyline" + Points(points)); }
  void Polygon(std::span<const DevicePoint> points) override {
    calls.push_back(std::string("Polygon") + (rule == FillRule::Winding ? "[winding]" : "") + Points(points));
  }
  void Rectangle(const DeviceRect& r) override { calls.push_back("Rectangle " + Rect(r)); }
  void Ellipse(const DeviceRect& r) override { calls.push_back("Ellipse " + Rect(r)); }
  void FillSolidRect(const DeviceRect& r, Colour colour) override {
    // The colour here is written in decimal, unlike the hex used by the setters.
    calls.push_back("FillSolidRect " + Rect(r) + " #" + std::to_string(colour));
  }
  void BeginPath() override { calls.push_back("BeginPath"); }
  void EndPath() override { calls.push_back("EndPath"); }
  void StrokeAndFillPath() override { calls.push_back("StrokeAndFillPath"); }
  FillRule SetFillRule(FillRule r) override {
    calls.push_back(r == FillRule::Winding ? "SetFillRule winding" : "SetFillRule alternate");
    const FillRule previous = rule;
    rule = r;
    return previous;
  }
  Pen SetPen(const Pen& p) override {
    // A null pen is recorded without colour or width.
    calls.push_back(p.style == Pen::Style::Null ? std::string("SetPen null")
                                                : "SetPen #" + Hex(p.colour) + " w" + std::to_string(p.width));
    // std::exchange stores the new pen and returns the one it replaces.
    return std::exchange(pen, p);
  }
  Brush SetBrush(const Brush& b) override {
    // Indexed by the hatch value, so only hatch values 0 to 2 can be recorded.
    static constexpr const char* kHatches[] = {"diagcross", "cross", "bdiagonal"};
    switch (b.style) {
      case Brush::Style::Null:
        calls.push_back("SetBrush null");
        break;
      case Brush::Style::Solid:
        calls.push_back("SetBrush #" + Hex(b.colour));
        break;
      case Brush::Style::Hatch:
        calls.push_back(std::string("SetBrush ") + kHatches[static_cast<int>(b.hatch)] + " #" + Hex(b.colour));
        break;
    }
    return std::exchange(brush, b);
  }
  RasterOp SetRasterOp(RasterOp op) override {
    // Any operation other than MaskPenNot is recorded as copy.
    calls.push_back(op == RasterOp::MaskPenNot ? "SetRasterOp masknotpen" : "SetRasterOp copy");
    return std::exchange(rasterOp, op);
  }
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override {
    calls.push_back(mode == BackgroundMode::Opaque ? "SetBackgroundMode opaque" : "SetBackgroundMode transparent");
    return std::exchange(background, mode);
  }
  Colour SetTextColour(Colour colour) override {
    calls.push_back("SetTextColour #" + Hex(colour));
    return std::exchange(textColour, colour);
  }
  void TextOut(DevicePoint at, std::string_view text) override {
    calls.push_back("TextOut " + Point(at) + " " + std::string(text));
  }
  void DrawCentredText(const DeviceRect& box, std::string_view text) override {
    calls.push_back("DrawCentredText " + Rect(box) + " " + std::string(text));
  }
  // Text height is reported but not recorded; tests can set textHeight, which starts at 16.
  std::int32_t TextHeight() override { return textHeight; }
  void DrawIcon(ImageId image, DevicePoint centre) override {
    calls.push_back("DrawIcon " + std::to_string(image) + " " + Point(centre));
  }
  void StretchImageOr(ImageId image, const DeviceRect& box) override {
    calls.push_back("StretchImageOr " + std::to_string(image) + " " + Rect(box));
  }

  // The values most recently set through the setters, starting from these defaults.
  Pen pen;
  Brush brush;
  RasterOp rasterOp = RasterOp::CopyPen;
  BackgroundMode background = BackgroundMode::Opaque;
  Colour textColour = kBlack;
  std::int32_t textHeight = 16;

  // How many calls start with `prefix`.
  int Count(const std::string& prefix) const {
    int n = 0;
    // rfind(prefix, 0) == 0 is a starts-with test, and the bool adds 1 or 0 to n.
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }

 private:
  static std::string Point(DevicePoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }
  static std::string Points(std::span<const DevicePoint> points) {
    std::string s;
    for (const auto& p : points) s += " " + Point(p);
    return s;
  }
  static std::string Rect(const DeviceRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
  static std::string Hex(Colour colour) {
    char text[8];
    // Only the low 24 bits are printed, as six upper-case hex digits; the buffer fits those six
    // and the terminator.
    std::snprintf(text, sizeof text, "%06X", colour & 0xFFFFFFu);
    return text;
  }
  static std::string Number(double v) {
    // std::to_string gives six decimals; trailing zeros and then a bare point are removed, so
    // 2.000000 becomes "2" and 0.000000 becomes "0".
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
};
