/*
 * Turns a flat list of variable display names into a menu model. Names are grouped by their
 * trailing-digit stem, and each group becomes a plain item or a sub-menu. Every item gets the next
 * command id, and texts maps each id back to its item text.
 */
#include "editor/VariableMenu.h"

#include <algorithm>

#include "editor/DialogLists.h"

// Strips digits from the end only: "a12" gives "a", "a1b2" gives "a1b", and "123" gives an empty
// stem.
std::string VariableStem(const std::string& name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  return name.substr(0, end);
}

VariableMenu VariableMenu::Build() { return Build(VariableDisplayNames()); }

VariableMenu VariableMenu::Build(const std::vector<std::string>& names) {
  // Stems in order of first appearance, with how many names share each.
  std::vector<std::pair<std::string, int>> stems;
  for (const std::string& name : names) {
    const std::string stem = VariableStem(name);
    // A linear search keeps stems in first-appearance order, so names sharing a stem need not be
    // adjacent.
    auto found = std::find_if(stems.begin(), stems.end(), [&stem](const auto& s) { return s.first == stem; });
    if (found == stems.end()) {
      stems.emplace_back(stem, 1);
    } else {
      ++found->second;
    }
  }
  VariableMenu menu;
  int id = kFirstVariableCommand;
  for (const auto& [stem, count] : stems) {
    VariableMenuEntry entry{stem, count > 1, {}};
    if (count == 1) {
      // A lone name's item shows its stem, not the name itself: "x5" alone becomes the item "x".
      entry.items.push_back({id++, stem});
    } else {
      // Items are renumbered 1..count whatever the original digits, so "v3" and "v7" become "v1"
      // and "v2". Ids run on across entries: names a1, a2, b give 10000, 10001 and 10002.
      for (int n = 1; n <= count; ++n) entry.items.push_back({id++, stem + std::to_string(n)});
    }
    for (const VariableMenuItem& item : entry.items) menu.texts[item.id] = item.text;
    menu.entries.push_back(std::move(entry));
  }
  return menu;
}

// Ids this menu did not build give none.
std::optional<std::string> VariableMenu::TextOf(int id) const {
  const auto found = texts.find(id);
  if (found == texts.end()) return std::nullopt;
  return found->second;
}
