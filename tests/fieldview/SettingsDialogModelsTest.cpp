/*
 * Checks the dialog form models that turn edit texts into settings and settings back into texts.
 * Each Read checks the edits in order and stops at the first refusal, returning that edit's index
 * and message. The range forms then take none of the values, while ReadFloatEdits keeps the values
 * it read before the refusal. The text side prints floats with up to six significant digits.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fieldview/SettingsDialogModels.h"

namespace {

TEST(ObstacleSettingsForm, DistancesAreRefusedOutside0To100) {
  struct Case {
    std::array<std::string, 4> texts;
    std::optional<int> refusedEdit;
  };
  const Case cases[] = {
      {{"0", "100", "15", "99.5"}, std::nullopt},
      {{"101", "15", "15", "15"}, 0},
      {{"15", "-0.1", "15", "15"}, 1},
      {{"15", "15", "abc", "15"}, 2},
      {{"15", "15", "15", ""}, 3},
      {{"200", "15", "15", "xyz"}, 0},  // the first refusal stops the reading
  };
  for (const Case& c : cases) {
    ObstacleSettingsForm form;
    const ObstacleSettings before = form.settings;
    // The second argument sets showRange, stored as 1 and 0. The limits 0 and 100 are both
    // accepted, and empty or non-numeric text is refused just like an out-of-range number.
    const auto refusal = form.Read(c.texts, {true, false, true, false});
    ASSERT_EQ(refusal.has_value(), c.refusedEdit.has_value()) << c.texts[0];
    if (refusal) {
      EXPECT_EQ(refusal->edit, *c.refusedEdit);
      EXPECT_EQ(refusal->text, "请输入一个介于 0 和 100 之间的数。");
      EXPECT_EQ(form.settings, before);  // nothing taken
    } else {
      EXPECT_EQ(form.settings.distance, (std::array<float, 4>{0, 100, 15, 99.5f}));
      EXPECT_EQ(form.settings.showRange, (std::array<std::int32_t, 4>{1, 0, 1, 0}));
    }
  }
  ObstacleSettingsForm shown;
  shown.settings.distance = {15, 0.125f, 100, 1.0f / 3};
  // 0.125 keeps its three decimals, and 1 / 3 is cut to six significant digits.
  EXPECT_EQ(shown.DistanceTexts(), (std::array<std::string, 4>{"15", "0.125", "100", "0.333333"}));
}

TEST(StartAnglesForm, AnglesAreRefusedOutside0To360) {
  StartAnglesForm form;
  form.degrees = {0, 90, 180, 270, 360};
  EXPECT_EQ(form.Texts(), (std::array<std::string, 5>{"0", "90", "180", "270", "360"}));
  const std::array<std::string, 5> bad = {"0", "90", "361", "1", "2"};
  const auto refusal = form.Read(bad);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->edit, 2);
  EXPECT_EQ(refusal->text, "请输入一个介于 0 和 360 之间的数。");
  EXPECT_EQ(form.degrees, (std::array<float, 5>{0, 90, 180, 270, 360}));
  // Spaces around a number are accepted, and 360 lies inside the range.
  const std::array<std::string, 5> good = {"45", " 90 ", "0", "360", "12.5"};
  EXPECT_FALSE(form.Read(good));
  EXPECT_EQ(form.degrees, (std::array<float, 5>{45, 90, 0, 360, 12.5f}));
}

TEST(SensorCountForm, CaptionAndRadioByMode) {
  // The radio index is the count less one: count 2 shows radio 1, and choosing radio 0 sets count
  // 1.
  SensorCountForm colour{SensorCountForm::Sensor::ColourRecognition, 2};
  EXPECT_EQ(colour.Caption(), "设置颜色");
  EXPECT_EQ(colour.Radio(), 1);
  colour.SetRadio(0);
  EXPECT_EQ(colour.count, 1);
  const SensorCountForm light{SensorCountForm::Sensor::Light, 1};
  EXPECT_EQ(light.Caption(), "设置光敏");
  EXPECT_EQ(light.Radio(), 0);
}

TEST(EditReading, FieldsWithoutARangeRefuseOnlyWhatIsNoNumber) {
  const std::string texts[] = {"1.5", "-2e3", " 7 ", "1e39", "12abc"};
  float values[5] = {};
  // With no range, only unparseable text or a value a float cannot hold is refused. Values before
  // the refusal are already written, and "12abc" is never read.
  const auto refusal = ReadFloatEdits(texts, values);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->edit, 3);  // beyond what a float holds
  EXPECT_EQ(refusal->text, "请输入一个数。");
  EXPECT_EQ(values[0], 1.5f);
  EXPECT_EQ(values[1], -2000.0f);
  EXPECT_EQ(values[2], 7.0f);
  EXPECT_EQ(FloatText(123456789.0f), "1.23457e+08");
  EXPECT_EQ(FloatText(-0.5f), "-0.5");
}

}  // namespace
