#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "field/Painter.h"

namespace Geometry {

// A region made of closed integer polygons, as point tests on the field see
// a shape: its outline in whole centimetres. A point is inside when it lies
// in the half-open interior (the left and lower edges belong to the region,
// the right and upper ones do not) under the given fill rule.
class PolygonRegion {
 public:
  // The smallest box holding every point of every figure.
  struct Bounds {
    std::int32_t minX, minY, maxX, maxY;
  };

  // The points inside in one row from `first` to `last`, both included.
  struct Run {
    std::int32_t first, last;
  };
  // Per row of the box, the runs of points inside under one fill rule:
  // what walking the edges would answer, worked out once per row so that
  // a point test is a look-up.
  class Rows {
   public:
    // Row y's runs, left to right; none outside the box.
    std::span<const Run> At(std::int32_t y) const {
      if (y < minY_ || y > maxY_) return {};
      const auto row = static_cast<std::size_t>(std::int64_t{y} - minY_);
      return {runs_.data() + rowStart_[row], runs_.data() + rowStart_[row + 1]};
    }
    bool Holds(std::int32_t x, std::int32_t y) const {
      for (const Run& run : At(y)) {
        if (run.first <= x && x <= run.last) return true;
      }
      return false;
    }

   private:
    friend class PolygonRegion;
    std::int32_t minY_ = 0;
    std::int32_t maxY_ = -1;
    std::vector<std::uint32_t> rowStart_;  // per row, its first run; one more at the end
    std::vector<Run> runs_;
  };

  // A figure's last point joins its first.
  void AddFigure(std::vector<DevicePoint> figure);
  bool Contains(std::int32_t x, std::int32_t y, FillRule rule) const;
  // Contains for some of the points.
  bool ContainsAny(std::span<const DevicePoint> points, FillRule rule) const;
  // Contains' answer found by walking every edge of every figure: what the
  // kept rows must equal, and what very large regions do.
  bool WalkContains(std::int32_t x, std::int32_t y, FillRule rule) const;
  // False only when no point of the rectangle (corners included) lies in
  // the region; true when one does, or when the region is too large to
  // keep its rows (see below) and cannot tell at once.
  bool MightContainAny(std::int32_t left, std::int32_t bottom, std::int32_t right, std::int32_t top,
                       FillRule rule) const;
  // The rows under the rule, for tests of many points; none for a region
  // of very many rows or crossings, which keeps no rows and walks its
  // edges for every point instead.
  const Rows* KeptRows(FillRule rule) const;
  bool Empty() const { return figures_.empty(); }
  // Meaningful only for a region that is not empty.
  const Bounds& Box() const { return bounds_; }
  const std::vector<std::vector<DevicePoint>>& Figures() const { return figures_; }

 private:
  struct RowRuns {
    bool kept = false;
    Rows rows;
  };
  const RowRuns& RunsFor(FillRule rule) const;
  bool InBox(std::int32_t x, std::int32_t y) const {
    return x >= bounds_.minX && x <= bounds_.maxX && y >= bounds_.minY && y <= bounds_.maxY;
  }
  RowRuns BuildRuns(FillRule rule) const;

  std::vector<std::vector<DevicePoint>> figures_;
  Bounds bounds_{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  mutable std::array<std::optional<RowRuns>, 2> runs_;  // by fill rule, built on first use
};

// Collects figures from float points, truncated or rounded to integers.
// One point that has no integer value (NaN) leaves the whole region empty.
class RegionTracer {
 public:
  enum class Rounding { Truncate, Nearest };
  explicit RegionTracer(Rounding rounding = Rounding::Truncate) : rounding_(rounding) {}

  void AddFigure(const float* x, const float* y, std::size_t count);
  PolygonRegion Take() const;

 private:
  Rounding rounding_;
  bool failed_ = false;
  PolygonRegion region_;
};

}  // namespace Geometry
