#include "field/CurvedBand.h"

#include <algorithm>
#include <cmath>

#include "field/IntConvert.h"
#include "field/Points.h"
#include "field/SegmentTests.h"

namespace Geometry {

namespace {

constexpr float kMinSegment = 0.0001f;
// A join is rounded when the direction turns by more than 20 degrees,
// in steps of at most 20 degrees.
constexpr float kCos20Degrees = 0.9396926f;
constexpr float kJoinStep = 0.34906584f;

// Unit normal of the segment (dx, dy) turned clockwise; none when the
// segment is too short to have a direction.
bool ClockwiseNormal(float dx, float dy, PointF& normal) {
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length >= kMinSegment)) return false;
  normal = {dy / length, -dx / length};
  return true;
}

// How many steps a round join between two unit normals takes; 0 when the
// turn is small enough to need none.
int JoinSteps(PointF oldNormal, PointF newNormal, float& stepAngle) {
  const float cosine = oldNormal.x * newNormal.x + oldNormal.y * newNormal.y;
  if (!(cosine < kCos20Degrees)) return 0;
  // Rounding can push the cosine of nearly opposite normals below -1.
  const float alpha = std::acos(std::clamp(cosine, -1.0f, 1.0f));
  const int count = TruncateToInt32(alpha / kJoinStep + 1).value_or(1);
  stepAngle = alpha / static_cast<float>(count);
  return count;
}

PointF Turned(PointF v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

PointF Along(float x, float y, float offset, PointF normal) { return {x + offset * normal.x, y + offset * normal.y}; }

void Append(PointF p, std::vector<float>& outX, std::vector<float>& outY) {
  outX.push_back(p.x);
  outY.push_back(p.y);
}

}  // namespace

CurvedBandSpline OrderedBandSpline(float x1, float y1, float x2, float y2, float x3, float y3) {
  PointF first{x1, y1};
  PointF third{x3, y3};
  OrderForClockwiseTurn(first, PointF{x2, y2}, third);
  const float px[3] = {first.x, x2, third.x};
  const float py[3] = {first.y, y2, third.y};
  std::vector<float> sx, sy;
  SplineThroughThreePoints(px, py, sx, sy);
  CurvedBandSpline s;
  std::copy(sx.begin(), sx.end(), s.x);
  std::copy(sy.begin(), sy.end(), s.y);
  s.stepNormal[0] = {0, 0};
  s.hasStepNormal[0] = false;
  for (int k = 1; k < kSplinePoints; ++k) {
    s.stepNormal[k] = {0, 0};
    s.hasStepNormal[k] = ClockwiseNormal(s.x[k - 1] - s.x[k], s.y[k - 1] - s.y[k], s.stepNormal[k]);
  }
  return s;
}

void SplineThroughThreePoints(const float x[3], const float y[3], std::vector<float>& outX,
                              std::vector<float>& outY) {
  // End tangents of the natural spline with unit parameter steps:
  // 2D0 + D1 = 3(P1 - P0), D0 + 4D1 + D2 = 3(P2 - P0), D1 + 2D2 = 3(P2 - P1).
  auto tangents = [](const float p[3], float d[3]) {
    const float r0 = 3 * (p[1] - p[0]);
    const float r1 = 3 * (p[2] - p[0]);
    const float r2 = 3 * (p[2] - p[1]);
    const float c0 = 1.0f / 2.0f;
    const float e0 = r0 / 2.0f;
    const float m1 = 4.0f - c0;
    const float c1 = 1.0f / m1;
    const float e1 = (r1 - e0) / m1;
    const float m2 = 2.0f - c1;
    const float e2 = (r2 - e1) / m2;
    d[2] = e2;
    d[1] = e1 - c1 * d[2];
    d[0] = e0 - c0 * d[1];
  };
  float dx[3], dy[3];
  tangents(x, dx);
  tangents(y, dy);
  for (int k = 0; k < 2; ++k) {
    for (int j = 0; j < kSplinePoints / 2; ++j) {
      const float t = static_cast<float>(j) / 19.0f;
      const float t2 = t * t;
      const float t3 = t2 * t;
      const float h00 = 2 * t3 - 3 * t2 + 1;
      const float h01 = 3 * t2 - 2 * t3;
      const float h10 = t3 - 2 * t2 + t;
      const float h11 = t3 - t2;
      outX.push_back(h00 * x[k] + h01 * x[k + 1] + h10 * dx[k] + h11 * dx[k + 1]);
      outY.push_back(h00 * y[k] + h01 * y[k + 1] + h10 * dy[k] + h11 * dy[k + 1]);
    }
  }
}

void OffsetCurveWithRoundJoins(int n, const float x[], const float y[], float offset, std::vector<float>& outX,
                               std::vector<float>& outY) {
  if (n < 2) return;
  // A first segment of no length has no normal: its points stay on the
  // curve and the first real segment then starts without a join.
  PointF normal{0, 0};
  bool haveNormal = ClockwiseNormal(x[n - 2] - x[n - 1], y[n - 2] - y[n - 1], normal);
  Append(Along(x[n - 1], y[n - 1], offset, normal), outX, outY);
  Append(Along(x[n - 2], y[n - 2], offset, normal), outX, outY);
  for (int k = n - 2; k >= 1; --k) {
    PointF next;
    if (!ClockwiseNormal(x[k - 1] - x[k], y[k - 1] - y[k], next)) continue;
    float step = 0;
    const int count = haveNormal ? JoinSteps(normal, next, step) : 0;
    for (int i = 1; i < count; ++i) Append(Along(x[k], y[k], offset, Turned(normal, step * i)), outX, outY);
    normal = next;
    haveNormal = true;
    Append(Along(x[k], y[k], offset, normal), outX, outY);
    Append(Along(x[k - 1], y[k - 1], offset, normal), outX, outY);
  }
}

void BuildCurvedBandOutline(float x1, float y1, float x2, float y2, float x3, float y3, float width,
                            std::vector<float>& outX, std::vector<float>& outY) {
  BuildCurvedBandOutline(OrderedBandSpline(x1, y1, x2, y2, x3, y3), width, outX, outY);
}

void BuildCurvedBandOutline(const CurvedBandSpline& s, float width, std::vector<float>& outX,
                            std::vector<float>& outY) {
  outX.insert(outX.end(), s.x, s.x + kSplinePoints);
  outY.insert(outY.end(), s.y, s.y + kSplinePoints);
  OffsetCurveWithRoundJoins(kSplinePoints, s.x, s.y, width, outX, outY);
}

bool IsPointOnCurvedBand(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3,
                         float width) {
  return IsPointOnCurvedBand(px, py, OrderedBandSpline(x1, y1, x2, y2, x3, y3), width);
}

bool IsPointOnCurvedBand(float px, float py, const CurvedBandSpline& s, float width) {
  auto point = [&](int k) { return PointF{s.x[k], s.y[k]}; };
  auto inSegmentQuad = [&](int k, PointF normal) {
    return PointInQuad(px, py, point(k), point(k - 1), Along(s.x[k - 1], s.y[k - 1], width, normal),
                       Along(s.x[k], s.y[k], width, normal));
  };
  // The quad of the step from k to k - 1 and the join at k lie within the
  // band's width of those two points: a point farther off, by more than
  // rounding could bridge, is in neither.
  const float reach = std::fabs(width) + 1.0f + 1.0e-5f * (std::fabs(px) + std::fabs(py));
  auto far = [&](int k) {
    return (px < s.x[k] - reach && px < s.x[k - 1] - reach) || (px > s.x[k] + reach && px > s.x[k - 1] + reach) ||
           (py < s.y[k] - reach && py < s.y[k - 1] - reach) || (py > s.y[k] + reach && py > s.y[k - 1] + reach);
  };
  const int last = kSplinePoints - 1;
  PointF normal = s.stepNormal[last];
  bool haveNormal = s.hasStepNormal[last];
  if (haveNormal && !far(last) && inSegmentQuad(last, normal)) return true;
  for (int k = last - 1; k >= 1; --k) {
    if (!s.hasStepNormal[k]) continue;
    const PointF next = s.stepNormal[k];
    const bool near = !far(k);
    if (near && haveNormal &&
        PointInSector(PointF{px, py}, Along(s.x[k], s.y[k], width, normal), point(k), Along(s.x[k], s.y[k], width, next)))
      return true;
    normal = next;
    haveNormal = true;
    if (near && inSegmentQuad(k, normal)) return true;
  }
  return false;
}

std::array<float, 4> CurvedBandBoundingBox(float x1, float y1, float x2, float y2, float x3, float y3,
                                           float width) {
  std::vector<float> ox, oy;
  BuildCurvedBandOutline(x1, y1, x2, y2, x3, y3, width, ox, oy);
  float minX = x2, maxX = x2, minY = y2, maxY = y2;
  for (std::size_t i = 0; i < ox.size(); ++i) {
    minX = std::min(minX, ox[i]);
    maxX = std::max(maxX, ox[i]);
    minY = std::min(minY, oy[i]);
    maxY = std::max(maxY, oy[i]);
  }
  return {minX, maxY, maxX, minY};
}

void BuildCurvedBandMesh(float x1, float y1, float x2, float y2, float x3, float y3, float width,
                         std::vector<float>& outX, std::vector<float>& outY) {
  const CurvedBandSpline s = OrderedBandSpline(x1, y1, x2, y2, x3, y3);
  auto appendPair = [&](int k, PointF normal) {
    Append(PointF{s.x[k], s.y[k]}, outX, outY);
    Append(Along(s.x[k], s.y[k], width, normal), outX, outY);
  };
  // The left normal of a forward step is the clockwise normal of the step back.
  PointF normal{0, 0};
  bool haveNormal = ClockwiseNormal(s.x[0] - s.x[1], s.y[0] - s.y[1], normal);
  appendPair(0, normal);
  appendPair(1, normal);
  for (int k = 1; k + 1 < kSplinePoints; ++k) {
    PointF next;
    if (!ClockwiseNormal(s.x[k] - s.x[k + 1], s.y[k] - s.y[k + 1], next)) continue;
    float step = 0;
    const int count = haveNormal ? JoinSteps(normal, next, step) : 0;
    for (int i = 1; i < count; ++i) {
      const PointF turned = Turned(normal, -step * i);
      Append(PointF{s.x[k], s.y[k]}, outX, outY);
      Append(Along(s.x[k], s.y[k], width, turned), outX, outY);
    }
    normal = next;
    haveNormal = true;
    appendPair(k, normal);
    appendPair(k + 1, normal);
  }
}

}  // namespace Geometry
