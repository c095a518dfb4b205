#pragma once

#include <string>
#include <vector>

#include "field/FieldLists.h"

// The map templates the program ships: a name and the field it holds.
struct BuiltInMap {
  std::string name;
  FieldObjectLists field;
};
std::vector<BuiltInMap> BuiltInMaps();
