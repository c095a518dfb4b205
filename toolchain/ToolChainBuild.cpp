/*
 * Builds a controller program with the make and avr-gcc tool chain and, when asked, downloads it
 * with avrdude. RunBuild writes four files into a fresh private work folder, runs make and then
 * the download, and passes each tool's output through ToolOutput to the build window. It always
 * runs make clean and removes the folder before it reports the outcome. ToolChainBuild owns the
 * folder: each WriteBuildFiles replaces the previous one, and the destructor removes whatever is
 * left. CompileAndDownload serves the chart's text and BuildEditorText the code editor's.
 */
#include "toolchain/ToolChainBuild.h"

#include <stdlib.h>

#include <fstream>

#include "toolchain/BuildTexts.h"
#include "toolchain/ChildProcess.h"
#include "toolchain/ToolOutput.h"
#include "program/Gbk.h"
#include "program/Release.h"
#include "program/ToolchainTexts.h"

namespace fs = std::filesystem;

// Runs a tool in `folder` and hands each chunk of its output to `output` as it arrives. Gives none
// when the process cannot start, else what Wait returns.
std::optional<int> WaitingToolRunner::Run(const std::vector<std::string>& args, const fs::path& folder,
                                          const OutputSink& output) {
  ChildProcess child;
  if (!child.Start(args, folder)) return std::nullopt;
  while (const std::optional<std::string> chunk = child.ReadChunk()) output(*chunk);
  return child.Wait();
}

// Only make and avr-gcc are looked for, so a missing avrdude shows up only when the download runs.
bool ToolChainFound() { return FindOnPath("make") && FindOnPath("avr-gcc"); }

std::vector<std::string> DownloadCommand(int model) {
  // Model 2 flashes as ATmega64 ("m64") and any other model as ATmega16, writing main.hex from the
  // work folder through a USBasp programmer.
  return {"avrdude", "-p", model == 2 ? "m64" : "m16", "-c", "usbasp", "-U", "flash:w:main.hex"};
}

namespace {

// `second` defaults to empty, so a single-part file writes only `first`; good() after close covers
// failures to open, write or close.
bool WriteNewFile(const fs::path& path, std::string_view first, std::string_view second = {}) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(first.data(), static_cast<std::streamsize>(first.size()));
  out.write(second.data(), static_cast<std::streamsize>(second.size()));
  out.close();
  return out.good();
}

// A fresh folder only this user can enter; empty when none can be made.
fs::path MakeWorkFolder() {
  std::error_code error;
  const fs::path temp = fs::temp_directory_path(error);
  if (error) return {};
  // mkdtemp replaces the six X's in place, which is why the pattern is a mutable string, and it
  // creates the folder readable by its owner only.
  std::string pattern = (temp / "corvan-build-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

}  // namespace

ToolChainBuild::ToolChainBuild(ToolRunner& runner, BuildWindow& window) : runner_(runner), window_(window) {}

ToolChainBuild::~ToolChainBuild() { RemoveFolder(); }

bool ToolChainBuild::WriteBuildFiles(int model, std::string_view includeLine, std::string_view programText) {
  // Removing first keeps a single folder per build object, so a repeated call leaves no earlier
  // folder behind.
  RemoveFolder();
  folder_ = MakeWorkFolder();
  // The program text gets uniform line ends and becomes GBK; the include line is written ahead of
  // it as given.
  const std::string mainText = Utf8ToGbk(UniformLineEnds(programText));
  // The chain stops at the first file that fails, but folder_ stays set, so the destructor still
  // removes a partly written folder.
  const bool written = !folder_.empty() && WriteNewFile(folder_ / "makefile", MakefileText(model)) &&
                       WriteNewFile(folder_ / "library.c", LibrarySourceText(model)) &&
                       WriteNewFile(folder_ / "library.h", ModelDefineLine(model), LibraryHeaderText()) &&
                       WriteNewFile(folder_ / "main.c", includeLine, mainText);
  if (!written) window_.ShowMessage(kCreateFileFailed);
  return written;
}

bool ToolChainBuild::RunMake() { return RunTool({"make", "all"}); }

bool ToolChainBuild::RunDownload(int model) { return RunTool(DownloadCommand(model)); }

void ToolChainBuild::CleanToolChainFolder() {
  if (folder_.empty()) return;
  // The output and exit code of make clean are ignored; the folder is removed either way.
  runner_.Run({"make", "clean"}, folder_, [](std::string_view) {});
  RemoveFolder();
}

bool ToolChainBuild::RunTool(const std::vector<std::string>& args) {
  ToolOutput output;
  const std::optional<int> exitCode = runner_.Run(args, folder_, [&](std::string_view chunk) {
    // Append may hold back a partial piece; only what it returns is shown, and Finish flushes the
    // remainder after the tool ends.
    const std::string whole = output.Append(chunk);
    if (!whole.empty()) window_.AppendOutput(whole);
  });
  const std::string rest = output.Finish();
  if (!rest.empty()) window_.AppendOutput(rest);
  // Only a tool that could not start gets a message here; a nonzero exit just returns false for
  // RunBuild to report.
  if (!exitCode) {
    window_.ShowMessage(kToolStartFailed);
    return false;
  }
  return *exitCode == 0;
}

void ToolChainBuild::RemoveFolder() {
  if (folder_.empty()) return;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
  folder_.clear();
}

namespace {

// What both windows' builds share once the tool chain is there: the
// progress, the make header, the four files, make, the download when asked
// for, the clean-up and the result message. A download that fails, also
// one whose tool cannot start, still cleans the work folder.
BuildOutcome RunBuild(ToolRunner& runner, BuildWindow& window, std::string_view includeLine, bool download,
                      int model, std::string_view text) {
  window.OpenProgress();
  window.SetOutputText(kMakeOutputHeader);
  ToolChainBuild build(runner, window);
  if (!build.WriteBuildFiles(model, includeLine, text)) {
    window.CloseProgress();
    return BuildOutcome::FilesNotWritten;
  }
  // Progress goes to 10 after the files, 50 before a download and 100 only when both steps
  // succeed.
  window.SetProgress(10);
  BuildOutcome outcome = BuildOutcome::CompileFailed;
  if (build.RunMake()) {
    outcome = BuildOutcome::Compiled;
    if (download) {
      window.SetProgress(50);
      outcome = build.RunDownload(model) ? BuildOutcome::Done : BuildOutcome::DownloadFailed;
    }
  }
  // Clean-up runs for every outcome once the files exist, a failed download included.
  build.CleanToolChainFolder();
  switch (outcome) {
    case BuildOutcome::Done:
      window.SetProgress(100);
      window.ShowMessage(kCompileAndDownloadDone);
      break;
    case BuildOutcome::Compiled:
      window.ShowMessage(kCompileDone);
      break;
    case BuildOutcome::DownloadFailed:
      window.ShowMessage(kDownloadFailed);
      break;
    // Reached only by CompileFailed, the one other value outcome can hold here.
    default:
      window.ShowMessage(kCompileFailed);
      break;
  }
  window.CloseProgress();
  return outcome;
}

}  // namespace

BuildOutcome CompileAndDownload(ToolRunner& runner, BuildWindow& window, bool portConflict, int model,
                                std::string_view programText) {
  // A port conflict does not stop the build by itself; declining returns before the tool chain is
  // even checked.
  if (portConflict && !window.AskYesNo(kPortConflictQuestion)) return BuildOutcome::Declined;
  if (!ToolChainFound()) {
    // The earlier release does not say what is missing.
    window.ShowMessage(ActiveRelease().release == Release::Earlier ? kCompileFailed : kToolChainMissing);
    return BuildOutcome::NoToolChain;
  }
  return RunBuild(runner, window, kChartIncludeLine, true, model, programText);
}

BuildOutcome BuildEditorText(ToolRunner& runner, BuildWindow& window, bool download, int model,
                             std::string_view text) {
  // Unlike the chart's path, this one never asks about ports and shows kCompileFailed in either
  // release.
  if (!ToolChainFound()) {
    window.ShowMessage(kCompileFailed);
    return BuildOutcome::NoToolChain;
  }
  return RunBuild(runner, window, kEditorIncludeLine, download, model, text);
}
