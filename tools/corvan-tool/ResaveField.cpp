// Field files and sensor layouts for `resave`.
#include <iostream>

#include "field/FieldFile.h"
#include "field/SensorLayout.h"
#include "program/FileBytes.h"
#include "tools/corvan-tool/Resave.h"

int ResaveFieldFile(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    std::cerr << "resave: cannot read " << path << '\n';
    return 2;
  }
  FieldObjectLists field;
  const FieldLoadResult result = LoadFieldBody(*bytes, field);
  if (result != FieldLoadResult::Loaded) {
    std::cerr << FieldLoadMessage(result) << '\n';
    return 2;
  }
  if (!ReplaceFileContents(path, StoreFieldBody(field))) {
    std::cerr << "resave: cannot write " << path << '\n';
    return 1;
  }
  return 0;
}

int ResaveSensorLayoutFile(const std::filesystem::path& path) {
  // As at start-up: what a short file leaves out keeps the defaults.
  CSensorCollectInfo layout;
  layout.SetDefaults();
  if (!layout.Load(path)) {
    std::cerr << "resave: " << path << " is no sensor layout\n";
    return 2;
  }
  if (!layout.Save(path)) {
    std::cerr << "resave: cannot write " << path << '\n';
    return 1;
  }
  return 0;
}
