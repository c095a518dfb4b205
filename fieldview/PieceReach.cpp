/*
 * Notes the box, in logical units with y up, of every point a piece's calls reach, together with
 * the widest pen set. Edges are kept in 64 bits so arithmetic near the 32-bit limits cannot wrap.
 * Reach pads the box and clamps it back to 32 bits. left_ > right_ marks that nothing was noted,
 * and text makes the answer nullopt.
 */
#include "fieldview/PieceReach.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Logical units beyond the traced points that pixels may still fall on:
// rounding to the pixel grid, the rasteriser's inclusive edges and the
// half of a pen that lies outside the line.
constexpr std::int64_t kRoundingMargin = 3;

// Saturates instead of wrapping: a centre near the int32 maximum plus a radius stays at the
// maximum.
std::int32_t Held(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::optional<DeviceRect> ReachPainter::Reach() const {
  if (everywhere_) return std::nullopt;
  // Nothing was noted, so the result is a box with left 1 greater than right 0.
  if (left_ > right_) return DeviceRect{1, -1, 0, 0};
  // With pen 4 the pad is 3 + 4 = 7, so a left edge of 10 becomes 3. Since y is up, top grows by
  // the pad and bottom shrinks by it.
  const std::int64_t pad = kRoundingMargin + std::max<std::int64_t>(widestPen_, 1);
  return DeviceRect{Held(left_ - pad), Held(top_ + pad), Held(right_ + pad), Held(bottom_ - pad)};
}

void ReachPainter::Note(DevicePoint p) {
  // The first point sets all four edges at once.
  if (left_ > right_) {
    left_ = right_ = p.x;
    bottom_ = top_ = p.y;
    return;
  }
  left_ = std::min<std::int64_t>(left_, p.x);
  right_ = std::max<std::int64_t>(right_, p.x);
  // y is up, so bottom takes the smallest y and top the largest.
  bottom_ = std::min<std::int64_t>(bottom_, p.y);
  top_ = std::max<std::int64_t>(top_, p.y);
}

void ReachPainter::Note(const DeviceRect& rect) {
  Note(DevicePoint{rect.left, rect.top});
  Note(DevicePoint{rect.right, rect.bottom});
}

void ReachPainter::ArcTo(DevicePoint centre, std::int32_t radius, double, double) {
  // Negating in 64 bits keeps the int32 minimum radius from overflowing.
  const std::int64_t r = radius < 0 ? -static_cast<std::int64_t>(radius) : radius;
  Note(DevicePoint{Held(centre.x - r), Held(centre.y - r)});
  Note(DevicePoint{Held(centre.x + r), Held(centre.y + r)});
}

void ReachPainter::Polyline(std::span<const DevicePoint> points) {
  for (const DevicePoint& p : points) Note(p);
}

void ReachPainter::Polygon(std::span<const DevicePoint> points) {
  for (const DevicePoint& p : points) Note(p);
}

void ReachPainter::DrawIcon(ImageId, DevicePoint centre) {
  // With iconReach_ 8, centre (100, 50) reaches from (92, 42) to (108, 58).
  Note(DevicePoint{Held(std::int64_t{centre.x} - iconReach_), Held(std::int64_t{centre.y} - iconReach_)});
  Note(DevicePoint{Held(std::int64_t{centre.x} + iconReach_), Held(std::int64_t{centre.y} + iconReach_)});
}

FillRule ReachPainter::SetFillRule(FillRule rule) { return std::exchange(fillRule_, rule); }

Pen ReachPainter::SetPen(const Pen& pen) {
  // Only grows, in logical units. The widest pen stays even after thinner ones.
  widestPen_ = std::max(widestPen_, pen.width);
  return std::exchange(pen_, pen);
}

Brush ReachPainter::SetBrush(const Brush& brush) { return std::exchange(brush_, brush); }
RasterOp ReachPainter::SetRasterOp(RasterOp op) { return std::exchange(rasterOp_, op); }
BackgroundMode ReachPainter::SetBackgroundMode(BackgroundMode mode) { return std::exchange(background_, mode); }
Colour ReachPainter::SetTextColour(Colour colour) { return std::exchange(textColour_, colour); }
