/*
 * Declares an ellipse shape that keeps its centre and both radii in one RotatedBox and its turn in
 * the base class's m_angle. The shared editing, caching and hit-test machinery of CKindThing
 * drives it through these overrides. Handles are numbered from 1 to kHandleCount, and the last one
 * turns the shape.
 */
#pragma once

#include "field/KindThing.h"
#include "field/RotatedBox.h"

namespace Thing {

// An ellipse turned by m_angle about its centre (elliptical walls and bands).
class CEllipseThing final : public CKindThing {
 public:
  CEllipseThing();

  void Draw(Painter& painter, float scale) const override;
  void DrawRubberBand(Painter& painter, float x, float y, float scale) const override;
  void Serialize(ArchiveWriter& ar) const override;
  void Serialize(ArchiveReader& ar) override;
  std::optional<Geometry::PointF> GetHandlePos(int n) const override;
  HandleCursor GetHandleCursor(int n) const override;
  bool IsInsideRect(float left, float top, float right, float bottom) const override;
  bool HitTest(float x, float y) const override;
  bool IntersectsCircle(float x, float y, float radius) const override;
  int GetHandleCount() const override { return kHandleCount; }
  void GetOutlinePolygon(Geometry::PointList& points) const override;
  void MoveHandle(int n, float x, float y) override;
  void Offset(float dx, float dy) override;
  void CreateStep(int n, float x, float y) override;
  void DragTo(float x, float y) override;

  // What Clone and Assign copy: radii, centre and angle.
  void CopyShapeFrom(const CEllipseThing& other);

  float RadiusX() const { return m_box.halfWidth; }
  float RadiusY() const { return m_box.halfHeight; }
  Geometry::PointF Centre() const { return {m_box.cx, m_box.cy}; }
  void SetRadii(float rx, float ry);
  void SetCentre(float cx, float cy);

  // Handles run from 1 to 9, so the rotate handle is the last one that DrawHandles and HitHandle
  // visit.
  static constexpr int kHandleCount = 9;
  static constexpr int kRotateHandle = 9;

 private:
  // Region() calls this lazily and keeps the result until GeometryChanged drops it.
  Geometry::PolygonRegion BuildRegion() const override;

  // halfWidth is the x radius and halfHeight the y radius; the angle is not stored here.
  RotatedBox m_box;  // centre and the two radii
};

}  // namespace Thing
