#pragma once

#include <array>
#include <vector>

#include "field/Points.h"

// The curved wall or band: a cubic spline through three points, widened to
// a band of constant width on its outer (convex) side.
namespace Geometry {

inline constexpr int kSplinePoints = 40;  // two pieces of 20 samples

// The spline of a band whose three points are ordered so that its outer
// side is the left one: what every test on the band starts from. With it,
// the unit normal (turned clockwise) of each step back along it, from
// point k to point k - 1, where the step is long enough to have one.
struct CurvedBandSpline {
  float x[kSplinePoints];
  float y[kSplinePoints];
  PointF stepNormal[kSplinePoints];  // [k]: of the step from k to k - 1; [0] unused
  bool hasStepNormal[kSplinePoints];
};
CurvedBandSpline OrderedBandSpline(float x1, float y1, float x2, float y2, float x3, float y3);

// Appends 40 points of the natural cubic spline through the three points;
// the middle point stands twice (indices 19 and 20).
void SplineThroughThreePoints(const float x[3], const float y[3], std::vector<float>& outX,
                              std::vector<float>& outY);

// Walks the polyline from its last point back to its first and appends it
// moved by `offset` along its normals, with round joins at sharp vertices.
void OffsetCurveWithRoundJoins(int n, const float x[], const float y[], float offset, std::vector<float>& outX,
                               std::vector<float>& outY);

// The band's closed outline: the spline forwards, then its offset backwards.
void BuildCurvedBandOutline(float x1, float y1, float x2, float y2, float x3, float y3, float width,
                            std::vector<float>& outX, std::vector<float>& outY);

void BuildCurvedBandOutline(const CurvedBandSpline& spline, float width, std::vector<float>& outX,
                            std::vector<float>& outY);

bool IsPointOnCurvedBand(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3,
                         float width);
bool IsPointOnCurvedBand(float px, float py, const CurvedBandSpline& spline, float width);

// (min x, max y, max x, min y) of the outline, in this order.
std::array<float, 4> CurvedBandBoundingBox(float x1, float y1, float x2, float y2, float x3, float y3,
                                           float width);

// Pairs (spline point, offset point) along the band, forwards: a triangle strip.
void BuildCurvedBandMesh(float x1, float y1, float x2, float y2, float x3, float y3, float width,
                         std::vector<float>& outX, std::vector<float>& outY);

}  // namespace Geometry
