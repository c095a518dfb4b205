#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "field/FieldBox.h"
#include "field/Points.h"

// A closed polygon (its first point again at its end) with the boxes of
// its runs of edges, and of its spans of runs, so that a test that looks
// at one place can pass over the runs that lie far from it, a span at a
// time.
class ClosedOutline {
 public:
  // Points a run brings; run k holds points k * kRun up to (k + 1) * kRun - 1
  // and the edges that end at them.
  static constexpr std::size_t kRun = 8;
  // Runs a span brings; span k holds runs k * kSpan up to (k + 1) * kSpan - 1.
  static constexpr std::size_t kSpan = 4;

  ClosedOutline() = default;
  // The polygon of the points, closed; no points, no polygon.
  explicit ClosedOutline(std::vector<Geometry::PointF> points);

  std::span<const Geometry::PointF> Points() const { return points_; }
  bool Empty() const { return points_.empty(); }
  // The box of every point; the whole plane when one is not finite.
  const FieldBox& Box() const { return box_; }
  std::size_t RunCount() const { return runBoxes_.size(); }
  // The box of run k's points and of the point before its first (so it
  // holds the run's edges); the whole plane when one is not finite.
  const FieldBox& RunBox(std::size_t run) const { return runBoxes_[run]; }
  // The positions of run k's points.
  std::size_t RunBegin(std::size_t run) const { return run * kRun; }
  std::size_t RunEnd(std::size_t run) const { return std::min((run + 1) * kRun, points_.size()); }
  // The length of run k's shortest edge (0 when one is not finite; none:
  // infinite).
  float RunShortestEdge(std::size_t run) const { return runShortestEdges_[run]; }

  std::size_t SpanCount() const { return spanBoxes_.size(); }
  // The box of span k's runs: the whole plane when one is not finite.
  const FieldBox& SpanBox(std::size_t span) const { return spanBoxes_[span]; }
  // The positions of span k's runs.
  std::size_t SpanBegin(std::size_t span) const { return span * kSpan; }
  std::size_t SpanEnd(std::size_t span) const { return std::min((span + 1) * kSpan, runBoxes_.size()); }

 private:
  std::vector<Geometry::PointF> points_;
  std::vector<FieldBox> runBoxes_;
  std::vector<FieldBox> spanBoxes_;
  std::vector<float> runShortestEdges_;
  FieldBox box_{};
};
