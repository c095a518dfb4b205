#pragma once

#include <array>
#include <cmath>

// Vectors and 4x4 matrices for the scene, in the renderer's own convention:
// points are row vectors multiplied on the left (p' = p * M), the frame is
// left-handed with y up, and a projection maps depth to [0, 1].
namespace Scene3D {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// The zero vector stays zero.
Vec3 Normalize(Vec3 a);

// The normal of the face a, b, c that the renderer shows (clockwise on
// screen): normalise((a - c) x (a - b)).
Vec3 TriangleNormal(Vec3 a, Vec3 b, Vec3 c);

// Row-major: m[row][column]; the translation is in row 3.
struct Mat4 {
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  static Mat4 Identity() { return {}; }
  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  friend bool operator==(const Mat4&, const Mat4&) = default;
};

Mat4 Translation(float x, float y, float z);
Mat4 Scaling(float x, float y, float z);
// Turns +x towards -z for a positive angle, as the renderer's y rotation does.
Mat4 RotationY(float angle);
// Left-handed view from the eye towards the target.
Mat4 LookAtLH(Vec3 eye, Vec3 target, Vec3 up);
// Left-handed perspective: vertical field of view, width over height, planes.
Mat4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// The inverse; the identity when the matrix cannot be inverted.
Mat4 Inverse(const Mat4& a);

// p * M with the divide by w; `w` receives w before the divide.
Vec3 TransformCoord(Vec3 p, const Mat4& m, float* w = nullptr);
// The direction through the upper 3x3 part only.
Vec3 TransformNormal(Vec3 n, const Mat4& m);

}  // namespace Scene3D
