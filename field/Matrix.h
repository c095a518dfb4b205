#pragma once

#include "field/Points.h"

namespace Geometry {

// A 3x3 affine transformation acting on row vectors:
// (x, y) -> (x*m00 + y*m10 + m20, x*m01 + y*m11 + m21).
class Matrix {
 public:
  Matrix() = default;
  Matrix(const Matrix&) = default;
  Matrix& operator=(const Matrix&) = default;
  virtual ~Matrix() = default;

  // Each of these replaces this matrix by the product.
  Matrix& Multiply(const Matrix& a, const Matrix& b);  // a x b
  Matrix& Rotate(double angle);                        // this x R(angle)
  Matrix& Translate(double tx, double ty);             // this x T(tx, ty)

  PointD Transform(double x, double y) const;

  // Turns points counter-clockwise by `angle` about (cx, cy).
  static Matrix RotationAbout(double cx, double cy, double angle);

  double m00 = 1, m01 = 0, m02 = 0;
  double m10 = 0, m11 = 1, m12 = 0;
  double m20 = 0, m21 = 0, m22 = 1;
};

}  // namespace Geometry
