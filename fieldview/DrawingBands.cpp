#include "fieldview/DrawingBands.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A band at least this many times as high as the pieces on average: then
// the pieces it shares with its neighbours add no more than about a
// quarter to its work.
constexpr double kBandPerPieceHeight = 4.0;

}  // namespace

int BandCount(int top, int bottom, int threads, int mostPerThread, std::span<const PieceRows> pieces) {
  threads = std::max(threads, 1);
  const int most = threads * std::max(mostPerThread, 1);
  double work = 0.0;
  double height = 0.0;  // rows times work
  for (const PieceRows& piece : pieces) {
    if (piece.last < piece.first) continue;
    const long long first = std::max<long long>(piece.first, top);
    const long long last = std::min<long long>(piece.last, static_cast<long long>(bottom) - 1);
    if (last < first) continue;
    work += piece.work;
    height += static_cast<double>(piece.cutAtEdges ? 1 : last - first + 1) * piece.work;
  }
  if (work <= 0.0 || height <= 0.0) return most;
  const double bands = (bottom - top) / (kBandPerPieceHeight * height / work);
  return std::clamp(static_cast<int>(bands), threads, most);
}

std::vector<int> BandEdges(int top, int bottom, int count, std::span<const PieceRows> pieces) {
  std::vector<int> edges;
  const int rows = bottom - top;
  if (rows <= 0) return edges;
  count = std::clamp(count, 1, rows);
  // Per row: the work of the pieces whose middle is there, and the change
  // in the work that crosses the edge above it.
  std::vector<double> middles(static_cast<std::size_t>(rows), 0.0);
  std::vector<double> crossingChange(static_cast<std::size_t>(rows) + 1, 0.0);
  double total = 0.0;
  const auto row = [top, rows](long long r) { return static_cast<std::size_t>(std::clamp<long long>(r - top, 0, rows - 1)); };
  for (const PieceRows& piece : pieces) {
    if (piece.last < piece.first) continue;
    total += piece.work;
    middles[row((static_cast<long long>(piece.first) + piece.last) / 2)] += piece.work;
    // It crosses the edges above rows first + 1 up to last.
    const long long from = std::max<long long>(static_cast<long long>(piece.first) + 1, top);
    const long long to = std::min<long long>(piece.last, bottom - 1);
    if (from > to) continue;
    crossingChange[static_cast<std::size_t>(from - top)] += piece.work;
    crossingChange[static_cast<std::size_t>(to - top) + 1] -= piece.work;
  }
  std::vector<double> crossing(static_cast<std::size_t>(rows), 0.0);
  std::vector<double> before(static_cast<std::size_t>(rows) + 1, 0.0);  // the work of the middles above a row
  double running = 0.0;
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    running += crossingChange[r];
    crossing[r] = running;
    before[r + 1] = before[r] + middles[r];
  }
  const int reach = std::max(1, rows / count / 2);
  int previous = 0;  // the first row of the band being cut, from top
  for (int b = 1; b < count; ++b) {
    // The row that gives the bands so far their share.
    const double share = total * b / count;
    const auto at = std::lower_bound(before.begin() + 1, before.end(), share);
    int wanted = total > 0.0 ? static_cast<int>(at - before.begin()) : rows * b / count;
    wanted = std::clamp(wanted, previous + 1, rows - (count - b));
    const int from = std::max(previous + 1, wanted - reach);
    const int to = std::min(rows - (count - b), wanted + reach);
    // A row costs the work that crosses it, drawn twice, and the work by
    // which it leaves the shares unequal.
    const auto cost = [&](int r) {
      return crossing[static_cast<std::size_t>(r)] + std::abs(before[static_cast<std::size_t>(r)] - share);
    };
    int best = wanted;
    for (int r = from; r <= to; ++r) {
      if (cost(r) < cost(best) || (cost(r) == cost(best) && std::abs(r - wanted) < std::abs(best - wanted))) best = r;
    }
    edges.push_back(top + best);
    previous = best;
  }
  edges.push_back(bottom);
  return edges;
}
