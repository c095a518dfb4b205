#include "field/KindThing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "field/DeviceMapping.h"
#include "field/IntConvert.h"

namespace Thing {

namespace {

constexpr std::int32_t kSchema = 1;
constexpr float kHandleReach = 2.0f;  // half the side of a handle's square, cm

}  // namespace

bool ArePointsInRect(const std::vector<Geometry::PointD>& points, float left, float top, float right, float bottom) {
  for (const auto& p : points) {
    if (!(left <= p.x && p.x <= right && bottom <= p.y && p.y <= top)) return false;
  }
  return true;
}

CKindThing::~CKindThing() = default;

void CKindThing::Draw(Painter&, float) const {}
void CKindThing::DrawRubberBand(Painter&, float, float, float) const {}
void CKindThing::Serialize(ArchiveWriter&) const {}
void CKindThing::Serialize(ArchiveReader&) {}
std::optional<Geometry::PointF> CKindThing::GetHandlePos(int) const { return std::nullopt; }
HandleCursor CKindThing::GetHandleCursor(int) const { return HandleCursor::Arrow; }
bool CKindThing::IsInsideRect(float, float, float, float) const { return false; }
std::unique_ptr<CKindThing> CKindThing::CloneWithHandleMoved(int, float, float) const { return nullptr; }
bool CKindThing::HitTest(float, float) const { return false; }
Geometry::PointD CKindThing::GetRotateHandlePos() const { return {0, 0}; }
bool CKindThing::IntersectsCircle(float, float, float) const { return false; }
int CKindThing::GetHandleCount() const { return 0; }
void CKindThing::Normalize() {}
void CKindThing::GetOutline3D(Geometry::PointList&) const {}
void CKindThing::GetOutlinePolygon(Geometry::PointList&) const {}
void CKindThing::MoveHandle(int, float, float) {}
void CKindThing::Offset(float, float) {}
void CKindThing::BeginCreate(float, float) {}
void CKindThing::CreateStep(int, float, float) {}
void CKindThing::DragTo(float, float) {}

CKindThing* CKindThing::BeginEdit() {
  m_pEditClone = m_pDeriveMgr->Clone();
  return m_pEditClone.get();
}

void CKindThing::CommitEdit() {
  if (m_pEditClone) m_pDeriveMgr->Assign(*m_pEditClone);
  m_pEditClone.reset();
}

void CKindThing::DrawEditClone(Painter& painter, float scale) const {
  if (m_pEditClone) m_pEditClone->Draw(painter, scale);
}

bool CKindThing::MoveBy(float dx, float dy) {
  m_pEditClone = m_pDeriveMgr->Clone();
  m_pEditClone->Derive().Assign(*this);
  m_pEditClone->Offset(dx, dy);
  const bool assigned = m_pDeriveMgr->Assign(*m_pEditClone);
  m_pEditClone.reset();
  return assigned;
}

void CKindThing::DrawHandles(float scale, Painter& painter) const {
  for (int n = 1; n <= GetHandleCount(); ++n) {
    const auto pos = GetHandlePos(n);
    if (!pos) continue;
    DeviceMapper map(scale);
    const DeviceRect square{map.X(pos->x - kHandleReach), map.Y(pos->y + kHandleReach),
                            map.X(pos->x + kHandleReach), map.Y(pos->y - kHandleReach)};
    if (!map.Failed()) painter.Rectangle(square);
  }
}

int CKindThing::HitHandle(float x, float y) const {
  for (int n = 1; n <= GetHandleCount(); ++n) {
    const auto pos = GetHandlePos(n);
    if (!pos) continue;
    if (pos->x - kHandleReach <= x && x < pos->x + kHandleReach && pos->y - kHandleReach < y &&
        y <= pos->y + kHandleReach)
      return n;
  }
  return 0;
}

void CKindThing::SetAngle(float angle) {
  m_angle = angle;
  GeometryChanged();
}

void CKindThing::GeometryChanged() {
  m_region.reset();
  m_closedOutline.reset();
  m_bounds.reset();
}

std::span<const Geometry::PointF> CKindThing::ClosedOutline() const {
  if (!m_closedOutline) {
    Geometry::PointList points;
    GetOutlinePolygon(points);
    std::vector<Geometry::PointF>& outline = m_closedOutline.emplace();
    for (const Geometry::PointD& point : points) outline.push_back({static_cast<float>(point.x), static_cast<float>(point.y)});
    if (!outline.empty()) outline.push_back(outline.front());
  }
  return *m_closedOutline;
}

const std::optional<FieldBox>& CKindThing::Bounds() const {
  if (!m_bounds) {
    std::optional<FieldBox> bounds;
    const std::span<const Geometry::PointF> outline = ClosedOutline();
    if (!outline.empty()) bounds = AllFinite(outline) ? BoxOfPoints(outline) : kWholePlane;
    if (const Geometry::PolygonRegion& region = Region(); !region.Empty()) {
      // A point lies in the region when its coordinates truncate into it.
      const Geometry::PolygonRegion::Bounds& box = region.Box();
      const FieldBox cells{static_cast<float>(box.minX) - 1.0f, static_cast<float>(box.maxX) + 1.0f,
                           static_cast<float>(box.minY) - 1.0f, static_cast<float>(box.maxY) + 1.0f};
      bounds = bounds ? Union(*bounds, cells) : cells;
    }
    m_bounds = bounds;
  }
  return *m_bounds;
}

const Geometry::PolygonRegion& CKindThing::Region() const {
  if (!m_region) m_region = BuildRegion();
  return *m_region;
}

Geometry::PolygonRegion CKindThing::BuildRegion() const { return {}; }

bool CKindThing::RegionContains(float x, float y, FillRule rule) const {
  const auto px = Geometry::TruncateToInt32(x);
  const auto py = Geometry::TruncateToInt32(y);
  return px && py && Region().Contains(*px, *py, rule);
}

namespace {

// The directions the circle test samples: i / 6.2831855 radians for
// i = 0..90, as cosines and sines.
struct CircleSamples {
  std::array<float, 91> cos{};
  std::array<float, 91> sin{};
};

const CircleSamples& SampleDirections() {
  static const CircleSamples samples = [] {
    CircleSamples s;
    for (std::size_t i = 0; i < s.cos.size(); ++i) {
      const float theta = static_cast<float>(i) / 6.2831855f;
      s.cos[i] = std::cos(theta);
      s.sin[i] = std::sin(theta);
    }
    return s;
  }();
  return samples;
}

// A whole centimetre at or beyond the value, clamped to 32 bits.
std::int32_t WholeAtMost(double value) { return static_cast<std::int32_t>(std::clamp(std::floor(value), -2147483648.0, 2147483647.0)); }
std::int32_t WholeAtLeast(double value) { return static_cast<std::int32_t>(std::clamp(std::ceil(value), -2147483648.0, 2147483647.0)); }

}  // namespace

bool CKindThing::RegionTouchesCircle(float x, float y, float radius, FillRule rule) const {
  const Geometry::PolygonRegion& region = Region();
  if (region.Empty()) return false;
  // Every sample truncates to within one centimetre of the circle's box; a
  // circle that far from the region's box cannot touch it, nor one whose
  // box holds no point of the region.
  const Geometry::PolygonRegion::Bounds& box = region.Box();
  const float reach = std::fabs(radius) + 1.0f;
  if (x + reach < static_cast<float>(box.minX) || x - reach > static_cast<float>(box.maxX) ||
      y + reach < static_cast<float>(box.minY) || y - reach > static_cast<float>(box.maxY))
    return false;
  const double wide = static_cast<double>(reach) + 1.0;
  if (!region.MightContainAny(WholeAtMost(x - wide), WholeAtMost(y - wide), WholeAtLeast(x + wide),
                              WholeAtLeast(y + wide), rule))
    return false;
  const CircleSamples& directions = SampleDirections();
  for (std::size_t i = 0; i < directions.cos.size(); ++i) {
    const float c = radius * directions.cos[i];
    const float s = radius * directions.sin[i];
    if (RegionContains(x + c, y + s, rule) || RegionContains(x + c, y - s, rule) ||
        RegionContains(x - c, y + s, rule) || RegionContains(x - c, y - s, rule))
      return true;
  }
  return false;
}

void CKindThing::WriteSchema(ArchiveWriter& ar) { ar.PutInt32(kSchema); }

void CKindThing::ReadSchema(ArchiveReader& ar) {
  const std::int32_t schema = ar.GetInt32();
  if (schema != kSchema) throw ArchiveError("unknown shape schema " + std::to_string(schema));
}

}  // namespace Thing
