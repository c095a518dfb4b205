#pragma once

#include "field/KindThing.h"
#include "field/RotatedBox.h"

namespace Thing {

// The band between two concentric ellipses of the same orientation
// (elliptical-ring bands). After Normalize every radius is non-negative
// and the inner radii do not exceed the outer ones.
class CEllipticalRingThing final : public CKindThing {
 public:
  CEllipticalRingThing();

  void Draw(Painter& painter, float scale) const override;
  void DrawRubberBand(Painter& painter, float x, float y, float scale) const override;
  void Serialize(ArchiveWriter& ar) const override;
  void Serialize(ArchiveReader& ar) override;
  std::optional<Geometry::PointF> GetHandlePos(int n) const override;
  HandleCursor GetHandleCursor(int n) const override;
  bool IsInsideRect(float left, float top, float right, float bottom) const override;
  bool HitTest(float x, float y) const override;
  // Rings are only ever bands: robots never collide with them.
  bool IntersectsCircle(float, float, float) const override { return false; }
  int GetHandleCount() const override { return kHandleCount; }
  void Normalize() override;
  void MoveHandle(int n, float x, float y) override;
  void Offset(float dx, float dy) override;
  void BeginCreate(float x, float y) override;
  void CreateStep(int n, float x, float y) override;
  void DragTo(float x, float y) override;

  // What Clone and Assign copy: radii, centre and angle.
  void CopyShapeFrom(const CEllipticalRingThing& other);

  Geometry::PointF Centre() const { return {m_cx, m_cy}; }
  float InnerRadiusX() const { return m_innerRx; }
  float InnerRadiusY() const { return m_innerRy; }
  float OuterRadiusX() const { return m_outerRx; }
  float OuterRadiusY() const { return m_outerRy; }
  void SetCentre(float cx, float cy);
  void SetRadii(float innerRx, float innerRy, float outerRx, float outerRy);

  static constexpr int kHandleCount = 13;
  static constexpr int kRotateHandle = 13;

 private:
  Geometry::PolygonRegion BuildRegion() const override;
  RotatedBox OuterBox() const { return {m_cx, m_cy, m_outerRx, m_outerRy}; }
  RotatedBox InnerBox() const { return {m_cx, m_cy, m_innerRx, m_innerRy}; }
  // Outer radii over inner radii, as a resize keeps it.
  float OuterToInnerRatio() const;

  float m_innerRx = 0.0f;
  float m_innerRy = 0.0f;
  float m_outerRx = 0.0f;
  float m_outerRy = 0.0f;
  float m_cx = 0.0f;
  float m_cy = 0.0f;
};

}  // namespace Thing
