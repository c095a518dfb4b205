// The pop-up menu of variable names: stems, sub-menus and command ids.
#include <gtest/gtest.h>

#include "editor/VariableMenu.h"
#include "program/Variables.h"

namespace {

TEST(VariableMenuTest, StemsLoseOnlyTrailingDigits) {
  // Only the trailing run of digits goes, however long: both digits of "10" are stripped.
  EXPECT_EQ(VariableStem("红外避障变量1"), "红外避障变量");
  EXPECT_EQ(VariableStem("通用变量10"), "通用变量");
  EXPECT_EQ(VariableStem("空气质量"), "空气质量");
  // Digits inside the name stay, and only the final "2" is cut.
  EXPECT_EQ(VariableStem("a1b2"), "a1b");
}

TEST(VariableMenuTest, GroupsTheTableInSlotOrder) {
  const VariableMenu menu = VariableMenu::Build();
  // 78 distinct ordered keys running from 10000 to 10077 cover exactly 78 values, so every id in
  // that range is present.
  ASSERT_EQ(menu.texts.size(), 78u);
  EXPECT_EQ(menu.texts.begin()->first, 10000);
  EXPECT_EQ(menu.texts.rbegin()->first, 10077);
  // Every id names the variable of its slot.
  for (const auto& [id, text] : menu.texts) EXPECT_EQ(text, VariableAt(id - kFirstVariableCommand).displayName) << id;

  // Variables sharing a stem fold into one entry, in slot order.
  ASSERT_EQ(menu.entries.size(), 33u);
  EXPECT_EQ(menu.entries[0].title, "红外避障变量");
  EXPECT_TRUE(menu.entries[0].submenu);
  // The four infrared variables take ids 10000–10003, so the sound variable that follows gets
  // 10004.
  EXPECT_EQ(menu.entries[0].items.size(), 4u);
  EXPECT_EQ(menu.entries[1].title, "声音变量");
  // An entry with a single variable is a plain item, not a submenu.
  EXPECT_FALSE(menu.entries[1].submenu);
  EXPECT_EQ(menu.entries[1].items[0].id, 10004);
  const VariableMenuEntry& general = menu.entries[28];
  EXPECT_EQ(general.title, "通用变量");
  EXPECT_EQ(general.items.back().text, "通用变量10");
  EXPECT_EQ(general.items.back().id, 10061);
  EXPECT_EQ(menu.TextOf(10002), "红外避障变量3");
  // 10078 lies one past the last id, so there is no text.
  EXPECT_FALSE(menu.TextOf(10078));
}

}  // namespace
