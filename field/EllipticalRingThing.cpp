/*
 * Implements a band between two concentric ellipses that share a centre and m_angle. Handles 1 to
 * kBoxHandleCount resize the outer box, 9 to 12 move the inner ellipse's sides, and 13 turns the
 * ring about its centre. Resizing either ellipse carries the other along by the current
 * outer-to-inner ratio. Creation runs BeginCreate, then CreateStep 1 to span the inner ellipse
 * from the anchor, then CreateStep 2 to size the outer one through DragTo. Every change of shape
 * ends in GeometryChanged so that cached regions, outlines and bounds are rebuilt.
 */
#include "field/EllipticalRingThing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "field/BoxHandles.h"
#include "field/DeviceMapping.h"
#include "field/EllipsePath.h"

namespace Thing {

namespace {

// Handles 9..12 sit on the inner ellipse: left, lower, right, upper.
struct InnerHandle {
  // Unit offsets along the unturned axes; multiplied by the inner radii, they place the handle
  // before it is turned by m_angle.
  float sideX;
  float sideY;
  // The side of the inner box that MoveBoxEdges moves for this handle.
  unsigned edge;
  HandleCursor cursor;
};
constexpr int kFirstInnerHandle = 9;
constexpr std::array<InnerHandle, 4> kInnerHandles{{
    {-1, 0, kLeftEdge, HandleCursor::SizeWE},
    {0, -1, kBottomEdge, HandleCursor::SizeNS},
    {+1, 0, kRightEdge, HandleCursor::SizeWE},
    {0, +1, kTopEdge, HandleCursor::SizeNS},
}};

// Null for any number outside 9..12, so callers fall through to the rotate handle or the outer-box
// handles.
const InnerHandle* InnerHandleOf(int n) {
  const int i = n - kFirstInnerHandle;
  return (i >= 0 && i < static_cast<int>(kInnerHandles.size())) ? &kInnerHandles[i] : nullptr;
}

// The factor that turns radii (rx, ry) into the largest ellipse of their
// proportions within radii (dx, dy); none while there is no proportion to keep.
std::optional<float> AspectFactor(float dx, float dy, float rx, float ry) {
  // Example: dx 30, dy 10, rx 20, ry 5 gives min(2, 1.5) = 1.5, so the radii become 30 and 7.5 and
  // fit within 30 by 10.
  const float k = std::min(dy / ry, dx / rx);
  // With both radii zero and non-zero distances, both quotients are infinite, so no factor is
  // returned.
  if (!std::isfinite(k)) return std::nullopt;
  return k;
}

}  // namespace

CEllipticalRingThing::CEllipticalRingThing() {
  // BeginEdit, CommitEdit and MoveBy in the base class clone and assign through this manager,
  // which is bound to this object.
  m_pDeriveMgr = std::make_unique<DeriveMgr<CEllipticalRingThing>>(*this);
}

void CEllipticalRingThing::CopyShapeFrom(const CEllipticalRingThing& other) {
  m_innerRx = other.m_innerRx;
  m_innerRy = other.m_innerRy;
  m_outerRx = other.m_outerRx;
  m_outerRy = other.m_outerRy;
  m_cx = other.m_cx;
  m_cy = other.m_cy;
  m_angle = other.m_angle;
  GeometryChanged();
}

void CEllipticalRingThing::SetCentre(float cx, float cy) {
  m_cx = cx;
  m_cy = cy;
  GeometryChanged();
}

void CEllipticalRingThing::SetRadii(float innerRx, float innerRy, float outerRx, float outerRy) {
  m_innerRx = innerRx;
  m_innerRy = innerRy;
  m_outerRx = outerRx;
  m_outerRy = outerRy;
  GeometryChanged();
}

void CEllipticalRingThing::Draw(Painter& painter, float scale) const {
  DeviceMapper map(scale);
  const DevicePoint centre = map.Point(m_cx, m_cy);
  const std::int32_t innerRx = map.Length(m_innerRx);
  const std::int32_t innerRy = map.Length(m_innerRy);
  const std::int32_t outerRx = map.Length(m_outerRx);
  const std::int32_t outerRy = map.Length(m_outerRy);
  // If any coordinate failed to map to device units, nothing is drawn.
  if (map.Failed()) return;
  painter.BeginPath();
  // Both outlines go into one path, which is then stroked and filled together.
  DrawRotatedEllipsePath(painter, centre.x, centre.y, innerRx, innerRy, m_angle);
  DrawRotatedEllipsePath(painter, centre.x, centre.y, outerRx, outerRy, m_angle);
  painter.EndPath();
  painter.StrokeAndFillPath();
}

void CEllipticalRingThing::DrawRubberBand(Painter& painter, float x, float y, float scale) const {
  // While m_handle is 0, the band is the plain ellipse from the anchor to the mouse. While it is
  // 1, the band is the inner ellipse plus the outer one the mouse would make. Any other value
  // draws nothing.
  if (m_handle == 0) {
    DrawRubberBandEllipse(painter, m_anchorX, m_anchorY, x, y, scale);
    return;
  }
  if (m_handle != 1) return;
  DeviceMapper map(scale);
  const DevicePoint centre = map.Point(m_cx, m_cy);
  const DevicePoint mouse = map.Point(x, y);
  const std::int32_t innerRx = map.Length(m_innerRx);
  const std::int32_t innerRy = map.Length(m_innerRy);
  if (map.Failed()) return;
  // A bound that has no integer value (NaN) skips that ellipse, and huge bounds saturate.
  auto ellipse = [&painter, centre](double rx, double ry) {
    const auto left = Geometry::TruncateToInt32(centre.x - rx);
    const auto right = Geometry::TruncateToInt32(centre.x + rx);
    const auto top = Geometry::TruncateToInt32(centre.y + ry);
    const auto bottom = Geometry::TruncateToInt32(centre.y - ry);
    if (left && right && top && bottom) painter.Ellipse({*left, *top, *right, *bottom});
  };
  ellipse(innerRx, innerRy);
  // These are device-unit distances from the centre, scaled by the same factor that DragTo applies
  // in field units.
  const double dx = std::abs(static_cast<double>(mouse.x) - centre.x);
  const double dy = std::abs(static_cast<double>(mouse.y) - centre.y);
  const auto k = AspectFactor(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(innerRx),
                              static_cast<float>(innerRy));
  if (k) {
    ellipse(innerRx * *k, innerRy * *k);
  } else {
    // Without a proportion to keep, the outer ellipse runs straight through the mouse distances.
    ellipse(dx, dy);
  }
}

void CEllipticalRingThing::Serialize(ArchiveWriter& ar) const {
  // Fields are written as schema, centre, inner radii, outer radii, then angle, and the reader
  // below must keep this order.
  WriteSchema(ar);
  ar.PutFloat(m_cx);
  ar.PutFloat(m_cy);
  ar.PutFloat(m_innerRx);
  ar.PutFloat(m_innerRy);
  ar.PutFloat(m_outerRx);
  ar.PutFloat(m_outerRy);
  ar.PutFloat(m_angle);
}

void CEllipticalRingThing::Serialize(ArchiveReader& ar) {
  // Throws ArchiveError for any other schema before anything is read.
  ReadSchema(ar);
  m_cx = ar.GetFloat();
  m_cy = ar.GetFloat();
  m_innerRx = ar.GetFloat();
  m_innerRy = ar.GetFloat();
  m_outerRx = ar.GetFloat();
  m_outerRy = ar.GetFloat();
  m_angle = ar.GetFloat();
  GeometryChanged();
}

std::optional<Geometry::PointF> CEllipticalRingThing::GetHandlePos(int n) const {
  // The rotate handle sits at the centre itself.
  if (n == kRotateHandle) return Centre();
  if (const InnerHandle* h = InnerHandleOf(n))
    return TurnAbout(m_cx + h->sideX * m_innerRx, m_cy + h->sideY * m_innerRy, m_cx, m_cy, m_angle);
  return BoxHandlePos(OuterBox(), m_angle, n);
}

HandleCursor CEllipticalRingThing::GetHandleCursor(int n) const {
  if (const InnerHandle* h = InnerHandleOf(n)) return h->cursor;
  return BoxHandleCursor(n);
}

bool CEllipticalRingThing::IsInsideRect(float left, float top, float right, float bottom) const {
  // All four turned corners of the outer box must lie in the rectangle.
  return ArePointsInRect(TurnedCorners(OuterBox(), m_angle), left, top, right, bottom);
}

Geometry::PolygonRegion CEllipticalRingThing::BuildRegion() const {
  Geometry::RegionTracer tracer(Geometry::RegionTracer::Rounding::Nearest);
  TraceRotatedEllipse(tracer, m_cx, m_cy, m_innerRx, m_innerRy, m_angle);
  TraceRotatedEllipse(tracer, m_cx, m_cy, m_outerRx, m_outerRy, m_angle);
  return tracer.Take();
}

// Under the alternate rule, points inside the inner ellipse are covered twice and drop out, so
// only the band hits.
bool CEllipticalRingThing::HitTest(float x, float y) const { return RegionContains(x, y, FillRule::Alternate); }

void CEllipticalRingThing::Normalize() {
  // Example: inner (-5, 3) and outer (4, 2) become 5, 3, 4, 2, and then each axis swaps on its own
  // to give inner (4, 2) and outer (5, 3).
  m_innerRx = std::abs(m_innerRx);
  m_innerRy = std::abs(m_innerRy);
  m_outerRx = std::abs(m_outerRx);
  m_outerRy = std::abs(m_outerRy);
  if (m_innerRx > m_outerRx) std::swap(m_innerRx, m_outerRx);
  if (m_innerRy > m_outerRy) std::swap(m_innerRy, m_outerRy);
  GeometryChanged();
}

float CEllipticalRingThing::OuterToInnerRatio() const {
  // Uses the x ratio unless the inner x radius is at most 0.1, in which case it uses y. Example:
  // outer 30 over inner 10 gives 3. If both inner radii are zero, the result is infinite or NaN.
  return m_innerRx > 0.1f ? m_outerRx / m_innerRx : m_outerRy / m_innerRy;
}

void CEllipticalRingThing::MoveHandle(int n, float x, float y) {
  if (n == kRotateHandle) {
    m_angle = AngleTowards(m_cx, m_cy, x, y);
    GeometryChanged();
    return;
  }
  // A ring without an inner (or outer) size has no proportion to keep:
  // then only the dragged ellipse changes.
  const float k = OuterToInnerRatio();
  // The ratio is zero when the outer radius is zero, and infinite or NaN when the inner radii are
  // zero. In both cases the ratio is dropped.
  const bool keepRatio = std::isfinite(k) && k != 0;
  if (const InnerHandle* h = InnerHandleOf(n)) {
    // The inner box's edge moves, which may shift the centre. With k = 3, an inner x radius of 12
    // makes the outer 36.
    const RotatedBox inner = MoveBoxEdges(InnerBox(), m_angle, h->edge, x, y);
    m_cx = inner.cx;
    m_cy = inner.cy;
    m_innerRx = inner.halfWidth;
    m_innerRy = inner.halfHeight;
    if (keepRatio) {
      m_outerRx = k * m_innerRx;
      m_outerRy = k * m_innerRy;
    }
  } else if (n >= 1 && n <= kBoxHandleCount) {
    const RotatedBox outer = MoveBoxHandle(OuterBox(), m_angle, n, x, y);
    m_cx = outer.cx;
    m_cy = outer.cy;
    m_outerRx = outer.halfWidth;
    m_outerRy = outer.halfHeight;
    if (keepRatio) {
      m_innerRx = m_outerRx / k;
      m_innerRy = m_outerRy / k;
    }
  }
  GeometryChanged();
}

void CEllipticalRingThing::Offset(float dx, float dy) { SetCentre(m_cx + dx, m_cy + dy); }

// Every new ring starts unturned.
void CEllipticalRingThing::BeginCreate(float, float) { SetAngle(0.0f); }

void CEllipticalRingThing::CreateStep(int n, float x, float y) {
  if (n == 1) {
    // The drag from the anchor gives the inner ellipse's centre and radii.
    const RotatedBox inner = BoxFromDrag(m_anchorX, m_anchorY, x, y);
    m_cx = inner.cx;
    m_cy = inner.cy;
    m_innerRx = inner.halfWidth;
    m_innerRy = inner.halfHeight;
    GeometryChanged();
  } else if (n == 2) {
    // Setting -1 makes DrawRubberBand draw nothing from here on.
    m_handle = -1;
    DragTo(x, y);
  }
}

void CEllipticalRingThing::DragTo(float x, float y) {
  // Each outer radius is at least 1. Example: centre (0, 0), mouse (30, 10) and inner (20, 5) give
  // 30 and 10, then a factor of 1.5 gives 30 and 7.5.
  m_outerRx = std::max(std::abs(m_cx - x), 1.0f);
  m_outerRy = std::max(std::abs(m_cy - y), 1.0f);
  // Before the inner ellipse is set there is no proportion to follow.
  if (const auto k = AspectFactor(m_outerRx, m_outerRy, m_innerRx, m_innerRy)) {
    m_outerRx = m_innerRx * *k;
    m_outerRy = m_innerRy * *k;
  }
  // When the mouse lies inside the inner ellipse, the swap keeps the inner radii no larger than
  // the outer ones.
  if (m_innerRx > m_outerRx) std::swap(m_innerRx, m_outerRx);
  if (m_innerRy > m_outerRy) std::swap(m_innerRy, m_outerRy);
  GeometryChanged();
}

}  // namespace Thing
