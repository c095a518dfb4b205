/*
 * Keeps one spatial grid per field object list, so the engine's tests only visit objects near a
 * point, box or sensor cone. Build takes each object's reach and grows it by a margin. It sizes
 * cells to about one object per cell and records which cells each object covers. An object whose
 * reach is too large or lies outside the grid goes on an everywhere list that every query returns.
 * Fill packs the cells into one array with start offsets. ObjectMoved re-places a single object,
 * and in plain scan mode no grid is built and queries list every object.
 */
#include "simulation/FieldIndex.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "field/KindThing.h"
#include "field/ThingGeometry.h"
#include "field/ThingOutline.h"
#include "program/Release.h"

namespace {

// Covers the rounding of the exact tests: their answers never reach this
// far beyond an object's bounds (regions already count their whole
// centimetres).
constexpr float kMargin = 1.0f;
// An object that would fill more cells than this is visited by every query.
constexpr long kMostCellsPerObject = 4096;
// Directions of points near the cone's edges are judged with rounding.
constexpr double kConeWidening = 0.02;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

// An empty box on either side gives the other, so two empty boxes give an empty box.
std::optional<FieldBox> Join(const std::optional<FieldBox>& a, const std::optional<FieldBox>& b) {
  if (!a) return b;
  if (!b) return a;
  return Union(*a, *b);
}

// The circle of the object's centre and first size, as the source models,
// the fan and the sensors' circular walls see it.
FieldBox CircleBox(const CThing& t) {
  // fabs gives a negative size the same box; a box that is not finite becomes the whole plane,
  // which every query meets.
  const float r = std::fabs(t.m_size1);
  const FieldBox box{t.m_x - r, t.m_x + r, t.m_y - r, t.m_y + r};
  return IsFinite(box) ? box : kWholePlane;
}

// Every place at which one of the engine's tests can find an object of the list.
std::optional<FieldBox> ReachOf(const CThing& t, FieldList list) {
  // Bands are reached only through their own box.
  std::optional<FieldBox> reach = ThingBox(t);
  switch (list) {
    case FieldList::Bands:
      return reach;
    case FieldList::Walls: {
      const bool rectOrCurved = t.m_kind == THING_RECT_WALL || t.m_kind == THING_CURVED_WALL;
      if (t.m_pShape) {
        // Without shape outlines the sensors know such walls by their own numbers.
        if (!ActiveRelease().sensorsSeeShapeOutlines) reach = Join(reach, rectOrCurved ? t.Outline().box : CircleBox(t));
      } else if (!rectOrCurved) {
        // A shapeless wall that is neither rectangle nor curved is reached as a circle.
        reach = Join(reach, CircleBox(t));
      }
      return reach;
    }
    default:
      // Every other list always adds the circle.
      return Join(reach, CircleBox(t));
  }
}

// Bounds are closed, so a box sharing an edge with the outer box counts as inside.
bool Inside(const FieldBox& inner, const FieldBox& outer) {
  return outer.minX <= inner.minX && inner.maxX <= outer.maxX && outer.minY <= inner.minY && inner.maxY <= outer.maxY;
}

// Keeps the everywhere list ascending, which EraseSorted's binary search relies on.
void InsertSorted(std::vector<std::uint32_t>& positions, std::uint32_t position) {
  positions.insert(std::lower_bound(positions.begin(), positions.end(), position), position);
}

void EraseSorted(std::vector<std::uint32_t>& positions, std::uint32_t position) {
  const auto found = std::lower_bound(positions.begin(), positions.end(), position);
  if (found != positions.end() && *found == position) positions.erase(found);
}

}  // namespace

void FieldIndex::Build(const FieldObjectLists* field, float fieldWidth, float fieldHeight, bool plainScan) {
  // The counter is static, so each build of any FieldIndex gets a number no other build has had.
  static std::atomic<std::uint64_t> builds{0};
  build_ = ++builds;
  ++version_;
  plainScan_ = plainScan;
  for (std::size_t l = 0; l < grids_.size(); ++l) {
    ListGrid& grid = grids_[l];
    // Resetting the grid drops old cells; without a field its objects stay null and queries return
    // nothing.
    grid = ListGrid{};
    if (!field) continue;
    grid.objects = &field->lists[l];
    // In plain scan mode only the object list is kept, and queries list every position.
    if (plainScan) continue;
    const std::size_t count = grid.objects->size();
    grid.entries.assign(count, Entry{});
    grid.visited.assign(count, 0);

    // The grid spans the field and every object that can be in a cell.
    std::vector<std::optional<FieldBox>> reaches(count);
    std::optional<FieldBox> extent;
    // The field spans x from 0 to the width and y from minus the height up to 0.
    const FieldBox area{0.0f, fieldWidth, -fieldHeight, 0.0f};
    const bool hasArea = WithinLimit(area) && fieldWidth > 0.0f && fieldHeight > 0.0f;
    if (hasArea) extent = area;
    std::size_t inCells = 0;
    for (std::size_t i = 0; i < count; ++i) {
      reaches[i] = ReachOf(*(*grid.objects)[i], static_cast<FieldList>(l));
      // Only a reach within the limit counts toward the extent and the cell sizing; others later
      // fall to the everywhere list in Place.
      if (reaches[i] && WithinLimit(Grown(*reaches[i], kMargin))) {
        extent = Join(extent, Grown(*reaches[i], kMargin));
        ++inCells;
      }
    }
    if (inCells > 0 && extent) {
      // Cells about as many as objects, each about an object's share of
      // the field (or, without a field, of the objects' extent).
      grid.extent = *extent;
      const double width = std::max<double>(extent->maxX - extent->minX, 1.0);
      const double height = std::max<double>(extent->maxY - extent->minY, 1.0);
      const double shared = hasArea ? static_cast<double>(fieldWidth) * fieldHeight : width * height;
      // Example: a 1000 by 500 field with 50 objects gives sqrt(500000 / 50) = 100, so 10 columns
      // by 5 rows, and 50 cells does not exceed 4 * 50 + 16 = 216.
      double cell = std::max(std::sqrt(shared / static_cast<double>(inCells)), 1.0);
      const auto columns = [&] { return static_cast<long>(std::ceil(width / cell)); };
      const auto rows = [&] { return static_cast<long>(std::ceil(height / cell)); };
      while (columns() * rows() > 4 * static_cast<long>(inCells) + 16) cell *= 1.25;
      grid.cell = static_cast<float>(cell);
      grid.perCell = 1.0 / cell;
      grid.columns = static_cast<int>(columns());
      grid.rows = static_cast<int>(rows());
    }
    // Every object is placed even without cells. With no columns, Place puts a reached object on
    // the everywhere list, and an object with no reach gets a blank entry.
    for (std::size_t i = 0; i < count; ++i) grid.Place(static_cast<std::uint32_t>(i), reaches[i]);
    grid.Fill();
  }
  // Lit lights are gathered after the grids, because Grid(Light).objects is only set by the loop
  // above.
  GatherLitLights();
}

void FieldIndex::GatherLitLights() {
  litLights_.x.clear();
  litLights_.y.clear();
  const ThingList* lights = Grid(FieldList::Light).objects;
  if (!lights) return;
  for (const auto& light : *lights) {
    // Only lit lights are kept, with their x and y in parallel arrays.
    if (light->m_lit == 0) continue;
    litLights_.x.push_back(light->m_x);
    litLights_.y.push_back(light->m_y);
  }
}

void FieldIndex::ObjectMoved(const CThing& object) {
  // The version changes on every move, even for an object that is not in any list.
  ++version_;
  const ThingList* lights = Grid(FieldList::Light).objects;
  const auto isObject = [&](const auto& light) { return light.get() == &object; };
  // A light that moved may have changed the lit positions, so they are gathered again.
  if (lights && std::any_of(lights->begin(), lights->end(), isObject)) GatherLitLights();
  if (plainScan_) return;
  for (std::size_t l = 0; l < grids_.size(); ++l) {
    ListGrid& grid = grids_[l];
    if (!grid.objects) continue;
    for (std::size_t i = 0; i < grid.objects->size() && i < grid.entries.size(); ++i) {
      if ((*grid.objects)[i].get() != &object) continue;
      const auto position = static_cast<std::uint32_t>(i);
      // The copy is needed because Remove blanks the entry.
      const Entry before = grid.entries[position];
      grid.Remove(position);
      grid.Place(position, ReachOf(object, static_cast<FieldList>(l)));
      // A small move mostly stays within the same cells: only its bounds
      // there change. Else the cells are laid out afresh.
      const Entry& after = grid.entries[position];
      // Same cells means only the stored box changed, and Rebound can patch it in place; otherwise
      // the whole cell array is rebuilt.
      const bool sameCells = before.where == Where::Cells && after.where == Where::Cells &&
                             before.cellX0 == after.cellX0 && before.cellY0 == after.cellY0 &&
                             before.cellX1 == after.cellX1 && before.cellY1 == after.cellY1;
      if (sameCells) {
        grid.Rebound(position);
      } else {
        grid.Fill();
      }
      // Only the first position holding the object is updated.
      return;
    }
  }
}

void FieldIndex::PositionsNear(FieldList list, float x, float y, float reach, std::vector<std::size_t>& positions) const {
  positions.clear();
  const ListGrid& grid = Grid(list);
  if (!grid.objects) return;
  // No query box, whether from plain scan or from QueryBox, means every position is listed.
  const std::optional<FieldBox> query = plainScan_ ? std::nullopt : QueryBox(x, y, reach);
  if (!query) {
    for (std::size_t i = 0; i < grid.objects->size(); ++i) positions.push_back(i);
    return;
  }
  // Objects on the everywhere list are included without testing their box.
  positions.assign(grid.everywhere.begin(), grid.everywhere.end());
  if (grid.HasCells() && Meet(*query, grid.extent)) {
    const CellRange range = grid.CellsOf(*query);
    for (int row = range.y0; row <= range.y1; ++row) {
      for (int column = range.x0; column <= range.x1; ++column) {
        for (const CellItem& item : grid.Cell(column, row)) {
          if (Meet(item.box, *query) && grid.FirstInRange(item, range, column, row)) positions.push_back(item.position);
        }
      }
    }
  }
  // Sorting returns positions in ascending list order.
  std::sort(positions.begin(), positions.end());
}

bool FieldIndex::GatherNear(FieldList list, const FieldBox& area, std::vector<NearObject>& objects) const {
  objects.clear();
  // False means the index cannot narrow this search and the list is left empty; true with nothing
  // gathered means the list has no objects.
  if (plainScan_ || !WithinLimit(area)) return false;
  const ListGrid& grid = Grid(list);
  if (!grid.objects) return true;
  // Objects on the everywhere list carry the whole plane as their box, since their own box is not
  // tested.
  for (const std::uint32_t position : grid.everywhere) objects.push_back({kWholePlane, position});
  GatherCellObjects(grid, area, objects);
  return true;
}

void FieldIndex::GatherCellObjects(const ListGrid& grid, const FieldBox& area, std::vector<NearObject>& objects) const {
  if (!grid.HasCells() || !Meet(area, grid.extent)) return;
  const CellRange range = grid.CellsOf(area);
  for (int row = range.y0; row <= range.y1; ++row) {
    for (int column = range.x0; column <= range.x1; ++column) {
      for (const CellItem& item : grid.Cell(column, row)) {
        if (Meet(item.box, area) && grid.FirstInRange(item, range, column, row)) {
          objects.push_back({item.box, item.position});
        }
      }
    }
  }
}

namespace {

// How far `axis` lies past `low`, counter-clockwise, in [0, 2*pi): the
// turn between them brought within one turn, then above 0. Within a turn
// either way, as a cone's edges about the field's directions mostly lie,
// that takes no division: a value below one turn is its own remainder,
// and between one and two turns less one turn is exact.
double TurnPast(double axis, double low) {
  const double turn = axis - low;
  // A turn of a full circle or more is reduced with fmod, then raised into [0, 2*pi).
  if (!(std::fabs(turn) < kTwoPi)) return std::fmod(std::fmod(turn, kTwoPi) + kTwoPi, kTwoPi);
  const double raised = turn + kTwoPi;
  // Example: axis 0 and low 0.5 give turn -0.5, raised to about 5.78, which is returned; low -0.5
  // gives 0.5 + 2*pi, so one turn is taken off, giving 0.5.
  if (raised < kTwoPi) return raised;
  return raised < 2 * kTwoPi ? raised - kTwoPi : 0.0;
}

}  // namespace

FieldIndex::ConeEdges::ConeEdges(float lowEdge, float highEdge)
    : low(static_cast<double>(lowEdge) - kConeWidening), high(static_cast<double>(highEdge) + kConeWidening) {
  lowTurn = {std::cos(low), std::sin(low)};
  highTurn = {std::cos(high), std::sin(high)};
  for (int quarter = 0; quarter < 4; ++quarter) {
    // Marks each axis direction (quarter * pi/2) that lies within the cone. With low -0.3 and high
    // 0.3, quarter 0 gives TurnPast 0.3 <= 0.6, so it is crossed; quarter 1 gives about 1.87, so
    // it is not.
    crossed[static_cast<std::size_t>(quarter)] = TurnPast(quarter * kHalfPi, low) <= high - low;
  }
}

const FieldIndex::ConeEdges& FieldIndex::EdgesOf(float lowEdge, float highEdge) const {
  const auto low = std::bit_cast<std::uint32_t>(lowEdge);
  const auto high = std::bit_cast<std::uint32_t>(highEdge);
  // Both edges' bits are mixed into one slot index, and a slot holds only its last edges.
  const std::uint32_t mixed = (low ^ (high * 0x9E3779B1u)) * 0x85EBCA6Bu;
  KeptEdges& kept = keptEdges_[(mixed >> 28) % kKeptEdges];
  // The stored bits are compared exactly, so a reused entry is the very one that would be built
  // afresh.
  if (!kept.edges || kept.low != low || kept.high != high) {
    kept.low = low;
    kept.high = high;
    kept.edges.emplace(lowEdge, highEdge);
  }
  return *kept.edges;
}

FieldBox FieldIndex::ConeSlice(Geometry::PointF from, const ConeEdges& edges, float near, float far) {
  // The first take replaces the apex, so the apex is inside the box only when near is 0.
  double minX = from.x, maxX = from.x, minY = from.y, maxY = from.y;
  bool first = true;
  const auto take = [&](const ConeEdges::Direction& direction, double distance) {
    const double x = from.x + distance * direction.c;
    const double y = from.y + distance * direction.s;
    if (first) {
      minX = maxX = x;
      minY = maxY = y;
      first = false;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const double distance : {static_cast<double>(near), static_cast<double>(far)}) {
    take(edges.lowTurn, distance);
    take(edges.highTurn, distance);
  }
  // The far arc bulges out where it crosses an axis direction.
  static const std::array<ConeEdges::Direction, 4> kAxes = [] {
    std::array<ConeEdges::Direction, 4> axes{};
    for (std::size_t quarter = 0; quarter < 4; ++quarter) {
      const double axis = static_cast<int>(quarter) * kHalfPi;
      axes[quarter] = {std::cos(axis), std::sin(axis)};
    }
    return axes;
  }();
  for (std::size_t quarter = 0; quarter < 4; ++quarter) {
    // The far arc reaches furthest along any axis direction that the cone spans.
    if (edges.crossed[quarter]) take(kAxes[quarter], far);
  }
  // Slack grows with the distance, for example 0.11 at a far distance of 100.
  const double slack = 1.0e-3 * far + 0.01;
  return {static_cast<float>(minX - slack), static_cast<float>(maxX + slack), static_cast<float>(minY - slack),
          static_cast<float>(maxY + slack)};
}

void FieldIndex::ListGrid::Place(std::uint32_t position, const std::optional<FieldBox>& reach) {
  Entry& entry = entries[position];
  entry = Entry{};
  if (!reach) return;
  entry.box = Grown(*reach, kMargin);
  // An object goes into cells only when the grid exists and its grown box lies within the limit
  // and wholly inside the extent.
  if (columns > 0 && rows > 0 && WithinLimit(entry.box) && Inside(entry.box, extent)) {
    const CellRange range = CellsOf(entry.box);
    const long count = static_cast<long>(range.x1 - range.x0 + 1) * static_cast<long>(range.y1 - range.y0 + 1);
    // An object covering more cells than the limit is put on the everywhere list instead.
    if (count <= kMostCellsPerObject) {
      entry.where = Where::Cells;
      entry.cellX0 = range.x0;
      entry.cellY0 = range.y0;
      entry.cellX1 = range.x1;
      entry.cellY1 = range.y1;
      return;
    }
  }
  entry.where = Where::Everywhere;
  InsertSorted(everywhere, position);
}

void FieldIndex::ListGrid::Remove(std::uint32_t position) {
  Entry& entry = entries[position];
  // Erasing from the everywhere list keeps it in step with the entries.
  if (entry.where == Where::Everywhere) EraseSorted(everywhere, position);
  entry = Entry{};
}

void FieldIndex::ListGrid::Fill() {
  cellStart.clear();
  cellItems.clear();
  // With no cells both arrays stay empty, and every placed object is on the everywhere list.
  if (columns <= 0 || rows <= 0) return;
  const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  const auto forCells = [&](const Entry& entry, const auto& take) {
    for (int row = entry.cellY0; row <= entry.cellY1; ++row) {
      for (int column = entry.cellX0; column <= entry.cellX1; ++column) {
        take(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column));
      }
    }
  };
  // Each cell's count, then where each cell starts; the entries in
  // ascending position leave every cell's objects ascending.
  cellStart.assign(cellCount + 1, 0);
  for (const Entry& entry : entries) {
    if (entry.where == Where::Cells) forCells(entry, [&](std::size_t k) { ++cellStart[k + 1]; });
  }
  // The counts become start offsets: counts 2 and 1 in cells 0 and 1 turn cellStart from 0, 2, 1
  // into 0, 2, 3.
  for (std::size_t k = 0; k < cellCount; ++k) cellStart[k + 1] += cellStart[k];
  cellItems.resize(cellStart[cellCount]);
  // Each cell's write cursor starts at that cell's offset.
  std::vector<std::uint32_t> next(cellStart.begin(), cellStart.end() - 1);
  for (std::size_t position = 0; position < entries.size(); ++position) {
    const Entry& entry = entries[position];
    if (entry.where != Where::Cells) continue;
    forCells(entry, [&](std::size_t k) { cellItems[next[k]++] = CellItem{entry.box, static_cast<std::uint32_t>(position)}; });
  }
}

void FieldIndex::ListGrid::Rebound(std::uint32_t position) {
  const Entry& entry = entries[position];
  for (int row = entry.cellY0; row <= entry.cellY1; ++row) {
    for (int column = entry.cellX0; column <= entry.cellX1; ++column) {
      const std::size_t k = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
      const auto begin = cellItems.begin() + cellStart[k];
      const auto end = cellItems.begin() + cellStart[k + 1];
      // The binary search relies on each cell's items being in ascending position, as Fill leaves
      // them.
      const auto found = std::lower_bound(begin, end, position,
                                          [](const CellItem& item, std::uint32_t p) { return item.position < p; });
      if (found != end && found->position == position) found->box = entry.box;
    }
  }
}

std::uint32_t FieldIndex::ListGrid::NextVisit() const {
  // When the counter wraps to 0, every mark is cleared and counting restarts at 1, so an old mark
  // never equals the current visit.
  if (++visit == 0) {
    std::fill(visited.begin(), visited.end(), 0);
    visit = 1;
  }
  return visit;
}
