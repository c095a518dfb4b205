#include "tools/corvan-tool/Resave.h"

#include <iostream>

namespace {

const ResaveFormat kFormats[] = {
    {".map", ResaveFieldFile},
    {".sdd", ResaveSensorLayoutFile},
};

}  // namespace

int RunResave(CommandArgs args) {
  if (args.size() != 1) {
    std::cerr << "usage: corvan-tool resave FILE\n";
    return 2;
  }
  const std::filesystem::path path(args[0]);
  for (const ResaveFormat& format : kFormats) {
    if (path.extension() == format.extension) return format.resave(path);
  }
  std::cerr << "resave: no stored format for " << path << '\n';
  return 2;
}
