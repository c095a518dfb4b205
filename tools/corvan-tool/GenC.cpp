/*
 * gen-c parses an optional model, an optional main number and one file name, sets the global
 * device type, and opens the file with that main program made current. It then writes the host's
 * captured pane text to stdout. The exit code is 1 when writing to stdout fails.
 */
#include <iostream>
#include <optional>
#include <string>

#include "program/Ports.h"
#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/ProgramCommands.h"
#include "tools/corvan-tool/ParseNumber.h"

namespace {

int UsageError() {
  std::cerr << "usage: corvan-tool gen-c FILE.rbt [--model 0|1|2] [--main K]\n";
  return 2;
}

}  // namespace

int RunGenC(CommandArgs args) {
  std::optional<std::string_view> file;
  // Defaults to the global's current value, so without --model the device type is left as it was.
  int model = g_deviceType;
  int mainProgram = 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--model" && hasValue) {
      const auto value = ParseNumber<int>(args[++i]);
      if (!value || *value < 0 || *value > 2) return UsageError();
      model = *value;
    } else if (args[i] == "--main" && hasValue) {
      const auto value = ParseNumber<int>(args[++i]);
      if (!value || *value < 1) return UsageError();
      mainProgram = *value;
    } else if (!file && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      return UsageError();
    }
  }
  // Only the file name is required; --main is checked against the file's main programs after
  // opening.
  if (!file) return UsageError();

  g_deviceType = model;
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!OpenMainProgramForTool(doc, host, std::string(*file), mainProgram)) return 2;
  std::cout << host.paneText;  // the pane's text, without a copy of it
  // The flush reports any write failure on stdout, turning it into exit code 1.
  return std::cout.flush() ? 0 : 1;
}
