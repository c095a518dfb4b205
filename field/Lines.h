#pragma once

#include <array>
#include <optional>

#include "field/Points.h"

// Straight lines in slope form and directed lines, in double precision.
namespace Geometry {

inline constexpr double kLineTolerance = 0.00001;

struct GeomLine {
  double slope = 0.0;
  double intercept = 0.0;  // for a vertical line: its x
  bool vertical = false;
};

struct DirectedLine {
  GeomLine line;
  double originX = 0.0;
  double originY = 0.0;
  // Runs towards increasing y, or towards increasing x when horizontal.
  bool upward = false;
};

GeomLine MakeLine(double x1, double y1, double x2, double y2);
DirectedLine MakeDirectedLine(double x1, double y1, double x2, double y2);
// The direction of a directed line in [0, 2*pi).
double DirectedLineAngle(const DirectedLine& line);
GeomLine MakeLineAtAngle(double angle, double x, double y);
// 1..4 for the quarter of the full turn that `angle` falls in.
int AngleQuadrant(double angle);
DirectedLine RotateDirectedLine(const DirectedLine& line, double delta);
PointD PointAlongDirectedLine(double distance, const DirectedLine& line);
PointD RotatePointAboutCentre(double px, double py, double cx, double cy, double angle);
// True when the ray p0->p2 points no further counter-clockwise than p0->p1.
bool CompareRayAngles(PointD p0, PointD p1, PointD p2);
std::optional<PointD> IntersectLines(const GeomLine& l1, const GeomLine& l2);
// The segment moved by d along its left normal. A segment of zero length
// has no normal and stays where it is.
std::array<PointD, 2> OffsetSegment(double d, double x1, double y1, double x2, double y2);

// Note the order: the height comes before the width.
struct BoxOf3Points {
  float minX;
  float minY;
  float height;
  float width;
};
BoxOf3Points BoundingBoxOf3Points(PointF p0, PointF p1, PointF p2);

}  // namespace Geometry
