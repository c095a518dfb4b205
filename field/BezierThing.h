#pragma once

#include <vector>

#include "field/KindThing.h"

namespace Thing {

// A band of constant width along the Bezier curve of a clicked control
// polygon (Bezier walls and bands). The angle is not used.
class CBezierThing final : public CKindThing {
 public:
  CBezierThing();

  void Draw(Painter& painter, float scale) const override;
  void DrawRubberBand(Painter& painter, float x, float y, float scale) const override;
  void Serialize(ArchiveWriter& ar) const override;
  void Serialize(ArchiveReader& ar) override;
  std::optional<Geometry::PointF> GetHandlePos(int n) const override;
  HandleCursor GetHandleCursor(int) const override { return HandleCursor::SizeNESW; }
  bool IsInsideRect(float left, float top, float right, float bottom) const override;
  bool HitTest(float x, float y) const override;
  bool IntersectsCircle(float x, float y, float radius) const override;
  int GetHandleCount() const override { return static_cast<int>(m_pointsX.size()); }
  void GetOutlinePolygon(Geometry::PointList& points) const override;
  void MoveHandle(int n, float x, float y) override;
  void Offset(float dx, float dy) override;
  void BeginCreate(float x, float y) override;
  // Appends a control point, or, once the points are done, fixes the width.
  void CreateStep(int n, float x, float y) override;
  // The width follows the distance from the last control point.
  void DragTo(float x, float y) override;

  // What Clone and Assign copy: the control points and the width.
  void CopyShapeFrom(const CBezierThing& other);

  const std::vector<float>& PointsX() const { return m_pointsX; }
  const std::vector<float>& PointsY() const { return m_pointsY; }
  float BandWidth() const { return m_bandWidth; }
  void SetBandWidth(float width);
  void AddPoint(float x, float y);
  // Replaces every control point (the two lists pair up to the shorter).
  void SetPoints(std::vector<float> x, std::vector<float> y);
  // Point input ends (the right mouse button); the next click sets the width.
  bool PointsDone() const { return m_pointsDone; }
  void SetPointsDone(bool done) { m_pointsDone = done; }

 private:
  Geometry::PolygonRegion BuildRegion() const override;
  // The outline: the left side in curve order, then the right side backwards.
  void BandOutline(std::vector<float>& x, std::vector<float>& y) const;

  std::vector<float> m_pointsX;
  std::vector<float> m_pointsY;
  float m_bandWidth = 0.0f;
  bool m_pointsDone = false;
};

}  // namespace Thing
