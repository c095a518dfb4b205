/*
 * Checks how a field viewport turns a client size and a zoom level into a field area and a scale,
 * and how it maps field points to device points and back. The field area starts 20 units to the
 * right of the client's left edge, and device y grows more negative going down. Each zoom level
 * shows 100 cm more of field height. Conversions saturate on values that do not fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fieldview/FieldViewport.h"
#include "tests/fieldview/FieldFixtures.h"

namespace {

// Worked example: a 1000 by 600 client gives a field of 980 by 580. Zoom 3 shows 300 cm over those
// 580 units, so the scale is 0.5172 cm per unit and the visible width is 980 × 0.5172 = 506.9 cm.
struct ViewportCase {
  std::int32_t width, height;
  int zoom;
  DeviceRect fieldRect;
  float visibleWidth, visibleHeight, scale;
};

class ViewportSizes : public testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportSizes, FieldAreaAndScaleFollowTheClientAndZoom) {
  const ViewportCase& c = GetParam();
  const FieldViewport vp = Viewport(c.width, c.height, c.zoom);
  EXPECT_EQ(vp.fieldRect(), c.fieldRect);
  EXPECT_NEAR(vp.visibleWidth(), c.visibleWidth, 0.05);
  EXPECT_FLOAT_EQ(vp.visibleHeight(), c.visibleHeight);
  EXPECT_NEAR(vp.scale(), c.scale, 0.0001);
  EXPECT_EQ(vp.clientBottom(), -c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ViewportSizes,
    testing::Values(
        // 980 by 580 units of field show 300 cm of height.
        ViewportCase{1000, 600, 3, {20, 0, 1000, -580}, 506.9f, 300.0f, 0.5172f},
        ViewportCase{420, 320, 3, {20, 0, 420, -300}, 400.0f, 300.0f, 1.0f},
        // Level 10 shows 1000 cm in the same picture.
        ViewportCase{420, 320, 10, {20, 0, 420, -300}, 1333.33f, 1000.0f, 3.3333f},
        // A client no larger than the rulers keeps a finite scale.
        ViewportCase{0, 0, 3, {20, 0, 0, 20}, 300.0f, 300.0f, 300.0f}));

TEST(Viewport, FieldToDeviceTruncatesAfterAddingNineTenths) {
  const FieldViewport unit = Viewport(420, 320);  // 1 cm per unit
  EXPECT_EQ(unit.FieldToDevice(0, 0), (DevicePoint{20, 0}));
  // Unit scale: x is 20 + 10 = 30. For y, -10 + 0.9 = -9.1 truncates toward zero to -9, which is
  // why a negative coordinate moves up by one.
  EXPECT_EQ(unit.FieldToDevice(10.0f, -10.0f), (DevicePoint{30, -9}));
  EXPECT_EQ(unit.FieldToDevice(0.05f, -0.95f), (DevicePoint{20, 0}));
  const FieldViewport half = Viewport(220, 620);  // 0.5 cm per unit
  ASSERT_FLOAT_EQ(half.scale(), 0.5f);
  EXPECT_EQ(half.FieldToDevice(10.0f, 0.0f).x, 40);
  EXPECT_EQ(half.Length(2.0f), 4);
  EXPECT_EQ(half.MinimumLength(), 4);
  // At 0.5 cm per unit, -1 becomes -2 + 0.9 = -1.1, which truncates to -1; adding the 20-unit
  // ruler gives 19. 1 becomes 2.9, which gives 2 and then 22.
  EXPECT_EQ(half.FieldRectToDevice(-1.0f, 1.0f, 1.0f, -1.0f), (DeviceRect{19, 2, 22, -1}));
}

TEST(Viewport, DeviceToFieldTakesTheRulerOff) {
  const FieldViewport half = Viewport(220, 620);
  // The 20-unit ruler is taken off first, then the result is multiplied by the scale: (40 - 20) ×
  // 0.5 = 10, and -30 × 0.5 = -15.
  const Geometry::PointF f = half.DeviceToField({40, -30});
  EXPECT_FLOAT_EQ(f.x, 10.0f);
  EXPECT_FLOAT_EQ(f.y, -15.0f);
}

TEST(Viewport, ValuesFromDamagedFilesSaturate) {
  const FieldViewport vp = Viewport(420, 320);
  const float huge = std::numeric_limits<float>::max();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(vp.FieldToDevice(huge, -huge),
            (DevicePoint{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}));
  EXPECT_EQ(vp.FieldToDevice(nan, std::numeric_limits<float>::infinity()),
            (DevicePoint{0, std::numeric_limits<std::int32_t>::max()}));
  EXPECT_EQ(vp.Length(nan), 0);
}

TEST(Viewport, ZoomStaysWithinThreeToTen) {
  FieldViewport vp = Viewport(420, 320);
  // SetZoom returns true only for a new level within 3 to 10, so the default level 3 also returns
  // false. The rejected 11 leaves the zoom at 10.
  EXPECT_FALSE(vp.SetZoom(2));
  EXPECT_FALSE(vp.SetZoom(3));
  EXPECT_TRUE(vp.SetZoom(10));
  EXPECT_FALSE(vp.SetZoom(11));
  EXPECT_EQ(vp.zoom(), 10);
  EXPECT_FLOAT_EQ(vp.visibleHeight(), 1000.0f);
}

TEST(Viewport, FieldAreaIsHalfOpen) {
  const FieldViewport vp = Viewport(420, 320);
  // The field is half-open: x runs over [20, 420) and y over (-300, 0].
  EXPECT_TRUE(vp.InField({20, 0}));
  EXPECT_FALSE(vp.InField({19, 0}));
  EXPECT_FALSE(vp.InField({420, -10}));
  EXPECT_FALSE(vp.InField({30, 1}));
  EXPECT_TRUE(vp.InField({30, -299}));
  EXPECT_FALSE(vp.InField({30, -300}));
}

}  // namespace
