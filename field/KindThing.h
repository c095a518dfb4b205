#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "field/ClosedOutline.h"
#include "field/FieldBox.h"
#include "field/Painter.h"
#include "field/Points.h"
#include "field/PolygonRegion.h"
#include "program/Archive.h"

namespace Thing {

// The cursor shown over an edit handle; the GUI maps it to its own.
enum class HandleCursor {
  Arrow,
  SizeNESW,  // north-east/south-west
  SizeNWSE,  // north-west/south-east
  SizeWE,    // west/east
  SizeNS,    // north/south
};

// True when every point lies in the rectangle (y up: top > bottom), edges included.
bool ArePointsInRect(const std::vector<Geometry::PointD>& points, float left, float top, float right, float bottom);

// The free-form shape of a field object. Field coordinates are centimetres
// with y up; drawing is in the field view's device units.
class CKindThing {
 public:
  // Clones a shape and copies another shape of the same class into it;
  // editing works on a clone and commits it back through this.
  class DeriveMgrBase {
   public:
    explicit DeriveMgrBase(CKindThing& owner) : m_pOwner(&owner) {}
    virtual ~DeriveMgrBase() = default;
    DeriveMgrBase(const DeriveMgrBase&) = delete;
    DeriveMgrBase& operator=(const DeriveMgrBase&) = delete;

    // A new shape of the owner's class with the owner's geometry.
    virtual std::unique_ptr<CKindThing> Clone() const = 0;
    // Copies a shape of the owner's class into the owner and normalises
    // it; a shape of another class is ignored (false).
    virtual bool Assign(const CKindThing& source) = 0;

   protected:
    CKindThing* m_pOwner;
  };
  template <class T>
  class DeriveMgr;

  CKindThing(const CKindThing&) = delete;
  CKindThing& operator=(const CKindThing&) = delete;
  virtual ~CKindThing();

  // Fills the shape with the painter's current pen and brush.
  virtual void Draw(Painter& painter, float scale) const;
  // The shape being created, with the mouse at (x, y).
  virtual void DrawRubberBand(Painter& painter, float x, float y, float scale) const;
  virtual void Serialize(ArchiveWriter& ar) const;
  // Throws ArchiveError for a short stream or an unknown schema.
  virtual void Serialize(ArchiveReader& ar);
  // Handle n (1-based) in field coordinates; none for an unknown handle.
  virtual std::optional<Geometry::PointF> GetHandlePos(int n) const;
  virtual HandleCursor GetHandleCursor(int n) const;
  // The whole shape lies in the rectangle (y up: top > bottom).
  virtual bool IsInsideRect(float left, float top, float right, float bottom) const;
  virtual std::unique_ptr<CKindThing> CloneWithHandleMoved(int n, float x, float y) const;
  virtual bool HitTest(float x, float y) const;
  virtual Geometry::PointD GetRotateHandlePos() const;
  // The shape touches a robot's circle.
  virtual bool IntersectsCircle(float x, float y, float radius) const;
  virtual int GetHandleCount() const;
  // Repairs the geometry after an edit.
  virtual void Normalize();
  // Appends the outline of the three-dimensional floor.
  virtual void GetOutline3D(Geometry::PointList& points) const;
  // Appends the outline the sensor ray casts see.
  virtual void GetOutlinePolygon(Geometry::PointList& points) const;
  virtual void MoveHandle(int n, float x, float y);
  virtual void Offset(float dx, float dy);
  // Interactive creation: the press, each release (n counts them), each mouse move.
  virtual void BeginCreate(float x, float y);
  virtual void CreateStep(int n, float x, float y);
  virtual void DragTo(float x, float y);

  // Replaces any edit clone by a fresh clone of this shape and returns it.
  CKindThing* BeginEdit();
  // Copies the edit clone into this shape (normalised) and drops the clone.
  void CommitEdit();
  // Drops the edit clone; the shape stays as it was.
  void CancelEdit() { m_pEditClone.reset(); }
  CKindThing* EditClone() const { return m_pEditClone.get(); }
  void DrawEditClone(Painter& painter, float scale) const;
  // Moves the whole shape through a clone; false when the move was refused.
  bool MoveBy(float dx, float dy);
  // A small square around every handle.
  void DrawHandles(float scale, Painter& painter) const;
  // The first handle within 2 cm of the point, or 0.
  int HitHandle(float x, float y) const;

  // GetOutlinePolygon in single precision, closed (empty when the shape
  // has no outline): what the sensors' ray casts walk. Built on first use
  // after a change.
  const ::ClosedOutline& SensorOutline() const;
  // Holds the outline and every point at which the point and circle tests
  // can find the shape (a whole centimetre of the region stands for the
  // centimetre that starts there), up to rounding; none when the shape has
  // neither outline nor region. Built on first use after a change.
  const std::optional<FieldBox>& Bounds() const;

  DeriveMgrBase& Derive() const { return *m_pDeriveMgr; }
  // Changes with every change of the geometry; no two shapes ever share a
  // revision.
  std::uint64_t Revision() const { return m_revision; }
  // A 64-bit hash of the stored geometry, which is all that drawing reads:
  // shapes of equal geometry have equal fingerprints, also when one was
  // read back from a file or an undo stack. Worked out on first use after
  // a change.
  std::uint64_t Fingerprint() const;
  float Angle() const { return m_angle; }
  void SetAngle(float angle);

  // Creation state, kept by the field editor: the press point, and the
  // number of releases so far (-1 once the shape is complete).
  float m_anchorX = 0.0f;
  float m_anchorY = 0.0f;
  std::int32_t m_handle = 0;

 protected:
  CKindThing();

  // Every change of geometry goes through here: it drops the cached
  // region, outline and bounds.
  void GeometryChanged();
  // The outline as point tests see it; built on first use after a change.
  const Geometry::PolygonRegion& Region() const;
  virtual Geometry::PolygonRegion BuildRegion() const;
  bool RegionContains(float x, float y, FillRule rule) const;
  // Samples 91 directions around the circle's rim against the region.
  bool RegionTouchesCircle(float x, float y, float radius, FillRule rule) const;

  // Every stored form starts with this schema number.
  static void WriteSchema(ArchiveWriter& ar);
  static void ReadSchema(ArchiveReader& ar);

  float m_angle = 0.0f;
  std::unique_ptr<DeriveMgrBase> m_pDeriveMgr;

 private:
  std::unique_ptr<CKindThing> m_pEditClone;
  mutable std::optional<Geometry::PolygonRegion> m_region;
  mutable std::optional<::ClosedOutline> m_closedOutline;
  mutable std::optional<std::optional<FieldBox>> m_bounds;
  mutable std::size_t m_lastTouch = 0;  // the sample direction that last found a circle touching
  mutable std::uint64_t m_fingerprint = 0;
  mutable std::uint64_t m_fingerprintRevision = 0;  // 0: not worked out
  std::uint64_t m_revision;
};

// Clone and Assign for one shape class T, built on T::CopyShapeFrom.
template <class T>
class CKindThing::DeriveMgr final : public CKindThing::DeriveMgrBase {
 public:
  explicit DeriveMgr(T& owner) : DeriveMgrBase(owner) {}

  std::unique_ptr<CKindThing> Clone() const override {
    auto copy = std::make_unique<T>();
    copy->CopyShapeFrom(static_cast<const T&>(*m_pOwner));
    return copy;
  }

  bool Assign(const CKindThing& source) override {
    const T* same = dynamic_cast<const T*>(&source);
    if (same == nullptr) return false;
    T& owner = static_cast<T&>(*m_pOwner);
    owner.CopyShapeFrom(*same);
    owner.Normalize();
    return true;
  }
};

}  // namespace Thing
