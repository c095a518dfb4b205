#include <iostream>
#include <string>

#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/ProgramCommands.h"

int RunResave(CommandArgs args) {
  if (args.size() != 2) {
    std::cerr << "usage: corvan-tool resave IN.rbt OUT.rbt\n";
    return 2;
  }
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!OpenForTool(doc, host, std::string(args[0]))) return 2;
  if (!doc.OnSaveDocument(std::string(args[1]))) {
    std::cerr << "corvan-tool: cannot write " << args[1] << '\n';
    return 1;
  }
  return 0;
}
