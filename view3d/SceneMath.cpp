/*
 * Small vector and 4x4 matrix helpers in row-vector form: a point is multiplied as p times M,
 * translation sits in the bottom row, and a * b applies a first, which is why callers build world
 * * view * projection. The view and projection are left-handed, with projected depth running from
 * 0 at the near plane to 1 at the far one. Transformed points come back with their w, so callers
 * can reject those behind the eye.
 */
#include "view3d/SceneMath.h"

namespace Scene3D {

Vec3 Normalize(Vec3 a) {
  const float length = Length(a);
  // A zero or NaN length gives the zero vector instead of dividing.
  if (!(length > 0.0f)) return {};
  return a * (1.0f / length);
}

// Gives zero for a degenerate triangle; the order of a, b and c picks which side the normal faces.
Vec3 TriangleNormal(Vec3 a, Vec3 b, Vec3 c) { return Normalize(Cross(a - c, a - b)); }

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

Mat4 Translation(float x, float y, float z) {
  Mat4 r;
  r.m[3] = {x, y, z, 1};
  return r;
}

Mat4 Scaling(float x, float y, float z) {
  Mat4 r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  return r;
}

Mat4 RotationY(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  Mat4 r;
  r.m[0] = {c, 0, -s, 0};
  r.m[2] = {s, 0, c, 0};
  return r;
}

Mat4 LookAtLH(Vec3 eye, Vec3 target, Vec3 up) {
  const Vec3 z = Normalize(target - eye);
  // x is zero when up is parallel to the line of sight.
  const Vec3 x = Normalize(Cross(up, z));
  const Vec3 y = Cross(z, x);
  Mat4 r;
  r.m[0] = {x.x, y.x, z.x, 0};
  r.m[1] = {x.y, y.y, z.y, 0};
  r.m[2] = {x.z, y.z, z.z, 0};
  r.m[3] = {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1};
  return r;
}

Mat4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  Mat4 r;
  r.m[0] = {xScale, 0, 0, 0};
  r.m[1] = {0, yScale, 0, 0};
  r.m[2] = {0, 0, zFar / (zFar - zNear), 1};
  // After dividing by w, which is the view z, view z at zNear maps to depth 0 and view z at zFar
  // maps to zFar / zFar = 1.
  r.m[3] = {0, 0, -zNear * zFar / (zFar - zNear), 0};
  return r;
}

Mat4 Inverse(const Mat4& a) {
  // Gauss-Jordan elimination with partial pivoting, in double precision.
  double w[4][8];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      w[i][j] = a.m[i][j];
      w[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      if (std::abs(w[row][col]) > std::abs(w[pivot][col])) pivot = row;
    }
    // A near-singular matrix returns a default Mat4.
    if (std::abs(w[pivot][col]) < 1e-12) return {};
    if (pivot != col) {
      for (int j = 0; j < 8; ++j) std::swap(w[pivot][j], w[col][j]);
    }
    const double scale = 1.0 / w[col][col];
    for (int j = 0; j < 8; ++j) w[col][j] *= scale;
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      const double f = w[row][col];
      for (int j = 0; j < 8; ++j) w[row][j] -= f * w[col][j];
    }
  }
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(w[i][j + 4]);
  }
  return r;
}

Vec3 TransformCoord(Vec3 p, const Mat4& m, float* w) {
  const float x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
  const float y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
  const float z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
  const float ww = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
  if (w) *w = ww;
  // A w of 0 leaves the coordinates undivided.
  if (ww == 0.0f) return {x, y, z};
  return {x / ww, y / ww, z / ww};
}

// Drops the translation row and the w column, so only rotation and scale apply.
Vec3 TransformNormal(Vec3 n, const Mat4& m) {
  return {n.x * m.m[0][0] + n.y * m.m[1][0] + n.z * m.m[2][0], n.x * m.m[0][1] + n.y * m.m[1][1] + n.z * m.m[2][1],
          n.x * m.m[0][2] + n.y * m.m[1][2] + n.z * m.m[2][2]};
}

}  // namespace Scene3D
