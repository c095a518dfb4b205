/*
 * A shape drawn as a band of set width around a Bezier curve, with its control points kept in
 * parallel x and y arrays. During creation each step adds a control point until the points are
 * done; after that, steps set the band width from the pointer's distance to the last point. The
 * band's outline comes from sampling the curve and offsetting both sides. It is used for drawing,
 * rectangle checks, the region and the outline polygon. Every change to the points or the width
 * calls GeometryChanged.
 */
#include "field/BezierThing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "field/BezierCurve.h"
#include "field/DeviceMapping.h"
#include "program/Release.h"

namespace Thing {

namespace {

// A click closer than this to the last control point adds none.
constexpr float kMinPointSpacing = 1.0f;
// Half the side of the squares marking the control points while drawing.
constexpr std::int32_t kMarkerReach = 2;

void AppendReversed(const std::vector<float>& from, std::vector<float>& to) {
  to.insert(to.end(), from.rbegin(), from.rend());
}

// The band of a control polygon as one polygon, in the caller's units.
void ThickOutline(const std::vector<float>& ctrlX, const std::vector<float>& ctrlY, float width,
                  std::vector<float>& x, std::vector<float>& y) {
  // The right side is appended backwards, so left and right join into one closed loop. With 61
  // samples, each side has 61 points when every corner meets once; each sharp corner adds two
  // more.
  std::vector<float> rightX, rightY;
  Geometry::ThickPolylineOutline(ctrlX, ctrlY, x, y, width, rightX, rightY);
  AppendReversed(rightX, x);
  AppendReversed(rightY, y);
}

// A filled thick polyline through device points.
void DrawFloatPolygon(Painter& painter, const std::vector<float>& x, const std::vector<float>& y, float width) {
  // If any outline coordinate does not fit in int32, nothing is drawn rather than a partial
  // polygon.
  std::vector<float> ox, oy;
  ThickOutline(x, y, width, ox, oy);
  std::vector<DevicePoint> polygon;
  for (std::size_t i = 0; i < ox.size(); ++i) {
    const auto px = Geometry::TruncateToInt32(ox[i]);
    const auto py = Geometry::TruncateToInt32(oy[i]);
    if (!px || !py) return;
    polygon.push_back({*px, *py});
  }
  painter.Polygon(polygon);
}

}  // namespace

CBezierThing::CBezierThing() { m_pDeriveMgr = std::make_unique<DeriveMgr<CBezierThing>>(*this); }

// Only the shape is copied, not m_pointsDone or m_handle.
void CBezierThing::CopyShapeFrom(const CBezierThing& other) {
  m_pointsX = other.m_pointsX;
  m_pointsY = other.m_pointsY;
  m_bandWidth = other.m_bandWidth;
  GeometryChanged();
}

void CBezierThing::SetBandWidth(float width) {
  m_bandWidth = width;
  GeometryChanged();
}

void CBezierThing::AddPoint(float x, float y) {
  m_pointsX.push_back(x);
  m_pointsY.push_back(y);
  GeometryChanged();
}

// Five x and three y values keep three points, so the arrays stay the same length.
void CBezierThing::SetPoints(std::vector<float> x, std::vector<float> y) {
  const std::size_t count = std::min(x.size(), y.size());
  x.resize(count);
  y.resize(count);
  m_pointsX = std::move(x);
  m_pointsY = std::move(y);
  GeometryChanged();
}

void CBezierThing::BandOutline(std::vector<float>& x, std::vector<float>& y) const {
  // Without control points there is no curve at all.
  if (m_pointsX.empty()) return;
  ThickOutline(m_pointsX, m_pointsY, m_bandWidth, x, y);
}

// Failed is read only after every point and the width are mapped, so any failed mapping skips the
// whole drawing. The winding rule fills the band where its outline overlaps itself.
void CBezierThing::Draw(Painter& painter, float scale) const {
  if (m_pointsX.size() < 2) return;
  DeviceMapper map(scale);
  std::vector<float> x, y;
  for (std::size_t i = 0; i < m_pointsX.size(); ++i) {
    const DevicePoint p = map.Point(m_pointsX[i], m_pointsY[i]);
    x.push_back(static_cast<float>(p.x));
    y.push_back(static_cast<float>(p.y));
  }
  const std::int32_t width = map.Length(m_bandWidth);
  if (map.Failed()) return;
  const FillRule previous = painter.SetFillRule(FillRule::Winding);
  DrawFloatPolygon(painter, x, y, static_cast<float>(width));
  painter.SetFillRule(previous);
}

void CBezierThing::DrawRubberBand(Painter& painter, float x, float y, float scale) const {
  DeviceMapper map(scale);
  std::vector<DevicePoint> device;
  for (std::size_t i = 0; i < m_pointsX.size(); ++i) device.push_back(map.Point(m_pointsX[i], m_pointsY[i]));
  const DevicePoint mouse = map.Point(x, y);
  if (map.Failed()) return;
  for (const DevicePoint& p : device) {
    // Corners are summed in 64 bits and clamped to int32, so a marker next to the range's edge
    // cannot overflow.
    const auto reach = [](std::int32_t v, std::int32_t by) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(v) + by, INT32_MIN, INT32_MAX));
    };
    painter.FillSolidRect({reach(p.x, -kMarkerReach), reach(p.y, kMarkerReach), reach(p.x, kMarkerReach),
                           reach(p.y, -kMarkerReach)},
                          kBlack);
  }
  std::vector<float> dx, dy;
  for (const DevicePoint& p : device) {
    dx.push_back(static_cast<float>(p.x));
    dy.push_back(static_cast<float>(p.y));
  }
  // While points are being placed, the mouse stands in as a provisional last control point and the
  // curve is drawn as a thin line; with no points yet there is nothing to draw.
  if (!m_pointsDone) {
    dx.push_back(static_cast<float>(mouse.x));
    dy.push_back(static_cast<float>(mouse.y));
    if (dx.size() < 2) return;
    std::vector<float> cx, cy;
    Geometry::SampleBezierCurve(dx, dy, cx, cy);
    std::vector<DevicePoint> curve;
    for (std::size_t i = 0; i < cx.size(); ++i) {
      const auto px = Geometry::TruncateToInt32(cx[i]);
      const auto py = Geometry::TruncateToInt32(cy[i]);
      if (!px || !py) return;
      curve.push_back({*px, *py});
    }
    painter.MoveTo(curve.front());
    for (std::size_t i = 1; i < curve.size(); ++i) painter.LineTo(curve[i]);
    return;
  }
  // Once the points are done, the preview's full width is the mouse's device distance from the
  // last point: 30 right and 40 below gives 50, with edges 25 either side.
  if (device.empty()) return;
  painter.MoveTo(device.back());
  painter.LineTo(mouse);
  if (device.size() < 2) return;
  const float width = std::hypot(static_cast<float>(mouse.x) - dx.back(), static_cast<float>(mouse.y) - dy.back());
  DrawFloatPolygon(painter, dx, dy, width);
}

// Layout: schema, band width, int32 point count, then each point's x and y in turn.
void CBezierThing::Serialize(ArchiveWriter& ar) const {
  WriteSchema(ar);
  ar.PutFloat(m_bandWidth);
  ar.PutInt32(static_cast<std::int32_t>(m_pointsX.size()));
  for (std::size_t i = 0; i < m_pointsX.size(); ++i) {
    ar.PutFloat(m_pointsX[i]);
    ar.PutFloat(m_pointsY[i]);
  }
}

void CBezierThing::Serialize(ArchiveReader& ar) {
  ReadSchema(ar);
  m_pointsX.clear();
  m_pointsY.clear();
  m_bandWidth = ar.GetFloat();
  const std::int32_t count = ar.GetInt32();
  // Each point takes eight bytes: never reserve beyond what the stream holds.
  const std::size_t expected = std::min<std::size_t>(std::max(count, 0), ar.Remaining() / 8);
  m_pointsX.reserve(expected);
  m_pointsY.reserve(expected);
  for (std::int32_t i = 0; i < count; ++i) {
    m_pointsX.push_back(ar.GetFloat());
    m_pointsY.push_back(ar.GetFloat());
  }
  GeometryChanged();
}

std::optional<Geometry::PointF> CBezierThing::GetHandlePos(int n) const {
  if (n < 1 || n > GetHandleCount()) return std::nullopt;
  return Geometry::PointF{m_pointsX[n - 1], m_pointsY[n - 1]};
}

// Tests the band's outline, not the control points; without points the shape is never inside.
bool CBezierThing::IsInsideRect(float left, float top, float right, float bottom) const {
  std::vector<float> x, y;
  BandOutline(x, y);
  if (x.empty()) return false;
  Geometry::PointList points;
  for (std::size_t i = 0; i < x.size(); ++i) points.push_back({x[i], y[i]});
  return ArePointsInRect(points, left, top, right, bottom);
}

Geometry::PolygonRegion CBezierThing::BuildRegion() const {
  std::vector<float> x, y;
  BandOutline(x, y);
  Geometry::RegionTracer tracer;
  tracer.AddFigure(x.data(), y.data(), x.size());
  return tracer.Take();
}

// Points are tested with the winding rule that Draw fills with; circles use the alternate rule.
bool CBezierThing::HitTest(float x, float y) const { return RegionContains(x, y, FillRule::Winding); }

bool CBezierThing::IntersectsCircle(float x, float y, float radius) const {
  return RegionTouchesCircle(x, y, radius, FillRule::Alternate);
}

void CBezierThing::GetOutlinePolygon(Geometry::PointList& points) const {
  std::vector<float> x, y;
  BandOutline(x, y);
  for (std::size_t i = 0; i < x.size(); ++i) points.push_back({x[i], y[i]});
}

void CBezierThing::MoveHandle(int n, float x, float y) {
  if (n < 1 || n > GetHandleCount()) return;
  m_pointsX[n - 1] = x;
  m_pointsY[n - 1] = y;
  GeometryChanged();
}

void CBezierThing::Offset(float dx, float dy) {
  for (float& x : m_pointsX) x += dx;
  for (float& y : m_pointsY) y += dy;
  GeometryChanged();
}

// No point is added here; control points come only from CreateStep.
void CBezierThing::BeginCreate(float, float) { m_pointsDone = false; }

void CBezierThing::CreateStep(int, float x, float y) {
  if (m_pointsDone) {
    m_handle = -1;
    DragTo(x, y);
    return;
  }
  // With bezierSkipsCloseClicks on, a click whose squared distance from the last point is under
  // kMinPointSpacing is dropped: 0.6 right and 0.6 down gives 0.72, under 1.
  if (!m_pointsX.empty() && ActiveRelease().bezierSkipsCloseClicks) {
    const float dx = x - m_pointsX.back();
    const float dy = y - m_pointsY.back();
    if (dx * dx + dy * dy < kMinPointSpacing) return;
  }
  AddPoint(x, y);
}

// A pointer 3 right and 4 below the last point sets width 5; with no points the width becomes 0.
void CBezierThing::DragTo(float x, float y) {
  if (m_pointsX.empty()) {
    SetBandWidth(0.0f);
    return;
  }
  const float dx = x - m_pointsX.back();
  const float dy = y - m_pointsY.back();
  SetBandWidth(std::sqrt(dx * dx + dy * dy));
}

}  // namespace Thing
