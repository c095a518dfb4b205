#pragma once

#include <array>
#include <span>
#include <vector>

#include "field/Points.h"

// Circles and axis-aligned or rotated ellipses, in double precision.
namespace Geometry {

// The ends of the circle's diameter along the direction `angle`, the
// forward end first. Meant for angles in [-pi/2, 3*pi/2).
std::array<PointD, 2> CircleDiameterAtAngle(double cx, double cy, double r, double angle);

// Where the line through the centre at `angle` meets the axis-aligned
// ellipse, the point with the larger x first. When the line misses (only
// by rounding) the outputs are left as they are.
void EllipseDiameterAtAngle(double cx, double cy, double rx, double ry, double angle, PointD& first,
                            PointD& second);

inline constexpr int kRotatedEllipsePoints = 240;

// Appends 240 points running once around the ellipse turned by `angle`
// about its centre.
void SampleRotatedEllipse(double cx, double cy, double rx, double ry, double angle, std::vector<float>& outX,
                          std::vector<float>& outY);
// The same points written in place (an outline drawn for every selected
// ellipse of a large field asks for no memory).
void SampleRotatedEllipse(double cx, double cy, double rx, double ry, double angle,
                          std::span<float, kRotatedEllipsePoints> outX, std::span<float, kRotatedEllipsePoints> outY);

}  // namespace Geometry
