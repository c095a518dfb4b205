/*
 * Tests how the add-object dialogs' radios map to thing kinds. AddDialogKinds lists a dialog's
 * kinds in radio order. AddDialogKind picks one kind by radio index and falls back to the first
 * kind when the index is out of range. SetThingKind turns the ids of checked controls into a kind,
 * and SetThingPageSpots places each page's radios within a page area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fieldview/AddObjectChoice.h"

namespace {

TEST(AddObjectChoice, EveryRadioOfTheThreeDialogsAddsItsKind) {
  struct Case {
    ThingDialog dialog;
    std::vector<std::int32_t> kinds;  // in radio order
    std::vector<std::string_view> buttons;
  };
  const Case cases[] = {
      {ThingDialog::Obstacle, {0, 1, 16, 20, 22, 24, 30}, {"矩形", "圆形", "曲面", "贝塞尔曲面", "椭圆", "三角形", "圆角矩形"}},
      {ThingDialog::Band,
       {2, 3, 4, 17, 21, 23, 25, 29, 31},
       {"矩形", "圆环", "圆弧", "曲面", "贝塞尔曲面", "椭圆", "三角形", "椭圆环", "圆角矩形"}},
      {ThingDialog::Source,
       {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       {"光源", "声源", "磁铁", "振源", "湿源", "烟雾", "人体", "火源", "光闸", "压力", "凸起"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ThingDialogCaption(c.dialog));
    const auto kinds = AddDialogKinds(c.dialog);
    ASSERT_EQ(std::vector<std::int32_t>(kinds.begin(), kinds.end()), c.kinds);
    for (std::size_t radio = 0; radio < kinds.size(); ++radio) {
      EXPECT_EQ(AddDialogKind(c.dialog, static_cast<int>(radio)), c.kinds[radio]);
      // The button text of each kind must match the dialog's radio label at the same position.
      EXPECT_EQ(ThingButtonText(kinds[radio]), c.buttons[radio]);
    }
    // A radio the dialog does not have adds its first kind.
    EXPECT_EQ(AddDialogKind(c.dialog, -1), c.kinds.front());
    EXPECT_EQ(AddDialogKind(c.dialog, static_cast<int>(kinds.size())), c.kinds.front());
  }
  // ThingDialog::None has no radios at all.
  EXPECT_TRUE(AddDialogKinds(ThingDialog::None).empty());
}

TEST(AddObjectChoice, SetThingKindFollowsTheCheckedRadio) {
  struct Case {
    std::vector<int> checked;
    std::int32_t kind;
  };
  // An empty list and unknown ids such as 9999 give 0, and so does id 1007. A result of 0
  // therefore cannot tell no radio apart from the first radio.
  const Case cases[] = {
      {{}, 0},           {{1007}, 0},       {{1008}, 1},       {{1080}, 2},  {{1081}, 3},
      {{1082}, 4},       {{1083}, 5},       {{1108}, 6},       {{1114}, 7},  {{1115}, 8},
      {{1116}, 9},       {{1117}, 10},      {{1118}, 11},      {{1119}, 12}, {{1120}, 13},
      {{1121}, 14},      {{1122}, 15},      {{9999}, 0},
      // With a radio checked on more than one page the last tested counts.
      {{1083, 1008}, 5}, {{1122, 1080}, 15},
  };
  for (const Case& c : cases) {
    // The message shows only the count of checked ids, which is enough to tell the two-id cases
    // from the single ones.
    EXPECT_EQ(SetThingKind(c.checked), c.kind) << c.checked.size();
  }
}

TEST(AddObjectChoice, SetThingPagesPlaceTheirRadiosOnRowLines) {
  const PageArea area{10, 40, 210, 180};  // 140 high
  using Spots = std::vector<std::tuple<int, int, int>>;
  // Flattens each spot into (id, x, centreY) so whole pages can be compared.
  const auto spots = [&](int page) {
    Spots out;
    for (const RadioSpot& s : SetThingPageSpots(page, area)) out.emplace_back(s.id, s.x, s.centreY);
    return out;
  };
  // The expected values put two radios at thirds of the 140-row height, truncated: 40 + 46 = 86
  // and 40 + 93 = 133. Both sit at x = 10 + 60 = 70.
  EXPECT_EQ(spots(0), (Spots{{1007, 70, 86}, {1008, 70, 133}}));
  // The expected values put three radios at quarters of the height: 40 + 35, 40 + 70 and 40 + 105.
  EXPECT_EQ(spots(1), (Spots{{1080, 70, 75}, {1081, 70, 110}, {1082, 70, 145}}));
  // Sources: two columns, left at left + 30, right at the middle + 30; rows of a seventh.
  EXPECT_EQ(spots(2), (Spots{{1083, 40, 60},
                             {1108, 140, 60},
                             {1114, 40, 80},
                             {1115, 140, 80},
                             {1116, 40, 100},
                             {1117, 140, 100},
                             {1118, 40, 120},
                             {1119, 140, 120},
                             {1120, 40, 140},
                             {1121, 140, 140},
                             {1122, 40, 160}}));
  // A page index past the last page gives no radios.
  EXPECT_TRUE(SetThingPageSpots(3, area).empty());
}

}  // namespace
