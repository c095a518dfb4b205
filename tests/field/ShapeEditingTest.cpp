/*
 * Checks how shapes are edited after creation: where their numbered handles sit, which cursor each
 * handle shows, and how moving a handle reshapes the shape. It also checks how BeginEdit,
 * MoveHandle on the returned clone and CommitEdit work together, with the commit copying the clone
 * back, normalising it and dropping it. Further tests cover MoveBy, cloning and Assign, the
 * revision counter that each geometry change advances, the fingerprint that follows the geometry
 * through cloning and Serialize, and selection with IsInsideRect. EveryShape from the fixtures
 * runs the shared checks over each kind of shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ShapeFixtures.h"
#include "field/Lines.h"

namespace {

using namespace Thing;
using Geometry::PointF;
constexpr float kPi = std::numbers::pi_v<float>;

// value() throws std::bad_optional_access when the shape has no such handle, which fails the test.
PointF Handle(const CKindThing& s, int n) { return s.GetHandlePos(n).value(); }

void ExpectNear(PointF a, PointF b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST(ShapeHandles, HitHandleIsHalfOpen) {
  const auto e = MakeEllipse(10, 10, 30, 30);  // only the centre handle near (10, 10)
  struct Case {
    float x, y;
    int handle;
  };
  // A handle is hit horizontally from 2 to its left up to but not including 2 to its right.
  // Vertically it is hit from just above 2 below it up to and including 2 above it. A result of 0
  // means no handle was hit.
  const Case cases[] = {{10, 10, 9}, {8, 10, 9}, {12, 10, 0}, {10, 12, 9}, {10, 8, 0}, {11.9f, 8.1f, 9}};
  for (const auto& c : cases) EXPECT_EQ(e->HitHandle(c.x, c.y), c.handle) << c.x << "," << c.y;
}

TEST(ShapeHandles, EllipseAndRingHandlesAndCursors) {
  const auto e = MakeEllipse(20, 10, 8, 4);
  const auto r = MakeRing(20, 10, 4, 2, 12, 6);
  struct Case {
    int n;
    PointF ellipse;
    HandleCursor ellipseCursor;
    PointF ring;
    HandleCursor ringCursor;
  };
  using C = HandleCursor;
  // Handles 1–4 are the box corners, 5–8 the edge middles and 9 the ellipse's centre, so the
  // ellipse at (20, 10) with radii 8 × 4 has handle 1 at (12, 6). The ring's box is its outer
  // ellipse, handles 9–12 sit on the inner ellipse at (16, 10), (20, 8), (24, 10) and (20, 12),
  // and handle 13 is the centre.
  const Case cases[] = {
      {1, {12, 6}, C::SizeNESW, {8, 4}, C::SizeNESW},   {2, {12, 14}, C::SizeNWSE, {8, 16}, C::SizeNWSE},
      {3, {28, 14}, C::SizeNESW, {32, 16}, C::SizeNESW}, {4, {28, 6}, C::SizeNWSE, {32, 4}, C::SizeNWSE},
      {5, {12, 10}, C::SizeWE, {8, 10}, C::SizeWE},     {6, {20, 6}, C::SizeNS, {20, 4}, C::SizeNS},
      {7, {28, 10}, C::SizeWE, {32, 10}, C::SizeWE},    {8, {20, 14}, C::SizeNS, {20, 16}, C::SizeNS},
      {9, {20, 10}, C::Arrow, {16, 10}, C::SizeWE},
  };
  EXPECT_EQ(e->GetHandleCount(), 9);
  EXPECT_EQ(r->GetHandleCount(), 13);
  for (const auto& c : cases) {
    ExpectNear(Handle(*e, c.n), c.ellipse);
    EXPECT_EQ(e->GetHandleCursor(c.n), c.ellipseCursor) << c.n;
    ExpectNear(Handle(*r, c.n), c.ring);
    EXPECT_EQ(r->GetHandleCursor(c.n), c.ringCursor) << c.n;
  }
  ExpectNear(Handle(*r, 10), {20, 8});
  ExpectNear(Handle(*r, 11), {24, 10});
  ExpectNear(Handle(*r, 12), {20, 12});
  ExpectNear(Handle(*r, 13), {20, 10});
  EXPECT_EQ(r->GetHandleCursor(13), HandleCursor::Arrow);
  EXPECT_FALSE(e->GetHandlePos(10));
}

TEST(ShapeHandles, RotatedBoxHandlesTurnButTheCentreStays) {
  const auto e = MakeEllipse(20, 10, 8, 4, kPi / 2);
  ExpectNear(Handle(*e, 7), {20, 18});  // the right end now points up
  ExpectNear(Handle(*e, 9), {20, 10});
}

TEST(ShapeEditing, EllipseEdgeHandleKeepsTheOppositeEdge) {
  const auto e = MakeEllipse(20, 10, 8, 4, 0.6f);
  const PointF left = Handle(*e, 5);
  CKindThing* clone = e->BeginEdit();
  // Moving the right-edge handle on the clone keeps the left edge where it was, even on a turned
  // ellipse, and only the x radius changes. CommitEdit then copies the result back and clears the
  // clone.
  clone->MoveHandle(7, 40, 30);
  ExpectNear(Handle(*clone, 5), left, 1e-3f);
  e->CommitEdit();
  EXPECT_EQ(e->EditClone(), nullptr);
  ExpectNear(Handle(*e, 5), left, 1e-3f);
  EXPECT_FLOAT_EQ(e->RadiusY(), 4);
  EXPECT_GT(e->RadiusX(), 8);
}

TEST(ShapeEditing, RotationHandleSetsTheAngleTowardsThePoint) {
  const auto e = MakeEllipse(20, 10);
  // The angle points from the centre towards the dragged point and is given as a positive value. A
  // point straight below the centre gives 3π/2 rather than −π/2, and a point up and to the left of
  // the rounded rectangle gives 3π/4.
  e->MoveHandle(9, 20, 0);
  EXPECT_FLOAT_EQ(e->Angle(), 3 * kPi / 2);
  const auto r = MakeRoundedRect(20, 10);
  r->MoveHandle(10, 10, 20);
  EXPECT_FLOAT_EQ(r->Angle(), 3 * kPi / 4);
  ExpectNear(Handle(*r, 10), {20, 10});
}

TEST(ShapeEditing, EllipseDraggedInsideOutKeepsNegativeRadiiButTheRingIsRepaired) {
  const auto e = MakeEllipse(20, 10, 8, 4);
  // The opposite corner (28, 14) stays fixed, so the box becomes 12 × 6 with radii −6 × −3 and
  // centre (34, 17). The ellipse keeps those signs.
  e->BeginEdit()->MoveHandle(1, 40, 20);  // beyond handle 3 at (28, 14)
  e->CommitEdit();
  EXPECT_FLOAT_EQ(e->RadiusX(), -6);
  EXPECT_FLOAT_EQ(e->RadiusY(), -3);
  EXPECT_TRUE(e->HitTest(34, 17));  // tested like its absolute size

  const auto r = MakeRing(20, 10, 4, 2, 12, 6);
  r->BeginEdit()->MoveHandle(1, 40, 20);
  // The ring's commit makes its radii non-negative and keeps the inner ellipse no larger than the
  // outer one.
  r->CommitEdit();
  EXPECT_GE(r->InnerRadiusX(), 0);
  EXPECT_GE(r->InnerRadiusY(), 0);
  EXPECT_LE(r->InnerRadiusX(), r->OuterRadiusX());
  EXPECT_LE(r->InnerRadiusY(), r->OuterRadiusY());
}

TEST(ShapeEditing, CommitStoresARingsRadiiSwapped) {
  const auto r = MakeRing();
  auto* clone = dynamic_cast<CEllipticalRingThing*>(r->BeginEdit());
  // The clone is given an inner ellipse larger than its outer one, and the commit stores the two
  // the other way round.
  clone->SetRadii(12, 6, 4, 2);
  r->CommitEdit();
  EXPECT_EQ(r->InnerRadiusX(), 4);
  EXPECT_EQ(r->InnerRadiusY(), 2);
  EXPECT_EQ(r->OuterRadiusX(), 12);
  EXPECT_EQ(r->OuterRadiusY(), 6);
}

TEST(ShapeEditing, RingResizesKeepTheirProportion) {
  for (const int handle : {1, 3, 6, 9, 12}) {
    // MakeRing gives an outer ellipse three times the size of the inner one. That ratio survives
    // dragging an outer corner, an outer edge or an inner handle.
    const auto r = MakeRing(20, 10, 4, 2, 12, 6, 0.4f);
    const PointF target = Handle(*r, handle);
    r->MoveHandle(handle, target.x + 3, target.y - 2);
    EXPECT_NEAR(r->OuterRadiusX() / r->InnerRadiusX(), 3, 1e-4) << handle;
    EXPECT_NEAR(r->OuterRadiusY() / r->InnerRadiusY(), 3, 1e-4) << handle;
  }
}

TEST(ShapeEditing, RingWithoutInnerEllipseResizesFinitely) {
  // With zero inner radii no proportion can be taken from the inner ellipse, yet the resize must
  // still give finite radii.
  const auto r = MakeRing(20, 10, 0, 0, 12, 6);
  r->MoveHandle(9, 15, 10);
  r->MoveHandle(3, 40, 20);
  for (float v : {r->InnerRadiusX(), r->InnerRadiusY(), r->OuterRadiusX(), r->OuterRadiusY()})
    EXPECT_TRUE(std::isfinite(v));
}

TEST(ShapeEditing, TriangleEdgeHandleSlidesTheEdgeAlongTheOtherTwo) {
  for (const int handle : {4, 5, 6}) {
    const auto t = MakeTriangle({10, 0}, {30, 5}, {18, 20});
    const PointF before[3] = {t->Vertex(0), t->Vertex(1), t->Vertex(2)};
    // Handle 4 belongs to the edge from vertex 0 to vertex 1, handle 5 to the edge 1–2 and handle
    // 6 to the edge 2–0. Here a and b are that edge's ends and c is the opposite vertex. The cross
    // products check that c stays put, that a and b slide along their lines through c, and that
    // the new edge is parallel to the old one and passes through the dragged point.
    const int a = handle - 4, b = (a + 1) % 3, c = (a + 2) % 3;
    t->MoveHandle(handle, 21, -4);
    auto onLine = [](PointF p, PointF q, PointF r) {
      return std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) < 1e-2f;
    };
    EXPECT_EQ(t->Vertex(c), before[c]) << handle;
    EXPECT_TRUE(onLine(before[c], before[a], t->Vertex(a))) << handle;
    EXPECT_TRUE(onLine(before[c], before[b], t->Vertex(b))) << handle;
    // The moved edge is parallel to the old one and passes the point.
    const PointF na = t->Vertex(a), nb = t->Vertex(b);
    EXPECT_NEAR((nb.x - na.x) * (before[b].y - before[a].y) - (nb.y - na.y) * (before[b].x - before[a].x), 0, 1e-2)
        << handle;
    EXPECT_TRUE(onLine(na, nb, {21, -4})) << handle;
  }
}

TEST(ShapeEditing, FlatTriangleEdgeHandleKeepsVerticesWhereLinesDoNotMeet) {
  // All three vertices lie on one line, so the lines the edge's ends would slide along never meet
  // the new parallel edge. The vertices must still stay finite, and vertex 0 stays where it was.
  const auto t = MakeTriangle({0, 0}, {10, 0}, {20, 0});
  t->MoveHandle(4, 5, 5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::isfinite(t->Vertex(i).x));
    EXPECT_TRUE(std::isfinite(t->Vertex(i).y));
  }
  EXPECT_EQ(t->Vertex(0), (PointF{0, 0}));
}

TEST(ShapeEditing, TriangleHandlesCloneAndRotationHandle) {
  const auto t = MakeTriangle({10, 0}, {30, 4}, {18, 20});
  // Edge handles sit at edge midpoints: (10, 0)–(30, 4) gives (20, 2).
  ExpectNear(Handle(*t, 4), {20, 2});
  ExpectNear(Handle(*t, 6), {14, 10});
  EXPECT_EQ(t->GetHandleCursor(5), HandleCursor::SizeNESW);
  const Geometry::PointD rotate = t->GetRotateHandlePos();
  EXPECT_DOUBLE_EQ(rotate.x, 20);
  EXPECT_DOUBLE_EQ(rotate.y, 40);
  // CloneWithHandleMoved returns a changed copy for a vertex handle and leaves the original alone.
  // It returns nullptr for an edge handle or for an ellipse.
  const auto moved = t->CloneWithHandleMoved(2, 50, 50);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(dynamic_cast<CTriangleThing&>(*moved).Vertex(1), (PointF{50, 50}));
  EXPECT_EQ(t->Vertex(1), (PointF{30, 4}));
  EXPECT_EQ(t->CloneWithHandleMoved(4, 1, 1), nullptr);
  EXPECT_EQ(MakeEllipse()->CloneWithHandleMoved(1, 1, 1), nullptr);
}

TEST(ShapeEditing, RoundedRectangleCornerHandleSetsTheRatio) {
  struct Case {
    PointF to;
    float ratio;
  };
  const Case cases[] = {
      {{20, 10}, 1},    // the centre
      {{25, 5}, 1},     // beyond the centre
      {{5, 20}, 0},     // outside the rectangle
      {{12, 13}, 0.4f}, // 2 cm in from the left and the top: 2 of 5
  };
  // Handle 9 sets the ratio from how far the point lies in from the left and top edges, measured
  // against half the shorter side (5) and clamped to 0..1. At (12, 13) the point is 2 in from x 10
  // and 2 down from y 15, so the ratio is 2 of 5.
  for (const auto& c : cases) {
    const auto r = MakeRoundedRect(20, 10, 20, 10);
    r->MoveHandle(9, c.to.x, c.to.y);
    EXPECT_FLOAT_EQ(r->Ratio(), c.ratio) << c.to.x << "," << c.to.y;
    EXPECT_EQ(r->Width(), 20);
    EXPECT_EQ(r->Height(), 10);
  }
}

TEST(ShapeEditing, RoundedRectangleHandlesAndCursors) {
  // The corner radius is the ratio times half the shorter side, 0.6 × 5 = 3, so handle 9 sits 3 in
  // from the corner (10, 15), at (13, 12).
  const auto r = MakeRoundedRect(20, 10, 20, 10, 0.6f);  // corner radius 3
  using C = HandleCursor;
  const struct {
    int n;
    PointF pos;
    HandleCursor cursor;
  } cases[] = {
      {1, {10, 5}, C::SizeNESW}, {2, {10, 15}, C::SizeNWSE}, {3, {30, 15}, C::SizeNESW}, {4, {30, 5}, C::SizeNWSE},
      {5, {10, 10}, C::SizeWE},  {6, {20, 15}, C::SizeNS},   {7, {30, 10}, C::SizeWE},   {8, {20, 5}, C::SizeNS},
      {9, {13, 12}, C::SizeNWSE}, {10, {20, 10}, C::Arrow},
  };
  for (const auto& c : cases) {
    ExpectNear(Handle(*r, c.n), c.pos);
    EXPECT_EQ(r->GetHandleCursor(c.n), c.cursor) << c.n;
  }
  // A small radius keeps the corner handle 3 cm further in.
  ExpectNear(Handle(*MakeRoundedRect(20, 10, 20, 10, 0.2f), 9), {10 + 1 + 3, 15 - 1 - 3});
}

TEST(ShapeEditing, RoundedRectangleWithoutHeightKeepsItsRatio) {
  const auto r = MakeRoundedRect(20, 10, 20, 0, 0.3f);
  // With no height, half the shorter side is 0 and no ratio can be worked out, so the old ratio is
  // kept.
  r->MoveHandle(9, 12, 10);
  EXPECT_FLOAT_EQ(r->Ratio(), 0.3f);
}

TEST(ShapeEditing, CommitNormalisesTheRoundedRectangle) {
  const auto r = MakeRoundedRect(20, 10, 20, 10);
  // This leaves the right edge to the left of the left edge at x 10. The commit makes the width
  // positive again: 10 wide, centred at x 5.
  r->BeginEdit()->MoveHandle(7, 0, 10);  // right edge past the left one
  r->CommitEdit();
  EXPECT_FLOAT_EQ(r->Width(), 10);
  EXPECT_FLOAT_EQ(r->Centre().x, 5);
}

TEST(ShapeEditing, MoveByMovesThroughACloneAndLeavesNoneBehind) {
  for (const auto& shape : EveryShape()) {
    const auto s = shape.make();
    Geometry::PointList before, after;
    s->GetOutlinePolygon(before);
    const PointF handle = Handle(*s, 1);
    // MoveBy works through an edit clone and commits it, so afterwards no clone remains. Every
    // outline point and handle 1 are shifted by (5, −3).
    EXPECT_TRUE(s->MoveBy(5, -3)) << shape.name;
    EXPECT_EQ(s->EditClone(), nullptr) << shape.name;
    ExpectNear(Handle(*s, 1), {handle.x + 5, handle.y - 3});
    s->GetOutlinePolygon(after);
    ASSERT_EQ(before.size(), after.size()) << shape.name;
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x + 5, 1e-3) << shape.name;
      EXPECT_NEAR(after[i].y, before[i].y - 3, 1e-3) << shape.name;
    }
  }
}

TEST(ShapeEditing, CloneCopiesGeometryAndAssignIgnoresOtherClasses) {
  for (const auto& shape : EveryShape()) {
    const auto s = shape.make();
    const auto clone = s->Derive().Clone();
    const CKindThing& original = *s;
    const CKindThing& copy = *clone;
    EXPECT_EQ(typeid(copy), typeid(original)) << shape.name;
    // The clone has the same dynamic type and handles but starts with m_handle 0 and no edit
    // clone.
    EXPECT_EQ(clone->m_handle, 0);
    EXPECT_EQ(clone->EditClone(), nullptr);
    for (int n = 1; n <= s->GetHandleCount(); ++n) EXPECT_EQ(Handle(*clone, n), Handle(*s, n)) << shape.name;
    // Assign refuses a shape of another class. The ellipse is offered a triangle, and every other
    // shape is offered an ellipse.
    const auto other = shape.name == "ellipse" ? std::unique_ptr<CKindThing>(MakeTriangle()) : MakeEllipse();
    EXPECT_FALSE(s->Derive().Assign(*other)) << shape.name;
  }
}

// Every change of geometry, even back to where it was, gives a new
// revision, and every other shape has another.
TEST(ShapeEditing, EveryChangeOfGeometryGivesANewRevision) {
  for (const auto& shape : EveryShape()) {
    const auto s = shape.make();
    // seen holds every revision so far, and changed() requires the current revision to be new, so
    // even undoing an Offset counts as a change. A clone gets a revision of its own, while reading
    // the outline or hit-testing leaves the revision alone.
    std::vector<std::uint64_t> seen{s->Revision()};
    const auto changed = [&](const char* how) {
      EXPECT_EQ(std::ranges::count(seen, s->Revision()), 0) << shape.name << ": " << how;
      seen.push_back(s->Revision());
    };
    const auto clone = s->Derive().Clone();
    EXPECT_NE(clone->Revision(), s->Revision()) << shape.name;
    Geometry::PointList outline;
    s->GetOutlinePolygon(outline);
    s->HitTest(0, 0);
    EXPECT_EQ(s->Revision(), seen.back()) << shape.name << ": looking changes nothing";
    s->Offset(1, 2);
    changed("Offset");
    s->Offset(-1, -2);
    changed("Offset back");
    s->MoveHandle(1, 3, 4);
    changed("MoveHandle");
    s->SetAngle(0.5f);
    changed("SetAngle");
    EXPECT_TRUE(s->Derive().Assign(*clone)) << shape.name;
    changed("Assign");
    s->MoveBy(2, 2);
    changed("MoveBy");
  }
}

// Kept pictures of a shape are found by its fingerprint: the same for the
// same geometry (a clone, the shape read back), another after a change,
// and the same again when the change is undone.
TEST(ShapeEditing, FingerprintFollowsTheGeometry) {
  for (const auto& shape : EveryShape()) {
    const auto s = shape.make();
    const std::uint64_t first = s->Fingerprint();
    EXPECT_EQ(s->Derive().Clone()->Fingerprint(), first) << shape.name;
    // Serialize writes into the ArchiveWriter and then reads the same bytes back into the clone.
    // Unlike the revision, the fingerprint depends on the geometry alone.
    ArchiveWriter stored;
    s->Serialize(stored);
    const auto readBack = s->Derive().Clone();
    ArchiveReader reader(stored.bytes(), {});
    readBack->Serialize(reader);
    EXPECT_EQ(readBack->Fingerprint(), first) << shape.name;
    s->Offset(1, 2);
    EXPECT_NE(s->Fingerprint(), first) << shape.name << ": moved";
    s->Offset(-1, -2);
    EXPECT_EQ(s->Fingerprint(), first) << shape.name << ": moved back";
    s->MoveHandle(1, 3, 4);
    EXPECT_NE(s->Fingerprint(), first) << shape.name << ": reshaped";
  }
}

TEST(ShapeEditing, BezierAndTriangleCloneWithoutTheAngle) {
  const auto t = MakeTriangle();
  t->SetAngle(1.0f);
  // The triangle's angle is not carried into its clone, while the ellipse's angle is.
  EXPECT_EQ(t->Derive().Clone()->Angle(), 0);
  const auto e = MakeEllipse(20, 10, 8, 4, 1.0f);
  EXPECT_EQ(e->Derive().Clone()->Angle(), 1.0f);
}

TEST(ShapeEditing, BezierHandlesAreItsControlPoints) {
  const auto b = MakeBezier({0, 20, 40}, {10, 30, 10});
  // Handle n is control point n − 1, so moving handle 2 changes the second point. With three
  // points, handle 4 has no position.
  EXPECT_EQ(b->GetHandleCount(), 3);
  ExpectNear(Handle(*b, 2), {20, 30});
  b->MoveHandle(2, 25, 35);
  EXPECT_EQ(b->PointsX()[1], 25);
  EXPECT_EQ(b->PointsY()[1], 35);
  EXPECT_EQ(b->GetHandleCursor(1), HandleCursor::SizeNESW);
  EXPECT_FALSE(b->GetHandlePos(4));
}

TEST(ShapeSelection, IsInsideRectUsesTheTurnedBoxCorners) {
  struct Case {
    std::string what;
    std::unique_ptr<CKindThing> shape;
    bool inTight, inLoose;
  };
  // Tight: x 10.5..29.5, y -0.5..20.5 ; loose: x 0..40, y -10..30.
  std::vector<Case> cases;
  // The arguments are left, top, right, bottom. A turned shape is tested by the corners of its
  // turned box, not by its curve. The 10 × 4 ellipse at π/4 has box corners reaching 14/√2 ≈ 9.9
  // from the centre in x, which exceeds the tight box's 9.5, even though the curve itself would
  // fit. The ring is judged by its outer ellipse, which spans 8..32 in x, and an empty Bezier is
  // never inside.
  cases.push_back({"ellipse", MakeEllipse(20, 10, 8, 4), true, true});
  cases.push_back({"turned ellipse", MakeEllipse(20, 10, 10, 4, kPi / 4), false, true});
  cases.push_back({"ring", MakeRing(20, 10, 4, 2, 12, 6), false, true});
  cases.push_back({"triangle", MakeTriangle({12, 1}, {28, 1}, {20, 19}), true, true});
  cases.push_back({"rounded rectangle", MakeRoundedRect(20, 10, 18, 20), true, true});
  cases.push_back({"Bezier", MakeBezier({14, 20, 26}, {5, 15, 5}, 2), true, true});
  cases.push_back({"empty Bezier", std::make_unique<CBezierThing>(), false, false});
  for (const auto& c : cases) {
    EXPECT_EQ(c.shape->IsInsideRect(10.5f, 20.5f, 29.5f, -0.5f), c.inTight) << c.what;
    EXPECT_EQ(c.shape->IsInsideRect(0, 30, 40, -10), c.inLoose) << c.what;
  }
}

}  // namespace
