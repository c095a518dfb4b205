#include "field/SegmentTests.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Geometry {

namespace {

// Positive on one side of the line through a and b, negative on the other.
float SideOfLine(PointF a, PointF b, PointF p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool StrictlyBetween(float v, float a, float b) { return std::min(a, b) < v && v < std::max(a, b); }

}  // namespace

float RayToSegmentDistance(float ox, float oy, float heading, float x1, float y1, float x2, float y2) {
  return RayToSegmentDistance(ox, oy, RayTurn(heading), x1, y1, x2, y2);
}

RayTurn::RayTurn(float heading) : s(std::sin(-heading)), c(std::cos(-heading)) {}

float RayToSegmentDistance(float ox, float oy, const RayTurn& turn, float x1, float y1, float x2, float y2) {
  const float s = turn.s;
  const float c = turn.c;
  const float u1 = c * (x1 - ox) - s * (y1 - oy);
  const float w1 = s * (x1 - ox) + c * (y1 - oy);
  const float u2 = c * (x2 - ox) - s * (y2 - oy);
  const float w2 = s * (x2 - ox) + c * (y2 - oy);
  if (w1 * w2 > 0) return -1.0f;
  if (std::abs(w2 - w1) < kFloatTolerance) return -1.0f;
  return (w2 * u1 - w1 * u2) / (w2 - w1);
}

float VectorAngle(float dx, float dy) {
  if (std::abs(dx) < kFloatTolerance) return dy < 0 ? 4.712389f : 1.5707963f;
  float a = std::atan(dy / dx);
  if (dx < 0) a += 3.1415925f;
  if (a < 0) a += 6.283185f;
  return a;
}

namespace {

// The part of a segment inside a circle, seen from the centre: the ends
// relative to the centre (turned so that p -> q runs counter-clockwise),
// and where the part starts and ends along the segment's direction.
struct SegmentInCircle {
  bool meets = false;
  bool point = false;  // a segment too short to have a direction: the ends themselves
  PointF p, q;
  float ux = 0, uy = 0, h = 0, tP = 0, tQ = 0;
};

SegmentInCircle PartInCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r) {
  SegmentInCircle part;
  PointF p{x1 - cx, y1 - cy};
  PointF q{x2 - cx, y2 - cy};
  if (p.x * q.y - p.y * q.x < 0) std::swap(p, q);
  part.p = p;
  part.q = q;
  const float dx = q.x - p.x;
  const float dy = q.y - p.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length < kFloatTolerance) {
    part.point = true;
    part.meets = !(r * r < p.x * p.x + p.y * p.y);
    return part;
  }
  const float ux = dx / length;
  const float uy = dy / length;
  const float h = p.x * uy - p.y * ux;
  if (r < std::abs(h)) return part;
  const float k = std::sqrt(r * r - h * h);
  float tP = p.x * ux + p.y * uy;
  float tQ = q.x * ux + q.y * uy;
  if (k < tP || -k > tQ) return part;
  part.meets = true;
  part.ux = ux;
  part.uy = uy;
  part.h = h;
  part.tQ = std::min(tQ, k);
  part.tP = std::max(tP, -k);
  return part;
}

}  // namespace

int SegmentAnglesInCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r, float& first,
                          float& second) {
  const SegmentInCircle part = PartInCircle(x1, y1, x2, y2, cx, cy, r);
  if (!part.meets) return 0;
  if (part.point) {
    first = VectorAngle(part.p.x, part.p.y);
    second = VectorAngle(part.q.x, part.q.y);
  } else {
    const float h = part.h, ux = part.ux, uy = part.uy;
    first = VectorAngle(h * uy + part.tQ * ux, -h * ux + part.tQ * uy);
    second = VectorAngle(h * uy + part.tP * ux, -h * ux + part.tP * uy);
  }
  if (second > first) second -= 6.283185f;
  return 1;
}

bool SegmentMeetsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r) {
  // Cheaper than working it out, for the many segments far off.
  const FieldBox box{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
  if (BoxBeyondCircle(box, cx, cy, r)) return false;
  return PartInCircle(x1, y1, x2, y2, cx, cy, r).meets;
}

bool BoxBeyondCircle(const FieldBox& box, float cx, float cy, float r) {
  const float left = box.minX - cx, right = box.maxX - cx, below = box.minY - cy, above = box.maxY - cy;
  // The tests work with the ends relative to the centre; their rounding
  // grows with the radius and with how far out the ends lie.
  const float far = std::max(std::abs(left), std::abs(right)) + std::max(std::abs(below), std::abs(above));
  const float reach = r + 0.002f * (std::abs(r) + far) + 0.001f;
  return left > reach || -right > reach || below > reach || -above > reach;
}

bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  const float a1 = y2 - y1;
  const float b1 = x1 - x2;
  const float a2 = y4 - y3;
  const float b2 = x3 - x4;
  const float det = b2 * a1 - a2 * b1;
  if (std::abs(det) < kFloatTolerance) return false;
  const float c1 = a1 * x1 + b1 * y1;
  const float c2 = a2 * x3 + b2 * y3;
  const float x = (c1 * b2 - c2 * b1) / det;
  const float y = (a1 * c2 - a2 * c1) / det;
  const bool onFirst = StrictlyBetween(x, x1, x2) || StrictlyBetween(y, y1, y2);
  const bool onSecond = StrictlyBetween(x, x3, x4) || StrictlyBetween(y, y3, y4);
  return onFirst && onSecond;
}

bool PointInTriangle(float px, float py, PointF a, PointF b, PointF c) {
  const PointF p{px, py};
  const PointF edges[3][3] = {{a, b, c}, {b, c, a}, {c, a, b}};
  for (const auto& [from, to, opposite] : edges) {
    const float oppositeSide = SideOfLine(from, to, opposite);
    // With the opposite corner on the edge's line every point would pass
    // the side test: a flat triangle holds nothing.
    if (oppositeSide == 0) return false;
    if (!(SideOfLine(from, to, p) * oppositeSide >= 0)) return false;
  }
  return true;
}

bool PointInQuad(float px, float py, PointF a, PointF b, PointF c, PointF d) {
  return PointInTriangle(px, py, a, b, c) || PointInTriangle(px, py, c, d, a);
}

bool OrderForClockwiseTurn(PointF& first, PointF middle, PointF& third) {
  const float turn = (first.x - middle.x) * (third.y - middle.y) - (first.y - middle.y) * (third.x - middle.x);
  if (turn < 0) {
    std::swap(first, third);
    return true;
  }
  return false;
}

bool PointInSector(PointF p, PointF a, PointF c, PointF b) {
  OrderForClockwiseTurn(a, c, b);
  if (SideOfLine(c, a, p) * SideOfLine(c, a, b) < 0) return false;
  if (SideOfLine(c, b, p) * SideOfLine(c, b, a) < 0) return false;
  const float pdx = p.x - c.x, pdy = p.y - c.y;
  const float adx = a.x - c.x, ady = a.y - c.y;
  return std::sqrt(pdx * pdx + pdy * pdy) <= std::sqrt(adx * adx + ady * ady);
}

}  // namespace Geometry
