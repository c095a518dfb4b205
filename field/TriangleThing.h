#pragma once

#include <array>

#include "field/KindThing.h"

namespace Thing {

// A triangle given by its three vertices (triangular walls and bands). The
// field editor sets the vertices itself; the angle is not used.
class CTriangleThing final : public CKindThing {
 public:
  CTriangleThing();

  void Draw(Painter& painter, float scale) const override;
  void Serialize(ArchiveWriter& ar) const override;
  void Serialize(ArchiveReader& ar) override;
  std::optional<Geometry::PointF> GetHandlePos(int n) const override;
  HandleCursor GetHandleCursor(int) const override { return HandleCursor::SizeNESW; }
  bool IsInsideRect(float left, float top, float right, float bottom) const override;
  std::unique_ptr<CKindThing> CloneWithHandleMoved(int n, float x, float y) const override;
  bool HitTest(float x, float y) const override;
  // 20 cm above the middle of the top of the vertices' box.
  Geometry::PointD GetRotateHandlePos() const override;
  bool IntersectsCircle(float x, float y, float radius) const override;
  int GetHandleCount() const override { return kHandleCount; }
  void GetOutlinePolygon(Geometry::PointList& points) const override;
  // 1..3 move a vertex; 4..6 slide edge 1-2, 2-3 or 3-1 parallel to itself.
  void MoveHandle(int n, float x, float y) override;
  void Offset(float dx, float dy) override;

  // What Clone and Assign copy: the three vertices.
  void CopyShapeFrom(const CTriangleThing& other);

  // i = 0..2.
  Geometry::PointF Vertex(int i) const { return m_vertices[i]; }
  void SetVertex(int i, float x, float y);

  static constexpr int kHandleCount = 6;

 private:
  Geometry::PolygonRegion BuildRegion() const override;

  std::array<Geometry::PointF, 3> m_vertices{};
};

}  // namespace Thing
