/*
 * Builds random shapes that have no area and checks that outlines, handles and hit tests stay
 * finite and never claim the field around them. The fixture's seeded generator supplies
 * coordinates, sizes and angles, and Make picks one of six degenerate kinds. Other tests move
 * every handle through BeginEdit, MoveHandle and CommitEdit and recheck that the results are
 * finite. The last test checks that quads and curved bands of zero width contain no point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ShapeFixtures.h"
#include "field/CurvedBand.h"
#include "field/SegmentTests.h"

namespace {

using namespace Thing;

// Random shapes with no area: flat triangles, zero radii, zero sizes,
// coincident control points. None may answer NaN or contain the field.
class DegenerateShapes : public ::testing::Test {
 protected:
  // A fixed seed makes every run draw the same shapes, so the round number in a failure message
  // identifies the shape again.
  std::mt19937 rng{20240611};
  float Coordinate() { return std::uniform_real_distribution<float>(-200, 200)(rng); }
  float Small() { return std::uniform_real_distribution<float>(0, 30)(rng); }
  float Angle() { return std::uniform_real_distribution<float>(-7, 7)(rng); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  std::unique_ptr<CKindThing> Make() {
    const float x = Coordinate(), y = Coordinate();
    switch (Pick(6)) {
      case 0: {  // flat triangle: three points on one line, in any direction
        // Half the time dy is zero, giving a horizontal line. t1 is either zero, which puts the
        // middle point on the first end, or lies between 0 and 1 along the line.
        const float dx = Coordinate(), dy = Pick(2) ? 0.0f : Coordinate();
        const float t1 = Pick(2) ? 0.0f : Small() / 30;  // the middle point may sit on an end
        return MakeTriangle({x, y}, {x + dx * t1, y + dy * t1}, {x + dx, y + dy});
      }
      case 1:
        // The fourth argument is always zero, and the third is zero half the time.
        return MakeEllipse(x, y, Pick(2) ? 0.0f : Small(), 0.0f, Angle());
      case 2:
        return MakeRing(x, y, 0, 0, Pick(2) ? 0.0f : Small(), 0, Angle());
      case 3:
        return MakeRoundedRect(x, y, Pick(2) ? 0.0f : Small(), 0.0f, Pick(2) ? 0.0f : 1.0f, Angle());
      case 4: {  // coincident control points
        // Gives from 1 to 5 control points, all at the same spot.
        const std::size_t n = 1 + Pick(5);
        return MakeBezier(std::vector<float>(n, x), std::vector<float>(n, y), Small());
      }
      default:
        return MakeBezier({x, x}, {y, y}, 0.0f);
    }
  }
};

TEST_F(DegenerateShapes, NeverNaNAndNeverAHitAwayFromTheShape) {
  for (int round = 0; round < 400; ++round) {
    const auto shape = Make();
    Geometry::PointList outline;
    // Both outlines are appended to one list, so a single loop checks them both.
    shape->GetOutlinePolygon(outline);
    shape->GetOutline3D(outline);
    for (const auto& p : outline) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "round " << round;
    }
    // Handles are numbered from 1 through GetHandleCount, and each one must return a position.
    for (int n = 1; n <= shape->GetHandleCount(); ++n) {
      const auto h = shape->GetHandlePos(n);
      ASSERT_TRUE(h && std::isfinite(h->x) && std::isfinite(h->y)) << "round " << round << " handle " << n;
    }
    // Each probe adds up to two hits, one point test and one circle test, so the bound of 2 allows
    // at most two of the shape's 100 checks to succeed.
    int hits = 0;
    for (int probe = 0; probe < 50; ++probe) {
      const float px = Coordinate(), py = Coordinate();
      hits += shape->HitTest(px, py);
      hits += shape->IntersectsCircle(px, py, 0.4f);
    }
    // A shape without area may at most touch the odd probe on its own line.
    EXPECT_LE(hits, 2) << "round " << round;
  }
}

TEST_F(DegenerateShapes, EditsOfFlatShapesStayFinite) {
  for (int round = 0; round < 200; ++round) {
    const auto shape = Make();
    for (int n = 1; n <= shape->GetHandleCount(); ++n) {
      // Each handle moves in its own edit, so every later handle starts from the shape the
      // previous commit left.
      CKindThing* clone = shape->BeginEdit();
      clone->MoveHandle(n, Coordinate(), Coordinate());
      shape->CommitEdit();
    }
    Geometry::PointList outline;
    shape->GetOutlinePolygon(outline);
    for (const auto& p : outline) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "round " << round;
    for (int n = 1; n <= shape->GetHandleCount(); ++n) {
      const auto h = shape->GetHandlePos(n);
      ASSERT_TRUE(h && std::isfinite(h->x) && std::isfinite(h->y)) << "round " << round;
    }
  }
}

TEST_F(DegenerateShapes, FlatQuadsAndBandsHoldNothing) {
  for (int round = 0; round < 300; ++round) {
    const Geometry::PointF a{Coordinate(), Coordinate()}, b{Coordinate(), Coordinate()};
    const float px = Coordinate(), py = Coordinate();
    // A rectangle of no width.
    EXPECT_FALSE(Geometry::PointInQuad(px, py, a, b, b, a)) << round;
    EXPECT_FALSE(Geometry::IsPointOnCurvedBand(px, py, a.x, a.y, Coordinate(), Coordinate(), b.x, b.y, 0)) << round;
  }
}

}  // namespace
