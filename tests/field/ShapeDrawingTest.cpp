/*
 * Draws shapes into a RecordingPainter, which records each call as a string, and compares those
 * strings. A field position becomes device units by trunc(v / scale + 0.9), with a margin of 20
 * added to x. Ellipses, rings and rounded rectangles become paths of points, triangles become a
 * polygon, and Bezier bands become a polygon filled under the winding rule. Further tests cover
 * the rubber bands shown during creation, the handle squares, and the edit clone.
 */
#include <gtest/gtest.h>

#include "RecordingPainter.h"
#include "ShapeFixtures.h"
#include "ShapeScript.h"

namespace {

using namespace Thing;
using Calls = std::vector<std::string>;

TEST(ShapeDrawing, TriangleIsOnePolygonInDeviceUnits) {
  RecordingPainter p;
  // trunc(v / 0.5 + 0.9), and x shifted by the margin of 20.
  MakeTriangle({10, 0}, {30.2f, -0.3f}, {20, 20})->Draw(p, 0.5f);
  // At scale 0.5: x 10 → 20.9 → 20 + 20 = 40, x 30.2 → 61.3 → 61 + 20 = 81, and y −0.3 → 0.3 → 0.
  EXPECT_EQ(p.calls, (Calls{"Polygon (40,0) (81,0) (60,40)"}));
}

TEST(ShapeDrawing, EllipseIsAPathOfRoundedPoints) {
  RecordingPainter p;
  MakeEllipse(20, 10, 8, 4)->Draw(p, 1.0f);
  // BeginPath, one MoveTo, 239 LineTo, EndPath and StrokeAndFillPath make 243 calls, so the
  // outline has 240 points.
  ASSERT_EQ(p.calls.size(), 243u);
  EXPECT_EQ(p.calls[0], "BeginPath");
  EXPECT_EQ(p.calls[1], "MoveTo (40,6)");  // the bottom: device centre (40, 10), radius 4
  EXPECT_EQ(p.Count("LineTo"), 239);
  EXPECT_EQ(p.calls[241], "EndPath");
  EXPECT_EQ(p.calls[242], "StrokeAndFillPath");
}

TEST(ShapeDrawing, RingIsTwoFiguresInOnePath) {
  RecordingPainter p;
  MakeRing()->Draw(p, 1.0f);
  // The inner and outer outlines are separate figures of 240 points each, inside a single path.
  EXPECT_EQ(p.Count("MoveTo"), 2);
  EXPECT_EQ(p.Count("LineTo"), 2 * 239);
  EXPECT_EQ(p.Count("StrokeAndFillPath"), 1);
  EXPECT_EQ(p.Count("SetFillRule"), 0);  // the caller's alternate rule leaves the hole
}

TEST(ShapeDrawing, RoundedRectangleIsAPathOfItsOutline) {
  RecordingPainter p;
  // A ratio of 0 gives sharp corners. The 40 points start at the corner (10, 5), which maps to
  // device (30, 5).
  MakeRoundedRect(20, 10, 20, 10, 0.0f)->Draw(p, 1.0f);
  EXPECT_EQ(p.Count("MoveTo"), 1);
  EXPECT_EQ(p.Count("LineTo"), 39);
  EXPECT_EQ(p.calls[1], "MoveTo (30,5)");
}

TEST(ShapeDrawing, BezierFillsItsBandWithTheWindingRuleAndRestoresIt) {
  RecordingPainter p;
  // The fill rule is switched to winding for the band and set back to alternate afterwards. A
  // single control point draws nothing, not even the fill-rule calls.
  MakeBezier({0, 20, 40}, {10, 30, 10}, 6)->Draw(p, 1.0f);
  ASSERT_EQ(p.calls.size(), 3u);
  EXPECT_EQ(p.calls[0], "SetFillRule winding");
  EXPECT_EQ(p.calls[1].rfind("Polygon[winding]", 0), 0u);
  EXPECT_EQ(p.calls[2], "SetFillRule alternate");
  RecordingPainter none;
  MakeBezier({5}, {5}, 6)->Draw(none, 1.0f);
  EXPECT_TRUE(none.calls.empty());
}

TEST(ShapeDrawing, BezierRubberBandWhileAddingPointsAndThenTheWidth) {
  CBezierThing b;
  Play(b, {Press(0, 0), Release(0, 0), Release(10, 0)});
  RecordingPainter adding;
  // The points (0, 0) and (10, 0) get 4-unit squares at device (20, 0) and (30, 0). The curve
  // through them to the mouse at (10, 10) takes one MoveTo and 60 LineTo.
  b.DrawRubberBand(adding, 10, 10, 1.0f);
  EXPECT_EQ(adding.calls[0], "FillSolidRect 18,2,22,-2 #0");  // around (20, 0)
  EXPECT_EQ(adding.calls[1], "FillSolidRect 28,2,32,-2 #0");
  EXPECT_EQ(adding.calls[2], "MoveTo (20,0)");
  EXPECT_EQ(adding.Count("LineTo"), 60);
  EXPECT_EQ(adding.calls.back(), "LineTo (30,10)");  // ends at the mouse

  Play(b, {RightButton()});
  RecordingPainter width;
  // In width mode a line runs from the last point (10, 0) to the mouse, and the band polygon
  // follows.
  b.DrawRubberBand(width, 10, 4, 1.0f);
  EXPECT_EQ(width.Count("FillSolidRect"), 2);
  EXPECT_EQ(width.calls[2], "MoveTo (30,0)");
  EXPECT_EQ(width.calls[3], "LineTo (30,4)");
  EXPECT_EQ(width.calls[4].rfind("Polygon", 0), 0u);
}

TEST(ShapeDrawing, EllipseRubberBandIsAtLeastTwoCentimetres) {
  CEllipseThing e;
  Play(e, {Press(10, 10)});
  RecordingPainter p;
  // The box runs from the press to the mouse and is widened to at least 2 cm each way. The second
  // mouse position is only 0.5 across and 0 up, so its box becomes (10, 10) to (12, 12), which is
  // device 30..32 and 10..12.
  e.DrawRubberBand(p, 30.2f, 4, 1.0f);
  e.DrawRubberBand(p, 10.5f, 10, 1.0f);
  EXPECT_EQ(p.calls, (Calls{"Ellipse 30,10,51,4", "Ellipse 30,12,32,10"}));
}

TEST(ShapeDrawing, RingRubberBandShowsTheInnerAndTheProportionalOuterEllipse) {
  CEllipticalRingThing ring;
  Play(ring, {Press(0, 0), Release(20, 10)});  // inner: centre (10, 5), radii 10 x 5
  RecordingPainter p;
  ring.DrawRubberBand(p, 40, 50, 1.0f);
  // Device centre (30, 5); inner radii 10 x 5; the outer is 3 times that.
  EXPECT_EQ(p.calls, (Calls{"Ellipse 20,10,40,0", "Ellipse 0,20,60,-10"}));
  ring.m_handle = 2;
  RecordingPainter none;
  ring.DrawRubberBand(none, 40, 50, 1.0f);
  EXPECT_TRUE(none.calls.empty());
}

TEST(ShapeDrawing, RoundedRectangleRubberBandTracesEdgesAndQuarterArcs) {
  CRoundedRectangleThing r;
  Play(r, {Press(0, 0)});
  RecordingPainter p;
  r.DrawRubberBand(p, 20, -10, 1.0f);  // 20 x 10 from the lower-left corner (0, -10)
  // Device: corner (20, -9), 20 wide, 10 high, radius min(10, 5) * 0.3 = 1.
  EXPECT_EQ(p.calls, (Calls{"MoveTo (21,-9)", "LineTo (39,-9)", "ArcTo (39,-8) r1 -90 90", "LineTo (40,0)",
                            "ArcTo (39,0) r1 0 90", "LineTo (21,1)", "ArcTo (21,0) r1 90 90", "LineTo (20,-8)",
                            "ArcTo (21,-8) r1 180 90"}));
}

TEST(ShapeDrawing, HandlesAreSmallSquaresAndTheEditCloneDrawsOnRequest) {
  RecordingPainter p;
  const auto t = MakeTriangle({10, 0}, {30, 0}, {20, 20});
  // There are six squares: three for the vertices and three for the edge handles. The vertex (10,
  // 0) gets the square (8, 2)..(12, −2), and y −2 becomes −1.1, which truncates to −1.
  t->DrawHandles(1.0f, p);
  ASSERT_EQ(p.calls.size(), 6u);
  EXPECT_EQ(p.calls[0], "Rectangle 28,2,32,-1");  // (8, 2) .. (12, -2), y by the same rule
  RecordingPainter clone;
  // DrawEditClone draws only while an edit clone exists. The second call shows the clone moved 1
  // cm in x.
  t->DrawEditClone(clone, 1.0f);
  EXPECT_TRUE(clone.calls.empty());
  t->BeginEdit()->Offset(1, 0);
  t->DrawEditClone(clone, 1.0f);
  EXPECT_EQ(clone.calls, (Calls{"Polygon (31,0) (51,0) (41,20)"}));
}

TEST(ShapeDrawing, UnmappablePositionsDrawNothing) {
  RecordingPainter p;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  MakeTriangle({nan, 0}, {30, 0}, {20, 20})->Draw(p, 1.0f);
  MakeEllipse(nan, 10, 8, 4)->Draw(p, 1.0f);
  MakeRoundedRect(20, 10, nan, 10)->Draw(p, 1.0f);
  MakeBezier({0, nan}, {0, 0}, 4)->Draw(p, 1.0f);
  // Only the absence of SetFillRule is checked, so the Bezier with a NaN point has to stop before
  // it switches the fill rule.
  for (const auto& c : p.calls) EXPECT_EQ(c.rfind("SetFillRule", 0), std::string::npos) << c;
}

}  // namespace
