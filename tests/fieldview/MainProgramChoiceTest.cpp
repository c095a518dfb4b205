/*
 * Tests the dialog's list of main programs. MainProgramRows takes the leading programs up to the
 * first one that does not qualify, and ticks each row unless its index is in the excluded set.
 * ApplyMainProgramTicks then rebuilds that set from the rows' ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldview/MainProgramChoice.h"

namespace {

// The programs are empty and differ only in name, since the rows depend on the name alone.
ProgramList Programs(const std::vector<std::string>& names) {
  ProgramList programs;
  for (const auto& name : names) programs.push_back(MakeEmptyProgram(name));
  return programs;
}

std::vector<std::string> Describe(const std::vector<MainProgramRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(std::to_string(r.index) + " " + r.name + (r.ticked ? " ✓" : ""));
  return out;
}

TEST(MainProgramChoice, RowsStopAtTheFirstProgramThatIsNoMainProgram) {
  const auto programs = Programs({"主程序1", "主程序2", "子程序1", "主程序3"});
  // Excluding index 1 unticks row 1. "主程序3" comes after "子程序1", so it gets no row.
  EXPECT_EQ(Describe(MainProgramRows(programs, {1})), (std::vector<std::string>{"0 主程序1 ✓", "1 主程序2"}));
  const auto renamed = Programs({"巡线主程序", "主程序2", "主程序3"});
  EXPECT_EQ(Describe(MainProgramRows(renamed, {})),
            (std::vector<std::string>{"0 巡线主程序 ✓", "1 主程序2 ✓", "2 主程序3 ✓"}));
  // When the very first program does not qualify, there are no rows at all.
  EXPECT_TRUE(MainProgramRows(Programs({"子程序1", "主程序1"}), {}).empty());
}

TEST(MainProgramChoice, OkExcludesExactlyTheUntickedRows) {
  const auto programs = Programs({"主程序1", "主程序2", "主程序3"});
  // Index 4 has no row among the three programs.
  ExcludedMainPrograms excluded = {0, 4};
  auto rows = MainProgramRows(programs, excluded);
  rows[0].ticked = true;
  rows[2].ticked = false;
  // Afterwards the set holds exactly the unticked row indices. Row 0 is ticked and leaves the set,
  // row 2 is unticked and joins it, and 4, having no row, is dropped.
  ApplyMainProgramTicks(rows, excluded);
  EXPECT_EQ(excluded, (ExcludedMainPrograms{2}));
  for (auto& row : rows) row.ticked = false;
  ApplyMainProgramTicks(rows, excluded);
  EXPECT_EQ(excluded, (ExcludedMainPrograms{0, 1, 2}));
}

}  // namespace
