/*
 * Builds one main program of a program file from the command line. The file, controller model,
 * output folder and optional main number are parsed, and the chosen main program is opened and
 * made current in a headless document. The model's build files are then written into the tool
 * chain's folder, make is run, the results are copied to the output folder and the tool chain
 * folder is cleaned. ConsoleBuildWindow stands in for the interactive build window. The exit code
 * is 0 only when make succeeded and the copy worked.
 */
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "toolchain/BuildTexts.h"
#include "toolchain/ToolChainBuild.h"
#include "program/Ports.h"
#include "tools/corvan-tool/BuildCommand.h"
#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/ParseNumber.h"

namespace fs = std::filesystem;

namespace {

int UsageError() {
  std::cerr << "usage: corvan-tool build FILE.rbt --model 0|1|2 --out DIR [--main K]\n";
  return 2;
}

// Messages to stdout, the tools' output to stderr; nothing to ask.
class ConsoleBuildWindow : public BuildWindow {
 public:
  // Every question is answered yes, so the build never waits for input.
  bool AskYesNo(std::string_view) override { return true; }
  void ShowMessage(std::string_view text) override { std::cout << text << '\n'; }
  void OpenProgress() override {}
  void SetProgress(int) override {}
  void CloseProgress() override {}
  void SetOutputText(std::string_view text) override { std::cerr << text; }
  void AppendOutput(std::string_view text) override { std::cerr << text; }
};

bool CopyResults(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  // Files that are absent are skipped, so a failed make without main.hex still copies the rest;
  // the first copy error stops the loop with false.
  for (const char* name : {"makefile", "library.c", "library.h", "main.c", "main.hex"}) {
    if (!fs::exists(from / name)) continue;
    fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, error);
    if (error) {
      std::cerr << "corvan-tool: cannot copy " << name << " to " << to.string() << ": " << error.message() << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

int RunBuild(CommandArgs args) {
  std::optional<std::string_view> file;
  std::optional<int> model;
  std::optional<std::string_view> out;
  int mainProgram = 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A flag is taken with its value only when one follows; a flag left at the end, or a second
    // file name, falls through to the usage error.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--model" && hasValue) {
      model = ParseNumber<int>(args[++i]);
      if (!model || *model < 0 || *model > 2) return UsageError();
    } else if (args[i] == "--main" && hasValue) {
      const auto value = ParseNumber<int>(args[++i]);
      if (!value || *value < 1) return UsageError();
      mainProgram = *value;
    } else if (args[i] == "--out" && hasValue) {
      out = args[++i];
    } else if (!file && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      return UsageError();
    }
  }
  if (!file || !model || !out) return UsageError();

  // The model goes into the global device type before the document is created and the program
  // opened.
  g_deviceType = *model;
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!OpenMainProgramForTool(doc, host, std::string(*file), mainProgram)) return 2;

  ConsoleBuildWindow window;
  if (!ToolChainFound()) {
    window.ShowMessage(kToolChainMissing);
    return 1;
  }
  WaitingToolRunner runner;
  ToolChainBuild build(runner, window);
  window.SetOutputText(kMakeOutputHeader);
  if (!build.WriteBuildFiles(*model, kChartIncludeLine, doc.GetProgramText())) return 1;
  const bool made = build.RunMake();
  // Copying and cleaning happen even when make failed, so DIR still gets whatever files were
  // written.
  const bool copied = CopyResults(build.Folder(), fs::path(*out));
  build.CleanToolChainFolder();
  window.ShowMessage(made ? kCompileDone : kCompileFailed);
  return made && copied ? 0 : 1;
}
