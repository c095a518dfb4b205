/*
 * Connects a build to the Qt windows. EventLoopToolRunner starts a ChildProcess and turns a local
 * event loop until the tool's output ends; a socket notifier on the output pipe drives that loop.
 * FrameBuildWindow shows progress in one of two ways. The program frame gets a CDownDialog whose
 * Cancel reaches the runner's Cancel. The editor gets a UserInputBlocker that swallows input
 * instead. Each output chunk goes to the output bar and, when there is a dialog, moves its caption
 * on. The wait cursor is set at the first progress and restored in CloseProgress, which the
 * destructor also calls.
 */
#include "toolchain/DownDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include "controls/ControlBar.h"
#include "toolchain/ChildProcess.h"
#include "platform/MessageService.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The output box keeps lines apart by "\n" alone.
QString OutputBoxText(std::string_view text) {
  // The bytes are read as UTF-8, then each CR LF pair becomes LF; a lone CR is kept.
  QString converted = FromUtf8(text);
  converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return converted;
}

const char* const kCaptions[] = {"下载中.", "下载中..", "下载中...", "下载中....", "下载中....."};

}  // namespace

// Swallows the user's clicks, keys and close requests while a build without
// a progress dialog runs; the windows still repaint. A modal box (the
// build's own messages) takes its input as usual.
class UserInputBlocker : public QObject {
 public:
  UserInputBlocker() { qApp->installEventFilter(this); }
  ~UserInputBlocker() override { qApp->removeEventFilter(this); }
  UserInputBlocker(const UserInputBlocker&) = delete;
  UserInputBlocker& operator=(const UserInputBlocker&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // While a modal box such as a build message is up, every event passes, so that box can still
    // be answered.
    if (QApplication::activeModalWidget() != nullptr) return QObject::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
      case QEvent::Close:
        // Returning true drops the event; paint, timer and other events take the default branch
        // and pass.
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }
};

CDownDialog::CDownDialog(QWidget* parent) : QProgressDialog(parent) {
  setWindowTitle(QStringLiteral("下载中..."));
  setCancelButtonText(QStringLiteral("取消"));
  setRange(0, 100);
  setValue(0);
  // Without auto close and auto reset, reaching 100 neither hides nor rewinds the dialog; only
  // CloseProgress removes it.
  setAutoClose(false);
  setAutoReset(false);
  // A minimum duration of zero shows the dialog at once instead of after Qt's delay.
  setMinimumDuration(0);
  setWindowModality(Qt::ApplicationModal);
}

void CDownDialog::NextCaption() {
  // caption_ starts at -1, so the first call shows index 0 (one dot); after the fifth caption it
  // wraps, since (4 + 1) % 5 = 0.
  caption_ = (caption_ + 1) % static_cast<int>(std::size(kCaptions));
  setWindowTitle(QString::fromUtf8(kCaptions[caption_]));
}

std::optional<int> EventLoopToolRunner::Run(const std::vector<std::string>& args, const std::filesystem::path& folder,
                                            const OutputSink& output) {
  ChildProcess child;
  if (!child.Start(args, folder)) return std::nullopt;
  running_ = &child;
  QEventLoop loop;
  // The notifier also fires at end of file, where ReadChunk returns none and the loop quits.
  QSocketNotifier notifier(child.OutputFd(), QSocketNotifier::Read);
  connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
    if (const std::optional<std::string> chunk = child.ReadChunk()) {
      output(*chunk);
    } else {
      // ReadChunk has just closed the descriptor this notifier watches, so the notifier stops
      // watching it.
      notifier.setEnabled(false);
      loop.quit();
    }
  });
  loop.exec();
  // The loop also ends when the application quits; the tool goes with it.
  if (child.OutputFd() >= 0) child.Kill();
  // Cleared before Wait, so a Cancel from here on finds no child to kill.
  running_ = nullptr;
  // This is the exit code, or -1 after a signal; nullopt comes only from a failed start.
  return child.Wait();
}

void EventLoopToolRunner::Cancel() {
  // The kill reaches the child's whole process group; the loop in Run then ends when the output
  // does.
  if (running_ != nullptr) running_->Kill();
}

FrameBuildWindow::FrameBuildWindow(QWidget* frame, CMyBarBottom* outputBar, EventLoopToolRunner& runner,
                                   Style style)
    : frame_(frame), outputBar_(outputBar), runner_(runner), style_(style) {}

FrameBuildWindow::~FrameBuildWindow() { CloseProgress(); }

bool FrameBuildWindow::AskYesNo(std::string_view question) {
  return Messages().Show({FromUtf8(question), MessageService::Icon::Question, MessageService::Buttons::YesNo}) ==
         MessageService::Answer::Yes;
}

void FrameBuildWindow::ShowMessage(std::string_view text) {
  Messages().Show({FromUtf8(text), MessageService::Icon::None, MessageService::Buttons::Ok});
}

void FrameBuildWindow::OpenProgress() {
  if (style_ == Style::OutputBarOnly) {
    // In the editor style there is no dialog and so no Cancel; the blocker alone keeps input away
    // until CloseProgress.
    blocker_ = std::make_unique<UserInputBlocker>();
    return;
  }
  progress_ = new CDownDialog(frame_);
  QObject::connect(progress_, &QProgressDialog::canceled, &runner_, &EventLoopToolRunner::Cancel);
  progress_->show();
}

// The wait cursor comes with the first progress, once the files are
// written: a failure to write them is told with the ordinary cursor.
void FrameBuildWindow::SetProgress(int percent) {
  // With neither a dialog nor a blocker, OpenProgress has not run or CloseProgress already has, so
  // there is nothing to update and no cursor is set.
  if (progress_ == nullptr && blocker_ == nullptr) return;
  if (progress_ != nullptr) progress_->setValue(percent);
  // Override cursors stack, so waiting_ allows one push per build, matched by the single restore
  // in CloseProgress.
  if (!waiting_) QApplication::setOverrideCursor(Qt::WaitCursor);
  waiting_ = true;
}

void FrameBuildWindow::CloseProgress() {
  // Deleting null does nothing, so CloseProgress can run twice: once from the build and again from
  // the destructor.
  delete progress_;
  progress_ = nullptr;
  blocker_.reset();
  if (waiting_) QApplication::restoreOverrideCursor();
  waiting_ = false;
}

void FrameBuildWindow::SetOutputText(std::string_view text) {
  outputBar_->SetText(OutputBoxText(text));
  // Only the editor style brings the output bar into view; the program frame leaves its visibility
  // alone.
  if (style_ == Style::OutputBarOnly) outputBar_->show();
  // repaint paints at once instead of queueing an update.
  frame_->repaint();
}

void FrameBuildWindow::AppendOutput(std::string_view text) {
  outputBar_->AppendText(OutputBoxText(text));
  // The caption advances once per appended chunk.
  if (progress_ != nullptr) progress_->NextCaption();
}
