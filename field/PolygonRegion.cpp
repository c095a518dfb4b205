#include "field/PolygonRegion.h"

#include <algorithm>
#include <cmath>

#include "field/IntConvert.h"

namespace Geometry {

namespace {

// Beyond these a region walks its edges for every point instead of keeping its rows.
constexpr std::int64_t kMostRows = 1 << 16;
constexpr std::size_t kMostCrossings = 1 << 20;

// Does the edge a-b cross the row y to the right of x? It does for every x
// up to a threshold, on the row the edge spans (a.y <= y < b.y upwards,
// b.y <= y < a.y downwards).
bool CrossesRightOf(DevicePoint a, DevicePoint b, std::int64_t x, std::int32_t y) {
  // Compare (x - a.x) / (b.x - a.x) with (y - a.y) / (b.y - a.y) without dividing.
  const double across = (static_cast<double>(x) - a.x) * (static_cast<double>(b.y) - a.y);
  const double along = (static_cast<double>(y) - a.y) * (static_cast<double>(b.x) - a.x);
  return a.y < b.y ? across < along : across > along;
}

// The largest x in [low - 1, high] for which the edge crosses the row to
// its right (low - 1: none in range). Rounding keeps `across` monotonic in
// x, so the answers form one run from the left.
std::int64_t CrossingThreshold(DevicePoint a, DevicePoint b, std::int32_t y, std::int32_t low, std::int32_t high) {
  const double crossing = a.x + (static_cast<double>(y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                    (static_cast<double>(b.y) - a.y);
  std::int64_t x = std::clamp(static_cast<std::int64_t>(std::floor(crossing)), std::int64_t{low} - 1, std::int64_t{high});
  if (x >= low && !CrossesRightOf(a, b, x, y)) {
    while (x >= low && !CrossesRightOf(a, b, x, y)) --x;
  } else {
    while (x < high && CrossesRightOf(a, b, x + 1, y)) ++x;
  }
  return x;
}

}  // namespace

void PolygonRegion::AddFigure(std::vector<DevicePoint> figure) {
  for (const DevicePoint& p : figure) {
    bounds_.minX = std::min(bounds_.minX, p.x);
    bounds_.minY = std::min(bounds_.minY, p.y);
    bounds_.maxX = std::max(bounds_.maxX, p.x);
    bounds_.maxY = std::max(bounds_.maxY, p.y);
  }
  figures_.push_back(std::move(figure));
  runs_ = {};
}

bool PolygonRegion::Contains(std::int32_t x, std::int32_t y, FillRule rule) const {
  // Outside the box no edge crosses the row to the point's right an odd
  // number of times (or with a winding): the walk would say no too.
  if (!InBox(x, y)) return false;
  const RowRuns& runs = RunsFor(rule);
  return runs.kept ? runs.rows.Holds(x, y) : WalkContains(x, y, rule);
}

bool PolygonRegion::ContainsAny(std::span<const DevicePoint> points, FillRule rule) const {
  const RowRuns& runs = RunsFor(rule);
  for (const DevicePoint& p : points) {
    if (InBox(p.x, p.y) && (runs.kept ? runs.rows.Holds(p.x, p.y) : WalkContains(p.x, p.y, rule))) return true;
  }
  return false;
}

bool PolygonRegion::MightContainAny(std::int32_t left, std::int32_t bottom, std::int32_t right, std::int32_t top,
                                    FillRule rule) const {
  left = std::max(left, bounds_.minX);
  right = std::min(right, bounds_.maxX);
  bottom = std::max(bottom, bounds_.minY);
  top = std::min(top, bounds_.maxY);
  if (left > right || bottom > top) return false;
  const RowRuns& runs = RunsFor(rule);
  if (!runs.kept) return true;
  for (std::int64_t y = bottom; y <= top; ++y) {
    for (const Run& run : runs.rows.At(static_cast<std::int32_t>(y))) {
      if (run.first <= right && left <= run.last) return true;
    }
  }
  return false;
}

const PolygonRegion::Rows* PolygonRegion::KeptRows(FillRule rule) const {
  const RowRuns& runs = RunsFor(rule);
  return runs.kept ? &runs.rows : nullptr;
}

const PolygonRegion::RowRuns& PolygonRegion::RunsFor(FillRule rule) const {
  std::optional<RowRuns>& runs = runs_[rule == FillRule::Winding ? 1 : 0];
  if (!runs) runs = BuildRuns(rule);
  return *runs;
}

PolygonRegion::RowRuns PolygonRegion::BuildRuns(FillRule rule) const {
  RowRuns result;
  if (figures_.empty()) return result;
  const std::int64_t rowCount = std::int64_t{bounds_.maxY} - bounds_.minY + 1;
  if (rowCount > kMostRows) return result;
  // Each row's crossing edges: where their crossings stop, and their direction.
  struct Crossing {
    std::int64_t threshold;
    int direction;
  };
  std::vector<std::vector<Crossing>> rows(static_cast<std::size_t>(rowCount));
  std::size_t crossings = 0;
  for (const auto& figure : figures_) {
    const std::size_t n = figure.size();
    for (std::size_t i = 0; i < n; ++i) {
      const DevicePoint a = figure[i];
      const DevicePoint b = figure[(i + 1) % n];
      if (a.y == b.y) continue;
      crossings += static_cast<std::size_t>(std::abs(std::int64_t{b.y} - a.y));
      if (crossings > kMostCrossings) return result;
      for (std::int32_t y = std::min(a.y, b.y); y < std::max(a.y, b.y); ++y) {
        rows[static_cast<std::size_t>(std::int64_t{y} - bounds_.minY)].push_back(
            {CrossingThreshold(a, b, y, bounds_.minX, bounds_.maxX), a.y < b.y ? 1 : -1});
      }
    }
  }
  // Between two thresholds the same edges cross to the right of every x.
  for (auto& row : rows) {
    result.rows.rowStart_.push_back(static_cast<std::uint32_t>(result.rows.runs_.size()));
    std::sort(row.begin(), row.end(), [](const Crossing& p, const Crossing& q) { return p.threshold < q.threshold; });
    int winding = 0;
    for (const Crossing& c : row) winding += c.direction;
    std::int64_t from = bounds_.minX;
    for (std::size_t k = 0; k <= row.size(); ++k) {
      // Points in [from, to] have the crossings k.. to their right.
      const std::int64_t to = k < row.size() ? row[k].threshold : bounds_.maxX;
      const std::size_t count = row.size() - k;
      const bool inside = rule == FillRule::Winding ? winding != 0 : count % 2 == 1;
      if (inside && from <= to) {
        std::vector<Run>& runs = result.rows.runs_;
        if (!runs.empty() && result.rows.rowStart_.back() < runs.size() && runs.back().last + 1 == from) {
          runs.back().last = static_cast<std::int32_t>(to);
        } else {
          runs.push_back({static_cast<std::int32_t>(from), static_cast<std::int32_t>(to)});
        }
      }
      from = std::max(from, to + 1);
      if (k < row.size()) winding -= row[k].direction;
    }
  }
  result.rows.rowStart_.push_back(static_cast<std::uint32_t>(result.rows.runs_.size()));
  result.rows.minY_ = bounds_.minY;
  result.rows.maxY_ = bounds_.maxY;
  result.kept = true;
  return result;
}

bool PolygonRegion::WalkContains(std::int32_t x, std::int32_t y, FillRule rule) const {
  int winding = 0;
  int crossings = 0;
  for (const auto& figure : figures_) {
    const std::size_t n = figure.size();
    for (std::size_t i = 0; i < n; ++i) {
      const DevicePoint a = figure[i];
      const DevicePoint b = figure[(i + 1) % n];
      const bool up = a.y <= y && y < b.y;
      const bool down = b.y <= y && y < a.y;
      if (!up && !down) continue;
      if (!CrossesRightOf(a, b, x, y)) continue;
      ++crossings;
      winding += up ? 1 : -1;
    }
  }
  return rule == FillRule::Winding ? winding != 0 : (crossings % 2) == 1;
}

void RegionTracer::AddFigure(const float* x, const float* y, std::size_t count) {
  std::vector<DevicePoint> figure;
  figure.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto convert = [this](float v) {
      return rounding_ == Rounding::Nearest ? RoundToInt32(v) : TruncateToInt32(v);
    };
    const auto px = convert(x[i]);
    const auto py = convert(y[i]);
    if (!px || !py) {
      failed_ = true;
      return;
    }
    figure.push_back({*px, *py});
  }
  if (!figure.empty()) region_.AddFigure(std::move(figure));
}

PolygonRegion RegionTracer::Take() const { return failed_ ? PolygonRegion{} : region_; }

}  // namespace Geometry
