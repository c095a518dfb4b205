// Map templates for `resave`.
#include <iostream>

#include "fieldview/MapTemplate.h"
#include "program/FileBytes.h"
#include "tools/corvan-tool/Resave.h"

// Works like the field resave, but through the map template reader and writer. Returns 2 with the
// reader's message for bad input, 1 for a failed write, 0 otherwise.
int ResaveMapTemplateFile(const std::filesystem::path& in, const std::filesystem::path& out) {
  const auto bytes = ReadFileBytes(in);
  if (!bytes) {
    std::cerr << "resave: cannot read " << in << '\n';
    return 2;
  }
  FieldObjectLists field;
  const MapTemplateResult result = ReadMapTemplate(*bytes, field);
  if (result != MapTemplateResult::Loaded) {
    std::cerr << MapTemplateMessage(result) << '\n';
    return 2;
  }
  if (!ReplaceFileContents(out, StoreMapTemplate(field))) {
    std::cerr << "resave: cannot write " << out << '\n';
    return 1;
  }
  return 0;
}
