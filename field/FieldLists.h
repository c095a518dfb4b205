#pragma once

#include <array>
#include <memory>
#include <vector>

#include "field/Thing.h"
#include "field/ThingKinds.h"

// One list of field objects; it owns them.
using ThingList = std::vector<std::unique_ptr<CThing>>;

// The field: thirteen owning lists in file order (walls, colour bands,
// then one per source kind, ending with bumps). ListForKind says which
// list holds an object of a given kind.
struct FieldObjectLists {
  std::array<ThingList, kFieldListCount> lists;

  ThingList& operator[](FieldList list) { return lists[static_cast<std::size_t>(list)]; }
  const ThingList& operator[](FieldList list) const { return lists[static_cast<std::size_t>(list)]; }
};

// Removes and deletes every object, list by list, head first.
void ClearFieldLists(FieldObjectLists& field);
bool AreFieldListsEmpty(const FieldObjectLists& field);

// Appends the object to the list of its kind and returns it; an object of
// a kind that belongs to no list is deleted and null returned.
CThing* AddToField(FieldObjectLists& field, std::unique_ptr<CThing> thing);
