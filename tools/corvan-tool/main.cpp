// corvan-tool: drives the core from the command line for tests and
// benchmarks. Each subcommand lives in its own file and is listed here.
#include <iostream>
#include <string_view>
#include <vector>

#include "program/DataFolder.h"
#include "tools/corvan-tool/BuildCommand.h"
#include "tools/corvan-tool/Commands.h"
#include "tools/corvan-tool/ExpressionCommands.h"
#include "tools/corvan-tool/HeapReserve.h"
#include "tools/corvan-tool/LayoutCommand.h"
#include "tools/corvan-tool/ProgramCommands.h"
#include "tools/corvan-tool/Resave.h"
#include "tools/corvan-tool/Simulate.h"

namespace {

const Command kCommands[] = {
    {"build", "FILE.rbt --model 0|1|2 --out DIR [--main K]", RunBuild},
    {"check-expr", "TEXT", RunCheckExpr},
    {"eval-expr", "TEXT [SLOT=VALUE ...]", RunEvalExpr},
    {"gen-c", "FILE.rbt [--model 0|1|2] [--main K]", RunGenC},
    {"layout", "FILE.rbt [--model 0|1|2] [--main K] [--program P]", RunLayout},
    {"resave", "IN OUT (.rbt, .map, .sdd)", RunResave},
    {"simulate",
     "--program F.rbt [--field F.map] --robot X,Y[,HEADING_DEG] ... --seconds S [--step-ms MS] [--trace MS] "
     "[--frame-ms T]",
     RunSimulate},
};

int Usage() {
  std::cerr << "usage: corvan-tool COMMAND ARGS...\n";
  for (const Command& c : kCommands) {
    if (c.run) std::cerr << "  corvan-tool " << c.name << ' ' << c.usage << '\n';
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  ReserveHeapInLargeSteps();
  // A driver for tests: a user's recent files, defaults and undo stacks stay as they are.
  LeaveUserDataUnchanged();
  if (argc < 2) return Usage();
  const std::string_view name = argv[1];
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (c.run && c.name == name) return c.run(args);
  }
  return Usage();
}
