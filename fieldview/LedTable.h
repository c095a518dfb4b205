#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/RobotRunArrays.h"

// The LED window's table: eight rows, one per output port, and a column
// per robot (at most five) showing what its LED display blocks last put on
// each port. The window rewrites only the cells that change, so that the
// table does not flicker at the run's display rate.
class LedTable {
 public:
  static constexpr int kRows = kLedPortCount;
  static constexpr int kColumns = 5;

  struct Change {
    int row;     // port - 1
    int column;  // robot
    std::string text;
  };

  // Column 0 "端口" (the earlier release: no caption, narrower), then
  // "主程序1" to "主程序5"; rows "P1" to "P8".
  struct Column {
    std::string caption;
    int width;  // pixels
    bool centred;
  };
  static std::vector<Column> Columns(bool earlierRelease);
  static std::string RowCaption(int row);

  // Every robot below min(robots, 5, records): a port not yet written
  // this run is empty, any other shows its value. The cells whose text
  // changed, in row order within each column.
  std::vector<Change> ShowValues(std::span<const LedPortRecord> records, int robots);
  // Every cell empty: the cells that held a text.
  std::vector<Change> ClearValues();

  const std::string& Cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }

 private:
  void Set(int row, int column, std::string text, std::vector<Change>& changes);

  std::array<std::array<std::string, kColumns>, kRows> cells_;
};
