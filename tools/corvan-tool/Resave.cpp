/*
 * Picks the reader and writer pair by the input's extension and returns its exit code; an
 * extension that is not listed exits 2.
 */
#include "tools/corvan-tool/Resave.h"

#include <iostream>

namespace {

const ResaveFormat kFormats[] = {
    {".rbt", ResaveProgramFile},
    {".map", ResaveFieldFile},
    {".sdd", ResaveSensorLayoutFile},
    {".zqmaptempl", ResaveMapTemplateFile},
};

}  // namespace

int RunResave(CommandArgs args) {
  if (args.size() != 2) {
    std::cerr << "usage: corvan-tool resave IN OUT\n";
    return 2;
  }
  const std::filesystem::path in(args[0]);
  const std::filesystem::path out(args[1]);
  for (const ResaveFormat& format : kFormats) {
    // The comparison includes the dot and is case-sensitive: "a.tar.map" matches ".map", but
    // "A.RBT" matches nothing.
    if (in.extension() == format.extension) return format.resave(in, out);
  }
  std::cerr << "resave: no stored format for " << in << '\n';
  return 2;
}
