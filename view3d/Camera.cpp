/*
 * Pure functions that take the camera's offset from the field centre and return a new one. Turning
 * rotates the offset about the vertical axis. Tilting rotates it about the horizontal axis
 * perpendicular to it, then clamps the elevation. The wheel scales its length within bounds
 * derived from StartDistance.
 */
#include "view3d/Camera.h"

#include <cmath>
#include <numbers>

namespace Scene3D {

namespace {

// Rodrigues' rotation of v about the unit axis k.
Vec3 RotateAbout(Vec3 v, Vec3 k, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1.0f - c));
}

Vec3 WithLength(Vec3 v, float length) { return Normalize(v) * length; }

}  // namespace

// Half the visible width over tan 30 degrees, half of the 60-degree view. A width of 400 gives 200
// / 0.57735, about 346.4.
float StartDistance(float visibleWidth) { return (visibleWidth / 2.0f) / std::tan(std::numbers::pi_v<float> / 6.0f); }

Vec3 StartCameraOffset(float visibleWidth) {
  const float d = StartDistance(visibleWidth);
  const float s = std::sin(std::numbers::pi_v<float> / 4.0f);
  // Equal y and -z parts of d times sin 45 degrees put the camera 45 degrees up at distance d.
  return {0.0f, d * s, -d * s};
}

Vec3 TurnCamera(Vec3 offset, float t) { return TransformNormal(offset, RotationY(-t)); }

Vec3 TiltCamera(Vec3 offset, int previousY, int currentY, int clientHeight) {
  if (clientHeight <= 0) return offset;
  // This axis lies horizontal and perpendicular to the offset's horizontal part. An offset
  // pointing straight up yields a zero axis, and the offset is returned unchanged.
  const Vec3 axis = Normalize({-offset.z, 0.0f, offset.x});
  if (axis == Vec3{}) return offset;
  const float angle = static_cast<float>(currentY - previousY) * std::numbers::pi_v<float> / static_cast<float>(clientHeight);
  const Vec3 turned = RotateAbout(offset, axis, angle);
  const float length = Length(turned);
  const Vec3 horizontal = Normalize({offset.x, 0.0f, offset.z});
  // 0.4358899 is sqrt(1 - 0.81), so the clamped offset keeps its length at elevation asin 0.9.
  // Likewise 0.9539392 is sqrt(1 - 0.09) for asin 0.3.
  if (turned.y > 0.9f * length) {
    const Vec3 h = horizontal * (0.4358899f * length);
    return {h.x, 0.9f * length, h.z};
  }
  if (turned.y < 0.3f * length) {
    const Vec3 h = horizontal * (0.9539392f * length);
    return {h.x, 0.3f * length, h.z};
  }
  Vec3 result = turned;
  // The camera never passes over the top: a component that would change
  // its sign keeps the one it had.
  if ((result.x < 0.0f) != (offset.x < 0.0f) && result.x != 0.0f && offset.x != 0.0f) result.x = -result.x;
  if ((result.z < 0.0f) != (offset.z < 0.0f) && result.z != 0.0f && offset.z != 0.0f) result.z = -result.z;
  return result;
}

Vec3 WheelCamera(Vec3 offset, int delta, float visibleWidth) {
  const float start = StartDistance(visibleWidth);
  if (delta <= 0) {
    const Vec3 farther = offset * 1.1f;
    return Length(farther) > 2.0f * start ? WithLength(farther, 2.0f * start) : farther;
  }
  const Vec3 nearer = offset * 0.9f;
  // Stops zooming in once the new length would fall below 0.8/1.2, two thirds of the start
  // distance, and sets it to exactly that.
  return 0.8f * start > 1.2f * Length(nearer) ? WithLength(nearer, 0.8f * start / 1.2f) : nearer;
}

}  // namespace Scene3D
