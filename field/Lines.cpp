/*
 * Builds slope-form lines and directed lines from point pairs, and uses them to measure
 * directions, rotate points about a centre, intersect lines and offset segments. Rotation works
 * through angles: DirectedLineAngle turns a directed line into an angle in [0, 2*pi),
 * RotateDirectedLine adds the turn and rebuilds the line from a unit step along that angle, and
 * PointAlongDirectedLine walks a distance along it.
 */
#include "field/Lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "field/IntConvert.h"

namespace Geometry {

using std::numbers::pi;

GeomLine MakeLine(double x1, double y1, double x2, double y2) {
  const double dx = x1 - x2;
  // Points closer than kLineTolerance in x make a vertical line, whose intercept holds x1 and
  // whose slope stays 0.
  if (-kLineTolerance < dx && dx < kLineTolerance) return {0.0, x1, true};
  const double slope = (y1 - y2) / dx;
  return {slope, y1 - x1 * slope, false};
}

DirectedLine MakeDirectedLine(double x1, double y1, double x2, double y2) {
  // Only a horizontal pair is judged by x: (0,0) to (1,0) is upward, (1,0) to (0,0) is not.
  const bool upward = (y2 == y1) ? (x1 <= x2) : (y2 > y1);
  return {MakeLine(x1, y1, x2, y2), x1, y1, upward};
}

double DirectedLineAngle(const DirectedLine& line) {
  if (line.line.vertical) return line.upward ? pi / 2 : 3 * pi / 2;
  const double a = std::atan(line.line.slope);
  // atan gives (-pi/2, pi/2); upward lines land in [0, pi) and the rest in [pi, 2*pi). For slope
  // -1, upward gives 3*pi/4 and downward 7*pi/4; a leftward horizontal line gives pi.
  if (line.upward) return a >= 0 ? a : a + pi;
  return a < 0 ? a + 2 * pi : a + pi;
}

GeomLine MakeLineAtAngle(double angle, double x, double y) {
  return MakeLine(x, y, x + std::cos(angle), y + std::sin(angle));
}

int AngleQuadrant(double angle) {
  // Reduces the angle into [0, 2*pi): -pi/4 becomes 7*pi/4, which is 3.5 quarters, so quadrant 4.
  double r = angle - 2 * pi * std::trunc(angle / (2 * pi));
  if (r < 0) r += 2 * pi;
  // A NaN angle lies in no quarter; report the last one.
  return TruncateToInt32(r / (pi / 2) + 1).value_or(4);
}

DirectedLine RotateDirectedLine(const DirectedLine& line, double delta) {
  const double angle = DirectedLineAngle(line) + delta;
  const int quadrant = AngleQuadrant(angle);
  // Quadrants 1 and 2 cover [0, pi), the upward half, so angle 0 counts as upward and pi does not,
  // as in MakeDirectedLine.
  return {MakeLineAtAngle(angle, line.originX, line.originY), line.originX, line.originY,
          quadrant == 1 || quadrant == 2};
}

PointD PointAlongDirectedLine(double distance, const DirectedLine& line) {
  const double a = DirectedLineAngle(line);
  return {line.originX + distance * std::cos(a), line.originY + distance * std::sin(a)};
}

PointD RotatePointAboutCentre(double px, double py, double cx, double cy, double angle) {
  const DirectedLine toPoint = MakeDirectedLine(cx, cy, px, py);
  const double distance = std::hypot(px - cx, py - cy);
  // The rotated point keeps its distance from the centre; a point on the centre stays there.
  return PointAlongDirectedLine(distance, RotateDirectedLine(toPoint, angle));
}

bool CompareRayAngles(PointD p0, PointD p1, PointD p2) {
  return DirectedLineAngle(MakeDirectedLine(p0.x, p0.y, p2.x, p2.y)) <=
         DirectedLineAngle(MakeDirectedLine(p0.x, p0.y, p1.x, p1.y));
}

std::optional<PointD> IntersectLines(const GeomLine& l1, const GeomLine& l2) {
  if (l1.vertical && l2.vertical) return std::nullopt;
  if (l1.vertical) return PointD{l1.intercept, l1.intercept * l2.slope + l2.intercept};
  if (l2.vertical) return PointD{l2.intercept, l2.intercept * l1.slope + l1.intercept};
  const double ds = l1.slope - l2.slope;
  // Lines whose slopes differ by less than kLineTolerance count as parallel and have no
  // intersection.
  if (-kLineTolerance < ds && ds < kLineTolerance) return std::nullopt;
  const double x = (l2.intercept - l1.intercept) / ds;
  return PointD{x, x * l1.slope + l1.intercept};
}

std::array<PointD, 2> OffsetSegment(double d, double x1, double y1, double x2, double y2) {
  const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (length == 0) return {PointD{x1, y1}, PointD{x2, y2}};
  // For (0,0) to (1,0) and d = 2, the normal is (0, 2), so the segment moves up to y = 2.
  const double nx = -d * (y2 - y1) / length;
  const double ny = d * (x2 - x1) / length;
  return {PointD{x1 + nx, y1 + ny}, PointD{x2 + nx, y2 + ny}};
}

BoxOf3Points BoundingBoxOf3Points(PointF p0, PointF p1, PointF p2) {
  const float minX = std::min({p0.x, p1.x, p2.x});
  const float maxX = std::max({p0.x, p1.x, p2.x});
  const float minY = std::min({p0.y, p1.y, p2.y});
  const float maxY = std::max({p0.y, p1.y, p2.y});
  return {minX, minY, maxY - minY, maxX - minX};
}

}  // namespace Geometry
