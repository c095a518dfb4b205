#include "field/KindThing.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cmath>

#include "field/DeviceMapping.h"
#include "field/IntConvert.h"

namespace Thing {

namespace {

constexpr std::int32_t kSchema = 1;
constexpr float kHandleReach = 2.0f;  // half the side of a handle's square, cm

std::uint64_t NextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

bool ArePointsInRect(const std::vector<Geometry::PointD>& points, float left, float top, float right, float bottom) {
  for (const auto& p : points) {
    if (!(left <= p.x && p.x <= right && bottom <= p.y && p.y <= top)) return false;
  }
  return true;
}

CKindThing::CKindThing() : m_revision(NextRevision()) {}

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

std::uint64_t CKindThing::Fingerprint() const {
  if (m_fingerprintRevision == m_revision) return m_fingerprint;
  ArchiveWriter stored;
  Serialize(stored);
  // FNV-1a.
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t byte : stored.bytes()) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  m_fingerprint = hash;
  m_fingerprintRevision = m_revision;
  return hash;
}

void CKindThing::GeometryChanged() {
  m_revision = NextRevision();
  m_region.reset();
  m_closedOutline.reset();
  m_bounds.reset();
}

const ::ClosedOutline& CKindThing::SensorOutline() const {
  if (!m_closedOutline) {
    Geometry::PointList points;
    GetOutlinePolygon(points);
    std::vector<Geometry::PointF> outline;
    for (const Geometry::PointD& point : points) outline.push_back({static_cast<float>(point.x), static_cast<float>(point.y)});
    m_closedOutline.emplace(std::move(outline));
  }
  return *m_closedOutline;
}

const std::optional<FieldBox>& CKindThing::Bounds() const {
  if (!m_bounds) {
    std::optional<FieldBox> bounds;
    const std::span<const Geometry::PointF> outline = SensorOutline().Points();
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

// The sample directions ordered by their sines. With r >= 0 the samples
// y + r * sin fall into rows in this order and y - r * sin in the reverse
// order, rounding and truncation included: each step keeps the order.
const std::array<std::uint8_t, 91>& DirectionsBySine() {
  static const std::array<std::uint8_t, 91> order = [] {
    std::array<std::uint8_t, 91> o{};
    for (std::size_t i = 0; i < o.size(); ++i) o[i] = static_cast<std::uint8_t>(i);
    const CircleSamples& samples = SampleDirections();
    std::stable_sort(o.begin(), o.end(),
                     [&](std::uint8_t a, std::uint8_t b) { return samples.sin[a] < samples.sin[b]; });
    return o;
  }();
  return order;
}

// A whole centimetre at or beyond the value, clamped to 32 bits.
std::int32_t WholeAtMost(double value) { return static_cast<std::int32_t>(std::clamp(std::floor(value), -2147483648.0, 2147483647.0)); }
std::int32_t WholeAtLeast(double value) { return static_cast<std::int32_t>(std::clamp(std::ceil(value), -2147483648.0, 2147483647.0)); }

// The rows in which some sample of the circle test could fall on a point
// of the region. The samples lie on the rim, so those that truncate into
// one row lie within two short runs of columns, one either side of the
// centre. The slack covers the rounding of the samples' coordinates near
// the origin; far out, and for circles of very many rows, every row might.
class RimRows {
 public:
  // `kept`: the region's rows under the rule, when it keeps them.
  RimRows(const Geometry::PolygonRegion& region, const Geometry::PolygonRegion::Rows* kept, float x, float y,
          float radius, FillRule rule) {
    constexpr double kSlack = 0.05;
    constexpr double kNearOrigin = 1.0e5;
    const double r = std::fabs(static_cast<double>(radius));
    const double cx = x;
    const double cy = y;
    const double outer = r + kSlack;
    const double inner = std::max(0.0, r - kSlack);
    const auto& box = region.Box();
    if (!(std::fabs(cx) < kNearOrigin && std::fabs(cy) < kNearOrigin && r < kNearOrigin)) return;
    first_ = std::max(WholeAtMost(cy - outer), box.minY);
    const std::int64_t last = std::min(WholeAtLeast(cy + outer), box.maxY);
    if (last - first_ >= static_cast<std::int64_t>(kMostRows)) return;
    everyRow_ = false;
    // Some point of the row from left to right might lie in the region.
    const auto mightHold = [&](std::int32_t left, std::int32_t right, std::int32_t row) {
      if (!kept) return region.MightContainAny(left, row, right, row, rule);
      if (left > right) return false;
      for (const Geometry::PolygonRegion::Run& run : kept->At(row)) {
        if (run.first <= right && left <= run.last) return true;
      }
      return false;
    };
    for (std::int64_t row = first_; row <= last; ++row) {
      // A sample truncates (towards zero) into this row from [row, row + 1)
      // above zero, from (row - 1, row] below it, and from (-1, 1) at zero.
      const auto whole = static_cast<double>(row);
      const double low = std::max(row > 0 ? whole : whole - 1.0, cy - outer);
      const double high = std::min(row < 0 ? whole : whole + 1.0, cy + outer);
      if (low > high) continue;
      const double nearDy = cy < low ? low - cy : cy > high ? cy - high : 0.0;
      const double farDy = std::max(std::fabs(low - cy), std::fabs(high - cy));
      const double widest = std::sqrt(std::max(0.0, outer * outer - nearDy * nearDy)) + kSlack;
      const double narrowest = std::sqrt(std::max(0.0, inner * inner - farDy * farDy)) - kSlack;
      const auto y32 = static_cast<std::int32_t>(row);
      const bool left = mightHold(WholeAtMost(cx - widest), WholeAtLeast(cx - narrowest), y32);
      const bool right = mightHold(WholeAtMost(cx + narrowest), WholeAtLeast(cx + widest), y32);
      if (left || right) {
        left_.set(static_cast<std::size_t>(row - first_), left);
        right_.set(static_cast<std::size_t>(row - first_), right);
        lowest_ = std::min(lowest_, y32);
        highest_ = std::max(highest_, y32);
      }
    }
  }

  bool None() const { return !everyRow_ && left_.none() && right_.none(); }
  // When not every row might: all samples are whole numbers then, and
  // those that might lie in the region lie between these rows.
  bool EveryRow() const { return everyRow_; }
  std::int32_t Lowest() const { return lowest_; }
  std::int32_t Highest() const { return highest_; }
  bool Might(std::int32_t row) const { return MightLeft(row) || MightRight(row); }
  // Those samples of the row left of the centre, or right of it, might.
  bool MightLeft(std::int32_t row) const { return Test(left_, row); }
  bool MightRight(std::int32_t row) const { return Test(right_, row); }

 private:
  static constexpr std::size_t kMostRows = 256;
  bool everyRow_ = true;
  std::int64_t first_ = 0;
  bool Test(const std::bitset<kMostRows>& rows, std::int32_t row) const {
    if (everyRow_) return true;
    const std::int64_t k = std::int64_t{row} - first_;
    return k >= 0 && k < static_cast<std::int64_t>(kMostRows) && rows.test(static_cast<std::size_t>(k));
  }

  std::bitset<kMostRows> left_;
  std::bitset<kMostRows> right_;
  std::int32_t lowest_ = INT32_MAX;
  std::int32_t highest_ = INT32_MIN;
};

}  // namespace

bool CKindThing::RegionTouchesCircle(float x, float y, float radius, FillRule rule) const {
  const Geometry::PolygonRegion& region = Region();
  if (region.Empty()) return false;
  // Every sample truncates to within one centimetre of the circle's box; a
  // circle that far from the region's box cannot touch it.
  const Geometry::PolygonRegion::Bounds& box = region.Box();
  const float reach = std::fabs(radius) + 1.0f;
  if (x + reach < static_cast<float>(box.minX) || x - reach > static_cast<float>(box.maxX) ||
      y + reach < static_cast<float>(box.minY) || y - reach > static_cast<float>(box.maxY))
    return false;
  // Four samples a direction, truncated as RegionContains truncates them
  // (one without an integer value is in no region). Any order gives the
  // same answer: the direction that last found a circle touching comes
  // first, which finds a robot pressed against the shape at once; then
  // the samples in rows the rim cannot touch the region in need no test.
  const CircleSamples& directions = SampleDirections();
  const Geometry::PolygonRegion::Rows* kept = region.KeptRows(rule);
  const auto holds = [&](std::int32_t px, std::int32_t py) {
    return kept ? kept->Holds(px, py) : region.Contains(px, py, rule);
  };
  const auto touches = [&](std::size_t i, const auto& mightHold) {
    const float c = radius * directions.cos[i];
    const float s = radius * directions.sin[i];
    for (const float py : {y + s, y - s}) {
      const auto iy = Geometry::TruncateToInt32(py);
      if (!iy || !mightHold(*iy)) continue;
      for (const float px : {x + c, x - c}) {
        if (const auto ix = Geometry::TruncateToInt32(px); ix && holds(*ix, *iy)) return true;
      }
    }
    return false;
  };
  if (touches(m_lastTouch, [](std::int32_t) { return true; })) return true;
  const RimRows rows(region, kept, x, y, radius, rule);
  if (rows.None()) return false;
  if (rows.EveryRow()) {
    for (std::size_t i = 0; i < directions.cos.size(); ++i) {
      if (i != m_lastTouch && touches(i, [&](std::int32_t row) { return rows.Might(row); })) {
        m_lastTouch = i;
        return true;
      }
    }
    return false;
  }
  // Only the directions whose samples above or below the centre fall into
  // the rows that might hold one need a test: one run of the directions in
  // the order of their sines each. A negative radius makes the same samples.
  const float r = std::fabs(radius);
  const std::array<std::uint8_t, 91>& order = DirectionsBySine();
  const auto rowOf = [](float value) { return static_cast<std::int32_t>(value); };  // whole and in range here
  const auto above = [&](std::size_t k) { return rowOf(y + r * directions.sin[order[k]]); };
  const auto below = [&](std::size_t k) { return rowOf(y - r * directions.sin[order[k]]); };
  // The first k at which the rising test holds.
  const auto firstWhere = [&](const auto& holds) {
    std::size_t low = 0;
    std::size_t high = order.size();
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      if (holds(middle)) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  };
  // The samples of directions k on from `k`, while their rows stay within
  // `inRange`; a row's sides and runs are looked up once for the run of
  // directions in it.
  const auto walk = [&](std::size_t k, const auto& rowAt, const auto& inRange) {
    std::int32_t current = 0;
    bool left = false;
    bool right = false;
    std::span<const Geometry::PolygonRegion::Run> runs;
    const auto hit = [&](float px) {
      const std::int32_t column = rowOf(px);
      if (!kept) return region.Contains(column, current, rule);
      for (const Geometry::PolygonRegion::Run& run : runs) {
        if (run.first <= column && column <= run.last) return true;
      }
      return false;
    };
    for (bool first = true; k < order.size(); ++k, first = false) {
      const std::int32_t row = rowAt(k);
      if (!inRange(row)) break;
      if (first || row != current) {
        current = row;
        left = rows.MightLeft(row);
        right = rows.MightRight(row);
        if (kept) runs = kept->At(row);
      }
      if (!left && !right) continue;
      const float c = r * std::fabs(directions.cos[order[k]]);
      if ((left && hit(x - c)) || (right && hit(x + c))) {
        m_lastTouch = order[k];
        return true;
      }
    }
    return false;
  };
  // Above the centre the rows rise with k, below it they fall.
  return walk(firstWhere([&](std::size_t j) { return above(j) >= rows.Lowest(); }), above,
              [&](std::int32_t row) { return row <= rows.Highest(); }) ||
         walk(firstWhere([&](std::size_t j) { return below(j) <= rows.Highest(); }), below,
              [&](std::int32_t row) { return row >= rows.Lowest(); });
}

void CKindThing::WriteSchema(ArchiveWriter& ar) { ar.PutInt32(kSchema); }

void CKindThing::ReadSchema(ArchiveReader& ar) {
  const std::int32_t schema = ar.GetInt32();
  if (schema != kSchema) throw ArchiveError("unknown shape schema " + std::to_string(schema));
}

}  // namespace Thing
