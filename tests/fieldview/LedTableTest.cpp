/*
 * Tests how LedTable turns one LedPortRecord per robot into text cells, with one row per port and
 * one column per robot. ShowValues compares each port against the cell it last showed and returns
 * only the cells whose text changed, in order. ClearValues empties whatever cells are still
 * filled. The helpers below build records and flatten the returned changes into strings, so a
 * whole sequence of changes can be compared at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldview/LedTable.h"

namespace {

// Each listed port gets its value and has its blank flag set to 0. A listed port is shown even
// when its value is 0. Ports not listed keep a default record's flags, and the tests expect those
// cells to stay empty.
LedPortRecord Record(std::vector<std::pair<int, std::int32_t>> written) {
  LedPortRecord record;
  for (const auto& [port, value] : written) {
    record.value[static_cast<std::size_t>(port)] = value;
    record.blank[static_cast<std::size_t>(port)] = 0;
  }
  return record;
}

// The order of the changes is kept, so the tests also fix the order ShowValues reports in. For
// example, "7,0=5" comes before "3,1=255", so column 0 is reported before column 1.
std::vector<std::string> Describe(const std::vector<LedTable::Change>& changes) {
  std::vector<std::string> out;
  for (const auto& c : changes) out.push_back(std::to_string(c.row) + "," + std::to_string(c.column) + "=" + c.text);
  return out;
}

TEST(LedTable, OnlyChangedCellsAreRewritten) {
  LedTable table;
  // Two robots: robot 0 writes 0 to port 0 and -12 to port 7, and robot 1 writes nothing.
  std::vector<LedPortRecord> records = {Record({{0, 0}, {7, -12}}), Record({})};
  // A port written 0 shows "0"; ports not written stay empty.
  EXPECT_EQ(Describe(table.ShowValues(records, 2)), (std::vector<std::string>{"0,0=0", "7,0=-12"}));
  EXPECT_EQ(table.Cell(0, 0), "0");
  EXPECT_EQ(table.Cell(1, 0), "");
  // The same values again rewrite nothing.
  EXPECT_TRUE(table.ShowValues(records, 2).empty());
  // Only port 7 of robot 0 and port 3 of robot 1 now differ from what is shown, so exactly those
  // two cells come back.
  records[0].value[7] = 5;
  records[1] = Record({{3, 255}});
  EXPECT_EQ(Describe(table.ShowValues(records, 2)), (std::vector<std::string>{"7,0=5", "3,1=255"}));
  // A port blank again (a new run) empties its cell.
  records[0].BlankAll();
  EXPECT_EQ(Describe(table.ShowValues(records, 2)), (std::vector<std::string>{"0,0=", "7,0="}));
  // Port 3 of robot 1 did not change in the last ShowValues, so it is still filled until
  // ClearValues empties it. A second ClearValues has nothing left to report.
  EXPECT_EQ(Describe(table.ClearValues()), (std::vector<std::string>{"3,1="}));
  EXPECT_TRUE(table.ClearValues().empty());
}

// Seven records with a count of seven still yield only five changes, the last in column 4, so
// robot columns stop at five.
TEST(LedTable, AtMostFiveRobotsAndNoMoreThanTheRecordsHold) {
  const std::vector<LedPortRecord> seven(7, Record({{0, 1}}));
  LedTable table;
  const auto changes = table.ShowValues(seven, 7);
  ASSERT_EQ(changes.size(), 5u);
  EXPECT_EQ(changes.back().column, 4);
  // More robots counted than records given: only the records are read.
  LedTable fewer;
  // A view of the first two records with a count of five reads only those two records. A count of
  // zero reads none.
  EXPECT_EQ(fewer.ShowValues({seven.data(), 2}, 5).size(), 2u);
  EXPECT_TRUE(fewer.ShowValues(seven, 0).empty());
}

// Columns(true) is the earlier layout: its first column has no caption and a width of 20 instead
// of 40. RowCaption counts from one, so row 0 is "P1" and row 7 is "P8".
TEST(LedTable, ColumnsOfBothReleases) {
  const auto current = LedTable::Columns(false);
  ASSERT_EQ(current.size(), 6u);
  EXPECT_EQ(current[0].caption, "端口");
  EXPECT_EQ(current[0].width, 40);
  EXPECT_FALSE(current[0].centred);
  EXPECT_EQ(current[5].caption, "主程序5");
  EXPECT_EQ(current[5].width, 60);
  EXPECT_TRUE(current[5].centred);
  const auto earlier = LedTable::Columns(true);
  EXPECT_EQ(earlier[0].caption, "");
  EXPECT_EQ(earlier[0].width, 20);
  EXPECT_EQ(LedTable::RowCaption(0), "P1");
  EXPECT_EQ(LedTable::RowCaption(7), "P8");
}

}  // namespace
