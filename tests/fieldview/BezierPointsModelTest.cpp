/*
 * Tests BezierPointsModel, the editable point table of a Bezier thing. FromThing copies the
 * points, band width and colour, and takes a height used to flip y for display. rows() gives
 * numbered, formatted strings, and Erase, Append and Replace edit the points. WriteTo puts the
 * points, width and colour back into the thing once Refusal is empty. The helper Bezier builds a
 * wall with the given points, width and colour 0x0000FF.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "field/BezierThing.h"
#include "field/Thing.h"
#include "fieldview/BezierPointsModel.h"

namespace {

std::unique_ptr<CThing> Bezier(const std::vector<Geometry::PointF>& points, float width) {
  auto thing = NewBezierObject(THING_BEZIER_WALL);
  // The cast relies on NewBezierObject giving the thing a CBezierThing shape.
  auto& shape = static_cast<Thing::CBezierThing&>(*thing->m_pShape);
  for (const auto& p : points) shape.AddPoint(p.x, p.y);
  shape.SetBandWidth(width);
  thing->m_colour = 0x0000FF;
  return thing;
}

std::vector<std::string> Table(const BezierPointsModel& m) {
  std::vector<std::string> rows;
  for (const auto& row : m.rows()) rows.push_back(row.number + " " + row.x + " " + row.y);
  return rows;
}

const Thing::CBezierThing& ShapeOf(const CThing& thing) {
  return static_cast<const Thing::CBezierThing&>(*thing.m_pShape);
}

TEST(BezierPointsModel, TableShowsEveryPointWithYFromTheBottomEdge) {
  const auto thing = Bezier({{10, -20}, {30.125f, -40}, {-5, 0}}, 8);
  // With height 300, shown y is 300 minus stored y, so -20 shows as 280 and 0 as 300. x is shown
  // unchanged, and both are printed with four decimals.
  const auto m = BezierPointsModel::FromThing(*thing, 300);
  EXPECT_EQ(Table(m), (std::vector<std::string>{"1 10.0000 280.0000", "2 30.1250 260.0000", "3 -5.0000 300.0000"}));
  EXPECT_EQ(m.width, 8);
  EXPECT_EQ(m.colour, 0x0000FFu);
}

TEST(BezierPointsModel, DeletingKeepsTheNumbersAndAddingNumbersByTheNewCount) {
  auto thing = Bezier({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 4);
  auto m = BezierPointsModel::FromThing(*thing, 100);
  // Erasing row 1 keeps the remaining numbers 1, 3, 4. The appended row is numbered by the new
  // count, 4, so two rows end up numbered 4.
  m.Erase(1);
  EXPECT_EQ(Table(m), (std::vector<std::string>{"1 0.0000 100.0000", "3 20.0000 100.0000", "4 30.0000 100.0000"}));
  m.Append({5, 50});
  EXPECT_EQ(Table(m).back(), "4 5.0000 50.0000");
  m.Replace(0, {1, 2});
  EXPECT_EQ(Table(m).front(), "1 1.0000 2.0000");
  // After the append the model holds four points, which is the count the final check expects.
  m.Erase(9);  // no such row: nothing happens
  EXPECT_EQ(m.count(), 4u);
}

TEST(BezierPointsModel, PointDialogPresets) {
  auto empty = NewBezierObject(THING_BEZIER_BAND);
  auto m = BezierPointsModel::FromThing(*empty, 300);
  // With no points, the preset is (100, 100).
  EXPECT_EQ(m.AddPreset(), (Geometry::PointF{100, 100}));
  m.Append({100, 100});
  // 50 right of and 50 below the last point, in shown coordinates.
  EXPECT_EQ(m.AddPreset(), (Geometry::PointF{150, 50}));
  // PointAt returns the point in shown coordinates, exactly as appended.
  EXPECT_EQ(m.PointAt(0), (Geometry::PointF{100, 100}));
}

TEST(BezierPointsModel, OkNeedsTwoPointsAndReplacesTheShapesPoints) {
  auto thing = Bezier({{0, 0}, {10, 0}, {20, 0}}, 4);
  auto m = BezierPointsModel::FromThing(*thing, 300);
  m.Erase(0);
  m.Erase(0);
  // With one point left, Refusal returns the too-few-points message.
  EXPECT_EQ(m.Refusal(), BezierPointsModel::kTooFewPoints);
  EXPECT_EQ(BezierPointsModel::kTooFewPoints, "贝塞尔点数不能少于2个点。");
  m.Append({50, 250});
  EXPECT_FALSE(m.Refusal());
  m.width = 12;
  m.colour = 0x00FF00;
  // WriteTo flips y back with height 300: shown 250 becomes stored -50, and the kept point (20, 0)
  // comes back unchanged.
  m.WriteTo(*thing);
  EXPECT_EQ(ShapeOf(*thing).PointsX(), (std::vector<float>{20, 50}));
  EXPECT_EQ(ShapeOf(*thing).PointsY(), (std::vector<float>{0, -50}));
  EXPECT_EQ(ShapeOf(*thing).BandWidth(), 12);
  EXPECT_EQ(thing->m_colour, 0x00FF00u);
}

}  // namespace
