/*
 * Drives each shape's creation gestures through Play with scripted presses, moves, releases and
 * right-button clicks, then checks the geometry left behind and m_handle, which is −1 once
 * creation has finished. Ellipses and rounded rectangles are made in one drag, and rings in two:
 * first the inner ellipse, then the outer. A Bezier takes one click per control point plus a last
 * click for the band width. The triangle's gestures place no vertex. ScopedRelease shows where the
 * earlier release behaves differently.
 */
#include <gtest/gtest.h>

#include <cmath>

// Before the gestures, whose Release() would hide the release type.
#include "program/Release.h"

#include "ShapeScript.h"
#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"

namespace {

using namespace Thing;

TEST(EllipseCreation, AClickGivesAOneByOneEllipseOnTheClick) {
  CEllipseThing e;
  Play(e, {Press(7, -3), Release(7, -3)});
  EXPECT_EQ(e.m_handle, -1);
  EXPECT_EQ(e.Centre(), (Geometry::PointF{7, -3}));
  EXPECT_EQ(e.RadiusX(), 1);
  EXPECT_EQ(e.RadiusY(), 1);
}

TEST(EllipseCreation, ADragSpansTheEllipseAtLeastOneCentimetreWide) {
  struct Case {
    float x, y, cx, cy, rx, ry;
  };
  const Case cases[] = {
      {14, 0, 9, 3, 5, 3},     // from (4, 6)
      {-6, 12, -1, 9, 5, 3},   // dragged the other way
      {5, 6.5f, 4.5f, 6.25f, 1, 1},  // too small: radii of 1
  };
  // Each case moves far away before releasing, so only the release point counts. The press and the
  // release span a box whose centre is the ellipse's centre and whose half-sizes are its radii:
  // (4, 6) to (14, 0) gives centre (9, 3) and radii 5 × 3. A 1 × 0.5 span would give radii below
  // 1, so they are raised to 1.
  for (const auto& c : cases) {
    CEllipseThing e;
    Play(e, {Press(4, 6), Move(c.x + 100, c.y), Release(c.x, c.y)});
    EXPECT_EQ(e.Centre(), (Geometry::PointF{c.cx, c.cy})) << c.x << "," << c.y;
    EXPECT_EQ(e.RadiusX(), c.rx) << c.x << "," << c.y;
    EXPECT_EQ(e.RadiusY(), c.ry) << c.x << "," << c.y;
  }
}

TEST(RingCreation, TheOuterEllipseFollowsTheInnerOnesProportions) {
  struct Case {
    float x, y;  // second click
    float innerRx, innerRy, outerRx, outerRy;
  };
  const Case cases[] = {
      {40, 20, 10, 5, 30, 15},  // the same proportion already
      {40, 35, 10, 5, 30, 15},  // taller than wide: the width decides
      {70, 12, 10, 5, 14, 7},   // wider than tall: the height decides
      {12, 5, 2, 1, 10, 5},     // inside the inner ellipse: the two swap
  };
  // The first drag from (0, 0) to (20, 10) makes the inner ellipse with centre (10, 5) and radii
  // 10 × 5, and it resets the earlier angle to 0. The second click sets the outer ellipse at the
  // inner one's proportion. For example, (70, 12) lies 60 across and 7 up from the centre, and the
  // height ratio 7 / 5 = 1.4 scales the inner radii to 14 × 7.
  for (const auto& c : cases) {
    CEllipticalRingThing ring;
    ring.SetAngle(0.7f);
    Play(ring, {Press(0, 0), Move(5, 5), Release(20, 10)});
    EXPECT_EQ(ring.Angle(), 0);
    EXPECT_EQ(ring.m_handle, 1);
    EXPECT_EQ(ring.Centre(), (Geometry::PointF{10, 5}));
    Play(ring, {Move(c.x + 50, c.y + 50), Release(c.x, c.y)});
    EXPECT_EQ(ring.m_handle, -1);
    EXPECT_FLOAT_EQ(ring.InnerRadiusX(), c.innerRx) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(ring.InnerRadiusY(), c.innerRy) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(ring.OuterRadiusX(), c.outerRx) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(ring.OuterRadiusY(), c.outerRy) << c.x << "," << c.y;
  }
}

TEST(RingCreation, MovingBeforeTheFirstReleaseStaysFinite) {
  CEllipticalRingThing ring;
  // After only a press and a move the inner ellipse has no size yet, but the outer radii derived
  // from it must still be finite. An m_handle of 0 means the first drag is still under way.
  Play(ring, {Press(0, 0), Move(5, 8)});
  EXPECT_TRUE(std::isfinite(ring.OuterRadiusX()));
  EXPECT_TRUE(std::isfinite(ring.OuterRadiusY()));
  EXPECT_EQ(ring.m_handle, 0);
}

TEST(BezierCreation, ClicksAddPointsAndTheLastClickSetsTheWidth) {
  CBezierThing b;
  // A release less than 1 cm from the last point adds nothing, while one exactly 1 cm away is
  // added, so the limit is strict.
  Play(b, {Press(0, 0), Release(0, 0)});
  Play(b, {Release(0.5f, 0.5f)});  // within 1 cm: ignored
  Play(b, {Release(0, 0)});                           // the same spot again
  EXPECT_EQ(b.GetHandleCount(), 1);
  Play(b, {Release(1, 0)});  // exactly 1 cm away
  Play(b, {Release(10, 10)});
  EXPECT_EQ(b.GetHandleCount(), 3);
  EXPECT_NE(b.m_handle, -1);
  // After the right button, the mouse's distance from the last control point becomes the width:
  // (10, 16) is 6 away from (10, 10), and (13, 14) is 5 away.
  Play(b, {RightButton(), Move(10, 16)});
  EXPECT_FLOAT_EQ(b.BandWidth(), 6);
  Play(b, {Release(13, 14)});
  EXPECT_EQ(b.m_handle, -1);
  EXPECT_FLOAT_EQ(b.BandWidth(), 5);  // from the last control point, not the first
  EXPECT_EQ(b.PointsX(), (std::vector<float>{0, 1, 10}));
  EXPECT_EQ(b.PointsY(), (std::vector<float>{0, 0, 10}));
}

TEST(BezierCreation, OnlyTheCurrentReleaseSkipsClicksNearTheLastPoint) {
  struct Case {
    const char* name;
    bool earlier;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {"current", false, {0, 1, 10}},
      {"earlier", true, {0, 0.5f, 0, 1, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier release keeps every release, so near and repeated points end up in the list.
    const ScopedRelease release(c.earlier ? Release::Earlier : Release::Current);
    CBezierThing b;
    Play(b, {Press(0, 0), Release(0, 0), Release(0.5f, 0), Release(0, 0), Release(1, 0), Release(10, 0)});
    EXPECT_EQ(b.PointsX(), c.xs);
  }
}

TEST(BezierCreation, PressRestartsPointInputAndNoPointsMeansNoWidth) {
  CBezierThing b;
  b.SetPointsDone(true);
  // A press clears the points-done flag and starts point input again. With no points yet the width
  // is 0.
  Play(b, {Press(3, 3), Move(9, 9)});
  EXPECT_FALSE(b.PointsDone());
  EXPECT_EQ(b.BandWidth(), 0);
  EXPECT_EQ(b.GetHandleCount(), 0);  // the press itself adds no point
}

TEST(RoundedRectangleCreation, OneDragWithTheDefaultRatio) {
  CRoundedRectangleThing r;
  // The ratio set here is replaced by 0.3 at creation. Width and height are absolute sizes, so
  // dragging downward still gives a height of 4.
  r.SetRatio(0.9f);
  Play(r, {Press(0, 0), Move(3, 3), Release(10, -4)});
  EXPECT_EQ(r.m_handle, -1);
  EXPECT_EQ(r.Centre(), (Geometry::PointF{5, -2}));
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 4);
  EXPECT_FLOAT_EQ(r.Ratio(), 0.3f);
}

TEST(RoundedRectangleCreation, AClickGivesAnEmptyRectangle) {
  CRoundedRectangleThing r;
  Play(r, {Press(6, 7), Release(6, 7)});
  EXPECT_EQ(r.Centre(), (Geometry::PointF{6, 7}));
  EXPECT_EQ(r.Width(), 0);
  EXPECT_EQ(r.Height(), 0);
}

TEST(TriangleCreation, TheEditorPlacesTrianglesItself) {
  CTriangleThing t;
  // An m_handle of 1 after the drag, with every vertex still at the origin, shows that the drag
  // placed nothing.
  Play(t, {Press(0, 0), Move(5, 5), Release(5, 5)});
  EXPECT_EQ(t.m_handle, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Vertex(i), (Geometry::PointF{0, 0}));
}

}  // namespace
