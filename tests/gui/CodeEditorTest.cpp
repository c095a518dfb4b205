// The code editor end to end on the offscreen platform: the C-source
// document's load and save, its own New, Open and 编辑图形, the frame's bars,
// printing, and 编译 and 下载 against stand-in tools on PATH and, where it is
// installed, the real AVR tool chain. Boxes, file and print dialogs are
// scripted.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <sys/stat.h>
#include <memory>

#include "ScriptedPrinting.h"
#include "ScriptedServices.h"
#include "resources/CommandIds.h"
#include "controls/ControlBar.h"
#include "app/Documents.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "toolchain/EditDoc.h"
#include "toolchain/EditFrame.h"
#include "toolchain/MyEditView.h"
#include "editor/PrgView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "program/Gbk.h"
#include "program/Ports.h"

namespace {

const QString kCompiled = QStringLiteral("编译成功!");
const QString kCompileFailed = QStringLiteral("编译失败!");
const QString kDownloadFailed = QStringLiteral("下载失败!");
const QString kStartFailed = QStringLiteral("编译进程启动失败，请确定系统正确安装后再试!");
const QString kMakeHeader = QStringLiteral("--------------------make--------------------\n");

// Sends the pending DeferredDelete events now, so objects queued with deleteLater are gone before
// the next check. Without it, a closed document or a reset app's widgets would linger until the
// event loop next ran.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Gives an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one; tests that must tell them apart check QFile::exists as well.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test gets fresh temporary folders and scripted services from init(), builds its own app
// through Start(), and has PATH, TMPDIR and g_deviceType put back by cleanup().
class CodeEditorTest : public QObject {
  Q_OBJECT

 private:
  // data_ backs CORVAN_DATA_DIR, files_ holds the C files the tests open and save, tools_ holds
  // the shell tools with their log and captured main.c, and temp_ is TMPDIR, so the build's work
  // folders land there.
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<QTemporaryDir> files_;
  std::unique_ptr<QTemporaryDir> tools_;
  std::unique_ptr<QTemporaryDir> temp_;
  std::unique_ptr<ScriptedServices> services_;
  std::unique_ptr<CVendrelApp> app_;
  // These three are read when the test object is built, before any init() changes them; cleanup()
  // writes them back after every test.
  QByteArray systemPath_ = qgetenv("PATH");
  QByteArray systemTemp_ = qgetenv("TMPDIR");
  int systemModel_ = g_deviceType;

  // The messages service records each box text in `shown` and takes its replies from the queued
  // `answers`.
  ScriptedMessages& Boxes() { return *services_->messages; }
  CommandRouter& Router() const { return app_->MainFrame()->Router(); }
  QString FilePath(const QString& name) const { return files_->filePath(name); }
  // Aborts the whole run unless every byte is written. It returns the full path, which the tests
  // pass to Start() as a command-line argument or compare inside box texts.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(FilePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write");
    return file.fileName();
  }
  // Each call replaces the app. The URL opener always answers false, so nothing is handed to the
  // desktop. The arguments act as the command line; one path opens that file in the code editor.
  bool Start(const QStringList& arguments = {}) {
    app_ = std::make_unique<CVendrelApp>();
    app_->SetUrlOpener([](const QUrl&) { return false; });
    return app_->InitInstance(arguments);
  }
  // These helpers take the first document of the source template, so they assume an editor is
  // already open.
  CEditDoc* Editor() const { return qobject_cast<CEditDoc*>(app_->SourceTemplate()->FirstDocument()); }
  CEditFrame* EditorFrame() const { return qobject_cast<CEditFrame*>(Editor()->FirstView()->GetParentFrame()); }
  QString EditorText() const { return Editor()->EditView()->Text(); }
  QString OutputText() const { return EditorFrame()->OutputBar()->Output()->toPlainText(); }
  // An editor holding the text, as the chart's 编辑代码 opens it.
  CEditDoc* OpenEditor(const QString& text) {
    // A null result stops the whole run at once instead of failing later on a null editor.
    CEditDoc* editor = OpenCodeEditor(*app_->SourceTemplate(), text);
    if (editor == nullptr) qFatal("no editor document");
    return editor;
  }
  // True only when TMPDIR has no entries at all, hidden ones included. A build that left its work
  // folder behind therefore fails the test.
  bool WorkFoldersGone() const {
    return QDir(temp_->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  // Each tool is a /bin/sh script, writable and executable by its owner only, so a PATH search
  // finds and runs it.
  void WriteTool(const QString& name, const QByteArray& body) {
    QFile file(tools_->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0) qFatal("cannot write a tool");
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // make keeps a copy of main.c, prints a line and runs `makeAll`; avrdude
  // exits with `avrdudeExit`; both log how they were run.
  void InstallStandIns(const QByteArray& makeAll = "", bool withAvrdude = true) {
    // The make script logs its arguments and stops at once for "clean". Otherwise it copies the
    // main.c from its working folder to CORVAN_TEST_CAPTURE, prints one compiler-like line, runs
    // `makeAll` and writes a one-record main.hex.
    WriteTool("make",
              "echo \"make $*\" >> \"$CORVAN_TEST_LOG\"\n"
              "[ \"$1\" = clean ] && exit 0\n"
              "/bin/cp main.c \"$CORVAN_TEST_CAPTURE\"\n"
              "echo 'avr-gcc -mmcu=atmega16 -c main.c'\n" +
                  makeAll + "echo :00000001FF > main.hex\n");
    // avr-gcc only has to exist and exit 0.
    WriteTool("avr-gcc", "exit 0\n");
    if (withAvrdude) WriteTool("avrdude", "echo \"avrdude $*\" >> \"$CORVAN_TEST_LOG\"\necho 'avrdude: writing flash'\nexit 0\n");
    // PATH becomes the tools folder alone, so only these scripts can be found; that is why the
    // scripts call /bin/cp and /bin/sleep by full path.
    qputenv("PATH", tools_->path().toUtf8());
  }
  QString ToolLog() const { return QString::fromUtf8(ReadAll(tools_->filePath("log"))); }

 private slots:
  // The environment is set before any app starts, since the tool scripts read CORVAN_TEST_LOG and
  // CORVAN_TEST_CAPTURE when they run. g_deviceType is fixed at 0 so the tool arguments compared
  // in downloadWithF7 do not depend on an earlier test.
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    files_ = std::make_unique<QTemporaryDir>();
    tools_ = std::make_unique<QTemporaryDir>();
    temp_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    qputenv("TMPDIR", temp_->path().toUtf8());
    qputenv("CORVAN_TEST_LOG", tools_->filePath("log").toUtf8());
    qputenv("CORVAN_TEST_CAPTURE", tools_->filePath("main.c").toUtf8());
    g_deviceType = 0;
    services_ = std::make_unique<ScriptedServices>();
  }

  // The order matters: the app goes first, then its deferred deletions run, and the services are
  // released only after both. PATH, TMPDIR and the model are restored even when a test failed part
  // way.
  void cleanup() {
    app_.reset();
    FlushDeletes();
    services_.reset();
    qputenv("PATH", systemPath_);
    qputenv("TMPDIR", systemTemp_);
    g_deviceType = systemModel_;
  }

  // A code editor opened from the chart holds the text, is modified and untitled with no path, and
  // becomes the active child. Its output bar stays hidden until a build shows it.
  void editCodeOpensAModifiedEditorOverTheChart() {
    QVERIFY(Start());
    CEditDoc* editor = OpenEditor(QStringLiteral("int main(void){\n}\n"));
    QCOMPARE(EditorText(), QStringLiteral("int main(void){\n}\n"));
    QVERIFY(editor->IsModified());
    QCOMPARE(editor->GetTitle(), QStringLiteral("无标题"));
    QVERIFY(editor->GetPathName().isEmpty());
    QCOMPARE(app_->MainFrame()->ActiveChildFrame(), EditorFrame());
    QVERIFY(!EditorFrame()->OutputBar()->isVisibleTo(EditorFrame()));
    QVERIFY(EditorFrame()->statusBar() != nullptr);
    // The toolbar's buttons follow their commands' tips.
    QStringList tips;
    // Only buttons that carry a commandId property are counted, so any other tool buttons do not
    // enter the list.
    for (auto* button : EditorFrame()->ToolBar()->findChildren<QToolButton*>()) {
      if (button->property("commandId").isValid()) tips << button->toolTip();
    }
    QCOMPARE(tips, (QStringList{"新建", "打开", "保存", "打印", "编辑图形", "编译", "编译下载"}));
    // A second 编辑代码 opens a second editor.
    OpenEditor(QStringLiteral("x"));
    QCOMPARE(app_->SourceTemplate()->Documents().size(), std::size_t{2});
    QVERIFY(Boxes().shown.isEmpty());
  }

  // Each row gives the file's bytes, the text the box shows, and the bytes saved after "x" is
  // typed at the end. For example, "int a;\r\nint b;\r\n" shows with "\n" ends but saves back with
  // "\r\n" and a bare trailing "x".
  void saveWritesTheTextAsTheFileHadIt_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("saved");  // after "x" typed at the end
    QTest::newRow("CR LF") << QByteArray("int a;\r\nint b;\r\n") << "int a;\nint b;\n"
                           << QByteArray("int a;\r\nint b;\r\nx");
    QTest::newRow("LF") << QByteArray("int a;\nint b;\n") << "int a;\nint b;\n" << QByteArray("int a;\nint b;\nx");
    QTest::newRow("GBK comment") << QByteArray::fromStdString(Utf8ToGbk("//中文\r\n")) << "//中文\n"
                                 << QByteArray::fromStdString(Utf8ToGbk("//中文\r\nx"));
    QTest::newRow("no line end") << QByteArray("int a;") << "int a;" << QByteArray("int a;x");
    QTest::newRow("empty") << QByteArray() << "" << QByteArray("x");
  }
  // The first save, made with nothing changed, must give back the exact bytes read. The second,
  // after one typed key, must also clear the modified flag.
  void saveWritesTheTextAsTheFileHadIt() {
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QFETCH(QByteArray, saved);
    const QString path = WriteFile("a.c", file);
    QVERIFY(Start({path}));
    QCOMPARE(EditorText(), shown);
    QVERIFY(!Editor()->IsModified());
    QCOMPARE(Editor()->GetTitle(), QStringLiteral("a.c"));

    // Saved unchanged, the file keeps its bytes.
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(ReadAll(path), file);

    // The frame is activated before the key clicks, which then go straight to the text box.
    EditorFrame()->activateWindow();
    Editor()->EditView()->TextBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Editor()->EditView()->TextBox(), QStringLiteral("x"));
    QVERIFY(Editor()->IsModified());
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(ReadAll(path), saved);
    QVERIFY(!Editor()->IsModified());
    QVERIFY(Boxes().shown.isEmpty());
  }

  // A file in each encoding, one line edited in the middle of the text box:
  // the saved file differs from the original in that line only.
  void editOfOneLineChangesOnlyThatLine_data() {
    // Rows cover UTF-8, UTF-8 with a byte-order mark, GBK, and a file mixing "\n", "\r\n", a lone
    // "\r" and a byte that decodes to U+FFFD. In every row only the second line gains its "1", and
    // every other byte, the bad byte and the lone "\r" included, is saved as read.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("saved");  // after "1" typed at the end of the second line
    QTest::newRow("UTF-8") << QByteArray("// 中文注释\nint a;\n// 结束\n") << "// 中文注释\nint a;\n// 结束\n"
                           << QByteArray("// 中文注释\nint a;1\n// 结束\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF// 中\r\nint a;\r\n") << "// 中\nint a;\n"
                                    << QByteArray("\xEF\xBB\xBF// 中\r\nint a;1\r\n");
    QTest::newRow("GBK") << QByteArray("// \xD6\xD0\r\nint a;\r\n// \xCE\xC4\r\n") << "// 中\nint a;\n// 文\n"
                         << QByteArray("// \xD6\xD0\r\nint a;1\r\n// \xCE\xC4\r\n");
    QTest::newRow("mixed line ends and bad bytes")
        << QByteArray("a\xFF\nint a;\r\nb\rc\n") << QStringLiteral("a\uFFFD\nint a;\nb\nc\n")
        << QByteArray("a\xFF\nint a;1\r\nb\rc\n");
  }
  void editOfOneLineChangesOnlyThatLine() {
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QFETCH(QByteArray, saved);
    const QString path = WriteFile("a.c", file);
    QVERIFY(Start({path}));
    QCOMPARE(EditorText(), shown);
    EditorFrame()->activateWindow();
    QPlainTextEdit* box = Editor()->EditView()->TextBox();
    // Start, Down, then EndOfLine puts the cursor at the end of the second line, "int a;",
    // whatever the first line holds.
    box->moveCursor(QTextCursor::Start);
    box->moveCursor(QTextCursor::Down);
    box->moveCursor(QTextCursor::EndOfLine);
    QTest::keyClicks(box, QStringLiteral("1"));
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(ReadAll(path), saved);
    QVERIFY(Boxes().shown.isEmpty());
  }

  // A character GBK cannot hold is never written as something else: the
  // save asks, and either keeps the file as it is or writes it as UTF-8.
  void characterGbkCannotHoldIsNeverReplaced() {
    // A GBK file gains a character GBK cannot hold, typed through insertPlainText.
    const QByteArray original("// \xD6\xD0\r\nint a;\r\n");
    const QString path = WriteFile("a.c", original);
    QVERIFY(Start({path}));
    Editor()->EditView()->TextBox()->moveCursor(QTextCursor::End);
    Editor()->EditView()->TextBox()->insertPlainText(QStringLiteral("// 😀"));
    const QString question =
        QStringLiteral("“%1”以 GBK 编码保存，其中有 GBK 无法保存的字符。\r\n\r\n是否改为以 UTF-8 编码保存？").arg(path);
    // Answering No writes nothing and leaves the document modified. Answering Yes rewrites the
    // whole file as UTF-8, keeping its "\r\n" ends.
    Boxes().answers = {MessageService::Answer::No};
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(Boxes().shown, QStringList{question});
    QCOMPARE(ReadAll(path), original);
    QVERIFY(Editor()->IsModified());
    Boxes().answers = {MessageService::Answer::Yes};
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(ReadAll(path), QByteArray("// 中\r\nint a;\r\n// 😀"));
    QVERIFY(!Editor()->IsModified());
    // From now on the file is UTF-8: the next save asks nothing.
    Editor()->EditView()->TextBox()->insertPlainText(QStringLiteral("!"));
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(ReadAll(path), QByteArray("// 中\r\nint a;\r\n// 😀!"));
    // Two boxes in all across three saves: the save after the switch to UTF-8 asked nothing.
    QCOMPARE(Boxes().shown.size(), 2);
  }

  // A GBK file with UTF-8 lines, "\r\n" and "\n" ends and a byte that is no
  // character: saved as UTF-8, every line keeps its text and its end, and
  // the question names the byte that cannot go along before anything is
  // written.
  void saveAsUtf8KeepsEveryLineTheEditLeftAlone() {
    const QByteArray original("// \xD6\xD0\xCE\xC4\r\n// 注释\nint a;\nx\xFF\r\nint b;\r\n");
    const QString path = WriteFile("mixed.c", original);
    QVERIFY(Start({path}));
    QCOMPARE(EditorText(), QStringLiteral("// 中文\n// 注释\nint a;\nx\uFFFD\nint b;\n"));
    Editor()->EditView()->TextBox()->moveCursor(QTextCursor::End);
    Editor()->EditView()->TextBox()->insertPlainText(QStringLiteral("// 😀"));
    Boxes().answers = {MessageService::Answer::No};
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(Boxes().shown,
             QStringList{QStringLiteral("“%1”以 GBK 编码保存，其中有 GBK 无法保存的字符。\r\n\r\n"
                                        "以下字节不成字符，以 UTF-8 保存时将写成“\uFFFD”：\r\n第 4 行：FF\r\n\r\n"
                                        "是否改为以 UTF-8 编码保存？")
                             .arg(path)});
    QCOMPARE(ReadAll(path), original);
    Boxes().answers = {MessageService::Answer::Yes};
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(ReadAll(path), QByteArray("// 中文\r\n// 注释\nint a;\nx\xEF\xBF\xBD\r\nint b;\r\n// 😀"));
    QCOMPARE(EditorText(), QStringLiteral("// 中文\n// 注释\nint a;\nx\uFFFD\nint b;\n// 😀"));
    QVERIFY(!Editor()->IsModified());
  }

  // An untitled editor asks for a path on Save. The dialog request carries the filter as
  // "description(*.c)|*.c||" with extension "c", and the chosen path becomes the document's path.
  void saveAsOfANewEditorAsksForACFile() {
    QVERIFY(Start());
    OpenEditor(QStringLiteral("void sub1(){\r\n}\r\n"));  // the program text's line ends
    QCOMPARE(EditorText(), QStringLiteral("void sub1(){\n}\n"));
    const QString path = FilePath("new.c");
    services_->dialogs->choices.push_back(path);
    QVERIFY(Router().Execute(Cmd::kFileSave));
    QCOMPARE(services_->dialogs->requests.back().filter, QStringLiteral("程序文件(*.c)|*.c||"));
    QCOMPARE(services_->dialogs->requests.back().defaultExtension, QStringLiteral("c"));
    QCOMPARE(ReadAll(path), QByteArray("void sub1(){\r\n}\r\n"));
    QCOMPARE(Editor()->GetPathName(), path);
  }

  // The editor's Open goes through the file dialog with the same filter and loads the chosen file
  // unmodified, leaving the program document's path empty.
  void openTakesTheChosenFile() {
    const QString first = WriteFile("first.c", "int first;");
    const QString second = WriteFile("second.c", "int second;");
    QVERIFY(Start({first}));
    services_->dialogs->choices.push_back(second);
    QVERIFY(Router().Execute(Cmd::kFileOpen));
    const FileDialogService::Request& request = services_->dialogs->requests.back();
    QVERIFY(request.open);
    QCOMPARE(request.filter, QStringLiteral("程序文件(*.c)|*.c||"));
    QCOMPARE(request.defaultExtension, QStringLiteral("c"));
    QCOMPARE(Editor()->GetPathName(), second);
    QCOMPARE(Editor()->GetTitle(), QStringLiteral("second.c"));
    QCOMPARE(EditorText(), QStringLiteral("int second;"));
    QVERIFY(!Editor()->IsModified());
    // The editor's own Open: the program document is untouched.
    QVERIFY(app_->ProgramDocument()->GetPathName().isEmpty());
  }

  // The appended text makes the document modified, so Open first asks about saving. After No, the
  // failed open reports the path, and the old path and text stay; appendPlainText added a new
  // line, hence the "\n".
  void openThatFailsKeepsPathAndText() {
    const QString first = WriteFile("first.c", "int first;");
    QVERIFY(Start({first}));
    Editor()->EditView()->TextBox()->appendPlainText(QStringLiteral("int more;"));
    const QString missing = FilePath("gone.c");
    services_->dialogs->choices.push_back(missing);
    Boxes().answers = {MessageService::Answer::No};  // drop the changes
    QVERIFY(Router().Execute(Cmd::kFileOpen));
    QCOMPARE(Boxes().shown, (QStringList{QStringLiteral("是否保存对 %1 的更改?").arg(first),
                                         QStringLiteral("无法打开文件“%1”。").arg(missing)}));
    QCOMPARE(Editor()->GetPathName(), first);
    QCOMPARE(EditorText(), QStringLiteral("int first;\nint more;"));
  }

  // A FIFO would hold a blocking open until some writer came.
  void openOfAFifoIsRefusedAtOnce() {
    const QString first = WriteFile("first.c", "int first;");
    QVERIFY(Start({first}));
    const QString fifo = FilePath("fifo.c");
    // The FIFO is made with owner-only read and write, and nothing ever writes to it. A blocking
    // open would hang the test here; instead it must end at once with the open-failure box.
    QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
    services_->dialogs->choices.push_back(fifo);
    QVERIFY(Router().Execute(Cmd::kFileOpen));
    QCOMPARE(Boxes().shown, QStringList{QStringLiteral("无法打开文件“%1”。").arg(fifo)});
    QCOMPARE(Editor()->GetPathName(), first);
    QCOMPARE(EditorText(), QStringLiteral("int first;"));
  }

  void openCancelledAtTheSaveQuestionChangesNothing() {
    QVERIFY(Start());
    OpenEditor(QStringLiteral("int kept;"));
    services_->dialogs->choices.push_back(WriteFile("other.c", "int other;"));
    // Cancel at the save question ends the Open there: the text, the empty path and the modified
    // flag all stay as they were.
    Boxes().answers = {MessageService::Answer::Cancel};
    QVERIFY(Router().Execute(Cmd::kFileOpen));
    QCOMPARE(EditorText(), QStringLiteral("int kept;"));
    QVERIFY(Editor()->GetPathName().isEmpty());
    QVERIFY(Editor()->IsModified());
  }

  void newEmptiesAfterTheSaveQuestion_data() {
    // The answer is carried as int and cast back to the enum, since a data column needs a type
    // Qt's meta-type system knows.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("no") << int(MessageService::Answer::No) << true;
    QTest::newRow("cancel") << int(MessageService::Answer::Cancel) << false;
  }
  // New reuses the same document, so the source template still holds one. No empties it to an
  // untitled, unmodified text; Cancel keeps text and path. Either way the file on disk keeps its
  // single line, since neither answer saves.
  void newEmptiesAfterTheSaveQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, emptied);
    const QString path = WriteFile("a.c", "int a;");
    QVERIFY(Start({path}));
    Editor()->EditView()->TextBox()->appendPlainText(QStringLiteral("int b;"));
    Boxes().answers = {MessageService::Answer(answer)};
    QVERIFY(Router().Execute(Cmd::kFileNew));
    QCOMPARE(Boxes().shown, QStringList{QStringLiteral("是否保存对 %1 的更改?").arg(path)});
    QCOMPARE(app_->SourceTemplate()->Documents().size(), std::size_t{1});
    if (emptied) {
      QCOMPARE(EditorText(), QString());
      QCOMPARE(Editor()->GetTitle(), QStringLiteral("无标题"));
      QVERIFY(Editor()->GetPathName().isEmpty());
      QVERIFY(!Editor()->IsModified());
    } else {
      QCOMPARE(EditorText(), QStringLiteral("int a;\nint b;"));
      QCOMPARE(Editor()->GetPathName(), path);
    }
    QCOMPARE(ReadAll(path), QByteArray("int a;"));
  }

  // 编辑图形 closes even a modified editor without a box. The flush lets the document's deferred
  // deletion finish before the template is found empty and the chart frame is active again.
  void editGraphicsClosesWithoutAsking() {
    QVERIFY(Start());
    OpenEditor(QStringLiteral("int unsaved;"));
    QVERIFY(Router().Execute(Cmd::kEditGraphics));
    FlushDeletes();
    QVERIFY(Boxes().shown.isEmpty());
    QVERIFY(app_->SourceTemplate()->Documents().empty());
    QVERIFY(qobject_cast<CChildFrame*>(app_->MainFrame()->ActiveChildFrame()) != nullptr);
  }

  void outputBarToggles() {
    QVERIFY(Start());
    OpenEditor(QString());
    CMyBarBottom* bar = EditorFrame()->OutputBar();
    // The toggle command's checked state follows the bar's visibility both ways.
    QVERIFY(!Router().StateOf(Cmd::kToggleOutputBar).Checked());
    QVERIFY(Router().Execute(Cmd::kToggleOutputBar));
    QVERIFY(bar->isVisibleTo(EditorFrame()));
    QVERIFY(Router().StateOf(Cmd::kToggleOutputBar).Checked());
    QVERIFY(Router().Execute(Cmd::kToggleOutputBar));
    QVERIFY(!bar->isVisibleTo(EditorFrame()));
  }

  // With the box at 400 by 300, the text viewport sits 15 pixels right of and 5 pixels below the
  // contents rectangle. The 15-pixel strip starts at the contents' left edge and ends 5 pixels
  // below the viewport.
  void textSitsInsetBesideAGreyStrip() {
    QVERIFY(Start());
    OpenEditor(QStringLiteral("int a;"));
    EditTextBox* box = Editor()->EditView()->TextBox();
    box->resize(400, 300);
    const QRect contents = box->contentsRect();
    const QRect text = box->viewport()->geometry();
    QCOMPARE(text.left() - contents.left(), 15);
    QCOMPARE(text.top() - contents.top(), 5);
    QCOMPARE(box->Strip()->geometry().left(), contents.left());
    QCOMPARE(box->Strip()->width(), 15);
    QCOMPARE(box->Strip()->geometry().bottom(), text.bottom() + 5);
    const QImage shot = box->grab().toImage();
    // The sampled point, 7 pixels in and 100 down, lies inside the strip, where the colour must be
    // 225 grey.
    QCOMPARE(shot.pixelColor(contents.left() + 7, contents.top() + 100), QColor(225, 225, 225));
  }

  void compileShowsTheOutputBarAndTheResult() {
    // The extra 0.3-second sleep keeps the build running past the 100 ms timer. The timer's
    // keystrokes therefore arrive during Execute, and the unchanged text proves the windows
    // ignored them.
    InstallStandIns("/bin/sleep 0.3\n");
    QVERIFY(Start());
    OpenEditor(QStringLiteral("int main(void){\n}\n"));
    QVERIFY(!EditorFrame()->OutputBar()->isVisibleTo(EditorFrame()));
    // The windows take no input while the build runs.
    QTimer typist;
    typist.setSingleShot(true);
    typist.setInterval(100);
    connect(&typist, &QTimer::timeout, [&] { QTest::keyClicks(Editor()->EditView()->TextBox(), "typed"); });
    typist.start();
    QVERIFY(Router().Execute(Cmd::kBuild));
    QCOMPARE(Boxes().shown, QStringList{kCompiled});
    QVERIFY(EditorFrame()->OutputBar()->isVisibleTo(EditorFrame()));
    // The output bar shows the header followed by make's standard output; the log shows "make all"
    // and then "make clean".
    QCOMPARE(OutputText(), kMakeHeader + "avr-gcc -mmcu=atmega16 -c main.c\n");
    QCOMPARE(ToolLog(), QStringLiteral("make all\nmake clean\n"));
    // The captured main.c shows the build prepends the library include line and writes "\r\n"
    // ends, while the editor's own text stays untouched.
    QCOMPARE(ReadAll(tools_->filePath("main.c")), QByteArray("#include \"library.h\"\r\nint main(void){\r\n}\r\n"));
    QCOMPARE(EditorText(), QStringLiteral("int main(void){\n}\n"));
    QVERIFY(WorkFoldersGone());
    // The busy cursor set for the build must be removed once it ends.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void downloadWithF7_data() {
    QTest::addColumn<bool>("withAvrdude");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("log");
    // With avrdude present, the log holds make all, the avrdude call and make clean in that order.
    // Without it, the start-failure box comes before the download-failure box, and make clean
    // still runs.
    QTest::newRow("done") << true << QStringList{QStringLiteral("编译、下载成功完成!")}
                          << "make all\navrdude -p m16 -c usbasp -U flash:w:main.hex\nmake clean\n";
    // The download tool missing: the work folder goes all the same.
    QTest::newRow("no avrdude") << false << QStringList{kStartFailed, kDownloadFailed} << "make all\nmake clean\n";
  }
  void downloadWithF7() {
    QFETCH(bool, withAvrdude);
    QFETCH(QStringList, boxes);
    QFETCH(QString, log);
    InstallStandIns("", withAvrdude);
    QVERIFY(Start());
    OpenEditor(QStringLiteral("int main(void){}"));
    QVERIFY(Router().Execute(Cmd::kCompileAndDownload));
    QCOMPARE(Boxes().shown, boxes);
    QCOMPARE(ToolLog(), log);
    QVERIFY(WorkFoldersGone());
  }

  void missingToolChainSaysCompileFailed() {
    // PATH names the empty tools folder, so make cannot be started. The result is the
    // compile-failure box alone, and the output bar stays hidden.
    qputenv("PATH", tools_->path().toUtf8());  // empty
    QVERIFY(Start());
    OpenEditor(QStringLiteral("int main(void){}"));
    QVERIFY(Router().Execute(Cmd::kBuild));
    QCOMPARE(Boxes().shown, QStringList{kCompileFailed});
    QVERIFY(!EditorFrame()->OutputBar()->isVisibleTo(EditorFrame()));
  }

  void realToolChainCompiles_data() {
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid program") << true;
    QTest::newRow("syntax error") << false;
  }
  void realToolChainCompiles() {
    QFETCH(bool, valid);
    // This test keeps the system PATH, since InstallStandIns is never called. It is skipped unless
    // both make and avr-gcc can be found there.
    for (const char* tool : {"make", "avr-gcc"}) {
      if (QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty()) QSKIP("no AVR tool chain on PATH");
    }
    QVERIFY(Start());
    // The chart's text of the new program, as 编辑代码 hands it over.
    const QString chartText = QString::fromStdString(
        qobject_cast<CChildFrame*>(app_->ProgramDocument()->FirstView()->GetParentFrame())->TextView()->ProgramText());
    QVERIFY(chartText.contains(QStringLiteral("main")));
    OpenEditor(valid ? chartText : chartText + QStringLiteral("this is not C\n"));
    QVERIFY(Router().Execute(Cmd::kBuild));
    QCOMPARE(Boxes().shown, QStringList{valid ? kCompiled : kCompileFailed});
    const QString output = OutputText();
    QVERIFY2(output.startsWith(kMakeHeader), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("avr-gcc")), qPrintable(output));
    if (valid) {
      QVERIFY2(output.contains(QStringLiteral("avr-objcopy -O ihex")), qPrintable(output));
    } else {
      QVERIFY2(output.contains(QStringLiteral("main.c")) && output.contains(QStringLiteral("error")), qPrintable(output));
    }
    QVERIFY(WorkFoldersGone());
  }

  // The compiler's own words around main.c's GBK text (here the file name
  // a #line gives), under a UTF-8 locale of ours: the output bar shows the
  // whole line as text.
  void realToolChainErrorNamingGbkTextReads() {
    for (const char* tool : {"make", "avr-gcc"}) {
      if (QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty()) QSKIP("no AVR tool chain on PATH");
    }
    // LC_ALL is restored by the scope guard even when a check fails. isNull tells an unset
    // variable from an empty one, so an unset one is unset again rather than set empty.
    const QByteArray locale = qgetenv("LC_ALL");
    const auto restore = qScopeGuard([&locale] {
      if (locale.isNull()) qunsetenv("LC_ALL");
      else qputenv("LC_ALL", locale);
    });
    qputenv("LC_ALL", "C.UTF-8");
    QVERIFY(Start());
    OpenEditor(QStringLiteral("#line 1 \"机器人.c\"\nint a = 1\nint b;\nint main(void){ return 0; }\n"));
    QVERIFY(Router().Execute(Cmd::kBuild));
    QCOMPARE(Boxes().shown, QStringList{kCompileFailed});
    const QString output = OutputText();
    QVERIFY2(output.contains(QStringLiteral("机器人.c:2:1: error: expected ',' or ';' before 'int'\n")),
             qPrintable(output));
    QVERIFY(!output.contains(QChar::ReplacementCharacter));
  }

  void printSendsTheTextToTheChosenPrinter() {
    const QString pdf = files_->filePath("text.pdf");
    // ScriptedPrinting sends the printed pages to this PDF path and scripts the print dialog,
    // counting how often it opens.
    ScriptedPrinting printing(pdf);
    QVERIFY(Start());
    OpenEditor(QStringLiteral("int main(void){\n}\n"));
    // A declined dialog prints nothing: one dialog, no file. An accepted one writes a file
    // starting with the PDF signature.
    printing.dialogs->accept = false;
    QVERIFY(Router().Execute(Cmd::kFilePrint));
    QCOMPARE(printing.dialogs->dialogs, 1);
    QVERIFY(!QFile::exists(pdf));
    printing.dialogs->accept = true;
    QVERIFY(Router().Execute(Cmd::kFilePrint));
    QVERIFY(ReadAll(pdf).startsWith("%PDF"));
  }
};

// QTEST_MAIN makes the application object and runs every private slot, with init() before and
// cleanup() after each test and once per data row.
QTEST_MAIN(CodeEditorTest)
#include "CodeEditorTest.moc"
