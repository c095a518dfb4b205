#pragma once

#include <QProgressDialog>
#include <memory>
#include <optional>

#include "toolchain/ToolChainBuild.h"

class ChildProcess;
class CMyBarBottom;

// The progress dialog of a build: "下载中..." with a bar from 0 to 100 and a
// Cancel button that ends the tool running now. Its caption cycles through
// one to five dots as the tools' output arrives.
class CDownDialog : public QProgressDialog {
  Q_OBJECT

 public:
  explicit CDownDialog(QWidget* parent);
  void NextCaption();

 private:
  int caption_ = -1;
};

// Runs a tool while the windows stay responsive: an event loop turns until
// the tool's output ends. Cancel kills the tool (and what it started); a
// tool still running when the loop ends otherwise (the application quits)
// is killed too.
class EventLoopToolRunner : public QObject, public ToolRunner {
  Q_OBJECT

 public:
  std::optional<int> Run(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         const OutputSink& output) override;
  void Cancel();

 private:
  ChildProcess* running_ = nullptr;
};

class UserInputBlocker;

// A frame's side of a build: message boxes through the message service,
// the progress with a wait cursor, the output bar.
class FrameBuildWindow : public BuildWindow {
 public:
  // The program frame shows the progress dialog with its Cancel button and
  // leaves its output bar as it is. The code editor has no dialog: its
  // output bar comes into view, and until the build ends the windows take
  // no input (the dialog's modality does that for the program frame).
  enum class Style { ProgressDialog, OutputBarOnly };

  FrameBuildWindow(QWidget* frame, CMyBarBottom* outputBar, EventLoopToolRunner& runner,
                   Style style = Style::ProgressDialog);
  ~FrameBuildWindow() override;

  bool AskYesNo(std::string_view question) override;
  void ShowMessage(std::string_view text) override;
  void OpenProgress() override;
  void SetProgress(int percent) override;
  void CloseProgress() override;
  void SetOutputText(std::string_view text) override;
  void AppendOutput(std::string_view text) override;

 private:
  QWidget* frame_;
  CMyBarBottom* outputBar_;
  EventLoopToolRunner& runner_;
  Style style_;
  CDownDialog* progress_ = nullptr;
  std::unique_ptr<UserInputBlocker> blocker_;
  bool waiting_ = false;  // the wait cursor is on
};
