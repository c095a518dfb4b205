// F7 in the program frame end to end on the offscreen platform: the port
// question, the progress dialog and its Cancel, the output bar and the
// result message, against a stand-in tool chain on PATH (scripts the test
// writes) and, where it is installed, the real one.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ScriptedServices.h"
#include "resources/CommandIds.h"
#include "controls/ControlBar.h"
#include "app/Documents.h"
#include "toolchain/DownDialog.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "program/FileBytes.h"
#include "program/Ports.h"
#include "program/ProgramFile.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"

namespace {

// The four texts are matched exactly against the texts that ScriptedMessages records in `shown`.
// kDone is the text a successful run expects. kQuestion is the yes/no box raised before any tool
// runs when two blocks share a port.
const QString kDone = QStringLiteral("编译、下载成功完成!");
const QString kCompileFailed = QStringLiteral("编译失败!");
const QString kDownloadFailed = QStringLiteral("下载失败!");
const QString kQuestion = QStringLiteral("端口存在重复使用,是否继续!");

// Delivers pending deleteLater events, so widgets that the app scheduled for deletion are gone
// before the next test starts.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The progress dialog while it is open.
CDownDialog* OpenProgressDialog() {
  // Returns the first visible CDownDialog among all live widgets. A dialog that is hidden but not
  // yet deleted gives nullptr, which the tests read as the dialog having closed.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<CDownDialog*>(widget); dialog != nullptr && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// Records, with every box, the progress dialog's value at that moment.
class BoxesWithProgress : public ScriptedMessages {
 public:
  // Runs for each box the command shows and takes a snapshot before handing over to
  // ScriptedMessages::Show. A -1 in progressAtBox means no progress dialog was visible when the
  // box appeared.
  Answer Show(const Box& box) override {
    const CDownDialog* dialog = OpenProgressDialog();
    progressAtBox.append(dialog != nullptr ? dialog->value() : -1);
    // True while the app holds an override cursor; the tests read this as the wait cursor being up
    // at that box.
    waitCursorAtBox.append(QApplication::overrideCursor() != nullptr);
    icons.append(box.icon);
    buttons.append(box.buttons);
    return ScriptedMessages::Show(box);
  }
  QList<int> progressAtBox;
  QList<bool> waitCursorAtBox;
  QList<Icon> icons;
  QList<Buttons> buttons;
};

// Motor on, a delay, a light on: the small sample program.
std::vector<BlockList> SamplePrograms(bool portConflict) {
  // Builds one main program of three blocks. With portConflict, two sensor blocks both get
  // parameter 1, which makes the command ask before it compiles.
  ProgramBuilder b;
  b.Add(BLOCK_FAST_MOTOR);
  b.Add(BLOCK_DELAY_100MS);
  b.Add(BLOCK_LIGHT);
  if (portConflict) {
    b.Add(BLOCK_TRACK_SENSOR).m_nParam = 1;
    b.Add(BLOCK_TOUCH).m_nParam = 1;  // on the same pin
  }
  return ProgramsOf(b.Finish());
}

}  // namespace

class CompileAndDownloadTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<QTemporaryDir> files_;
  std::unique_ptr<QTemporaryDir> tools_;
  std::unique_ptr<QTemporaryDir> temp_;
  std::unique_ptr<CVendrelApp> app_;
  BoxesWithProgress* boxes_ = nullptr;
  std::unique_ptr<MessageService> previousBoxes_;
  // PATH, TMPDIR and the device model are captured when the object is built, before init changes
  // them, so cleanup can put them back after each test.
  QByteArray systemPath_ = qgetenv("PATH");
  QByteArray systemTemp_ = qgetenv("TMPDIR");
  int systemModel_ = g_deviceType;

  // Valid only after StartWith has created app_, because each helper dereferences app_ without a
  // check.
  CommandRouter& Router() const { return app_->MainFrame()->Router(); }
  CChildFrame* Frame() const {
    // Reaches the frame through the program document's first view, so the sample file must have
    // opened with a view.
    return qobject_cast<CChildFrame*>(app_->ProgramDocument()->FirstView()->GetParentFrame());
  }
  CVendrelDoc& Doc() const { return qobject_cast<ProgramDocument*>(app_->ProgramDocument())->Program(); }
  QString OutputText() const { return Frame()->OutputBar()->Output()->toPlainText(); }
  QString ToolLog() const {
    QFile log(tools_->filePath("log"));
    // A missing log, meaning no tool ran, reads as an empty string; the "nothing ran" checks
    // compare against that.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  }
  // TMPDIR points into temp_, so every work folder the command makes lands here. An empty temp_
  // means the folders were removed after success or failure.
  bool WorkFoldersGone() const { return QDir(temp_->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

  void WriteTool(const QString& name, const QByteArray& body) {
    QFile file(tools_->filePath(name));
    // The shebang is put in front so the script can be run directly. A write failure aborts the
    // run, because every later check would mean nothing.
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0) qFatal("cannot write a tool");
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // make writes a line, runs `makeAll` and writes main.hex; avrdude checks
  // its arguments and main.hex; both log how they were run.
  void InstallStandIns(const QByteArray& makeAll = "/bin/sleep 0.3\n", const QByteArray& avrdudeExit = "0") {
    // The make script logs each call and returns at once for `make clean`. It then prints a
    // compiler line for the output bar, runs makeAll and writes main.hex. Passing "exec /bin/sleep
    // 300" makes make hang for the Cancel test; passing "" drops the delay.
    WriteTool("make",
              "echo \"make $*\" >> \"$CORVAN_TEST_LOG\"\n"
              "[ \"$1\" = clean ] && exit 0\n"
              "echo 'avr-gcc -mmcu=atmega16 -c main.c'\n" +
                  makeAll + "echo :00000001FF > main.hex\n");
    WriteTool("avr-gcc", "exit 0\n");
    // avrdude exits 9 unless it gets exactly the expected arguments and a non-empty main.hex.
    // Wrong arguments or a missing hex file therefore become a download failure; otherwise it
    // exits with avrdudeExit.
    WriteTool("avrdude",
              "echo \"avrdude $*\" >> \"$CORVAN_TEST_LOG\"\n"
              "[ \"$*\" = '-p m16 -c usbasp -U flash:w:main.hex' ] && [ -s main.hex ] || exit 9\n"
              "echo 'avrdude: writing flash'\n"
              "/bin/sleep 0.3\n"
              "exit " + avrdudeExit + "\n");
    // PATH is replaced, not extended, so only these scripts can be found. This is why the scripts
    // call /bin/sleep by its full path.
    qputenv("PATH", tools_->path().toUtf8());
  }

  bool StartWith(std::vector<BlockList> programs) {
    // The program file is written before the app exists, and InitInstance opens it as the program
    // document. Returns false if either step fails.
    const QString path = files_->filePath("sample.rbt");
    ProgramList list = MakeProgramList(std::move(programs));
    if (!ReplaceFileContents(path.toStdString(), WriteProgramFile(list, ""))) return false;
    app_ = std::make_unique<CVendrelApp>();
    // The URL opener refuses every URL, so a run never launches anything outside the test.
    app_->SetUrlOpener([](const QUrl&) { return false; });
    return app_->InitInstance({path});
  }

  // Samples the progress dialog's value while the command runs.
  QList<int> RunSamplingProgress() {
    QList<int> seen;
    // The timer fires only while Execute runs the event loop under the progress dialog. Each
    // distinct value is recorded once, in the order first seen.
    QTimer sampler;
    sampler.setInterval(10);
    connect(&sampler, &QTimer::timeout, [&] {
      if (const CDownDialog* dialog = OpenProgressDialog(); dialog != nullptr && !seen.contains(dialog->value())) {
        seen.append(dialog->value());
      }
    });
    sampler.start();
    Router().Execute(Cmd::kCompileAndDownload);
    return seen;
  }

 private slots:
  // Each test gets fresh folders for data, TMPDIR and the tool log. The recording message service
  // replaces the current one, which is kept so cleanup can restore it.
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    files_ = std::make_unique<QTemporaryDir>();
    tools_ = std::make_unique<QTemporaryDir>();
    temp_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    qputenv("TMPDIR", temp_->path().toUtf8());
    qputenv("CORVAN_TEST_LOG", tools_->filePath("log").toUtf8());
    // Reset to 0 so every test builds for the same model, whatever an earlier test left.
    g_deviceType = 0;
    auto boxes = std::make_unique<BoxesWithProgress>();
    boxes_ = boxes.get();
    previousBoxes_ = SetMessageService(std::move(boxes));
  }

  void cleanup() {
    // The app is destroyed before the old message service returns, so any box shown during
    // shutdown still goes to the recording service.
    app_.reset();
    FlushDeletes();
    SetMessageService(std::move(previousBoxes_));
    qputenv("PATH", systemPath_);
    qputenv("TMPDIR", systemTemp_);
    g_deviceType = systemModel_;
  }

  // Selecting program 1, a sub program, disables the command, and Execute then returns false.
  // Selecting program 0 enables it again.
  void enabledOnlyForAMainProgram() {
    QVERIFY(StartWith(SamplePrograms(false)));
    QVERIFY(Router().StateOf(Cmd::kCompileAndDownload).Enabled());
    Doc().AddProgram("子程序1");
    Doc().SelectProgram(1, true);
    QVERIFY(!Router().StateOf(Cmd::kCompileAndDownload).Enabled());
    QVERIFY(!Router().Execute(Cmd::kCompileAndDownload));
    Doc().SelectProgram(0, true);
    QVERIFY(Router().StateOf(Cmd::kCompileAndDownload).Enabled());
  }

  void successShowsProgressOutputAndResult() {
    InstallStandIns();
    QVERIFY(StartWith(SamplePrograms(false)));
    const QList<int> seen = RunSamplingProgress();
    QCOMPARE(boxes_->shown, QStringList{kDone});
    QCOMPARE(boxes_->icons, QList<MessageService::Icon>{MessageService::Icon::None});
    QCOMPARE(boxes_->progressAtBox, QList<int>{100});  // the dialog is still open under the result
    QCOMPARE(boxes_->waitCursorAtBox, QList<bool>{true});
    // The sampled values must include both 10 and 50. On failure the message gives only how many
    // values were seen.
    QVERIFY2(seen.contains(10) && seen.contains(50), qPrintable(QString::number(seen.size())));
    QVERIFY(OpenProgressDialog() == nullptr);
    QCOMPARE(OutputText(), QStringLiteral("--------------------make--------------------\n"
                                          "avr-gcc -mmcu=atmega16 -c main.c\n"
                                          "avrdude: writing flash\n"));
    QVERIFY(!Frame()->OutputBar()->isVisibleTo(Frame()));  // the frame's output bar stays hidden
    // The log proves the order: build, then download with the fixed arguments, then clean.
    QCOMPARE(ToolLog(), QStringLiteral("make all\navrdude -p m16 -c usbasp -U flash:w:main.hex\nmake clean\n"));
    QVERIFY(WorkFoldersGone());
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void portConflictAsksFirst() {
    InstallStandIns("");
    QVERIFY(StartWith(SamplePrograms(true)));
    // Answering No must stop before any tool runs, so the log stays empty. The second run answers
    // Yes; the question comes again, followed by the success message.
    boxes_->answers = {MessageService::Answer::No};
    Router().Execute(Cmd::kCompileAndDownload);
    QCOMPARE(boxes_->shown, QStringList{kQuestion});
    QCOMPARE(boxes_->buttons, QList<MessageService::Buttons>{MessageService::Buttons::YesNo});
    QCOMPARE(boxes_->icons, QList<MessageService::Icon>{MessageService::Icon::Question});
    QVERIFY(ToolLog().isEmpty());

    boxes_->shown.clear();
    boxes_->answers = {MessageService::Answer::Yes};
    Router().Execute(Cmd::kCompileAndDownload);
    QCOMPARE(boxes_->shown, (QStringList{kQuestion, kDone}));
    QVERIFY(WorkFoldersGone());
  }

  void cancelKillsAHungMake() {
    // make replaces itself with a long sleep, so the build never finishes on its own.
    InstallStandIns("exec /bin/sleep 300\n");
    QVERIFY(StartWith(SamplePrograms(false)));
    QTimer canceller;
    canceller.setInterval(20);
    int valueWhenCancelled = -1;
    connect(&canceller, &QTimer::timeout, [&] {
      CDownDialog* dialog = OpenProgressDialog();
      // Waits until the compiler line reaches the output bar, which means make is running. The
      // timer stops before the click, so Cancel is clicked only once.
      if (dialog == nullptr || !OutputText().contains("avr-gcc")) return;
      valueWhenCancelled = dialog->value();
      canceller.stop();
      QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    canceller.start();
    QElapsedTimer elapsed;
    elapsed.start();
    Router().Execute(Cmd::kCompileAndDownload);
    // Sixty seconds is far below the 300-second sleep, so passing shows that Cancel ended make
    // rather than waiting for it.
    QVERIFY(elapsed.elapsed() < 60'000);
    QCOMPARE(valueWhenCancelled, 10);
    QCOMPARE(boxes_->shown, QStringList{kCompileFailed});
    // A cancelled build reports a compile failure and still runs make clean, but never avrdude.
    QCOMPARE(ToolLog(), QStringLiteral("make all\nmake clean\n"));
    QVERIFY(WorkFoldersGone());
  }

  void progressCaptionCyclesThroughTheDots() {
    // Built alone with no parent. Each NextCaption adds a dot, going from one to five dots and
    // then back to one, as the sixth caption shows.
    CDownDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("下载中..."));
    QCOMPARE(dialog.minimum(), 0);
    QCOMPARE(dialog.maximum(), 100);
    QStringList captions;
    for (int chunk = 0; chunk < 6; ++chunk) {
      dialog.NextCaption();
      captions << dialog.windowTitle();
    }
    QCOMPARE(captions, (QStringList{"下载中.", "下载中..", "下载中...", "下载中....", "下载中.....", "下载中."}));
  }

  void filesNotWrittenIsToldWithTheOrdinaryCursor() {
    InstallStandIns();
    QVERIFY(StartWith(SamplePrograms(false)));
    // TMPDIR is pointed at a folder that does not exist after the app has started, so the work
    // folder cannot be made. The error appears with progress at 0, without the wait cursor, and
    // before any tool runs.
    qputenv("TMPDIR", temp_->filePath("missing").toUtf8());  // no work folder can be made
    Router().Execute(Cmd::kCompileAndDownload);
    QCOMPARE(boxes_->shown, QStringList{QStringLiteral("建立文件失败!")});
    QCOMPARE(boxes_->progressAtBox, QList<int>{0});  // told while the progress dialog is open
    QCOMPARE(boxes_->waitCursorAtBox, QList<bool>{false});
    QVERIFY(OpenProgressDialog() == nullptr);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(ToolLog().isEmpty());
  }

  void missingToolChain() {
    // PATH holds only the empty tools_ folder, so make cannot be found. The message reports the
    // missing tool chain and the output bar stays empty.
    qputenv("PATH", tools_->path().toUtf8());  // empty
    QVERIFY(StartWith(SamplePrograms(false)));
    Router().Execute(Cmd::kCompileAndDownload);
    QCOMPARE(boxes_->shown, QStringList{QStringLiteral("编译失败!找不到winavr。")});
    QVERIFY(OutputText().isEmpty());
  }

  void realToolChainWithoutAProgrammer() {
    for (const char* tool : {"make", "avr-gcc", "avrdude"}) {
      // Skips unless all three tools are found on the system PATH. With no programmer attached,
      // the build succeeds and the download fails.
      if (QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty()) QSKIP("no AVR tool chain on PATH");
    }
    QVERIFY(StartWith(SamplePrograms(false)));
    Router().Execute(Cmd::kCompileAndDownload);
    QCOMPARE(boxes_->shown, QStringList{kDownloadFailed});
    const QString output = OutputText();
    QVERIFY2(output.contains(QStringLiteral("avr-objcopy -O ihex")), qPrintable(output));  // make made main.hex
    QVERIFY2(output.contains(QStringLiteral("avrdude")), qPrintable(output));
    QVERIFY(WorkFoldersGone());
  }
};

// QTEST_MAIN creates the application and runs each private slot, calling init before it and
// cleanup after it.
QTEST_MAIN(CompileAndDownloadTest)
#include "CompileAndDownloadTest.moc"
