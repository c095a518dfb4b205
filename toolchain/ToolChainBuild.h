#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a build shows and asks through the window that runs it.
class BuildWindow {
 public:
  virtual ~BuildWindow() = default;

  // A question with Yes and No; true for Yes.
  virtual bool AskYesNo(std::string_view question) = 0;
  // A message box with an OK button and no icon.
  virtual void ShowMessage(std::string_view text) = 0;

  // The progress dialog, open from the first file written to the result.
  virtual void OpenProgress() = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void CloseProgress() = 0;

  // The output bar: its whole text, then the tools' output as it arrives
  // (line ends "\r\n", whole UTF-8 characters).
  virtual void SetOutputText(std::string_view text) = 0;
  virtual void AppendOutput(std::string_view text) = 0;
};

// Runs one tool to its end.
class ToolRunner {
 public:
  using OutputSink = std::function<void(std::string_view chunk)>;

  virtual ~ToolRunner() = default;
  // Runs `args` (the tool, found on PATH, then its arguments) in `folder`;
  // its merged output goes to `output` chunk by chunk. The exit code, or
  // none when the tool could not start.
  virtual std::optional<int> Run(const std::vector<std::string>& args, const std::filesystem::path& folder,
                                 const OutputSink& output) = 0;
};

// A runner that simply waits for the tool: for the command line and tests.
class WaitingToolRunner : public ToolRunner {
 public:
  std::optional<int> Run(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         const OutputSink& output) override;
};

// The tool chain needed to build: make and avr-gcc on PATH.
bool ToolChainFound();

// One build in the AVR tool chain: a fresh private work folder (mode 0700)
// that receives the four build files, make and the download tool run in
// it, and it is removed with everything in it when the build is cleaned or
// the object goes away.
class ToolChainBuild {
 public:
  ToolChainBuild(ToolRunner& runner, BuildWindow& window);
  ~ToolChainBuild();
  ToolChainBuild(const ToolChainBuild&) = delete;
  ToolChainBuild& operator=(const ToolChainBuild&) = delete;

  // makefile, library.c, library.h and main.c for the controller model;
  // main.c is the include line, then the program text (UTF-8, stored as
  // GBK with "\r\n" line ends). False after "建立文件失败!".
  bool WriteBuildFiles(int model, std::string_view includeLine, std::string_view programText);
  // "make all"; true when it exits with 0.
  bool RunMake();
  // avrdude writes main.hex to the controller through a USBasp
  // programmer; true when it exits with 0.
  bool RunDownload(int model);
  // "make clean", then the work folder goes with everything in it.
  void CleanToolChainFolder();

  // The work folder; empty before the files are written and after cleaning.
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  bool RunTool(const std::vector<std::string>& args);
  void RemoveFolder();

  ToolRunner& runner_;
  BuildWindow& window_;
  std::filesystem::path folder_;
};

// The download tool's command line for a controller model.
std::vector<std::string> DownloadCommand(int model);

// The outcome of a build from a window.
enum class BuildOutcome {
  Declined,       // the user stopped at the port question
  NoToolChain,
  FilesNotWritten,
  CompileFailed,
  Compiled,       // compiled, nothing downloaded (the code editor's 编译)
  DownloadFailed,
  Done,
};

// Compile and download of a main program, step by step as its window
// command runs it: the port question when `portConflict`, the tool chain,
// the progress dialog, the four files from the program-text pane's text,
// make, the download, the clean-up and the result message.
BuildOutcome CompileAndDownload(ToolRunner& runner, BuildWindow& window, bool portConflict, int model,
                                std::string_view programText);

// The code editor's build of its own text: no port question, the output
// bar shown with the make header, the include line without the blank,
// make, the download when asked for, the clean-up and the result message
// ("编译成功!" for a compile alone). The window's progress stands for the
// wait cursor only.
BuildOutcome BuildEditorText(ToolRunner& runner, BuildWindow& window, bool download, int model,
                             std::string_view text);
