/*
 * Tests ModifyThingModel, which loads a CThing into a fixed set of labelled rows for the edit
 * dialog, checks the entered numbers and writes them back. FromThing picks the labels and values
 * by the thing's kind. It shows each Y as the visible height plus the stored y, and each angle in
 * degrees where the thing holds radians. Refusal names the first rule the values break. WriteTo
 * stores the values back, either in the thing's own fields or in its m_pShape object.
 * CoupledRadius keeps an elliptical ring's proportions while one radius is edited.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/Thing.h"
#include "field/TriangleThing.h"
#include "fieldview/EditReading.h"
#include "fieldview/ModifyThingModel.h"

namespace {

// A float pi, so the expected angles go through the same float arithmetic as the model's
// conversions.
constexpr float kPi = std::numbers::pi_v<float>;
using Values = ModifyThingModel::Values;

// Sets a thing's plain fields directly. What they mean depends on the kind: for curved walls,
// m_size1/m_size2 and m_angle1/m_angle2 hold the second and third points, not sizes and angles.
std::unique_ptr<CThing> Simple(std::int32_t kind, float x, float y, float s1, float s2, float a1, float a2,
                               float width = 0) {
  auto thing = NewThing(kind);
  thing->m_x = x;
  thing->m_y = y;
  thing->m_size1 = s1;
  thing->m_size2 = s2;
  thing->m_angle1 = a1;
  thing->m_angle2 = a2;
  thing->m_width = width;
  return thing;
}

// Ellipses keep their geometry in the shape object. The cast relies on NewEllipseObject having
// attached a CEllipseThing.
std::unique_ptr<CThing> Ellipse(std::int32_t kind, float cx, float cy, float rx, float ry, float angle) {
  auto thing = NewEllipseObject(kind);
  auto& e = static_cast<Thing::CEllipseThing&>(*thing->m_pShape);
  e.SetCentre(cx, cy);
  e.SetRadii(rx, ry);
  e.SetAngle(angle);
  return thing;
}

// The inner radii are passed before the outer ones, while the dialog lists the outer radii first.
std::unique_ptr<CThing> Ring(float cx, float cy, float innerX, float innerY, float outerX, float outerY) {
  auto thing = NewEllipticalRingObject(THING_ELLIPTICAL_RING_BAND);
  auto& r = static_cast<Thing::CEllipticalRingThing&>(*thing->m_pShape);
  r.SetCentre(cx, cy);
  r.SetRadii(innerX, innerY, outerX, outerY);
  return thing;
}

// The shape is attached by hand to a NewThing result. The vertices are in stored coordinates, so Y
// -20 is shown as 280 at height 300.
std::unique_ptr<CThing> Triangle(std::int32_t kind) {
  auto thing = NewThing(kind);
  auto shape = std::make_unique<Thing::CTriangleThing>();
  shape->SetVertex(0, 10, -20);
  shape->SetVertex(1, 50, -20);
  shape->SetVertex(2, 30, -60);
  thing->m_pShape = std::move(shape);
  return thing;
}

// A ratio of 0.5 is expected to show as 50 % and an angle of pi/2 as 90 degrees.
std::unique_ptr<CThing> RoundedRect(std::int32_t kind) {
  auto thing = NewRoundedRectangleObject(kind);
  auto& r = static_cast<Thing::CRoundedRectangleThing&>(*thing->m_pShape);
  r.SetCentre(100, -50);
  r.SetSize(60, 40);
  r.SetRatio(0.5f);
  r.SetAngle(kPi / 2);
  return thing;
}

// The rows as the dialog shows them: label and six-digit text, hidden rows left out.
std::vector<std::string> Shown(const ModifyThingModel& m) {
  std::vector<std::string> rows;
  for (int r = 0; r < ModifyThingModel::kRows; ++r) {
    // Rows that RowShown hides for the kind are left out. Within a kind, the rows shown stay in
    // row order.
    if (m.RowShown(r)) rows.push_back(std::string(m.labels()[r]) + FloatText(m.values[r]));
  }
  return rows;
}

TEST(ModifyThingModel, RowsByKindShowYFromTheBottomEdgeAndAnglesInDegrees) {
  struct Case {
    const char* name;
    std::unique_ptr<CThing> thing;
    std::vector<std::string> rows;
  };
  // All expectations use a visible height of 300. For example, the rectangle's y of -100 shows as
  // 200. The circle shows no angle rows even though its angles are 9, and the arc's pi/2 and pi
  // show as 90 and 180.
  Case cases[] = {
      {"rectangle wall", Simple(0, 10, -100, 40, 20, kPi / 6, 0),
       {"起点坐标X:10", "起点坐标Y:200", "宽度:40", "高度:20", "角度(度):30"}},
      {"rectangle band", Simple(2, 1.5f, -0.5f, 3, 4, 0, 0),
       {"起点坐标X:1.5", "起点坐标Y:299.5", "宽度:3", "高度:4", "角度(度):0"}},
      {"circle", Simple(1, 50, -50, 12.5f, 9, 9, 9), {"圆心坐标X:50", "圆心坐标Y:250", "半径:12.5"}},
      {"light", Simple(5, 50, -50, 8, 0, 0, 0), {"圆心坐标X:50", "圆心坐标Y:250", "半径:8"}},
      {"bump", Simple(15, 0, 0, 3, 0, 0, 0), {"圆心坐标X:0", "圆心坐标Y:300", "半径:3"}},
      {"ring", Simple(3, 60, -60, 30, 20, 0, 0), {"圆心坐标X:60", "圆心坐标Y:240", "外径:30", "内径:20"}},
      {"arc", Simple(4, 60, -60, 30, 20, kPi / 2, kPi),
       {"圆心坐标X:60", "圆心坐标Y:240", "外径:30", "内径:20", "起始角(度):90", "结束角(度):180"}},
      {"curved wall", Simple(16, 10, -10, 50, -20, 90, -30, 5),
       {"第一点坐标X:10", "第一点坐标Y:290", "第二点坐标X:50", "第二点坐标Y:280", "第三点坐标X:90",
        "第三点坐标Y:270", "宽度:5"}},
      {"ellipse", Ellipse(22, 100, -150, 40, 20, kPi / 6),
       {"圆心坐标X:100", "圆心坐标Y:150", "水平半径:40", "垂直半径:20", "角度(度):30"}},
      {"triangle", Triangle(25),
       {"顶点1 X:10", "顶点1 Y:280", "顶点2 X:50", "顶点2 Y:280", "顶点3 X:30", "顶点3 Y:240"}},
      {"elliptical ring", Ring(100, -100, 10, 5, 40, 20),
       {"圆心坐标X:100", "圆心坐标Y:200", "水平外径:40", "垂直外径:20", "水平内径:10", "垂直内径:5",
        "角度(度):0"}},
      {"rounded rectangle", RoundedRect(31),
       {"中心坐标X:100", "中心坐标Y:250", "宽度:60", "高度:40", "圆角比例(%):50", "角度(度):90"}},
      // Kinds no dialog creates keep the dialog's own labels and zeros.
      {"reserved", Simple(18, 10, -10, 5, 5, 5, 5, 5),
       {"第一点坐标X:0", "第一点坐标Y:0", "第二点坐标X:0", "第二点坐标Y:0", "第三点坐标X:0", "第三点坐标Y:0",
        "宽度:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SCOPED_TRACE adds the case name to any failure, since the loop would otherwise not say which
    // kind failed.
    EXPECT_EQ(Shown(ModifyThingModel::FromThing(*c.thing, 300.0f)), c.rows);
  }
}

TEST(ModifyThingModel, YRowsFollowTheVisibleHeight) {
  // Kind 17 stores the points' Y values in m_y, m_size2 and m_angle2, so each shown Y is the
  // height minus 10, 20 and 30. X rows do not depend on the height.
  const auto curve = Simple(17, 0, -10, 0, -20, 0, -30, 5);
  for (const float height : {150.0f, 300.0f, 600.0f}) {
    const auto m = ModifyThingModel::FromThing(*curve, height);
    EXPECT_EQ(m.values[1], height - 10);
    EXPECT_EQ(m.values[3], height - 20);
    EXPECT_EQ(m.values[5], height - 30);
    EXPECT_EQ(m.values[0], 0.0f);
  }
}

TEST(ModifyThingModel, RefusalsByKind) {
  using namespace ModifyRefusal;
  struct Case {
    std::int32_t kind;
    Values values;
    std::optional<std::string_view> refusal;
  };
  // Refusal stops at the first broken rule. A kind-2 box of 1 by 1 reports the width, and an arc
  // with radii 30 and 29 and a start angle of -1 reports the radius gap, not the angle. The bounds
  // are inclusive: 0 to 360 degrees passes, as do a width of 2 and a radius of 2. Radii 10 and 20
  // pass whichever is entered as outer, while 10 and 11 are too close.
  const Case cases[] = {
      {0, {0, 0, 1.5f, 10, 0}, kWidth},
      {0, {0, 0, 2, 2, 0}, std::nullopt},
      {2, {0, 0, 10, 1.9f, 0}, kHeight},
      {2, {0, 0, 1, 1, 0}, kWidth},  // width is checked first
      {0, {0, 0, 10, 10, -0.5f}, kAngle},
      {0, {0, 0, 10, 10, 360.5f}, kAngle},
      {0, {0, 0, 10, 10, 360}, std::nullopt},
      {1, {0, 0, 1.9f}, kRadius},
      {1, {0, 0, 2}, std::nullopt},
      {12, {0, 0, 0}, kRadius},
      {3, {0, 0, 10, 11}, kRadiusGap},
      {3, {0, 0, 10, 20}, std::nullopt},
      {3, {0, 0, 30, -10}, kNegativeRadius},
      {3, {0, 0, -30, -10}, kNegativeRadius},
      {4, {0, 0, 30, 20, 0, 360}, std::nullopt},
      {4, {0, 0, 30, 20, 10, 361}, kAngle},
      {4, {0, 0, 30, 20, -1, 90}, kAngle},
      {4, {0, 0, 30, 29, -1, 90}, kRadiusGap},
      {4, {0, 0, -5, 20, 0, 90}, kNegativeRadius},
      {16, {0, 0, 1, 1, 50, 50, 5}, kPoints12},
      {16, {0, 0, 50, 0, 51, 1, 5}, kPoints23},
      {17, {0, 0, 50, 0, 100, 0, 1.5f}, kCurveWidth},
      {17, {0, 0, 2, 0, 4, 0, 2}, std::nullopt},
      // The shapes and the reserved kinds take any numbers.
      {22, {0, 0, -5, 0, 400}, std::nullopt},
      {29, {0, 0, 0, 0, 0, 0, -90}, std::nullopt},
      {31, {0, 0, 0, 0, 500, 0}, std::nullopt},
      {27, {0, 0, 0, 0, 0, 0, 0}, std::nullopt},
  };
  // The thing only decides the kind: the loaded values are replaced by the case's values before
  // Refusal runs.
  for (const Case& c : cases) {
    auto thing = NewThing(c.kind);
    auto m = ModifyThingModel::FromThing(*thing, 0);
    m.values = c.values;
    EXPECT_EQ(m.Refusal(), c.refusal) << "kind " << c.kind << " value3 " << c.values[2];
  }
}

TEST(ModifyThingModel, SimpleKindsWriteBackTheirNumbers) {
  auto rect = Simple(0, 0, 0, 0, 0, 0, 0);
  auto m = ModifyThingModel::FromThing(*rect, 300);
  // At height 300, a shown Y of 250 is stored as 250 - 300 = -50. 45 degrees is stored as pi/4.
  m.values = {10, 250, 40, 30, 45, 0, 0};
  m.colour = 0x123456;
  m.WriteTo(*rect);
  EXPECT_EQ(rect->m_x, 10);
  EXPECT_EQ(rect->m_y, -50);
  EXPECT_EQ(rect->m_size1, 40);
  EXPECT_EQ(rect->m_size2, 30);
  EXPECT_FLOAT_EQ(rect->m_angle1, kPi / 4);
  EXPECT_EQ(rect->m_colour, 0x123456u);

  // A ring entered inside out is stored with the larger radius outside.
  auto ring = Simple(3, 0, 0, 20, 10, 0, 0);
  m = ModifyThingModel::FromThing(*ring, 100);
  // At height 100, the shown Y of 60 is stored as -40. The outer 10 and inner 20 entered here swap
  // into m_size1 20 and m_size2 10.
  m.values = {5, 60, 10, 20, 0, 0, 0};
  m.WriteTo(*ring);
  EXPECT_EQ(ring->m_size1, 20);
  EXPECT_EQ(ring->m_size2, 10);
  EXPECT_EQ(ring->m_y, -40);

  auto arc = Simple(4, 0, 0, 20, 10, 0, 0);
  m = ModifyThingModel::FromThing(*arc, 0);
  // 90 and 270 degrees become pi/2 and 3pi/2.
  m.values = {0, 0, 20, 10, 90, 270, 0};
  m.WriteTo(*arc);
  EXPECT_FLOAT_EQ(arc->m_angle1, kPi / 2);
  EXPECT_FLOAT_EQ(arc->m_angle2, 3 * kPi / 2);

  auto curve = Simple(16, 0, 0, 0, 0, 0, 0, 0);
  m = ModifyThingModel::FromThing(*curve, 300);
  // Each point's Y is stored as shown Y minus 300: 290 gives -10, 280 gives -20 and 270 gives -30.
  // The third point's X of 90 goes into m_angle1 unchanged, with no conversion to radians.
  m.values = {1, 290, 50, 280, 90, 270, 7};
  m.WriteTo(*curve);
  EXPECT_EQ(curve->m_y, -10);
  EXPECT_EQ(curve->m_size1, 50);
  EXPECT_EQ(curve->m_size2, -20);
  EXPECT_EQ(curve->m_angle1, 90);
  EXPECT_EQ(curve->m_angle2, -30);
  EXPECT_EQ(curve->m_width, 7);

  // Reserved kinds keep their numbers; only the colour is written.
  auto reserved = Simple(26, 1, 2, 3, 4, 5, 6, 7);
  m = ModifyThingModel::FromThing(*reserved, 300);
  m.values = {9, 9, 9, 9, 9, 9, 9};
  m.colour = 0xFF;
  m.WriteTo(*reserved);
  EXPECT_EQ(reserved->m_x, 1);
  EXPECT_EQ(reserved->m_width, 7);
  EXPECT_EQ(reserved->m_colour, 0xFFu);
}

TEST(ModifyThingModel, ShapesWriteBackIntoTheirShapeObject) {
  auto ellipse = Ellipse(23, 0, 0, 1, 1, 0);
  auto m = ModifyThingModel::FromThing(*ellipse, 300);
  // At height 300, centre Y 200 is stored as -100. The radii are stored as entered, and 45 degrees
  // becomes pi/4.
  m.values = {100, 200, 40, 20, 45, 0, 0};
  m.WriteTo(*ellipse);
  const auto& e = static_cast<const Thing::CEllipseThing&>(*ellipse->m_pShape);
  EXPECT_EQ(e.Centre(), (Geometry::PointF{100, -100}));
  EXPECT_EQ(e.RadiusX(), 40);
  EXPECT_EQ(e.RadiusY(), 20);
  EXPECT_FLOAT_EQ(e.Angle(), kPi / 4);

  auto triangle = Triangle(24);
  m = ModifyThingModel::FromThing(*triangle, 100);
  // At height 100, the Y values 100, 90 and 120 are stored as 0, -10 and 20. The X values go
  // through unchanged.
  m.values = {0, 100, 10, 90, 20, 120, 0};
  m.WriteTo(*triangle);
  const auto& t = static_cast<const Thing::CTriangleThing&>(*triangle->m_pShape);
  EXPECT_EQ(t.Vertex(0), (Geometry::PointF{0, 0}));
  EXPECT_EQ(t.Vertex(1), (Geometry::PointF{10, -10}));
  EXPECT_EQ(t.Vertex(2), (Geometry::PointF{20, 20}));

  // The ring is normalised: inner radii larger than the outer ones swap.
  auto ring = Ring(0, 0, 1, 1, 2, 2);
  m = ModifyThingModel::FromThing(*ring, 0);
  // The rows run outer x, outer y, inner x, inner y. Each axis is normalised on its own: x has 10
  // against 20 and swaps, while y has 30 against 15 and stays. Since the height is 0, centre Y 6
  // is stored as 6.
  m.values = {5, 6, 10, 30, 20, 15, 90};
  m.WriteTo(*ring);
  const auto& r = static_cast<const Thing::CEllipticalRingThing&>(*ring->m_pShape);
  EXPECT_EQ(r.Centre(), (Geometry::PointF{5, 6}));
  EXPECT_EQ(r.OuterRadiusX(), 20);
  EXPECT_EQ(r.InnerRadiusX(), 10);
  EXPECT_EQ(r.OuterRadiusY(), 30);
  EXPECT_EQ(r.InnerRadiusY(), 15);
  EXPECT_FLOAT_EQ(r.Angle(), kPi / 2);

  // A corner ratio over 100 % is stored as 1 and shown as 100 next time.
  auto rounded = RoundedRect(30);
  m = ModifyThingModel::FromThing(*rounded, 0);
  // The width of -60 is stored as 60, a ratio of 150 % is stored as 1, and 180 degrees becomes pi.
  m.values = {10, 20, -60, 40, 150, 180, 0};
  m.WriteTo(*rounded);
  const auto& q = static_cast<const Thing::CRoundedRectangleThing&>(*rounded->m_pShape);
  EXPECT_EQ(q.Ratio(), 1.0f);
  EXPECT_EQ(q.Width(), 60);  // normalised
  EXPECT_EQ(q.Centre(), (Geometry::PointF{10, 20}));
  EXPECT_FLOAT_EQ(q.Angle(), kPi);
  EXPECT_EQ(ModifyThingModel::FromThing(*rounded, 0).values[4], 100.0f);
}

TEST(ModifyThingModel, AnEllipseTurned30DegreesShows30AndTakes45AsAQuarterPi) {
  // pi/6 read back prints as exactly "30", so converting to degrees leaves no visible float error.
  auto ellipse = Ellipse(22, 0, 0, 10, 10, std::numbers::pi_v<float> / 6);
  auto m = ModifyThingModel::FromThing(*ellipse, 0);
  EXPECT_EQ(FloatText(m.values[4]), "30");
  m.values[4] = 45;
  m.WriteTo(*ellipse);
  EXPECT_FLOAT_EQ(ellipse->m_pShape->Angle(), std::numbers::pi_v<float> / 4);
}

TEST(ModifyThingModel, EllipticalRingRadiiKeepTheOtherEllipsesProportions) {
  // The model keeps the ring's values. Each case edits only a copy, so every case starts from
  // inner 10 by 5 and outer 40 by 30.
  const auto ring = Ring(0, 0, 10, 5, 40, 30);  // inner 10 x 5, outer 40 x 30
  const auto m = ModifyThingModel::FromThing(*ring, 0);
  struct Case {
    int edited;
    float value;
    std::optional<std::pair<int, float>> follows;
  };
  const Case cases[] = {
      {2, 60, {{3, 30}}},   // outer x 60: outer y = inner y * 60 / inner x
      {3, 20, {{2, 40}}},   // outer y 20: outer x = inner x * 20 / inner y
      {4, 20, {{5, 15}}},   // inner x 20: inner y = outer y * 20 / outer x
      {5, 15, {{4, 20}}},   // inner y 15: inner x = outer x * 15 / outer y
      {0, 7, std::nullopt}, {1, 7, std::nullopt}, {6, 7, std::nullopt},
  };
  for (const Case& c : cases) {
    Values current = m.values;
    current[static_cast<std::size_t>(c.edited)] = c.value;
    // Rows 2 to 5 offer the other radius of the same ellipse. For example, outer x 60 gives outer
    // y 5 * 60 / 10 = 30. The centre rows 0 and 1 and the angle row 6 offer nothing.
    const auto coupled = m.CoupledRadius(c.edited, current);
    ASSERT_EQ(coupled.has_value(), c.follows.has_value()) << c.edited;
    if (coupled) {
      EXPECT_EQ(coupled->row, c.follows->first);
      EXPECT_FLOAT_EQ(coupled->value, c.follows->second);
    }
  }
}

TEST(ModifyThingModel, RingCouplingNeverDividesByZero) {
  // A ring drawn flat or with no inner ellipse: the proportion is unknown.
  const auto flat = Ring(0, 0, 0, 0, 40, 0);
  // With inner 0 by 0 and outer 40 by 0, every proportion needs a zero divisor. Whatever is
  // offered must be finite, and the untouched values offer nothing where the divisor is 0.
  const auto m = ModifyThingModel::FromThing(*flat, 0);
  for (int row = 2; row <= 5; ++row) {
    Values current = m.values;
    current[static_cast<std::size_t>(row)] = 12;
    const auto coupled = m.CoupledRadius(row, current);
    if (coupled) {
      EXPECT_TRUE(std::isfinite(coupled->value)) << row;
    }
  }
  EXPECT_FALSE(m.CoupledRadius(2, m.values));  // inner x is 0
  EXPECT_FALSE(m.CoupledRadius(5, m.values));  // outer y is 0
  // Other kinds have no coupling.
  const auto ellipse = Ellipse(23, 0, 0, 10, 5, 0);
  // Kind 23 is a plain ellipse, so editing its radius couples nothing.
  EXPECT_FALSE(ModifyThingModel::FromThing(*ellipse, 0).CoupledRadius(2, Values{0, 0, 20, 5}));
}

}  // namespace
