/*
 * Turns a handle released at a point into new sizes, angles and points for rectangles, rings, arc
 * bands and curved objects, all in field coordinates. Each function keeps a radius gap, a width or
 * a distance between points at least kMinimum. It swaps or flips values when a handle is dragged
 * past its partner. Handles are bit codes: 1, 2, 4 and 8 pick edges, radii or points, and 16 turns
 * a rectangle.
 */
#include "fieldview/EditGeometry.h"

#include <algorithm>
#include <cmath>

#include "field/ThingGeometry.h"

namespace {

constexpr float kMinimum = 2.0f;
constexpr float kTiny = 0.001f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

float Distance(Geometry::PointF a, Geometry::PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

RectGeometry ResizeOrRotateRect(RectGeometry r, Geometry::PointF p, int code) {
  const float s = std::sin(r.angle);
  const float k = std::cos(r.angle);
  const float cx = r.x + k * r.width / 2 - s * r.height / 2;
  const float cy = r.y + s * r.width / 2 + k * r.height / 2;
  const float vx = p.x - cx;
  const float vy = p.y - cy;
  if (code == 16) {
    const float length = std::sqrt(vx * vx + vy * vy);
    if (length > kTiny) {
      // acos gives 0 to pi; a pointer below the centre takes the other half, so the angle lies in
      // [0, 2*pi).
      float angle = std::acos(std::clamp(vx / length, -1.0f, 1.0f));
      if (vy < 0.0f) angle = kTwoPi - angle;
      r.angle = angle;
      const float c = std::cos(angle);
      const float n = std::sin(angle);
      r.x = cx - r.width / 2 * c + r.height / 2 * n;
      r.y = cy - r.width / 2 * n - r.height / 2 * c;
    }
    return r;
  }
  // u and t are p relative to the centre in the rectangle's own axes, and left and bottom place
  // the new start corner in those axes.
  const float u = vx * k + vy * s;
  const float t = -vx * s + vy * k;
  float left = -r.width / 2;
  float bottom = -r.height / 2;
  // Bit 1 moves the left edge to u, 2 the top, 4 the right and 8 the bottom; a corner handle sets
  // two bits.
  if (code & 1) {
    r.width = r.width / 2 - u;
    left = u;
  }
  if (code & 2) r.height = t + r.height / 2;
  if (code & 4) r.width = u + r.width / 2;
  if (code & 8) {
    r.height = r.height / 2 - t;
    bottom = t;
  }
  // With width 10 at angle 0 and the corner at the origin, dragging the left edge to x = 12 gives
  // a width of -2, so the corner moves to x = 10 and the width becomes 2.
  if (r.width < 0.0f) {
    left += r.width;
    r.width = -r.width;
  }
  if (r.height < 0.0f) {
    bottom += r.height;
    r.height = -r.height;
  }
  r.x = cx + (k * left - s * bottom);
  r.y = cy + (s * left + k * bottom);
  return r;
}

Geometry::PointF ClampMinFieldDistance(Geometry::PointF p, Geometry::PointF other) {
  const float dx = p.x - other.x;
  const float dy = p.y - other.y;
  const float squared = dx * dx + dy * dy;
  if (squared >= kMinimum * kMinimum) return p;
  const float d = std::sqrt(squared);
  if (d < kTiny) return {other.x + kMinimum, p.y};
  return {other.x + dx * kMinimum / d, other.y + dy * kMinimum / d};
}

DeviceRect NormalizeDragRect(DevicePoint a, DevicePoint b, std::int32_t minimum) {
  const std::int32_t left = std::min(a.x, b.x);
  std::int32_t right = std::max(a.x, b.x);
  const std::int32_t low = std::min(a.y, b.y);
  std::int32_t high = std::max(a.y, b.y);
  if (right - left < minimum) right = left + minimum;
  if (high - low < minimum) high = low + minimum;
  return {left, high, right, low};
}

void ReleaseRingHandle(CThing& ring, float d, bool inner) {
  // Whichever radius is larger becomes m_size1: with the other radius at 10 and d at 9, the gap is
  // 1, so the inner radius is pulled in to 8.
  const float other = inner ? ring.m_size1 : ring.m_size2;
  if (other < d) {
    ring.m_size1 = d;
    ring.m_size2 = other;
    if (ring.m_size1 - ring.m_size2 < kMinimum) ring.m_size1 = ring.m_size2 + kMinimum;
  } else {
    ring.m_size1 = other;
    ring.m_size2 = d;
    if (ring.m_size1 - ring.m_size2 < kMinimum) ring.m_size2 = ring.m_size1 - kMinimum;
  }
}

void ReleaseArcHandle(CThing& arc, int code, Geometry::PointF p) {
  const float t = DirectionAngle(arc.m_x, arc.m_y, p.x, p.y);
  const float d = Distance(p, {arc.m_x, arc.m_y});
  float& outer = arc.m_size1;
  float& inner = arc.m_size2;
  if (code & 1) arc.m_angle1 = t;
  if (code & 2) {
    // An outer handle dropped inside the inner radius swaps the two: inner 5 and outer 10 with the
    // handle at 3 give outer 5 and inner 3.
    if (d < inner) {
      outer = std::max(inner, kMinimum);
      inner = outer - d < kMinimum ? outer - kMinimum : d;
    } else {
      outer = d;
      if (outer - inner < kMinimum) outer = inner + kMinimum;
    }
  }
  if (code & 4) arc.m_angle2 = t;
  if (code & 8) {
    if (d > outer) {
      inner = outer;
      outer = d - inner < kMinimum ? inner + kMinimum : d;
    } else {
      inner = d;
      if (outer - inner < kMinimum) inner = outer - kMinimum;
    }
  }
}

void ReleaseCurvedHandle(CThing& curved, int code, Geometry::PointF p) {
  // p1 and p2 are read before any change, so bits 1 and 2 together measure against the old points,
  // while bit 4 reads the middle point after bit 2 has moved it.
  const Geometry::PointF p1{curved.m_x, curved.m_y};
  const Geometry::PointF p2{curved.m_size1, curved.m_size2};
  if (code & 1) {
    const Geometry::PointF q = ClampMinFieldDistance(p, p2);
    curved.m_x = q.x;
    curved.m_y = q.y;
  }
  if (code & 2) {
    const Geometry::PointF q = ClampMinFieldDistance(p, p1);
    curved.m_size1 = q.x;
    curved.m_size2 = q.y;
  }
  if (code & 4) {
    const Geometry::PointF q = ClampMinFieldDistance(p, {curved.m_size1, curved.m_size2});
    curved.m_angle1 = q.x;
    curved.m_angle2 = q.y;
  }
  if (code & 8) curved.m_width = std::max(Distance(p, {curved.m_size1, curved.m_size2}), kMinimum);
}

float RectangleAngleForDrag(DevicePoint a, DevicePoint p) {
  // y points up: a drag to the right and downwards gives 3*pi/2, so the width runs down from the
  // anchor and the height runs to its right.
  if (p.x >= a.x) return a.y < p.y ? 0.0f : 4.712389f;
  return a.y < p.y ? kPi / 2.0f : kPi;
}
