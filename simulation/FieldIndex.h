#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "field/FieldBox.h"
#include "field/FieldLists.h"
#include "field/Points.h"
#include "simulation/LightDistances.h"

// The engine's broad phase. For each field list, a uniform grid whose cells
// list the objects whose bounds meet them: a sensor or a collision test
// looks at the objects near it, not at the whole field, so a run goes as
// fast on a large field as on a small one.
//
// An object's bounds hold every place at which any of the engine's exact
// tests can find it (by its shape, by its own numbers, as the circle the
// obstacle sensors or the source models see), grown by a margin that
// covers rounding; the exact tests then decide. The queries visit objects
// in list order where the answer depends on it, so every sensor value and
// every move is the same as with a plain scan of the lists. An object whose
// bounds are not finite, lie very far out or would fill too many cells is
// visited by every query of its list; a query that is not finite or
// reaches very far visits every object, as a plain scan does.
//
// The index holds positions in the lists, not objects: it must be built
// again (Build) when objects are added to or removed from the lists, and
// told about every object that moves or changes shape (ObjectMoved).
// Single-threaded, like the engine.
//
// It also keeps the centres of the lit lights, which the light-direction
// sensor adds up over the whole field: lights are lit or dark for a whole
// run (only fires go out).
class FieldIndex {
 public:
  // Indexes the lists of the field (nothing for a null one) for the active
  // release. The grids span the field's area and every object. With
  // `plainScan` there are no grids: every query visits every object of its
  // list, in list order (for the tests that hold the grids to that).
  void Build(const FieldObjectLists* field, float fieldWidth, float fieldHeight, bool plainScan = false);
  // The object has moved or changed shape since the index was built.
  void ObjectMoved(const CThing& object);

  // Calls `visit(const CThing&)` for the objects of the list whose bounds
  // meet the square of half side `reach` about (x, y), each once, in no
  // particular order, until it answers true; true when it did. Every
  // object the disc of radius `reach` about (x, y) can touch is among them.
  template <class Visit>
  bool AnyNear(FieldList list, float x, float y, float reach, Visit&& visit) const;

  // The last object of the list, in list order, for which `holds(object)`
  // is true among those whose bounds hold (x, y); null when there is none.
  template <class Holds>
  const CThing* LastAt(FieldList list, float x, float y, Holds&& holds) const;

  // The positions in the list of the objects whose bounds meet the square
  // of half side `reach` about (x, y), ascending.
  void PositionsNear(FieldList list, float x, float y, float reach, std::vector<std::size_t>& positions) const;

  // An object a query may visit, with its bounds.
  struct NearObject {
    FieldBox box;
    std::uint32_t position;
  };
  // The objects of the list that AnyNear may visit for a square within
  // `area`, each once, in no particular order: those whose bounds meet the
  // area, and those every query visits (with the whole plane for bounds).
  // A caller that asks about many squares within one area looks at these
  // alone. False, with none gathered, when the area is not finite or
  // reaches too far for the grid, or the index scans plainly: a query
  // there may visit every object.
  bool GatherNear(FieldList list, const FieldBox& area, std::vector<NearObject>& objects) const;
  // The list's object at the position.
  const CThing& ObjectAt(FieldList list, std::uint32_t position) const { return Grid(list).Object(position); }

  // The smallest of `nearest` and the objects' echoes over the objects of
  // the list that can echo within the cone from `from` between the
  // directions `lowEdge` and `highEdge` (radians, less than a half turn
  // apart), given that every echo is a distance from `from` to a point of
  // its object inside the cone. `echo(object, nearest)` answers the
  // smaller of the object's echo and the nearest so far. Walks outwards
  // from `from` along the cone, the objects of each stretch nearest first,
  // and stops once nothing farther can be nearer.
  //
  // With `around`, what one walk gathered serves the next ones along cones
  // of the same directions from nearby points (a robot that drives on
  // reads its sensor again a few millimetres further on): the objects
  // whose bounds meet an area about the cone, kept for the caller. A walk
  // looks at those alone when the part of its cone up to the nearest echo
  // they give lies within that area: no other object can echo nearer.
  struct ConeNeighbours;
  template <class Echo>
  float NearestAlongCone(FieldList list, Geometry::PointF from, float lowEdge, float highEdge, float nearest,
                         Echo&& echo, ConeNeighbours* around = nullptr) const;

  // The centres of the light list's lit objects, in list order.
  const LightCentres& LitLights() const { return litLights_; }

  // Goes up by one with every Build and ObjectMoved (from 1, never 0):
  // what was worked out about the field at one version holds while the
  // version stays.
  std::uint64_t version() const { return version_; }

 private:
  // Where a query finds an object: in the cells its grown bounds cover;
  // everywhere (every query of its list visits it); or nowhere, for an
  // object that no test can find.
  enum class Where { Cells, Everywhere, Nowhere };
  struct Entry {
    Where where = Where::Nowhere;
    FieldBox box{};
    int cellX0 = 0, cellY0 = 0, cellX1 = -1, cellY1 = -1;
  };
  // An object in a cell, with its grown bounds at hand: the queries look
  // at a cell's objects one after another.
  struct CellItem {
    FieldBox box;
    std::uint32_t position;
  };
  // A range of cells, inclusive.
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0 || y1 < y0; }
  };

  // An object met on a walk along a cone, and how far its bounds lie
  // (squared).
  struct Candidate {
    double distanceSquared;
    std::uint32_t position;
    bool operator<(const Candidate& other) const {
      return distanceSquared < other.distanceSquared ||
             (distanceSquared == other.distanceSquared && position < other.position);
    }
  };

  struct ListGrid {
    const ThingList* objects = nullptr;
    std::vector<Entry> entries;              // by position in the list
    std::vector<std::uint32_t> everywhere;   // ascending
    FieldBox extent{};                       // the cells' area
    float cell = 1.0f;                       // side of a cell
    double perCell = 1.0;                    // 1 / cell
    int columns = 0;
    int rows = 0;
    // The cells' objects in one stretch, cell after cell, row by row, each
    // cell's by ascending position; cell k's run from cellStart[k] up to
    // cellStart[k + 1]. A walk over neighbouring cells reads on in memory.
    std::vector<std::uint32_t> cellStart;  // none: no cells
    std::vector<CellItem> cellItems;
    mutable std::vector<std::uint32_t> visited;     // NearestAlongCone's marks
    mutable std::uint32_t visit = 0;
    mutable std::vector<Candidate> candidates;      // NearestAlongCone's stretch

    const CThing& Object(std::uint32_t position) const { return *(*objects)[position]; }
    // Queries and objects find their cells through the same rising
    // function, so that boxes that meet share a cell.
    int Column(float x) const {
      const double column = (static_cast<double>(x) - extent.minX) * perCell;
      return static_cast<int>(std::clamp(column, 0.0, static_cast<double>(columns - 1)));
    }
    int Row(float y) const {
      const double row = (static_cast<double>(y) - extent.minY) * perCell;
      return static_cast<int>(std::clamp(row, 0.0, static_cast<double>(rows - 1)));
    }
    CellRange CellsOf(const FieldBox& box) const {
      return {Column(box.minX), Row(box.minY), Column(box.maxX), Row(box.maxY)};
    }
    // An object in several of the range's cells is visited in just one of
    // them: the first, by row and by column, that its bounds and the range
    // share.
    bool FirstInRange(const CellItem& item, const CellRange& range, int column, int row) const {
      return column == std::max(Column(item.box.minX), range.x0) && row == std::max(Row(item.box.minY), range.y0);
    }
    bool HasCells() const { return !cellStart.empty(); }
    std::span<const CellItem> Cell(int column, int row) const {
      const std::size_t k = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
      return std::span(cellItems).subspan(cellStart[k], cellStart[k + 1] - cellStart[k]);
    }
    // Sets the object's entry from its bounds; its cells follow at the next Fill.
    void Place(std::uint32_t position, const std::optional<FieldBox>& bounds);
    void Remove(std::uint32_t position);
    // Lays out the cells' objects afresh from the entries.
    void Fill();
    // Gives the object's items its entry's bounds, in the cells they are in.
    void Rebound(std::uint32_t position);
    // A fresh mark for one walk.
    std::uint32_t NextVisit() const;
  };

  // A walk's cone is gathered about when its echo lies within this many
  // cells, up to this far beyond the echo and with this much room about
  // (centimetres): enough for a robot driving on to read a few dozen times.
  static constexpr float kMostCellsAhead = 4.0f;
  static constexpr float kGatherAhead = 10.0f;
  static constexpr float kGatherAround = 10.0f;

  // Beyond this distance from the origin rounding would outgrow the
  // margin: objects there are in no cell, queries there scan their list.
  static constexpr float kGridLimit = 1.0e6f;
  static bool WithinLimit(const FieldBox& box) {
    return IsFinite(box) && box.minX >= -kGridLimit && box.maxX <= kGridLimit && box.minY >= -kGridLimit &&
           box.maxY <= kGridLimit;
  }
  // The query's square, or none when it is not finite or reaches too far
  // for the grid (the query then visits every object).
  static std::optional<FieldBox> QueryBox(float x, float y, float reach) {
    if (!(reach >= 0.0f)) return std::nullopt;
    const FieldBox box{x - reach, x + reach, y - reach, y + reach};
    if (!WithinLimit(box)) return std::nullopt;
    return box;
  }
  static bool Meet(const FieldBox& a, const FieldBox& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
  }
  // How far the box lies from the point, squared (it holds the point: 0).
  static double DistanceSquared(Geometry::PointF p, const FieldBox& box) {
    const double dx = std::max({box.minX - p.x, 0.0f, p.x - box.maxX});
    const double dy = std::max({box.minY - p.y, 0.0f, p.y - box.maxY});
    return dx * dx + dy * dy;
  }
  // A box that far comes nearer to the point than `distance`.
  static bool Nearer(double distanceSquared, float distance) {
    return distanceSquared < static_cast<double>(distance) * distance;
  }
  // A cone's edge directions, widened a little, and the axis directions
  // between them, worked out once for all the slices of a walk.
  struct ConeEdges {
    ConeEdges(float lowEdge, float highEdge);
    struct Direction {
      double c, s;  // cosine and sine
    };
    double low, high;
    Direction lowTurn{}, highTurn{};
    std::array<bool, 4> crossed{};  // the axis directions 0, pi/2, pi, 3pi/2

    // Some point of the box may lie within the widened cone from `from`:
    // the box is not wholly clockwise of its low edge's line nor wholly
    // counter-clockwise of its high edge's line. A box that holds `from`
    // always may.
    bool MayMeet(Geometry::PointF from, const FieldBox& box) const {
      const double centreX = (static_cast<double>(box.minX) + box.maxX) / 2 - from.x;
      const double centreY = (static_cast<double>(box.minY) + box.maxY) / 2 - from.y;
      const double halfWidth = (static_cast<double>(box.maxX) - box.minX) / 2;
      const double halfHeight = (static_cast<double>(box.maxY) - box.minY) / 2;
      constexpr double kSlack = 0.01;
      const auto leftOf = [&](const Direction& edge, double sign) {
        const double centre = edge.c * centreY - edge.s * centreX;
        const double spread = std::fabs(edge.s) * halfWidth + std::fabs(edge.c) * halfHeight;
        return sign * centre + spread >= -kSlack;
      };
      return leftOf(lowTurn, 1.0) && leftOf(highTurn, -1.0);
    }
  };

 public:
  // The objects about a walk's cone, kept between walks (see NearestAlongCone).
  struct ConeNeighbours {
    std::uint64_t build = 0;    // the index's build that gathered them
    std::uint64_t version = 0;  // its version then; 0: none
    FieldList list = FieldList::Walls;
    std::uint32_t lowBits = 0, highBits = 0;  // the cone's edge directions
    FieldBox area{};
    std::vector<NearObject> objects;  // those in cells (not those in every query)
    // The last walk's edge directions: a cone walked along twice running
    // is worth gathering about.
    std::uint32_t lastLowBits = 0, lastHighBits = 0;
    // The position of the object that gave the last echo among the cell
    // objects (none: beyond the list).
    std::uint32_t echoed = std::numeric_limits<std::uint32_t>::max();
    // The edges of the last walk's cone, by their directions' bits: one
    // robot's sensor keeps its directions while the robot drives straight,
    // whatever the other robots' sensors do.
    std::uint32_t edgesLowBits = 0, edgesHighBits = 0;
    std::optional<ConeEdges> edges;
  };

 private:
  // A box holding the part of the cone between the distances `near` and
  // `far` from `from`.
  static FieldBox ConeSlice(Geometry::PointF from, const ConeEdges& edges, float near, float far);
  // The edges of the cone between the two directions, worked out once for
  // as long as they stay in their slot: a robot that drives straight walks
  // along the very same directions read after read, and working them out
  // takes four sines and cosines. Directions are told apart by their bits.
  const ConeEdges& EdgesOf(float lowEdge, float highEdge) const;
  // Gathers the cell objects whose bounds meet the area into `around`.
  void GatherCellObjects(const ListGrid& grid, const FieldBox& area, std::vector<NearObject>& objects) const;
  static bool Encloses(const FieldBox& outer, const FieldBox& inner) {
    return outer.minX <= inner.minX && inner.maxX <= outer.maxX && outer.minY <= inner.minY && inner.maxY <= outer.maxY;
  }

  const ListGrid& Grid(FieldList list) const { return grids_[static_cast<std::size_t>(list)]; }

  void GatherLitLights();

  struct KeptEdges {
    std::uint32_t low = 0, high = 0;
    std::optional<ConeEdges> edges;
  };
  static constexpr std::size_t kKeptEdges = 16;

  std::array<ListGrid, kFieldListCount> grids_;
  mutable std::array<KeptEdges, kKeptEdges> keptEdges_{};
  LightCentres litLights_;
  bool plainScan_ = false;
  std::uint64_t version_ = 1;
  // Every build of every index has its own number (none: 0), so that what
  // was gathered from one is never taken for another's.
  std::uint64_t build_ = 0;
};

template <class Visit>
bool FieldIndex::AnyNear(FieldList list, float x, float y, float reach, Visit&& visit) const {
  const ListGrid& grid = Grid(list);
  if (!grid.objects) return false;
  const std::optional<FieldBox> query = plainScan_ ? std::nullopt : QueryBox(x, y, reach);
  if (!query) {
    for (const auto& object : *grid.objects) {
      if (visit(*object)) return true;
    }
    return false;
  }
  for (const std::uint32_t position : grid.everywhere) {
    if (visit(grid.Object(position))) return true;
  }
  if (!grid.HasCells() || !Meet(*query, grid.extent)) return false;
  const CellRange range = grid.CellsOf(*query);
  if (range.x0 == range.x1 && range.y0 == range.y1) {
    // One cell (a point, mostly): each of its objects is there once.
    for (const CellItem& item : grid.Cell(range.x0, range.y0)) {
      if (Meet(item.box, *query) && visit(grid.Object(item.position))) return true;
    }
    return false;
  }
  for (int row = range.y0; row <= range.y1; ++row) {
    for (int column = range.x0; column <= range.x1; ++column) {
      for (const CellItem& item : grid.Cell(column, row)) {
        if (Meet(item.box, *query) && grid.FirstInRange(item, range, column, row) &&
            visit(grid.Object(item.position))) {
          return true;
        }
      }
    }
  }
  return false;
}

template <class Holds>
const CThing* FieldIndex::LastAt(FieldList list, float x, float y, Holds&& holds) const {
  const ListGrid& grid = Grid(list);
  if (!grid.objects) return nullptr;
  const std::optional<FieldBox> query = plainScan_ ? std::nullopt : QueryBox(x, y, 0.0f);
  if (!query) {
    for (auto object = grid.objects->rbegin(); object != grid.objects->rend(); ++object) {
      if (holds(**object)) return object->get();
    }
    return nullptr;
  }
  // The point's one cell and the objects in no cell, merged from the end.
  const bool inGrid = grid.HasCells() && Meet(*query, grid.extent);
  const std::span<const CellItem> cell = inGrid ? grid.Cell(grid.Column(x), grid.Row(y)) : std::span<const CellItem>();
  auto fromCell = cell.rbegin();
  auto fromEverywhere = grid.everywhere.rbegin();
  while (fromCell != cell.rend() || fromEverywhere != grid.everywhere.rend()) {
    const bool takeCell = fromEverywhere == grid.everywhere.rend() ||
                          (fromCell != cell.rend() && fromCell->position > *fromEverywhere);
    if (takeCell) {
      const CellItem& item = *fromCell++;
      if (Meet(item.box, *query) && holds(grid.Object(item.position))) return &grid.Object(item.position);
    } else if (const std::uint32_t position = *fromEverywhere++; holds(grid.Object(position))) {
      return &grid.Object(position);
    }
  }
  return nullptr;
}

template <class Echo>
float FieldIndex::NearestAlongCone(FieldList list, Geometry::PointF from, float lowEdge, float highEdge, float nearest,
                                   Echo&& echo, ConeNeighbours* around) const {
  const ListGrid& grid = Grid(list);
  if (!grid.objects) return nearest;
  // Far-out turns make the cone's edges too coarse to walk along.
  constexpr float kLargestEdge = 1.0e4f;
  if (plainScan_ || !QueryBox(from.x, from.y, 0.0f) ||
      !(std::fabs(lowEdge) < kLargestEdge && std::fabs(highEdge) < kLargestEdge)) {
    for (const auto& object : *grid.objects) nearest = echo(*object, nearest);
    return nearest;
  }
  for (const std::uint32_t position : grid.everywhere) nearest = echo(grid.Object(position), nearest);
  if (!grid.HasCells()) return nearest;

  const auto lowBits = std::bit_cast<std::uint32_t>(lowEdge);
  const auto highBits = std::bit_cast<std::uint32_t>(highEdge);
  if (around && (!around->edges || around->edgesLowBits != lowBits || around->edgesHighBits != highBits)) {
    around->edges.emplace(lowEdge, highEdge);
    around->edgesLowBits = lowBits;
    around->edgesHighBits = highBits;
  }
  const ConeEdges& edges = around ? *around->edges : EdgesOf(lowEdge, highEdge);
  // An echo more than this short of a slice's far end cannot come from
  // beyond it: rounding stays far below.
  constexpr float kEchoSlack = 1.0f;
  std::vector<Candidate>& candidates = grid.candidates;
  // The objects taken as candidates, nearest first: every echo of an
  // object lies at least as far as its bounds, so an echo rules out the
  // objects beyond it unseen. A stretch mostly brings a few.
  const auto echoCandidates = [&] {
    constexpr std::size_t kFew = 16;
    if (candidates.size() <= kFew) {
      for (std::size_t i = 1; i < candidates.size(); ++i) {
        const Candidate next = candidates[i];
        std::size_t j = i;
        for (; j > 0 && next < candidates[j - 1]; --j) candidates[j] = candidates[j - 1];
        candidates[j] = next;
      }
    } else {
      std::sort(candidates.begin(), candidates.end());
    }
    for (const Candidate& candidate : candidates) {
      if (!Nearer(candidate.distanceSquared, nearest)) break;
      const float before = nearest;
      nearest = echo(grid.Object(candidate.position), nearest);
      if (around && nearest < before) around->echoed = candidate.position;
    }
  };
  // Worked into each place that takes: a call would cost about a third as
  // much again as the tests.
  const auto take = [&](const FieldBox& box, std::uint32_t position) __attribute__((always_inline)) {
    const double distanceSquared = DistanceSquared(from, box);
    if (Nearer(distanceSquared, nearest) && edges.MayMeet(from, box)) candidates.push_back({distanceSquared, position});
  };

  // The object that gave the last walk's echo mostly gives this one too:
  // asked first, it rules out the others sooner.
  const std::uint32_t echoed = around ? around->echoed : std::numeric_limits<std::uint32_t>::max();
  const bool seeded = echoed < grid.objects->size();
  if (seeded) nearest = echo(grid.Object(echoed), nearest);

  if (around && around->build == build_ && around->version == version_ && around->list == list &&
      around->lowBits == lowBits && around->highBits == highBits) {
    candidates.clear();
    for (const NearObject& object : around->objects) {
      if (object.position != echoed) take(object.box, object.position);
    }
    echoCandidates();
    // The part of the cone up to the echo, and a centimetre about it:
    // every object that could echo nearer meets it.
    if (Encloses(around->area, Grown(ConeSlice(from, edges, 0.0f, nearest + kEchoSlack), 1.0f))) return nearest;
    // Else the walk goes on from the echo found: every echo is a distance
    // found by `echo`, so none is lost.
  }

  const std::uint32_t mark = grid.NextVisit();
  if (seeded) grid.visited[echoed] = mark;
  const auto visitCells = [&](const FieldBox& slice) {
    if (!Meet(slice, grid.extent)) return false;
    const CellRange range = grid.CellsOf(slice);
    candidates.clear();
    for (int row = range.y0; row <= range.y1; ++row) {
      for (int column = range.x0; column <= range.x1; ++column) {
        for (const CellItem& item : grid.Cell(column, row)) {
          if (grid.visited[item.position] == mark) continue;
          grid.visited[item.position] = mark;
          take(item.box, item.position);
        }
      }
    }
    echoCandidates();
    return true;
  };
  // How far the farthest cell lies: nothing of the grid beyond.
  const FieldBox& e = grid.extent;
  const float farthest = std::hypot(std::max(from.x - e.minX, e.maxX - from.x), std::max(from.y - e.minY, e.maxY - from.y));
  const bool fromInside = Meet(FieldBox{from.x, from.x, from.y, from.y}, e);
  for (int slice = 0;; ++slice) {
    const float near = static_cast<float>(slice) * grid.cell;
    const float far = static_cast<float>(slice + 1) * grid.cell;
    if (near > farthest) break;
    const FieldBox box = ConeSlice(from, edges, near, far);
    // The cone within the grid is convex and starts inside it: once a slice
    // misses the grid, every later one does.
    if (!visitCells(box) && fromInside) break;
    if (far - kEchoSlack >= nearest) break;
  }

  if (around) {
    // A cone walked along twice running, with an echo within a few cells,
    // is gathered about: its part up to the echo and a stretch beyond, and
    // room about that for the sensor to move.
    const bool again = around->lastLowBits == lowBits && around->lastHighBits == highBits;
    around->lastLowBits = lowBits;
    around->lastHighBits = highBits;
    around->version = 0;
    if (again && nearest <= kMostCellsAhead * grid.cell) {
      around->area = Grown(ConeSlice(from, edges, 0.0f, nearest + kEchoSlack + kGatherAhead), kGatherAround);
      if (WithinLimit(around->area)) {
        around->objects.clear();
        GatherCellObjects(grid, around->area, around->objects);
        around->build = build_;
        around->version = version_;
        around->list = list;
        around->lowBits = lowBits;
        around->highBits = highBits;
      }
    }
  }
  return nearest;
}
