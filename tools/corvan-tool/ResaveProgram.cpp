// Program files for `resave`.
#include <iostream>

#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/Resave.h"

// Opens the program through a headless host and saves it under out. Returns 2 when it does not
// open, 1 when saving fails.
int ResaveProgramFile(const std::filesystem::path& in, const std::filesystem::path& out) {
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!OpenForTool(doc, host, in.string())) return 2;
  if (!doc.OnSaveDocument(out.string())) {
    std::cerr << "resave: cannot write " << out << '\n';
    return 1;
  }
  return 0;
}
