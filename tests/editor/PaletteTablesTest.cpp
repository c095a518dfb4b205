/*
 * These tests check the palette's lookup tables against fixed expectations. Each block kind maps
 * to three image file names, one per state, built from a group number, a word and the state. Each
 * drawer has a caption and an ordered list of kinds. The last test checks across both tables:
 * every kind a drawer offers has a display name and images and sits in one drawer only, and every
 * kind with images is offered.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "editor/PaletteTables.h"
#include "program/BlockKinds.h"

namespace {

// Kinds 35 and 70 give the same name, and the state only changes the final digit.
TEST(KindIconTable, NamesFollowGroupStemAndState) {
  struct Case {
    std::int32_t kind;
    int state;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, "left-icon2-轨迹识别-0.png"},    {1, 0, "left-icon2-红外避障-0.png"},
      {1, 1, "left-icon2-红外避障-1.png"},    {1, 2, "left-icon2-红外避障-2.png"},
      {4, 2, "left-icon5-高速电机-2.png"},    {13, 0, "left-icon3-变量赋值-0.png"},
      {14, 0, "left-icon6-001延时-0.png"},    {15, 1, "left-icon6-01延时-1.png"},
      {22, 0, "left-icon7-break-0.png"},      {23, 2, "left-icon7-continue-2.png"},
      {29, 0, "left-icon7-do条件循环-0.png"}, {35, 0, "left-icon4-亮度传感器-0.png"},
      {45, 0, "left-icon2-湿度水-0.png"},     {47, 0, "left-icon3-温度-0.png"},
      {54, 1, "left-icon5-LED-1.png"},        {55, 0, "left-icon5-语音播放-0.png"},
      {59, 0, "left-icon7-代码段-0.png"},     {69, 0, "left-icon3-遥控手势-0.png"},
      {70, 0, "left-icon4-亮度传感器-0.png"}, {71, 2, "left-icon3-电容-2.png"},
  };
  // The kind and state are printed so a failing row can be found.
  for (const Case& c : cases) EXPECT_EQ(KindIconName(c.kind, c.state), c.name) << c.kind << ' ' << c.state;
}

// The rows without images are collected by checking state 0. Those rows must be exactly the listed
// set.
TEST(KindIconTable, KindsWithoutImages) {
  const std::set<std::int32_t> expected = {5, 10, 24, 25, 26, 27, 28, 30, 58, 66, 72, 73};
  std::set<std::int32_t> empty;
  for (std::int32_t kind = 0; kind < kKindIconRowCount; ++kind) {
    const IconNames names = KindIconNames(kind);
    if (names[0].empty()) empty.insert(kind);
    // A row has all three states or none.
    EXPECT_EQ(names[0].empty(), names[1].empty()) << kind;
    EXPECT_EQ(names[0].empty(), names[2].empty()) << kind;
  }
  EXPECT_EQ(empty, expected);
  // Kinds past the table, negative kinds, and states outside 0 to 2 all give an empty name rather
  // than failing.
  for (std::int32_t kind : {-1, 74, 1000}) EXPECT_EQ(KindIconName(kind, 0), "") << kind;
  for (int state : {-1, 3}) EXPECT_EQ(KindIconName(1, state), "") << state;
}

// The main and sub-program items take their three images from fixed lists, not from the kind
// table.
TEST(KindIconTable, ProgramItemImages) {
  EXPECT_EQ(MainProgramIconNames(),
            (IconNames{"left-icon1-主程序-0.png", "left-icon1-主程序-1.png", "left-icon1-主程序-2.png"}));
  EXPECT_EQ(SubProgramIconNames(),
            (IconNames{"left-icon1-子程序-0.png", "left-icon1-子程序-1.png", "left-icon1-子程序-2.png"}));
}

// Each of the kPaletteDrawerCount drawers is checked for its caption, its kind count, and its
// first and last kind. No drawer may hold more than 25 kinds.
TEST(PaletteDrawerTable, CaptionsAndItems) {
  struct Case {
    const char* caption;
    std::size_t count;
    std::int32_t first, last;
  };
  const Case cases[kPaletteDrawerCount] = {
      {"数字传感器", 17, BLOCK_IR_OBSTACLE, BLOCK_CAPACITIVE}, {"数字化传感器", 9, BLOCK_ULTRASONIC, BLOCK_REMOTE},
      {"模拟传感器", 9, BLOCK_BRIGHTNESS, BLOCK_AIR_QUALITY},  {"输出模块", 15, BLOCK_FAST_MOTOR, BLOCK_RELAY},
      {"时间模块", 3, BLOCK_DELAY_10MS, BLOCK_DELAY},          {"流程控制模块", 8, BLOCK_IF, BLOCK_CODE},
      {"程序模块", 1, BLOCK_SUBROUTINE, BLOCK_SUBROUTINE},
  };
  for (int d = 0; d < kPaletteDrawerCount; ++d) {
    const PaletteDrawer& drawer = PaletteDrawerTable[static_cast<std::size_t>(d)];
    EXPECT_EQ(drawer.caption, cases[d].caption) << d;
    ASSERT_EQ(drawer.kinds.size(), cases[d].count) << d;
    EXPECT_LE(drawer.kinds.size(), 25u) << d;
    EXPECT_EQ(drawer.kinds.front(), cases[d].first) << d;
    EXPECT_EQ(drawer.kinds.back(), cases[d].last) << d;
  }
  // Captions that differ from the image words.
  EXPECT_EQ(GetBlockDisplayName(PaletteDrawerTable[0].kinds[8]), "湿度(水)");
  EXPECT_EQ(GetBlockDisplayName(PaletteDrawerTable[3].kinds[9]), "录放音");
  EXPECT_EQ(GetBlockDisplayName(PaletteDrawerTable[4].kinds[0]), "0.01秒延时");
  EXPECT_EQ(GetBlockDisplayName(PaletteDrawerTable[5].kinds[2]), "do条件循环");
}

// Every block the user can pick has a caption and its three images, and sits
// in one drawer only; the program drawer's placeholder has neither.
TEST(PaletteDrawerTable, EveryOfferedKindHasCaptionAndImages) {
  // The map records the drawer each kind was first seen in. emplace returns false when the kind is
  // already there, which flags a kind listed in two drawers.
  std::map<std::int32_t, int> drawerOf;
  // The program drawer is left out because its only entry is the placeholder checked at the end.
  for (int d = 0; d < kProgramDrawer; ++d) {
    for (std::int32_t kind : PaletteDrawerTable[static_cast<std::size_t>(d)].kinds) {
      EXPECT_TRUE(drawerOf.emplace(kind, d).second) << "kind " << kind << " in two drawers";
      EXPECT_FALSE(GetBlockDisplayName(kind).empty()) << kind;
      // One state is enough to check, since the earlier test proves a row has all three states or
      // none.
      EXPECT_FALSE(KindIconName(kind, ICON_PRESSED).empty()) << kind;
    }
  }
  // Every kind with images is offered, except kind 35, which no drawer
  // offers (kind 70 shows the same pictures).
  for (std::int32_t kind = 0; kind < kKindIconRowCount; ++kind) {
    if (KindIconName(kind, ICON_NORMAL).empty() || kind == BLOCK_BRIGHTNESS_X) continue;
    EXPECT_TRUE(drawerOf.count(kind)) << kind;
  }
  // The program drawer's first entry has neither a display name nor an image.
  const std::int32_t placeholder = PaletteDrawerTable[kProgramDrawer].kinds[0];
  EXPECT_EQ(GetBlockDisplayName(placeholder), "");
  EXPECT_EQ(KindIconName(placeholder, ICON_NORMAL), "");
}

}  // namespace
