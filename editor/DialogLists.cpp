/*
 * Builds the fixed name lists that the dialog combos offer, and the two helpers that convert
 * between stored indices and combo rows, where -1 means no row.
 */
#include "editor/DialogLists.h"

#include "program/Release.h"
#include "program/Variables.h"

namespace {
constexpr int kGeneralVariablesOffered = 10;
constexpr int kMainPorts = 8;
}  // namespace

std::vector<std::string> GeneralVariableList() {
  const int count = ActiveRelease().release == Release::Earlier ? 1 : kGeneralVariablesOffered;
  std::vector<std::string> names;
  // GeneralVariableRow maps combo position i to its row in the variable table.
  for (int i = 0; i < count; ++i) names.emplace_back(VariableAt(GeneralVariableRow(i)).displayName);
  return names;
}

std::vector<std::string> VariableDisplayNames() {
  std::vector<std::string> names;
  for (const VariableRow& row : VariableTable()) names.emplace_back(row.displayName);
  return names;
}

std::vector<std::string> PortNameList(PortTable table, int model) {
  std::vector<std::string> names;
  for (int port = 0; port < PortSlotsPerModel(table); ++port) {
    const std::string_view name = PortName(table, model, port);
    // Stops at the first empty name, so later named slots are dropped: names "A", "", "C" give
    // only "A".
    if (name.empty()) break;
    names.emplace_back(name);
  }
  return names;
}

std::vector<std::string> MainPortList() {
  std::vector<std::string> names;
  for (int i = 1; i <= kMainPorts; ++i) names.push_back("P" + std::to_string(i));
  return names;
}

std::vector<std::string> SecondaryPortList() { return {" ", "B", "C", "D"}; }

// ListChoice(2, 3) is 2, and ListChoice(3, 3) is -1.
int ListChoice(int index, int count) { return index >= 0 && index < count ? index : -1; }

// StoredChoice(-1, 5) keeps 5.
int StoredChoice(int choice, int previous) { return choice >= 0 ? choice : previous; }
