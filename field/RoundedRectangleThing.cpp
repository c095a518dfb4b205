/*
 * Models a turned rectangle with rounded corners by its centre, size, corner ratio and angle, and
 * derives the rest from one 40-point outline: two points per straight edge and eight per corner
 * arc, turned about the centre. That outline is drawn, handed to the 3D scene and the outline
 * polygon, and traced into an integer region for hit and circle tests. Each method that changes
 * the shape ends in GeometryChanged. Handles 1 to 8 resize the box, 9 sizes the corners, 10 turns
 * it.
 */
#include "field/RoundedRectangleThing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "field/BoxHandles.h"
#include "field/Conics.h"
#include "field/DeviceMapping.h"
#include "field/Matrix.h"

namespace Thing {

namespace {

// Where a box handle sits as a fraction of the half sizes, which edges dragging it moves, and its
// cursor.
struct RectHandle {
  float sideX;  // -1 left, 0 middle, +1 right
  float sideY;  // -1 bottom, 0 middle, +1 top
  unsigned edges;
  HandleCursor cursor;
};

// Handles 1..8: corners, then the middles of the left, upper, right and lower edges.
constexpr std::array<RectHandle, 8> kRectHandles{{
    {-1, -1, kLeftEdge | kBottomEdge, HandleCursor::SizeNESW},
    {-1, +1, kLeftEdge | kTopEdge, HandleCursor::SizeNWSE},
    {+1, +1, kRightEdge | kTopEdge, HandleCursor::SizeNESW},
    {+1, -1, kRightEdge | kBottomEdge, HandleCursor::SizeNWSE},
    {-1, 0, kLeftEdge, HandleCursor::SizeWE},
    {0, +1, kTopEdge, HandleCursor::SizeNS},
    {+1, 0, kRightEdge, HandleCursor::SizeWE},
    {0, -1, kBottomEdge, HandleCursor::SizeNS},
}};

// The corner handle keeps apart from the corner handle of the box when
// the radius is small.
constexpr float kSmallRadius = 3.0f;

// Width 10, height 4 and ratio 0.3 give min(1.5, 0.6) = 0.6.
float CornerRadiusOf(float width, float height, float ratio) {
  return std::min(width / 2 * ratio, height / 2 * ratio);
}

}  // namespace

Geometry::PointList BuildRoundedRectOutline(float cx, float cy, float width, float height, float ratio,
                                            float angle) {
  const float r = CornerRadiusOf(width, height, ratio);
  const float left = cx - width / 2;
  const float right = cx + width / 2;
  const float bottom = cy - height / 2;
  const float top = cy + height / 2;
  Geometry::PointList points;
  points.reserve(kRoundedRectOutlinePoints);
  // Eight points 0.2 radians apart, from start to start + 1.4; the straight point pushed after
  // each arc completes the quarter turn.
  auto arc = [&](float acx, float acy, float start) {
    for (int k = 0; k < 8; ++k) points.push_back(Geometry::CircleDiameterAtAngle(acx, acy, r, start + 0.2 * k)[0]);
  };
  points.push_back({left + r, bottom});
  points.push_back({right - r, bottom});
  arc(right - r, bottom + r, -1.5707964f);
  points.push_back({right, bottom + r});
  points.push_back({right, top - r});
  arc(right - r, top - r, 0.0f);
  points.push_back({right - r, top});
  points.push_back({left + r, top});
  arc(left + r, top - r, 1.5707964f);
  points.push_back({left, top - r});
  points.push_back({left, bottom + r});
  arc(left + r, bottom + r, 3.1415927f);
  const Geometry::Matrix turn = Geometry::Matrix::RotationAbout(cx, cy, angle);
  for (auto& p : points) p = turn.Transform(p.x, p.y);
  return points;
}

CRoundedRectangleThing::CRoundedRectangleThing() {
  m_pDeriveMgr = std::make_unique<DeriveMgr<CRoundedRectangleThing>>(*this);
}

void CRoundedRectangleThing::CopyShapeFrom(const CRoundedRectangleThing& other) {
  m_cx = other.m_cx;
  m_cy = other.m_cy;
  m_width = other.m_width;
  m_height = other.m_height;
  m_ratio = other.m_ratio;
  m_angle = other.m_angle;
  GeometryChanged();
}

float CRoundedRectangleThing::CornerRadius() const { return CornerRadiusOf(Width(), Height(), m_ratio); }

void CRoundedRectangleThing::SetCentre(float cx, float cy) {
  m_cx = cx;
  m_cy = cy;
  GeometryChanged();
}

void CRoundedRectangleThing::SetSize(float width, float height) {
  m_width = width;
  m_height = height;
  GeometryChanged();
}

void CRoundedRectangleThing::SetRatio(float ratio) {
  m_ratio = ratio;
  GeometryChanged();
}

// Width and height can be negative after a handle drags one edge past the other, so the outline
// uses their magnitudes. Points are appended, not replaced.
void CRoundedRectangleThing::GetOutline3D(Geometry::PointList& points) const {
  const auto outline = BuildRoundedRectOutline(m_cx, m_cy, std::abs(Width()), std::abs(Height()), m_ratio,
                                               m_angle);
  points.insert(points.end(), outline.begin(), outline.end());
}

void CRoundedRectangleThing::GetOutlinePolygon(Geometry::PointList& points) const { GetOutline3D(points); }

void CRoundedRectangleThing::Draw(Painter& painter, float scale) const {
  DeviceMapper map(scale);
  std::vector<DevicePoint> device;
  Geometry::PointList outline;
  GetOutline3D(outline);
  for (const auto& p : outline) device.push_back(map.Point(static_cast<float>(p.x), static_cast<float>(p.y)));
  // Checked once after mapping every point: one failed conversion skips the whole drawing.
  if (map.Failed()) return;
  painter.BeginPath();
  painter.MoveTo(device.front());
  for (std::size_t i = 1; i < device.size(); ++i) painter.LineTo(device[i]);
  painter.EndPath();
  painter.StrokeAndFillPath();
}

void CRoundedRectangleThing::DrawRubberBand(Painter& painter, float x, float y, float scale) const {
  const float spanX = std::abs(x - m_anchorX);
  const float spanY = std::abs(y - m_anchorY);
  const float cx = m_anchorX + (x - m_anchorX) / 2;
  const float cy = m_anchorY + (y - m_anchorY) / 2;
  DeviceMapper map(scale);
  const std::int32_t wd = map.Length(spanX);
  const std::int32_t hd = map.Length(spanY);
  const DevicePoint corner = map.Point(cx - spanX / 2, cy - spanY / 2);
  if (map.Failed()) return;
  const auto rdX = Geometry::TruncateToInt32((wd / 2) * m_ratio);
  const auto rdY = Geometry::TruncateToInt32((hd / 2) * m_ratio);
  if (!rdX || !rdY) return;
  // Far corners beyond the integer range are not drawn.
  const std::int64_t right = static_cast<std::int64_t>(corner.x) + wd;
  const std::int64_t top = static_cast<std::int64_t>(corner.y) + hd;
  if (right > INT32_MAX || top > INT32_MAX) return;
  const std::int32_t l = corner.x, b = corner.y, r = static_cast<std::int32_t>(right), t = static_cast<std::int32_t>(top);
  const std::int32_t R = std::min(*rdX, *rdY);
  painter.MoveTo({l + R, b});
  painter.LineTo({r - R, b});
  // Each arc sweeps 90 degrees from -90, 0, 90 and 180 in turn, the outline's corner order.
  painter.ArcTo({r - R, b + R}, R, -90, 90);
  painter.LineTo({r, t - R});
  painter.ArcTo({r - R, t - R}, R, 0, 90);
  painter.LineTo({l + R, t});
  painter.ArcTo({l + R, t - R}, R, 90, 90);
  painter.LineTo({l, b + R});
  painter.ArcTo({l + R, b + R}, R, 180, 90);
}

// The reader below must take the fields in this same order after the schema.
void CRoundedRectangleThing::Serialize(ArchiveWriter& ar) const {
  WriteSchema(ar);
  ar.PutFloat(m_cx);
  ar.PutFloat(m_cy);
  ar.PutFloat(m_width);
  ar.PutFloat(m_height);
  ar.PutFloat(m_ratio);
  ar.PutFloat(m_angle);
}

void CRoundedRectangleThing::Serialize(ArchiveReader& ar) {
  ReadSchema(ar);
  m_cx = ar.GetFloat();
  m_cy = ar.GetFloat();
  m_width = ar.GetFloat();
  m_height = ar.GetFloat();
  m_ratio = ar.GetFloat();
  m_angle = ar.GetFloat();
  GeometryChanged();
}

std::optional<Geometry::PointF> CRoundedRectangleThing::GetHandlePos(int n) const {
  if (n == kRotateHandle) return Centre();
  // The radius handle sits at the centre of the left-top arc; under a radius of 3 it moves 3
  // further in on both axes to stay clear of handle 2: r = 1 puts it 4 in from the left and 4 down
  // from the top.
  if (n == kCornerHandle) {
    const float r = CornerRadius();
    const float shift = r < kSmallRadius ? kSmallRadius : 0.0f;
    return TurnAbout(m_cx - m_width / 2 + r + shift, m_cy + m_height / 2 - r - shift, m_cx, m_cy, m_angle);
  }
  if (n < 1 || n > 8) return std::nullopt;
  const RectHandle& h = kRectHandles[n - 1];
  const RotatedBox box = Box();
  return TurnAbout(box.cx + h.sideX * box.halfWidth, box.cy + h.sideY * box.halfHeight, box.cx, box.cy, m_angle);
}

// The rotate handle falls through to the range check and gets the arrow.
HandleCursor CRoundedRectangleThing::GetHandleCursor(int n) const {
  if (n == kCornerHandle) return HandleCursor::SizeNWSE;
  if (n < 1 || n > 8) return HandleCursor::Arrow;
  return kRectHandles[n - 1].cursor;
}

bool CRoundedRectangleThing::IsInsideRect(float left, float top, float right, float bottom) const {
  // Tests the corners of the turned box, not the rounded outline.
  return ArePointsInRect(TurnedCorners(Box(), m_angle), left, top, right, bottom);
}

// One figure, truncated to integers by the default tracer; a NaN coordinate leaves the region
// empty.
Geometry::PolygonRegion CRoundedRectangleThing::BuildRegion() const {
  Geometry::PointList outline;
  GetOutline3D(outline);
  std::vector<float> x, y;
  for (const auto& p : outline) {
    x.push_back(static_cast<float>(p.x));
    y.push_back(static_cast<float>(p.y));
  }
  Geometry::RegionTracer tracer;
  tracer.AddFigure(x.data(), y.data(), x.size());
  return tracer.Take();
}

bool CRoundedRectangleThing::HitTest(float x, float y) const { return RegionContains(x, y, FillRule::Alternate); }

bool CRoundedRectangleThing::IntersectsCircle(float x, float y, float radius) const {
  return RegionTouchesCircle(x, y, radius, FillRule::Alternate);
}

void CRoundedRectangleThing::Normalize() {
  m_width = std::abs(m_width);
  m_height = std::abs(m_height);
  GeometryChanged();
}

void CRoundedRectangleThing::MoveHandle(int n, float x, float y) {
  if (n == kRotateHandle) {
    m_angle = AngleTowards(m_cx, m_cy, x, y);
  } else if (n == kCornerHandle) {
    // In the box's own frame, the cursor's distance in from the left-top corner, the smaller of
    // the two and never below zero, over half the smaller side gives the ratio, capped at 1: width
    // 10, height 6 and a cursor 2 in and 1.5 down give 1.5 / 3 = 0.5.
    const Geometry::PointF u = TurnAbout(x, y, m_cx, m_cy, -m_angle);
    const float left = m_cx - m_width / 2;
    const float top = m_cy + m_height / 2;
    const float o = std::max(std::min(top - u.y, u.x - left), 0.0f);
    const float e = std::min(m_width / 2, m_height / 2);
    // A rectangle without width or height has no corner to size.
    if (e != 0) m_ratio = std::min(o, e) / e;
  } else if (n >= 1 && n <= 8) {
    // A side dragged past its opposite comes out negative and stays so until Normalize.
    const RotatedBox box = MoveBoxEdges(Box(), m_angle, kRectHandles[n - 1].edges, x, y);
    m_cx = box.cx;
    m_cy = box.cy;
    m_width = 2 * box.halfWidth;
    m_height = 2 * box.halfHeight;
  }
  GeometryChanged();
}

void CRoundedRectangleThing::Offset(float dx, float dy) { SetCentre(m_cx + dx, m_cy + dy); }

void CRoundedRectangleThing::CreateStep(int, float x, float y) {
  m_handle = -1;
  DragTo(x, y);
}

// Anchor (0, 0) and cursor (-4, 6) give centre (-2, 3) and size 4 by 6; the ratio is reset and the
// angle kept.
void CRoundedRectangleThing::DragTo(float x, float y) {
  m_cx = m_anchorX + (x - m_anchorX) / 2;
  m_cy = m_anchorY + (y - m_anchorY) / 2;
  m_width = std::abs(x - m_anchorX);
  m_height = std::abs(y - m_anchorY);
  m_ratio = kDefaultRatio;
  GeometryChanged();
}

}  // namespace Thing
