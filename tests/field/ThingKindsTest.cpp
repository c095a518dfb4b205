/*
 * Checks the lookups that classify a thing kind number: which field list it joins, which shape
 * class it carries, whether it stores a width, its default colour, and the add-dialog caption and
 * button text that belong to it. Each test walks a table of kinds that includes reserved kinds and
 * numbers outside 0..31, and compares every lookup with the table. Out-of-range kinds must
 * therefore give nullopt, None, 0 or empty text rather than fail.
 */
#include <gtest/gtest.h>

#include "field/ThingKinds.h"

namespace {

TEST(ThingKinds, ListShapeAndWidthOfEveryKind) {
  using enum FieldList;
  using enum ThingShapeClass;
  struct Case {
    std::int32_t kind;
    std::optional<FieldList> list;
    ThingShapeClass shape;
  };
  // Kinds 18, 19 and 28 have no list even though they lie inside the range, as do -1, 32 and 1000.
  const Case cases[] = {
      {0, Walls, None},       {1, Walls, None},       {2, Bands, None},
      {3, Bands, None},       {4, Bands, None},       {5, Light, None},
      {6, Sound, None},       {7, Magnet, None},      {8, Vibration, None},
      {9, Humidity, None},    {10, Smoke, None},      {11, Human, None},
      {12, Fire, None},       {13, LightGate, None},  {14, Pressure, None},
      {15, Bump, None},       {16, Walls, None},      {17, Bands, None},
      {18, std::nullopt, None}, {19, std::nullopt, None},
      {20, Walls, Bezier},    {21, Bands, Bezier},    {22, Walls, Ellipse},
      {23, Bands, Ellipse},   {24, Walls, Triangle},  {25, Bands, Triangle},
      {26, Walls, None},      {27, Bands, None},      {28, std::nullopt, None},
      {29, Bands, EllipticalRing}, {30, Walls, RoundedRectangle}, {31, Bands, RoundedRectangle},
      {-1, std::nullopt, None}, {32, std::nullopt, None}, {1000, std::nullopt, None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(ListForKind(c.kind), c.list);
    EXPECT_EQ(ShapeClassForKind(c.kind), c.shape);
    // Width storage is expressed as a condition instead of a column: in this table it holds for
    // kinds 16 and 17 and for no other kind, out-of-range ones included.
    EXPECT_EQ(KindStoresWidth(c.kind), c.kind == 16 || c.kind == 17);
  }
}

TEST(ThingKinds, DefaultColours) {
  const std::pair<std::int32_t, std::uint32_t> coloured[] = {
      {5, 0x00FFFF}, {8, 0x808080}, {9, 0xFFFF00}, {10, 0xC0C0C0},
      {11, 0x0000FF}, {12, 0x0000FF}, {18, 0xFFFFFF}, {19, 0xFFFFFF},
  };
  // The loop probes one value below zero and runs up to and including kThingKindCount, so both
  // ends are checked. Any kind not found in the coloured table must give 0.
  for (std::int32_t kind = -1; kind <= kThingKindCount; ++kind) {
    std::uint32_t expected = 0;
    for (const auto& [k, colour] : coloured) {
      if (k == kind) expected = colour;
    }
    EXPECT_EQ(DefaultThingColour(kind), expected) << kind;
  }
}

TEST(ThingKinds, DialogsAndButtons) {
  struct Case {
    std::int32_t kind;
    std::string_view caption;
    std::string_view button;
  };
  const Case cases[] = {
      {0, "障碍物", "矩形"},   {1, "障碍物", "圆形"},   {16, "障碍物", "曲面"},
      {20, "障碍物", "贝塞尔曲面"}, {22, "障碍物", "椭圆"}, {24, "障碍物", "三角形"},
      {30, "障碍物", "圆角矩形"}, {2, "色带", "矩形"},   {3, "色带", "圆环"},
      {4, "色带", "圆弧"},     {17, "色带", "曲面"},     {21, "色带", "贝塞尔曲面"},
      {23, "色带", "椭圆"},    {25, "色带", "三角形"},   {29, "色带", "椭圆环"},
      {31, "色带", "圆角矩形"}, {5, "传感源", "光源"},   {6, "传感源", "声源"},
      {7, "传感源", "磁铁"},   {8, "传感源", "振源"},   {9, "传感源", "湿源"},
      {10, "传感源", "烟雾"},  {11, "传感源", "人体"},   {12, "传感源", "火源"},
      {13, "传感源", "光闸"},  {14, "传感源", "压力"},   {15, "传感源", "凸起"},
      {18, "", ""}, {19, "", ""}, {26, "", ""}, {27, "", ""}, {28, "", ""}, {40, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The caption goes through the dialog that the kind maps to. Kinds with no dialog, such as 18,
    // 26 and 40, must map to a dialog whose caption is empty.
    EXPECT_EQ(ThingDialogCaption(DialogForKind(c.kind)), c.caption);
    EXPECT_EQ(ThingButtonText(c.kind), c.button);
  }
}

}  // namespace
