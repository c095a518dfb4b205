/*
 * Keeps its own copy of every cell's text so that ShowValues and ClearValues hand back only the
 * cells whose text actually differs. Set does both jobs at once: it updates the copy and records
 * the change. Columns and RowCaption supply the fixed headings.
 */
#include "fieldview/LedTable.h"

#include <algorithm>
#include <utility>

std::vector<LedTable::Column> LedTable::Columns(bool earlierRelease) {
  std::vector<Column> columns;
  columns.push_back(earlierRelease ? Column{"", 20, false} : Column{"端口", 40, false});
  for (int i = 1; i <= kColumns; ++i) columns.push_back({"主程序" + std::to_string(i), 60, true});
  return columns;
}

std::string LedTable::RowCaption(int row) { return "P" + std::to_string(row + 1); }

std::vector<LedTable::Change> LedTable::ShowValues(std::span<const LedPortRecord> records, int robots) {
  std::vector<Change> changes;
  // Robot columns at or past `shown` are not touched and keep whatever they held. For example,
  // robots 3 with 5 records rewrites columns 0 to 2 only.
  const int shown = std::min({robots, kColumns, static_cast<int>(records.size())});
  for (int robot = 0; robot < shown; ++robot) {
    const LedPortRecord& record = records[static_cast<std::size_t>(robot)];
    for (int port = 0; port < kRows; ++port) {
      const auto j = static_cast<std::size_t>(port);
      // A nonzero blank flag gives an empty cell; otherwise the cell shows the value in decimal.
      Set(port, robot, record.blank[j] != 0 ? std::string() : std::to_string(record.value[j]), changes);
    }
  }
  return changes;
}

std::vector<LedTable::Change> LedTable::ClearValues() {
  std::vector<Change> changes;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) Set(row, column, {}, changes);
  }
  return changes;
}

void LedTable::Set(int row, int column, std::string text, std::vector<Change>& changes) {
  std::string& cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  // Equal text records nothing, so calling twice with the same values returns an empty list the
  // second time.
  if (cell == text) return;
  cell = text;
  changes.push_back({row, column, std::move(text)});
}
