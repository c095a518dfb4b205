#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The pop-up menu of variable names that the condition, assignment and
// display dialogs open from their link. The names are grouped by their
// stem (the name without its trailing digits): a stem of one name is a
// plain item, a stem of several a sub-menu of "stem1" .. "stemN". Command
// ids count from 10000 in menu order, so an id minus 10000 is the slot of
// the variable it names.
inline constexpr int kFirstVariableCommand = 10000;
inline constexpr int kLastVariableCommand = 10100;  // commands up to here are variable choices

struct VariableMenuItem {
  int id;
  std::string text;
};

struct VariableMenuEntry {
  std::string title;                    // the stem
  bool submenu;                         // a stem shared by several names
  std::vector<VariableMenuItem> items;  // one item when not a sub-menu
};

struct VariableMenu {
  std::vector<VariableMenuEntry> entries;
  std::map<int, std::string> texts;  // command id -> item text

  // Over the variable table of the active release, in slot order.
  static VariableMenu Build();
  static VariableMenu Build(const std::vector<std::string>& names);

  std::optional<std::string> TextOf(int id) const;
};

// A name without its trailing decimal digits.
std::string VariableStem(const std::string& name);
