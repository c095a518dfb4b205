/*
 * Manages the field's owning lists: emptying them, testing whether all are empty, and filing a new
 * object into the list that ListForKind picks.
 */
#include "field/FieldLists.h"

#include <algorithm>

void ClearFieldLists(FieldObjectLists& field) {
  for (ThingList& list : field.lists) {
    for (auto& thing : list) thing.reset();
    list.clear();
  }
}

bool AreFieldListsEmpty(const FieldObjectLists& field) {
  return std::ranges::all_of(field.lists, [](const ThingList& list) { return list.empty(); });
}

CThing* AddToField(FieldObjectLists& field, std::unique_ptr<CThing> thing) {
  const auto list = ListForKind(thing->m_kind);
  if (!list) return nullptr;
  // Owner is the vector's unique_ptr.
  return field[*list].emplace_back(std::move(thing)).get();
}
