#pragma once

#include <string>
#include <vector>

#include "field/Painter.h"

// Writes every primitive it is asked to draw as one line of text.
class RecordingPainter : public Painter {
 public:
  std::vector<std::string> calls;
  FillRule rule = FillRule::Alternate;

  void MoveTo(DevicePoint p) override { calls.push_back("MoveTo " + Point(p)); }
  void LineTo(DevicePoint p) override { calls.push_back("LineTo " + Point(p)); }
  void ArcTo(DevicePoint centre, std::int32_t radius, double start, double sweep) override {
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

  // How many calls start with `prefix`.
  int Count(const std::string& prefix) const {
    int n = 0;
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
  static std::string Number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
};
