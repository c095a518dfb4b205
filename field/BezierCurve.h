#pragma once

#include <vector>

// Bezier curves of any degree and the band around one.
namespace Geometry {

inline constexpr int kBezierSamples = 61;  // t = i/60, i = 0..60

// Row n of Pascal's triangle, C(n, 0..n), as doubles (they outgrow every
// integer type long before a user runs out of clicks).
const std::vector<double>& GetBinomialRow(int n);

// Appends 61 points of the curve of the control points.
void SampleBezierCurve(const std::vector<float>& ctrlX, const std::vector<float>& ctrlY, std::vector<float>& outX,
                       std::vector<float>& outY);

// Appends one side of the curve's band at signed distance d (left for d > 0).
void OffsetPolyline(const std::vector<float>& ctrlX, const std::vector<float>& ctrlY, std::vector<float>& outX,
                    std::vector<float>& outY, float d);

// Both sides of the band of the given full width: left at +width/2, right at -width/2.
void ThickPolylineOutline(const std::vector<float>& ctrlX, const std::vector<float>& ctrlY,
                          std::vector<float>& leftX, std::vector<float>& leftY, float width,
                          std::vector<float>& rightX, std::vector<float>& rightY);

// atan in double precision, returned as float.
float FloatMathWrapper(float x);

}  // namespace Geometry
