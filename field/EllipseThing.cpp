/*
 * An ellipse shape held as a box (centre and radii) plus a turn angle. Every setter, handle move,
 * drag and load ends by calling GeometryChanged. Drawing maps the box to device units and strokes
 * the 240-point sampled ellipse; BuildRegion traces the same samples in field units, rounded to
 * nearest, and the hit and circle tests use the alternate fill rule.
 */
#include "field/EllipseThing.h"

#include <cmath>

#include "field/BoxHandles.h"
#include "field/Conics.h"
#include "field/DeviceMapping.h"
#include "field/EllipsePath.h"

namespace Thing {

CEllipseThing::CEllipseThing() { m_pDeriveMgr = std::make_unique<DeriveMgr<CEllipseThing>>(*this); }

void CEllipseThing::CopyShapeFrom(const CEllipseThing& other) {
  m_box = other.m_box;
  m_angle = other.m_angle;
  GeometryChanged();
}

void CEllipseThing::SetRadii(float rx, float ry) {
  m_box.halfWidth = rx;
  m_box.halfHeight = ry;
  GeometryChanged();
}

void CEllipseThing::SetCentre(float cx, float cy) {
  m_box.cx = cx;
  m_box.cy = cy;
  GeometryChanged();
}

void CEllipseThing::Draw(Painter& painter, float scale) const {
  DeviceMapper map(scale);
  const DevicePoint centre = map.Point(m_box.cx, m_box.cy);
  const std::int32_t rx = map.Length(m_box.halfWidth);
  const std::int32_t ry = map.Length(m_box.halfHeight);
  // A NaN or out-of-range centre or radius stops drawing before a path is begun; the angle needs
  // no mapping.
  if (map.Failed()) return;
  painter.BeginPath();
  DrawRotatedEllipsePath(painter, centre.x, centre.y, rx, ry, m_angle);
  painter.EndPath();
  painter.StrokeAndFillPath();
}

void CEllipseThing::DrawRubberBand(Painter& painter, float x, float y, float scale) const {
  DrawRubberBandEllipse(painter, m_anchorX, m_anchorY, x, y, scale);
}

void CEllipseThing::Serialize(ArchiveWriter& ar) const {
  // The reader below takes the same five floats in the same order, after the schema.
  WriteSchema(ar);
  ar.PutFloat(m_box.cx);
  ar.PutFloat(m_box.cy);
  ar.PutFloat(m_box.halfWidth);
  ar.PutFloat(m_box.halfHeight);
  ar.PutFloat(m_angle);
}

void CEllipseThing::Serialize(ArchiveReader& ar) {
  ReadSchema(ar);
  m_box.cx = ar.GetFloat();
  m_box.cy = ar.GetFloat();
  m_box.halfWidth = ar.GetFloat();
  m_box.halfHeight = ar.GetFloat();
  m_angle = ar.GetFloat();
  // Loaded geometry bypasses the setters, so the change is announced here.
  GeometryChanged();
}

std::optional<Geometry::PointF> CEllipseThing::GetHandlePos(int n) const {
  // The rotate handle sits on the centre; any other number goes to the eight box handles, which
  // answer none outside 1..8.
  if (n == kRotateHandle) return Centre();
  return BoxHandlePos(m_box, m_angle, n);
}

HandleCursor CEllipseThing::GetHandleCursor(int n) const { return BoxHandleCursor(n); }

bool CEllipseThing::IsInsideRect(float left, float top, float right, float bottom) const {
  // The four turned corners of the box enclose the ellipse, so they stand in for its outline.
  return ArePointsInRect(TurnedCorners(m_box, m_angle), left, top, right, bottom);
}

Geometry::PolygonRegion CEllipseThing::BuildRegion() const {
  Geometry::RegionTracer tracer(Geometry::RegionTracer::Rounding::Nearest);
  TraceRotatedEllipse(tracer, m_box.cx, m_box.cy, m_box.halfWidth, m_box.halfHeight, m_angle);
  return tracer.Take();
}

bool CEllipseThing::HitTest(float x, float y) const { return RegionContains(x, y, FillRule::Alternate); }

bool CEllipseThing::IntersectsCircle(float x, float y, float radius) const {
  return RegionTouchesCircle(x, y, radius, FillRule::Alternate);
}

void CEllipseThing::GetOutlinePolygon(Geometry::PointList& points) const {
  std::vector<float> x, y;
  Geometry::SampleRotatedEllipse(m_box.cx, m_box.cy, m_box.halfWidth, m_box.halfHeight, m_angle, x, y);
  for (std::size_t i = 0; i < x.size(); ++i) points.push_back({x[i], y[i]});
}

void CEllipseThing::MoveHandle(int n, float x, float y) {
  if (n == kRotateHandle) {
    // Only the angle changes: it points from the centre toward the mouse, and the radii stay.
    m_angle = AngleTowards(m_box.cx, m_box.cy, x, y);
  } else {
    // Numbers outside 1..8 leave the box as it is, though the change is still announced.
    m_box = MoveBoxHandle(m_box, m_angle, n, x, y);
  }
  GeometryChanged();
}

// Moving the centre moves the whole ellipse, and SetCentre also announces the change.
void CEllipseThing::Offset(float dx, float dy) { SetCentre(m_box.cx + dx, m_box.cy + dy); }

void CEllipseThing::CreateStep(int, float x, float y) {
  // Any click finishes the shape at the spanned box.
  m_handle = -1;
  DragTo(x, y);
}

void CEllipseThing::DragTo(float x, float y) {
  // The radii come out at least 1, so a click without a drag still leaves an ellipse.
  m_box = BoxFromDrag(m_anchorX, m_anchorY, x, y);
  GeometryChanged();
}

}  // namespace Thing
