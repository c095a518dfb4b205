#pragma once

#include <QProgressDialog>
#include <optional>

#include "build/ToolChainBuild.h"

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

// The program frame's side of a build: message boxes through the message
// service, the progress dialog with a wait cursor, the output bar.
class FrameBuildWindow : public BuildWindow {
 public:
  FrameBuildWindow(QWidget* frame, CMyBarBottom* outputBar, EventLoopToolRunner& runner);
  ~FrameBuildWindow() override { CloseProgress(); }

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
  CDownDialog* progress_ = nullptr;
  bool waiting_ = false;  // the wait cursor is on
};
