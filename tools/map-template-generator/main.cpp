// corvan-map-template-generator FOLDER: writes the built-in map templates
// into FOLDER (the system templates beside the executables).
#include <filesystem>
#include <iostream>

#include "fieldview/MapTemplate.h"
#include "program/FileBytes.h"
#include "tools/map-template-generator/BuiltInMaps.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: corvan-map-template-generator FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  // Errors from creating the folder are not checked here; a folder that cannot be made shows up as
  // a write failure below.
  std::filesystem::create_directories(folder, error);
  for (BuiltInMap& map : BuiltInMaps()) {
    // The name's bytes are copied into a u8string so the path treats them as UTF-8, as the
    // non-ASCII template names need.
    const std::u8string name(map.name.begin(), map.name.end());
    const std::filesystem::path path = folder / std::filesystem::path(name + u8"." + std::u8string(kMapTemplateExtension.begin(), kMapTemplateExtension.end()));
    // Stops at the first template that cannot be written and returns 1.
    if (!ReplaceFileContents(path, StoreMapTemplate(map.field))) {
      std::cerr << "cannot write " << path << '\n';
      return 1;
    }
  }
  return 0;
}
