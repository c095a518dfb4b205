#include "fieldview/PolygonFills.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fieldview/Hatches.h"

namespace {

// A point in 26.6 fixed point, as the engine keeps a figure's points.
struct Fixed26 {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// Rounded to the nearest 64th of a pixel; the point lies in the picture,
// so the value is positive.
std::int64_t ToFixed26(double v) { return static_cast<std::int64_t>(v * 64.0 + 0.5); }

constexpr std::int64_t kOne = std::int64_t{1} << 16;  // a pixel in 16.16 fixed point
constexpr std::size_t kFewLines = 32;

// A line of a figure over the rows whose pixel centres it crosses: where
// it crosses the next row, in 16.16 fixed point, and how far it moves
// from one row to the next.
struct Line {
  std::int64_t x = 0;
  std::int64_t step = 0;
  int top = 0;
  int bottom = 0;
  int winding = 0;
};

// The lines of the figures and those crossing the row being filled, kept
// from one fill to the next by each thread.
struct Scratch {
  std::vector<Line> lines;
  std::vector<Line*> crossing;
};

Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

void AddLine(std::vector<Line>& lines, Fixed26 a, Fixed26 b) {
  int winding = 1;
  if (a.y > b.y) {
    std::swap(a, b);
    winding = -1;
  }
  // The rows whose centres lie in (a.y, b.y].
  const auto top = static_cast<int>((a.y + 32) >> 6);
  const auto bottom = static_cast<int>((b.y - 32) >> 6);
  if (top > bottom) return;
  const std::int64_t ax = kOne / 2 + a.x * 1024;
  if (a.x == b.x) {
    lines.push_back({ax, 0, top, bottom, winding});
    return;
  }
  // The step is truncated to 16.16, and the first crossing found from it
  // with the product's fraction dropped towards minus infinity.
  const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
  const auto step = static_cast<std::int64_t>(slope * 65536.0);
  const std::int64_t rise = std::int64_t{top} * kOne + kOne / 2 - a.y * 1024;
  lines.push_back({ax + ((step * rise) >> 16), step, top, bottom, winding});
}

}  // namespace

bool PolygonFills::Fill(PixelRows rows, QSize picture, const QRect& visible, std::span<const QPointF> points,
                        std::span<const std::size_t> starts, Qt::FillRule rule, const Paint& paint) {
  const std::optional<Hatches::Hatch>* hatch = nullptr;
  if (paint.brush != Qt::SolidPattern) {
    hatch = Hatches::HatchFor(paint.brush);
    if (!hatch || !*hatch) return false;
  }
  const double right = picture.width() - 1;
  const double bottom = picture.height() - 1;
  for (const QPointF& p : points) {
    if (!(p.x() >= 1.0 && p.x() <= right && p.y() >= 1.0 && p.y() <= bottom)) return false;
  }
  Scratch& scratch = ThreadScratch();
  std::vector<Line>& lines = scratch.lines;
  lines.clear();
  for (std::size_t f = 0; f < starts.size(); ++f) {
    const std::size_t from = starts[f];
    const std::size_t to = f + 1 < starts.size() ? starts[f + 1] : points.size();
    if (to <= from) continue;
    Fixed26 first{ToFixed26(points[from].x()), ToFixed26(points[from].y())};
    Fixed26 previous = first;
    for (std::size_t i = from + 1; i < to; ++i) {
      const Fixed26 next{ToFixed26(points[i].x()), ToFixed26(points[i].y())};
      AddLine(lines, previous, next);
      previous = next;
    }
    AddLine(lines, previous, first);
  }
  if (lines.empty()) return true;
  // In the order of their first rows; a few lines (most figures) sorted
  // in place one by one.
  const auto earlier = [](const Line& a, const Line& b) { return a.top < b.top; };
  if (lines.size() > kFewLines) {
    std::sort(lines.begin(), lines.end(), earlier);
  } else {
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const Line line = lines[i];
      std::size_t j = i;
      for (; j > 0 && earlier(line, lines[j - 1]); --j) lines[j] = lines[j - 1];
      lines[j] = line;
    }
  }
  const int mask = rule == Qt::WindingFill ? ~0 : 1;
  const int lastRow = std::max_element(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
                        return a.bottom < b.bottom;
                      })->bottom;
  const auto putSpan = [&](int y, int from, int to) {
    from = std::max(from, visible.left());
    to = std::min(to, visible.right() + 1);
    if (from >= to) return;
    QRgb* const row = rows.Row(y);
    if (hatch) {
      Hatches::PutRun(row, y, from, to - from, **hatch, paint.colour, paint.opaqueGround);
    } else {
      std::fill(row + from, row + to, paint.colour);
    }
  };
  std::vector<Line*>& crossing = scratch.crossing;
  crossing.clear();
  std::size_t next = 0;
  for (int y = lines.front().top; y <= lastRow; ++y) {
    for (; next < lines.size() && lines[next].top == y; ++next) crossing.push_back(&lines[next]);
    // In the order of their crossings, mostly unchanged from the last row.
    for (std::size_t i = 1; i < crossing.size(); ++i) {
      Line* const line = crossing[i];
      std::size_t j = i;
      for (; j > 0 && line->x < crossing[j - 1]->x; --j) crossing[j] = crossing[j - 1];
      crossing[j] = line;
    }
    const bool seen = y >= visible.top() && y <= visible.bottom();
    int x = 0;
    int winding = 0;
    std::size_t kept = 0;
    for (Line* const line : crossing) {
      const auto at = static_cast<int>(line->x >> 16);
      if (seen && (winding & mask) != 0) putSpan(y, x, at);
      x = at;
      winding += line->winding;
      if (line->bottom != y) {
        line->x += line->step;
        crossing[kept++] = line;
      }
    }
    crossing.resize(kept);
  }
  return true;
}
