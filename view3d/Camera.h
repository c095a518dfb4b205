#pragma once

#include "view3d/SceneMath.h"

// The mouse rules of the camera that orbits the field centre. The camera is
// its offset from the centre; each rule returns the new offset.
namespace Scene3D {

// The distance at which the visible width fills the 60-degree view.
float StartDistance(float visibleWidth);
// At the start distance, 45 degrees up, looking from the near edge.
Vec3 StartCameraOffset(float visibleWidth);

// Turns the offset about the vertical axis against the mouse's turn `t`
// about the client centre (radians, from AngleDifference).
Vec3 TurnCamera(Vec3 offset, float t);
// Tilts by the mouse's vertical move, half a turn per client height; the
// elevation stays between asin 0.3 and asin 0.9 and never passes the top.
Vec3 TiltCamera(Vec3 offset, int previousY, int currentY, int clientHeight);
// One wheel step: nearer by 0.9 for delta > 0 (not nearer than two thirds of
// the start distance), farther by 1.1 otherwise (not beyond twice it).
Vec3 WheelCamera(Vec3 offset, int delta, float visibleWidth);

}  // namespace Scene3D
