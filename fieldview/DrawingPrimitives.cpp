/*
 * Turns arcs, circles, rotated rectangles and three-point curves given in logical units into calls
 * on a Painter. Each arc and circle becomes straight segments. ArcPolyline and CirclePolyline only
 * add to the current path, while DrawArcBand and DrawRingBand wrap them in BeginPath and EndPath
 * and then stroke and fill the result in one call. Float results from the geometry helpers are
 * truncated to int32 by Coordinate before they reach the painter.
 */
#include "fieldview/DrawingPrimitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "field/CurvedBand.h"
#include "field/IntConvert.h"
#include "field/ThingGeometry.h"

namespace {

constexpr float kArcStep = 0.05f;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kTwoPiF = 6.2831855f;

// Any value that TruncateToInt32 gives no result for, such as NaN, becomes 0.
std::int32_t Coordinate(double value) { return Geometry::TruncateToInt32(value).value_or(0); }

// Pairs x[i] with y[i] for each index of x, so y must be at least as long as x.
std::vector<DevicePoint> ToDevice(const std::vector<float>& x, const std::vector<float>& y) {
  std::vector<DevicePoint> points;
  points.reserve(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) points.push_back({Coordinate(x[i]), Coordinate(y[i])});
  return points;
}

}  // namespace

DevicePoint PointOnCircle(DevicePoint centre, double radius, double angle) {
  return {Coordinate(centre.x + radius * std::cos(angle)), Coordinate(centre.y + radius * std::sin(angle))};
}

void ArcPolyline(Painter& painter, std::int32_t radius, float a1, float a2, ArcDirection direction,
                 DevicePoint centre) {
  if (!std::isfinite(a1) || !std::isfinite(a2)) return;
  // For example, a1 = 6.0 and a2 = 0.5 give a2 = 6.783, a sweep of 0.783 that runs through angle
  // 0.
  if (a1 > a2) a2 += kTwoPiF;
  // Angles from a file may describe many turns either way: one turn shows them all.
  a2 = a1 + std::clamp(a2 - a1, -kTwoPiF, kTwoPiF);
  // The sweep is cut into a whole number of steps, each at least kArcStep: a sweep of 0.783 gives
  // n = 15 and a step of about 0.052.
  const int n = static_cast<int>((a2 - a1) / kArcStep);
  const float step = n > 0 ? (a2 - a1) / static_cast<float>(n) : 0.0f;
  if (direction == ArcDirection::Forwards) {
    painter.MoveTo(PointOnCircle(centre, radius, a1));
    for (int i = 0; i < n - 1; ++i) painter.LineTo(PointOnCircle(centre, radius, a1 + step * static_cast<float>(i)));
    painter.LineTo(PointOnCircle(centre, radius, a2));
  } else {
    painter.LineTo(PointOnCircle(centre, radius, a2));
    for (int i = 0; i < n - 1; ++i) painter.LineTo(PointOnCircle(centre, radius, a2 - step * static_cast<float>(i)));
    painter.LineTo(PointOnCircle(centre, radius, a1));
  }
}

void CirclePolyline(Painter& painter, std::int32_t radius, DevicePoint centre) {
  // The circle's points every 5 degrees: the cosines and sines of those
  // angles, worked out once (a ring band draws two such circles).
  constexpr int kSteps = 71;  // 0 to 350 degrees
  struct Turns {
    std::array<double, kSteps> cos{};
    std::array<double, kSteps> sin{};
  };
  // Built on first use; C++ runs the initialisation of a function-local static once, even when
  // several threads reach it together.
  static const Turns turns = [] {
    Turns t;
    for (int i = 0; i < kSteps; ++i) {
      const double angle = (i * 5) * kTwoPi / 360.0;
      t.cos[static_cast<std::size_t>(i)] = std::cos(angle);
      t.sin[static_cast<std::size_t>(i)] = std::sin(angle);
    }
    return t;
  }();
  // The start at angle 0 is also where the last LineTo returns, closing the figure after the 350
  // degree point.
  const DevicePoint start{Coordinate(static_cast<double>(centre.x) + radius), centre.y};
  const double r = radius;
  painter.MoveTo(start);
  for (std::size_t i = 0; i < kSteps; ++i) {
    painter.LineTo({Coordinate(centre.x + r * turns.cos[i]), Coordinate(centre.y + r * turns.sin[i])});
  }
  painter.LineTo(start);
}

void DrawArcBand(Painter& painter, std::int32_t outer, std::int32_t inner, float a1, float a2, DevicePoint centre) {
  painter.BeginPath();
  ArcPolyline(painter, outer, a1, a2, ArcDirection::Forwards, centre);
  // The inner arc runs backwards, from a2 to a1, so the two arcs form one loop around the band; an
  // inner radius of zero or less ends at the centre instead and makes a pie.
  if (inner > 0) {
    ArcPolyline(painter, inner, a1, a2, ArcDirection::Backwards, centre);
  } else {
    painter.LineTo(centre);
  }
  painter.EndPath();
  painter.StrokeAndFillPath();
}

void DrawRingBand(Painter& painter, std::int32_t r1, std::int32_t r2, DevicePoint centre) {
  painter.BeginPath();
  // Both circles go into one path, and either radius may be the larger.
  CirclePolyline(painter, r1, centre);
  CirclePolyline(painter, r2, centre);
  painter.EndPath();
  painter.StrokeAndFillPath();
}

void DrawRotatedRect(Painter& painter, std::int32_t width, std::int32_t height, float angle, DevicePoint corner) {
  const auto corners =
      GetRotatedRectDeviceCorners(corner, static_cast<float>(width), static_cast<float>(height), angle);
  painter.Polygon(corners);
}

void DrawSplineThroughThreePoints(Painter& painter, DevicePoint p1, DevicePoint p2, DevicePoint p3) {
  const float x[3] = {static_cast<float>(p1.x), static_cast<float>(p2.x), static_cast<float>(p3.x)};
  const float y[3] = {static_cast<float>(p1.y), static_cast<float>(p2.y), static_cast<float>(p3.y)};
  std::vector<float> outX;
  std::vector<float> outY;
  Geometry::SplineThroughThreePoints(x, y, outX, outY);
  painter.Polyline(ToDevice(outX, outY));
}

void DrawCurvedBand(Painter& painter, std::int32_t width, DevicePoint p1, DevicePoint p2, DevicePoint p3) {
  std::vector<float> outX;
  std::vector<float> outY;
  Geometry::BuildCurvedBandOutline(static_cast<float>(p1.x), static_cast<float>(p1.y), static_cast<float>(p2.x),
                                   static_cast<float>(p2.y), static_cast<float>(p3.x), static_cast<float>(p3.y),
                                   static_cast<float>(width), outX, outY);
  painter.Polygon(ToDevice(outX, outY));
}
