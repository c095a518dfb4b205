#pragma once

#include "field/KindThing.h"
#include "field/RotatedBox.h"

namespace Thing {

inline constexpr int kRoundedRectOutlinePoints = 40;

// The rounded rectangle's outline: four edges and four corner arcs,
// turned by `angle` about the centre.
Geometry::PointList BuildRoundedRectOutline(float cx, float cy, float width, float height, float ratio, float angle);

// A rectangle with rounded corners turned by m_angle about its centre
// (rounded-rectangle walls and bands). The corner radius is the ratio
// times half the smaller side.
class CRoundedRectangleThing final : public CKindThing {
 public:
  CRoundedRectangleThing();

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
  void Normalize() override;
  void GetOutline3D(Geometry::PointList& points) const override;
  void GetOutlinePolygon(Geometry::PointList& points) const override;
  void MoveHandle(int n, float x, float y) override;
  void Offset(float dx, float dy) override;
  void CreateStep(int n, float x, float y) override;
  void DragTo(float x, float y) override;

  // What Clone and Assign copy: centre, size, ratio and angle.
  void CopyShapeFrom(const CRoundedRectangleThing& other);

  Geometry::PointF Centre() const { return {m_cx, m_cy}; }
  float Width() const { return m_width; }
  float Height() const { return m_height; }
  float Ratio() const { return m_ratio; }
  float CornerRadius() const;
  void SetCentre(float cx, float cy);
  void SetSize(float width, float height);
  void SetRatio(float ratio);

  static constexpr int kHandleCount = 10;
  static constexpr int kCornerHandle = 9;
  static constexpr int kRotateHandle = 10;
  static constexpr float kDefaultRatio = 0.3f;

 private:
  Geometry::PolygonRegion BuildRegion() const override;

  RotatedBox Box() const { return {m_cx, m_cy, m_width / 2, m_height / 2}; }

  float m_cx = 0.0f;
  float m_cy = 0.0f;
  float m_width = 0.0f;
  float m_height = 0.0f;
  float m_ratio = kDefaultRatio;
};

}  // namespace Thing
