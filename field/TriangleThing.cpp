/*
 * A triangle shape held as three vertices in m_vertices; every mutator calls GeometryChanged after
 * writing them. Handles 1..3 are the vertices and 4..6 are the midpoints of edges 1-2, 2-3 and
 * 3-1. Moving an edge handle slides that edge parallel to itself while its ends stay on the lines
 * of the other two edges. Serialize writes the schema and then x, y for each vertex in order, and
 * reading expects the same order.
 */
#include "field/TriangleThing.h"

#include <algorithm>

#include "field/DeviceMapping.h"
#include "field/Lines.h"
#include "field/SegmentTests.h"

namespace Thing {

namespace {

constexpr float kRotateHandleRise = 20.0f;
// A triangle narrower than this in x or y is never hit.
constexpr float kMinExtent = 0.001f;

Geometry::GeomLine LineThrough(Geometry::PointF a, Geometry::PointF b) { return Geometry::MakeLine(a.x, a.y, b.x, b.y); }

// The line through p parallel to the edge a-b.
Geometry::GeomLine ParallelThrough(Geometry::PointF a, Geometry::PointF b, Geometry::PointF p) {
  Geometry::GeomLine line = LineThrough(a, b);
  // Keeps the edge's slope and replaces the intercept of y = slope·x + intercept. For a vertical
  // edge the intercept holds x instead. Example: edge (0,0)-(2,2) has slope 1, so p = (0,1) gives
  // intercept 1, the line y = x + 1.
  line.intercept = line.vertical ? p.x : p.y - p.x * line.slope;
  return line;
}

}  // namespace

CTriangleThing::CTriangleThing() { m_pDeriveMgr = std::make_unique<DeriveMgr<CTriangleThing>>(*this); }

void CTriangleThing::CopyShapeFrom(const CTriangleThing& other) {
  m_vertices = other.m_vertices;
  GeometryChanged();
}

void CTriangleThing::SetVertex(int i, float x, float y) {
  // at() throws for i outside 0..2, and GeometryChanged is then not reached.
  m_vertices.at(i) = {x, y};
  GeometryChanged();
}

void CTriangleThing::Draw(Painter& painter, float scale) const {
  DeviceMapper map(scale);
  std::array<DevicePoint, 3> points;
  for (int i = 0; i < 3; ++i) points[i] = map.Point(m_vertices[i].x, m_vertices[i].y);
  // If any vertex could not be mapped to the device, nothing is drawn.
  if (!map.Failed()) painter.Polygon(points);
}

void CTriangleThing::Serialize(ArchiveWriter& ar) const {
  WriteSchema(ar);
  for (const auto& v : m_vertices) {
    ar.PutFloat(v.x);
    ar.PutFloat(v.y);
  }
}

void CTriangleThing::Serialize(ArchiveReader& ar) {
  ReadSchema(ar);
  for (auto& v : m_vertices) {
    v.x = ar.GetFloat();
    v.y = ar.GetFloat();
  }
  GeometryChanged();
}

std::optional<Geometry::PointF> CTriangleThing::GetHandlePos(int n) const {
  // For n = 4..6 this is the midpoint of vertex n-4 and vertex (n-3)%3; for example, n = 6
  // averages vertices 2 and 0.
  if (n >= 1 && n <= 3) return m_vertices[n - 1];
  if (n >= 4 && n <= 6) {
    const Geometry::PointF a = m_vertices[n - 4];
    const Geometry::PointF b = m_vertices[(n - 3) % 3];
    return Geometry::PointF{(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  return std::nullopt;
}

bool CTriangleThing::IsInsideRect(float left, float top, float right, float bottom) const {
  Geometry::PointList points;
  for (const auto& v : m_vertices) points.push_back({v.x, v.y});
  return ArePointsInRect(points, left, top, right, bottom);
}

std::unique_ptr<CKindThing> CTriangleThing::CloneWithHandleMoved(int n, float x, float y) const {
  // Only the vertex handles produce a clone; edge handles and other numbers give null.
  if (n < 1 || n > 3) return nullptr;
  auto clone = std::make_unique<CTriangleThing>();
  clone->CopyShapeFrom(*this);
  clone->SetVertex(n - 1, x, y);
  return clone;
}

bool CTriangleThing::HitTest(float x, float y) const {
  const auto box = Geometry::BoundingBoxOf3Points(m_vertices[0], m_vertices[1], m_vertices[2]);
  // A triangle whose box is thinner than kMinExtent in x or y never tests as hit, whatever the
  // point.
  if (box.width < kMinExtent || box.height < kMinExtent) return false;
  return Geometry::PointInTriangle(x, y, m_vertices[0], m_vertices[1], m_vertices[2]);
}

Geometry::PointD CTriangleThing::GetRotateHandlePos() const {
  const auto box = Geometry::BoundingBoxOf3Points(m_vertices[0], m_vertices[1], m_vertices[2]);
  // x is the middle of the vertices' box, and y is its maximum plus kRotateHandleRise.
  return {box.minX + box.width / 2, box.minY + box.height + kRotateHandleRise};
}

Geometry::PolygonRegion CTriangleThing::BuildRegion() const {
  Geometry::RegionTracer tracer;
  const float x[3] = {m_vertices[0].x, m_vertices[1].x, m_vertices[2].x};
  const float y[3] = {m_vertices[0].y, m_vertices[1].y, m_vertices[2].y};
  tracer.AddFigure(x, y, 3);
  return tracer.Take();
}

bool CTriangleThing::IntersectsCircle(float x, float y, float radius) const {
  // The region from BuildRegion is tested with the alternate (even-odd) fill rule.
  return RegionTouchesCircle(x, y, radius, FillRule::Alternate);
}

// Appends to the list without clearing it first.
void CTriangleThing::GetOutlinePolygon(Geometry::PointList& points) const {
  for (const auto& v : m_vertices) points.push_back({v.x, v.y});
}

void CTriangleThing::MoveHandle(int n, float x, float y) {
  if (n >= 1 && n <= 3) {
    SetVertex(n - 1, x, y);
    return;
  }
  if (n < 4 || n > 6) return;
  // Edge a-b slides through the point; a stays on line c-a, b on line c-b.
  const int a = n - 4;
  // Example: n = 5 gives a = 1, b = 2 and c = 0, so edge 2-3 slides and vertex 1 stays put.
  const int b = (a + 1) % 3;
  const int c = (a + 2) % 3;
  const auto& v = m_vertices;
  const Geometry::GeomLine slid = ParallelThrough(v[a], v[b], {x, y});
  // The new ends are where the slid line meets the lines from the opposite vertex c through a and
  // through b.
  const auto newA = Geometry::IntersectLines(slid, LineThrough(v[c], v[a]));
  const auto newB = Geometry::IntersectLines(slid, LineThrough(v[c], v[b]));
  // Where a pair of lines does not meet (a flat triangle) the vertex stays.
  if (newA) m_vertices[a] = {static_cast<float>(newA->x), static_cast<float>(newA->y)};
  if (newB) m_vertices[b] = {static_cast<float>(newB->x), static_cast<float>(newB->y)};
  GeometryChanged();
}

void CTriangleThing::Offset(float dx, float dy) {
  // Moves all three vertices by the same amount.
  for (auto& v : m_vertices) v = {v.x + dx, v.y + dy};
  GeometryChanged();
}

}  // namespace Thing
