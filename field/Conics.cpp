#include "field/Conics.h"

#include <cmath>
#include <numbers>

#include "field/Lines.h"
#include "field/Matrix.h"

namespace Geometry {

using std::numbers::pi;

namespace {

bool Near(double a, double b) { return std::abs(a - b) < kLineTolerance; }

}  // namespace

std::array<PointD, 2> CircleDiameterAtAngle(double cx, double cy, double r, double angle) {
  if (Near(angle, pi / 2)) return {PointD{cx, cy + r}, PointD{cx, cy - r}};
  if (Near(angle, -pi / 2)) return {PointD{cx, cy - r}, PointD{cx, cy + r}};
  const GeomLine line = MakeLineAtAngle(angle, cx, cy);
  const double m = line.slope;
  const double b = line.intercept;
  const double A = m * m + 1;
  const double B = 2 * m * (b - cy) - 2 * cx;
  const double C = (b - cy) * (b - cy) + cx * cx - r * r;
  const double D = B * B - 4 * A * C;
  if (D < 0) return {PointD{cx, cy}, PointD{cx, cy}};
  const double plusX = (-B + std::sqrt(D)) / (2 * A);
  const double minusX = (-B - std::sqrt(D)) / (2 * A);
  const PointD plus{plusX, m * plusX + b};
  const PointD minus{minusX, m * minusX + b};
  const int quadrant = AngleQuadrant(angle);
  const bool upperHalf = quadrant == 1 || quadrant == 2;
  const bool plusFirst = (m >= 0 && upperHalf) || (m < 0 && !upperHalf);
  if (plusFirst) return {plus, minus};
  return {minus, plus};
}

namespace {

constexpr int kHalfSamples = kRotatedEllipsePoints / 2;
constexpr double kSampleStep = 0.02617993877991494;  // 1.5 degrees

double SampleAngle(int i) { return i * kSampleStep - pi / 2; }

// EllipseDiameterAtAngle with the slope tan(angle) given (unused when the
// line stands upright).
void EllipseDiameterAlong(double cx, double cy, double rx, double ry, double angle, double slope, PointD& first,
                          PointD& second) {
  if (Near(angle, pi / 2)) {
    first = {cx, cy + std::abs(ry)};
    second = {cx, cy - std::abs(ry)};
    return;
  }
  if (Near(angle, -pi / 2)) {
    first = {cx, cy - std::abs(ry)};
    second = {cx, cy + std::abs(ry)};
    return;
  }
  const double m = slope;
  const double b = cy - cx * m;
  const double S = ry * ry + rx * rx * m * m;
  // Both radii zero: the ellipse is its centre (the formula would divide by zero).
  if (S == 0) {
    first = second = {cx, cy};
    return;
  }
  const double U = 2 * m * rx * rx * (b - cy) - 2 * cx * ry * ry;
  const double V = ry * ry * cx * cx + rx * rx * (b - cy) * (b - cy) - rx * rx * ry * ry;
  const double D = U * U - 4 * S * V;
  if (D < 0) return;
  const double x1 = (std::sqrt(D) - U) / (2 * S);
  const double x2 = (-std::sqrt(D) - U) / (2 * S);
  first = {x1, m * x1 + b};
  second = {x2, m * x2 + b};
}

// The slopes of the sampling lines, the same for every ellipse: a large
// field samples thousands of them at once.
const std::array<double, kHalfSamples>& SampleSlopes() {
  static const std::array<double, kHalfSamples> slopes = [] {
    std::array<double, kHalfSamples> s{};
    for (int i = 0; i < kHalfSamples; ++i) s[static_cast<std::size_t>(i)] = std::tan(SampleAngle(i));
    return s;
  }();
  return slopes;
}

}  // namespace

void EllipseDiameterAtAngle(double cx, double cy, double rx, double ry, double angle, PointD& first,
                            PointD& second) {
  EllipseDiameterAlong(cx, cy, rx, ry, angle, std::tan(angle), first, second);
}

void SampleRotatedEllipse(double cx, double cy, double rx, double ry, double angle,
                          std::span<float, kRotatedEllipsePoints> outX, std::span<float, kRotatedEllipsePoints> outY) {
  const std::array<double, kHalfSamples>& slopes = SampleSlopes();
  const Matrix turn = Matrix::RotationAbout(cx, cy, angle);
  // Most ellipses are not turned: a turn by nothing gives every end of a
  // diameter back as it is (but for the sign of a zero), so it is left out.
  const bool turned = angle != 0.0;
  for (int i = 0; i < kHalfSamples; ++i) {
    // A line that misses by rounding leaves the centre, not garbage.
    PointD first{cx, cy};
    PointD second{cx, cy};
    EllipseDiameterAlong(cx, cy, rx, ry, SampleAngle(i), slopes[static_cast<std::size_t>(i)], first, second);
    if (turned) {
      first = turn.Transform(first.x, first.y);
      second = turn.Transform(second.x, second.y);
    }
    const auto at = static_cast<std::size_t>(i);
    outX[at] = static_cast<float>(first.x);
    outY[at] = static_cast<float>(first.y);
    outX[at + kHalfSamples] = static_cast<float>(second.x);
    outY[at + kHalfSamples] = static_cast<float>(second.y);
  }
}

void SampleRotatedEllipse(double cx, double cy, double rx, double ry, double angle, std::vector<float>& outX,
                          std::vector<float>& outY) {
  const std::size_t x = outX.size();
  const std::size_t y = outY.size();
  outX.resize(x + kRotatedEllipsePoints);
  outY.resize(y + kRotatedEllipsePoints);
  SampleRotatedEllipse(cx, cy, rx, ry, angle, std::span(outX).subspan(x).first<kRotatedEllipsePoints>(),
                       std::span(outY).subspan(y).first<kRotatedEllipsePoints>());
}

}  // namespace Geometry
