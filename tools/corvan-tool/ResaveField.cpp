// Field files and sensor layouts for `resave`.
#include <iostream>

#include "field/FieldFile.h"
#include "field/SensorLayout.h"
#include "program/FileBytes.h"
#include "tools/corvan-tool/Resave.h"

// Parses the raw bytes into field object lists and writes them back in stored form. Returns 2 for
// unreadable or unparsable input, 1 for a failed write, 0 on success.
int ResaveFieldFile(const std::filesystem::path& in, const std::filesystem::path& out) {
  const auto bytes = ReadFileBytes(in);
  if (!bytes) {
    std::cerr << "resave: cannot read " << in << '\n';
    return 2;
  }
  FieldObjectLists field;
  const FieldLoadResult result = LoadFieldBody(*bytes, field);
  if (result != FieldLoadResult::Loaded) {
    std::cerr << FieldLoadMessage(result) << '\n';
    return 2;
  }
  if (!ReplaceFileContents(out, StoreFieldBody(field))) {
    std::cerr << "resave: cannot write " << out << '\n';
    return 1;
  }
  return 0;
}

// Loads the layout over its defaults and saves it to out. Returns 2 when in does not load as a
// layout, 1 when the write fails.
int ResaveSensorLayoutFile(const std::filesystem::path& in, const std::filesystem::path& out) {
  // As at start-up: what a short file leaves out keeps the defaults.
  CSensorCollectInfo layout;
  layout.SetDefaults();
  if (!layout.Load(in)) {
    std::cerr << "resave: " << in << " is no sensor layout\n";
    return 2;
  }
  if (!layout.Save(out)) {
    std::cerr << "resave: cannot write " << out << '\n';
    return 1;
  }
  return 0;
}
