#pragma once

#include <cstdint>
#include <span>

// What the field model draws with: integer device coordinates (logical
// units, y up). The caller chooses pen and brush; shapes only trace.
struct DevicePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// y up: top > bottom.
struct DeviceRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

enum class FillRule { Alternate, Winding };

using Colour = std::uint32_t;  // 0x00BBGGRR
inline constexpr Colour kBlack = 0x000000;

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void MoveTo(DevicePoint p) = 0;
  virtual void LineTo(DevicePoint p) = 0;
  // A line from the current point to the arc's start, then the arc about
  // `centre`, counter-clockwise from `startDegrees` by `sweepDegrees`.
  virtual void ArcTo(DevicePoint centre, std::int32_t radius, double startDegrees, double sweepDegrees) = 0;
  virtual void Polyline(std::span<const DevicePoint> points) = 0;
  // Filled with the current fill rule.
  virtual void Polygon(std::span<const DevicePoint> points) = 0;
  virtual void Rectangle(const DeviceRect& rect) = 0;
  virtual void Ellipse(const DeviceRect& box) = 0;
  // Fills without the current pen and brush.
  virtual void FillSolidRect(const DeviceRect& rect, Colour colour) = 0;

  // Figures traced between BeginPath and EndPath form the path, which
  // StrokeAndFillPath then draws and discards.
  virtual void BeginPath() = 0;
  virtual void EndPath() = 0;
  virtual void StrokeAndFillPath() = 0;

  // Returns the rule that was in force before.
  virtual FillRule SetFillRule(FillRule rule) = 0;
};
