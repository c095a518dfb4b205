// The faces the scene shows with back faces culled: every band and wall top
// is seen from above and every wall side from outside the wall, whatever
// the object's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"
#include "tests/view3d/SceneFixture.h"

using namespace Scene3D;

namespace {

using Triangle = std::array<Vec3, 3>;

// The triangles of a strip in the order the renderer takes their corners:
// every second one has its first two corners swapped, so that all of them
// keep the strip's winding.
template <class V>
std::vector<Triangle> StripTriangles(const std::vector<V>& v) {
  std::vector<Triangle> triangles;
  for (std::size_t k = 0; k + 2 < v.size(); ++k) {
    const std::size_t a = k % 2 == 0 ? k : k + 1;
    const std::size_t b = k % 2 == 0 ? k + 1 : k;
    triangles.push_back({Vec3{v[a].x, v[a].y, v[a].z}, Vec3{v[b].x, v[b].y, v[b].z},
                         Vec3{v[k + 2].x, v[k + 2].y, v[k + 2].z}});
  }
  return triangles;
}

// The normal of the side the renderer shows (corners clockwise on the
// screen of a left-handed frame); not normalised, so zero for a sliver.
Vec3 ShownNormal(const Triangle& t) { return Cross(t[0] - t[1], t[0] - t[2]); }

bool Degenerate(const Triangle& t) { return Length(ShownNormal(t)) < 1e-3f; }

bool SameCorners(const Triangle& a, const Triangle& b) {
  return std::is_permutation(a.begin(), a.end(), b.begin());
}

// A horizontal piece is seen from above when each of its triangles faces
// up, or faces down only as the back of a twin that faces up.
void ExpectSeenFromAbove(const std::vector<Triangle>& triangles, const std::string& what) {
  int up = 0;
  int below = 0;
  for (const Triangle& t : triangles) {
    if (Degenerate(t)) continue;
    if (ShownNormal(t).y > 0.0f) {
      ++up;
      continue;
    }
    const bool twin = std::any_of(triangles.begin(), triangles.end(), [&](const Triangle& other) {
      return ShownNormal(other).y > 0.0f && SameCorners(t, other);
    });
    below += twin ? 0 : 1;
  }
  EXPECT_GT(up, 0) << what;
  EXPECT_EQ(below, 0) << what << ": faces seen only from below";
}

bool InTriangle(float x, float z, const Triangle& t) {
  const auto side = [&](const Vec3& p, const Vec3& q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
  const float d0 = side(t[0], t[1]);
  const float d1 = side(t[1], t[2]);
  const float d2 = side(t[2], t[0]);
  return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

// A wall's side is seen from outside when a step from each face along its
// shown normal leaves the wall's top and a step back lands on it.
void ExpectSeenFromOutside(const std::vector<Triangle>& side, const std::vector<Triangle>& top,
                           const std::string& what) {
  const auto onTop = [&](float x, float z) {
    return std::any_of(top.begin(), top.end(), [&](const Triangle& t) { return !Degenerate(t) && InTriangle(x, z, t); });
  };
  constexpr float kStep = 0.05f;
  int faces = 0;
  int inward = 0;
  for (const Triangle& t : side) {
    if (Degenerate(t)) continue;
    ++faces;
    const Vec3 n = Normalize(ShownNormal(t));
    const float cx = (t[0].x + t[1].x + t[2].x) / 3.0f;
    const float cz = (t[0].z + t[1].z + t[2].z) / 3.0f;
    if (onTop(cx + kStep * n.x, cz + kStep * n.z) || !onTop(cx - kStep * n.x, cz - kStep * n.z)) ++inward;
  }
  EXPECT_GT(faces, 0) << what;
  EXPECT_EQ(inward, 0) << what << ": sides facing into the wall";
}

// One object of every band and wall kind the scene draws, each alone on a
// 400 x 300 cm field; curved shapes bend so that their sides differ.
void AddShape(SceneFixture& f, std::int32_t kind) {
  switch (kind) {
    case THING_BEZIER_BAND:
    case THING_BEZIER_WALL: {
      auto thing = NewBezierObject(kind);
      auto* bezier = static_cast<Thing::CBezierThing*>(thing->m_pShape.get());
      bezier->SetPoints({60, 160, 260, 340}, {-200, -60, -260, -120});
      bezier->SetBandWidth(20);
      AddToField(f.h.field, std::move(thing));
      return;
    }
    case THING_ELLIPSE_BAND:
    case THING_ELLIPSE_WALL: {
      auto thing = NewEllipseObject(kind);
      auto* ellipse = static_cast<Thing::CEllipseThing*>(thing->m_pShape.get());
      ellipse->SetCentre(200, -150);
      ellipse->SetRadii(80, 40);
      AddToField(f.h.field, std::move(thing));
      return;
    }
    case THING_ELLIPTICAL_RING_BAND: {
      auto thing = NewEllipticalRingObject(kind);
      auto* ring = static_cast<Thing::CEllipticalRingThing*>(thing->m_pShape.get());
      ring->SetCentre(200, -150);
      ring->SetRadii(50, 30, 80, 60);
      AddToField(f.h.field, std::move(thing));
      return;
    }
    case THING_ROUNDED_RECT_BAND:
    case THING_ROUNDED_RECT_WALL: {
      auto thing = NewRoundedRectangleObject(kind);
      auto* rounded = static_cast<Thing::CRoundedRectangleThing*>(thing->m_pShape.get());
      rounded->SetCentre(200, -150);
      rounded->SetSize(160, 80);
      rounded->SetRatio(0.3f);
      AddToField(f.h.field, std::move(thing));
      return;
    }
    case THING_TRIANGLE_BAND:
    case THING_TRIANGLE_WALL:
      // Both orders of the corners: the scene picks the one that shows the top.
      for (const bool clockwise : {false, true}) {
        auto thing = NewThing(kind);
        auto corners = std::make_unique<Thing::CTriangleThing>();
        corners->SetVertex(0, 100, -200);
        corners->SetVertex(clockwise ? 2 : 1, 300, -200);
        corners->SetVertex(clockwise ? 1 : 2, 200, -80);
        thing->m_pShape = std::move(corners);
        AddToField(f.h.field, std::move(thing));
      }
      return;
    case THING_CURVED_BAND:
    case THING_CURVED_WALL: {
      CThing& curved = f.Add(kind, 60, -200, 200, -80);
      curved.m_angle1 = 340;
      curved.m_angle2 = -220;
      curved.m_width = 20;
      return;
    }
    case THING_ARC_BAND: {
      CThing& arc = f.Add(kind, 200, -150, 80, 50);
      arc.m_angle1 = 0.5f;
      arc.m_angle2 = 4.0f;
      return;
    }
    case THING_RECT_BAND:
    case THING_RECT_WALL:
      f.Add(kind, 100, -100, 160, 60).m_angle1 = 0.4f;
      return;
    default:  // rings and circles
      f.Add(kind, 200, -150, 80, 50);
      return;
  }
}

TEST(SceneWindingTest, EveryBandShowsItsTopFace) {
  for (const std::int32_t kind : {THING_RECT_BAND, THING_RING_BAND, THING_ARC_BAND, THING_CURVED_BAND, THING_BEZIER_BAND,
                                  THING_ELLIPSE_BAND, THING_TRIANGLE_BAND, THING_ELLIPTICAL_RING_BAND,
                                  THING_ROUNDED_RECT_BAND}) {
    SceneFixture f;
    AddShape(f, kind);
    ASSERT_TRUE(f.Build()) << kind;
    ASSERT_FALSE(f.scene().FloorPieces().empty()) << kind;
    for (const CBottom& piece : f.scene().FloorPieces()) {
      ExpectSeenFromAbove(StripTriangles(piece.strip.vertices), "band kind " + std::to_string(kind));
    }
  }
}

TEST(SceneWindingTest, EveryWallShowsItsTopAndItsOutside) {
  for (const std::int32_t kind : {THING_RECT_WALL, THING_CIRCLE_WALL, THING_CURVED_WALL, THING_BEZIER_WALL,
                                  THING_ELLIPSE_WALL, THING_TRIANGLE_WALL, THING_ROUNDED_RECT_WALL}) {
    SceneFixture f;
    AddShape(f, kind);
    ASSERT_TRUE(f.Build()) << kind;
    ASSERT_FALSE(f.scene().Walls().empty()) << kind;
    for (const CMyWall& wall : f.scene().Walls()) {
      const std::string what = "wall kind " + std::to_string(kind);
      const std::vector<Triangle> top = StripTriangles(wall.cap.vertices);
      ExpectSeenFromAbove(top, what);
      ExpectSeenFromOutside(StripTriangles(wall.side.vertices), top, what);
    }
  }
}

}  // namespace
