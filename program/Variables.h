#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The 78 program variables, in slot order of the active release. The row
// number is the variable's identity: blocks store it and a robot keeps its
// values in this order.
struct VariableRow {
  std::string_view displayName;  // as typed in conditions and expressions (UTF-8)
  std::string_view cName;        // as the generated C names it
  std::int32_t typeCode;         // passed on by the LCD display statement
  std::int32_t group;            // zero-based group of consecutive rows
};

inline constexpr int kVariableCount = 78;
inline constexpr int kVariableGroupCount = 33;
inline constexpr int kGeneralVariableCount = 26;  // general-variable indices 0..25

std::span<const VariableRow> VariableTable();  // kVariableCount rows
const VariableRow& VariableAt(int row);       // row in 0..77
std::span<const int> VariableGroupSizes();     // kVariableGroupCount sizes, in group order

// The row that general-variable index i (0..25) denotes.
int GeneralVariableRow(int index);
