/*
 * Multiplies, rotates, translates and applies a 3x3 affine matrix acting on row vectors. Rotate
 * and Translate multiply on the right, so transforms take effect in the order they are called.
 */
#include "field/Matrix.h"

#include <cmath>

namespace Geometry {

Matrix& Matrix::Multiply(const Matrix& a, const Matrix& b) {
  // The product is built in a temporary, so a or b may be this same matrix.
  Matrix r;
  r.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20;
  r.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21;
  r.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22;
  r.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20;
  r.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21;
  r.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22;
  r.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20;
  r.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21;
  r.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22;
  *this = r;
  return *this;
}

Matrix& Matrix::Rotate(double angle) {
  Matrix r;
  r.m00 = std::cos(angle);
  // With row vectors, (x, y) maps to (x cos - y sin, x sin + y cos), a counter-clockwise turn.
  r.m01 = std::sin(angle);
  r.m10 = -std::sin(angle);
  r.m11 = std::cos(angle);
  return Multiply(*this, r);
}

Matrix& Matrix::Translate(double tx, double ty) {
  Matrix t;
  t.m20 = tx;
  t.m21 = ty;
  return Multiply(*this, t);
}

PointD Matrix::Transform(double x, double y) const {
  return {x * m00 + y * m10 + m20, x * m01 + y * m11 + m21};
}

Matrix Matrix::RotationAbout(double cx, double cy, double angle) {
  Matrix m;
  // For centre (1, 0) and pi/2, the point (2, 0) goes to (1, 0), then to (0, 1), and finally to
  // (1, 1).
  m.Translate(-cx, -cy).Rotate(angle).Translate(cx, cy);
  return m;
}

}  // namespace Geometry
