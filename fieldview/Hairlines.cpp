#include "fieldview/Hairlines.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

using Hairlines::Canvas;

// The way a line was walked: down, up, right or left. The masks pick the
// two of one axis, so that a line turning straight back is known.
enum Direction : int {
  kNoDirection = 0,
  kDown = 1,
  kUp = 2,
  kRight = 4,
  kLeft = 8,
  kVertical = kDown | kUp,
  kHorizontal = kRight | kLeft,
};

// Half a pixel more at the line's start or end.
constexpr int kCapBegin = 1;
constexpr int kCapEnd = 2;

// No pixel drawn last.
constexpr int kNone = INT_MIN;

struct Pixel {
  int x = kNone;
  int y = kNone;
  bool operator==(const Pixel&) const = default;
};

// Sixty-fourths of a pixel, cut towards zero as the engine converts.
int Fixed(double v) { return static_cast<int>(v * 64.0); }

// x / y in sixteen bits of fraction.
int Ratio(int x, int y) {
  if (std::abs(x) > 0x7fff) return static_cast<int>(static_cast<std::int64_t>(x) * 65536 / y);
  return x * 65536 / y;
}

int SwapCaps(int caps) { return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1); }

bool Within(QPointF p, QSize picture) {
  return p.x() >= 0.0 && p.y() >= 0.0 && p.x() <= picture.width() - 1 && p.y() <= picture.height() - 1;
}

class Stroker {
 public:
  // `bounds`: of every point of the figures drawn.
  Stroker(const Canvas& canvas, const QRectF& bounds) : canvas_(canvas), within_(Within(bounds, canvas.clip)) {}

  // The figures of a path: each from its move, its lines and curves in
  // turn; one that ends where it starts is closed, its first line joined
  // to its last.
  // `at(i)`: the path's element i of `count`.
  template <class At>
  void Path(int count, At at) {
    int from = 0;
    while (from < count) {
      int to = from + 1;
      while (to < count && at(to).type != QPainterPath::MoveToElement) ++to;
      const QPainterPath::Element& start = at(from);
      const QPainterPath::Element& end = at(to - 1);
      lastPixel_ = {};
      // The last line of a closed figure runs from the point before its
      // end (for a curve, its last control point) to the end.
      if (start.x == end.x && start.y == end.y) {
        const QPainterPath::Element& before = at(to - 2);
        LastOf(before.x, before.y, end.x, end.y);
      }
      QPointF p(start.x, start.y);
      for (int i = from + 1; i < to;) {
        const QPainterPath::Element& e = at(i);
        if (e.type == QPainterPath::LineToElement) {
          Line(p.x(), p.y(), e.x, e.y, 0);
          p = QPointF(e.x, e.y);
          ++i;
        } else {
          const QPainterPath::Element& c2 = at(i + 1);
          const QPainterPath::Element& c3 = at(i + 2);
          Cubic(p, QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(c3.x, c3.y));
          p = QPointF(c3.x, c3.y);
          i += 3;
        }
      }
      from = to;
    }
  }

  // A polygon closed back to its first point. A line too short to draw a
  // pixel is skipped: the next one starts where the last drawn one ended.
  void Polygon(std::span<const QPointF> points) {
    const std::size_t n = points.size();
    // Its last line closes it; where the last point is the first again,
    // the line before.
    const QPointF& before = n > 2 && points[n - 1] == points[0] ? points[n - 2] : points[n - 1];
    LastOf(before.x(), before.y(), points[0].x(), points[0].y());
    QPointF p = points[0];
    for (std::size_t i = 1; i < n; ++i) {
      const QPointF q = points[i];
      if (Line(p.x(), p.y(), q.x(), q.y(), 0) || i == 1 || i == n - 1) p = q;
    }
    Line(p.x(), p.y(), points[0].x(), points[0].y(), 0);
  }

 private:
  // The pixels of a walk from `from` up to `to` along the axis, at least
  // one, as the engine's loop draws before it tests; each checked against
  // the clip unless the figure lies within it.
  template <bool kVertical, bool kChecked>
  void Pixels(int from, int to, int across, int step) const {
    const QRect& clip = canvas_.clip;
    int a = from;
    do {
      const int x = kVertical ? across >> 16 : a;
      const int y = kVertical ? a : across >> 16;
      if (!kChecked || (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom())) {
        canvas_.rows.Row(y)[x] = canvas_.colour;
      }
      across += step;
    } while (++a < to);
  }

  // A curve cut in halves until each part is nearly straight (at most
  // six times), and the parts drawn as lines. Points go from the end
  // backwards: [3] is the start, [0] the end.
  void Cubic(QPointF p1, QPointF p2, QPointF p3, QPointF p4) {
    std::array<QPointF, 3 * kMostHalvings + 4> points{};
    points[3] = p1;
    points[2] = p2;
    points[1] = p3;
    points[0] = p4;
    Halves(points.data(), kMostHalvings);
  }

  static void Halve(QPointF* p) {
    const auto split = [p](auto coordinate) {
      const double half = .5;
      coordinate(p[6]) = coordinate(p[3]);
      double c = coordinate(p[1]);
      const double d = coordinate(p[2]);
      double a = (coordinate(p[0]) + c) * half;
      coordinate(p[1]) = a;
      double b = (coordinate(p[3]) + d) * half;
      coordinate(p[5]) = b;
      c = (c + d) * half;
      a = (a + c) * half;
      coordinate(p[2]) = a;
      b = (b + c) * half;
      coordinate(p[4]) = b;
      coordinate(p[3]) = (a + b) * half;
    };
    split([](QPointF& q) -> qreal& { return q.rx(); });
    split([](QPointF& q) -> qreal& { return q.ry(); });
  }

  void Halves(QPointF* p, int level) {
    if (level > 0) {
      const double dx = p[3].x() - p[0].x();
      const double dy = p[3].y() - p[0].y();
      const double length = 0.25 * (std::abs(dx) + std::abs(dy));
      if (std::abs(dx * (p[0].y() - p[2].y()) - dy * (p[0].x() - p[2].x())) >= length ||
          std::abs(dx * (p[0].y() - p[1].y()) - dy * (p[0].x() - p[1].x())) >= length) {
        Halve(p);
        Halves(p + 3, level - 1);
        Halves(p, level - 1);
        return;
      }
    }
    Line(p[3].x(), p[3].y(), p[0].x(), p[0].y(), 0);
  }

  // The walk of a line along its longer axis: from pixel `from` up to
  // (not including) `to` on that axis, with the other coordinate in
  // sixteen bits of fraction starting at `across` and moving by `step`.
  struct Walk {
    int from = 0;
    int to = 0;
    int across = 0;
    int step = 0;
    bool backwards = false;  // the line runs against the axis
    int caps = 0;
  };

  // Sets up the walk along an axis (a: the long axis, b: the other) from
  // (a1, b1) to (a2, b2), sixty-fourths; false when it covers no pixel.
  // `lastAlong`: the last pixel drawn, on the long axis.
  static bool Plan(int a1, int b1, int a2, int b2, int caps, int lastDirection, int lastAlong, int forward, int mask,
                   Walk& walk) {
    walk.backwards = false;
    if (a1 > a2) {
      walk.backwards = true;
      std::swap(a1, a2);
      std::swap(b1, b2);
      caps = SwapCaps(caps);
    }
    const int direction = walk.backwards ? (forward == kDown ? kUp : kLeft) : forward;
    walk.step = Ratio(b2 - b1, a2 - a1);
    walk.across = b1 * 1024;
    // A line turning straight back on the last one starts half a pixel
    // sooner.
    if ((lastDirection ^ mask) == direction) caps |= walk.backwards ? kCapEnd : kCapBegin;
    if (caps & kCapBegin) {
      a1 -= 32;
      walk.across -= walk.step >> 1;
    }
    if (caps & kCapEnd) a2 += 32;
    walk.from = (a1 + 32) >> 6;
    walk.to = (a2 + 32) >> 6;
    // Where the half pixel more rounds away from the last pixel drawn,
    // the line starts where it would have without it.
    if ((caps & kCapBegin) && lastAlong == walk.from + 1) ++walk.from;
    walk.caps = caps;
    if (walk.from == walk.to) return false;
    const int round = walk.step > 0 ? 32 : 0;
    walk.across += (((walk.from << 6) + round - a1) * walk.step) >> 6;
    return true;
  }

  static int DirectionOf(const Walk& walk, bool vertical) {
    if (vertical) return walk.backwards ? kUp : kDown;
    return walk.backwards ? kLeft : kRight;
  }

  // The direction and the last pixel of a closed figure's last line, so
  // that its first line joins it as it would join a line drawn before.
  void LastOf(double rx1, double ry1, double rx2, double ry2) {
    lastPixel_ = {};
    const int x1 = Fixed(rx1);
    const int y1 = Fixed(ry1);
    const int x2 = Fixed(rx2);
    const int y2 = Fixed(ry2);
    const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!vertical && x1 == x2) return;
    Walk walk;
    // Without caps and with no direction before, as the engine finds it.
    const bool covers = vertical ? Plan(y1, x1, y2, x2, 0, kNoDirection, kNone, kDown, kVertical, walk)
                                 : Plan(x1, y1, x2, y2, 0, kNoDirection, kNone, kRight, kHorizontal, walk);
    if (!covers) return;
    const Pixel first = Along(walk, walk.from, walk.across, vertical);
    const Pixel end = Along(walk, walk.to - 1, walk.across + (walk.to - walk.from - 1) * walk.step, vertical);
    lastPixel_ = walk.backwards ? first : end;
    lastDirection_ = DirectionOf(walk, vertical);
    lastAxisAligned_ = std::abs(walk.step) < (1 << 14);
  }

  static Pixel Along(const Walk&, int a, int across, bool vertical) {
    return vertical ? Pixel{across >> 16, a} : Pixel{a, across >> 16};
  }

  // One line; true when it drew a pixel or is at least a pixel long.
  bool Line(double rx1, double ry1, double rx2, double ry2, int caps) {
    bool drew = std::abs(rx2 - rx1) + std::abs(ry2 - ry1) >= 1.0;
    const int x1 = Fixed(rx1);
    const int y1 = Fixed(ry1);
    const int x2 = Fixed(rx2);
    const int y2 = Fixed(ry2);
    const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!vertical && x1 == x2) return true;
    Pixel last = lastPixel_;
    Walk walk;
    const bool covers =
        vertical ? Plan(y1, x1, y2, x2, caps, lastDirection_, lastPixel_.y, kDown, kVertical, walk)
                 : Plan(x1, y1, x2, y2, caps, lastDirection_, lastPixel_.x, kRight, kHorizontal, walk);
    if (covers) {
      const int direction = DirectionOf(walk, vertical);
      Pixel first = Along(walk, walk.from, walk.across, vertical);
      last = Along(walk, walk.to - 1, walk.across + (walk.to - walk.from - 1) * walk.step, vertical);
      if (walk.backwards) std::swap(first, last);
      const bool axisAligned = std::abs(walk.step) < (1 << 14);
      int from = walk.from;
      int to = walk.to;
      int across = walk.across;
      if (lastPixel_.x != kNone) {
        if (first == lastPixel_) {
          // The last line's last pixel: not again.
          if (walk.backwards) {
            --to;
          } else {
            ++from;
            across += walk.step;
          }
        } else if (lastDirection_ != direction &&
                   ((axisAligned && lastAxisAligned_ && lastPixel_.x != first.x && lastPixel_.y != first.y) ||
                    std::abs(lastPixel_.x - first.x) > 1 || std::abs(lastPixel_.y - first.y) > 1)) {
          // A gap at the corner: one pixel more.
          if (walk.backwards) {
            ++to;
          } else {
            --from;
            across -= walk.step;
          }
        } else if (lastDirection_ == direction && std::abs(lastPixel_.x - first.x) <= 1 &&
                   std::abs(lastPixel_.y - first.y) > 1) {
          // Going on the same way, more than a row from the last line's
          // end: the line moves half a step across.
          across += walk.step >> 1;
          const int end = walk.backwards ? across : across + (to - from - 1) * walk.step;
          if (vertical) {
            last.x = end >> 16;
          } else {
            last.y = end >> 16;
          }
        }
      }
      lastDirection_ = direction;
      lastAxisAligned_ = axisAligned;
      if (vertical) {
        within_ ? Pixels<true, false>(from, to, across, walk.step) : Pixels<true, true>(from, to, across, walk.step);
      } else {
        within_ ? Pixels<false, false>(from, to, across, walk.step) : Pixels<false, true>(from, to, across, walk.step);
      }
      drew = true;
    }
    lastPixel_ = last;
    return drew;
  }

  // Whether the pixels of lines between points within `bounds` lie within
  // `clip`. A line's pixels stray from the pixels of its ends by a pixel
  // for a half pixel more, one put back at a corner, and a step or two
  // across where the walk draws before it tests: three pixels at most.
  static bool Within(const QRectF& bounds, const QRect& clip) {
    constexpr int kStray = 3;
    return bounds.left() >= clip.left() + kStray && bounds.top() >= clip.top() + kStray &&
           bounds.right() <= clip.right() - kStray && bounds.bottom() <= clip.bottom() - kStray;
  }

  static constexpr int kMostHalvings = 6;
  const Canvas& canvas_;
  bool within_;
  Pixel lastPixel_;
  int lastDirection_ = kNoDirection;
  bool lastAxisAligned_ = false;
};

}  // namespace

namespace {

template <class At>
bool PathFits(int count, At at, QSize picture) {
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element& e = at(i);
    if (!Within(QPointF(e.x, e.y), picture)) return false;
    // A figure of a move alone: the engine reads its closing line from
    // before the figure.
    if (e.type == QPainterPath::MoveToElement && (i + 1 == count || at(i + 1).type == QPainterPath::MoveToElement)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool Hairlines::Fits(const QPainterPath& path, QSize picture) {
  return PathFits(path.elementCount(), [&path](int i) -> QPainterPath::Element { return path.elementAt(i); },
                  picture);
}

bool Hairlines::Fits(Elements path, QSize picture) {
  return PathFits(static_cast<int>(path.size()),
                  [path](int i) -> QPainterPath::Element { return path[static_cast<std::size_t>(i)]; }, picture);
}

bool Hairlines::Fits(std::span<const QPointF> points, QSize picture) {
  return std::ranges::all_of(points, [picture](QPointF p) { return Within(p, picture); });
}

namespace {

// The box of the points of `count` elements or points.
template <class At>
QRectF Bounds(int count, At at) {
  if (count == 0) return {};
  double left = at(0).x;
  double right = left;
  double top = at(0).y;
  double bottom = top;
  for (int i = 1; i < count; ++i) {
    const auto p = at(i);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace

void Hairlines::StrokePath(const QPainterPath& path, const Canvas& canvas) {
  const auto at = [&path](int i) -> QPainterPath::Element { return path.elementAt(i); };
  Stroker(canvas, path.controlPointRect()).Path(path.elementCount(), at);
}

void Hairlines::StrokePath(Elements path, const Canvas& canvas) {
  const auto at = [path](int i) -> QPainterPath::Element { return path[static_cast<std::size_t>(i)]; };
  const int count = static_cast<int>(path.size());
  Stroker(canvas, Bounds(count, at)).Path(count, at);
}

void Hairlines::StrokePolygon(std::span<const QPointF> points, const Canvas& canvas) {
  if (points.empty()) return;
  struct Point {
    double x, y;
  };
  const QRectF bounds = Bounds(static_cast<int>(points.size()), [points](int i) {
    const QPointF& p = points[static_cast<std::size_t>(i)];
    return Point{p.x(), p.y()};
  });
  Stroker(canvas, bounds).Polygon(points);
}
