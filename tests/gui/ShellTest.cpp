// The application shell end to end on the offscreen platform: start-up, the
// command line, New/Open/recent with the field prompt, exit, the frames'
// bars and the program frame's columns. Message boxes and file dialogs are
// scripted.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QStatusTipEvent>
#include <QtTest>
#include <sys/stat.h>
#include <memory>

#include "ScriptedServices.h"
#include "app/Documents.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "controls/BitmapToolBar.h"
#include "controls/ControlBar.h"
#include "controls/CorvanToolBar.h"
#include "controls/ToolbarTables.h"
#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"
#include "editor/PrgView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "program/RecentFileList.h"
#include "program/Release.h"
#include "resources/CommandIds.h"
#include "tests/support/PaintCounter.h"

namespace {

// The question expected when a modified untitled field is about to go, asked by New from the
// program frame and by exit.
const QString kFieldPrompt = QStringLiteral("场地文件已经发生了修改。\r\n\r\n是否将修改保存到  无标题.map ?");
const QString kUnrecognised = QStringLiteral("无法识别的文件格式。");

// Delivers pending deleteLater calls, so frames and documents a command closed are really gone
// before the counts are checked.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class ShellTest : public QObject {
  Q_OBJECT

 private:
  // Made fresh in init for each test; the application only exists between Start and cleanup.
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<QTemporaryDir> files_;
  std::unique_ptr<ScriptedServices> services_;
  std::unique_ptr<CVendrelApp> app_;

  ScriptedMessages& Boxes() { return *services_->messages; }
  QString FilePath(const QString& name) const { return files_->filePath(name); }

  // A program file with one empty main program.
  QString WriteProgramFile(const QString& name) {
    // A headless host lets the document's own save write the file without any window.
    HeadlessProgramHost host;
    CVendrelDoc doc(host);
    doc.OnNewDocument();
    const QString path = FilePath(name);
    // qFatal rather than QVERIFY, because this helper returns a path and is called inside
    // expressions.
    if (!doc.OnSaveDocument(path.toStdString())) qFatal("cannot write the program file");
    return path;
  }
  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(FilePath(name));
    // A short write counts the same as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write");
    return file.fileName();
  }

  bool Start(const QStringList& arguments = {}) {
    app_ = std::make_unique<CVendrelApp>();
    // The opener reports failure, so help can never launch an outside viewer;
    // helpFailureIsReported depends on this default.
    app_->SetUrlOpener([](const QUrl&) { return false; });
    // false means start-up ended, as it does for a bad file on the command line.
    return app_->InitInstance(arguments);
  }
  CMainFrame* Main() const { return app_->MainFrame(); }
  CommandRouter& Router() const { return Main()->Router(); }
  Document* Program() const { return app_->ProgramDocument(); }
  // The program frame is found through the document's first view, so a program document with a
  // view is needed.
  CChildFrame* ProgramFrame() const { return qobject_cast<CChildFrame*>(Program()->FirstView()->GetParentFrame()); }
  Document* OpenField() {
    // An empty name asks the field template for a new untitled field.
    Document* field = app_->FieldTemplate()->OpenDocumentFile(QString());
    if (field == nullptr) qFatal("no field document");
    return field;
  }
  bool Run(int id) { return Router().Execute(id); }
  // The texts come back in menu order, newest first, as listsSurviveARestart shows.
  QStringList RecentMenuTexts(CorvanChildFrame* frame) {
    Main()->Router();  // captions are applied to the shared actions
    QStringList texts;
    for (QAction* action : frame->RecentFileMenu()->actions()) texts << action->text();
    return texts;
  }

 private slots:
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    files_ = std::make_unique<QTemporaryDir>();
    // Must be set before Start, since vendrel.lls is read from and written to this folder.
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    services_ = std::make_unique<ScriptedServices>();
  }

  void cleanup() {
    app_.reset();
    // Tests that switch to the earlier release rely on this, so that the next test starts with the
    // current release.
    SetActiveRelease(Release::Current);
    // Deferred deletes go before the services, so nothing that is deleted late meets the real
    // boxes.
    FlushDeletes();
    services_.reset();
  }

  void startsWithOneNewProgram() {
    QVERIFY(Start());
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    // The title is the release's text, then the active document's title in brackets.
    QCOMPARE(Main()->windowTitle(), QStringLiteral("CorvanVX15.0.0 - [无标题]"));
    QVERIFY(Main()->windowState() & Qt::WindowMaximized);
    QCOMPARE(app_->ProgramTemplate()->Documents().size(), std::size_t{1});
    QCOMPARE(Program()->GetTitle(), QStringLiteral("无标题"));
    QVERIFY(qobject_cast<CChildFrame*>(Main()->ActiveChildFrame()) != nullptr);
    // The program text of the new program is in the right column.
    QVERIFY(QString::fromStdString(ProgramFrame()->TextView()->ProgramText()).contains(QStringLiteral("main")));
    QVERIFY(Boxes().shown.isEmpty());
  }

  // The main window's title is the release's followed by the title of the
  // active frame's document, through opening, saving under a new name, the
  // field and the code editor coming and going, and New.
  void mainTitleNamesTheActiveDocument_data() {
    QTest::addColumn<int>("release");
    QTest::newRow("current") << int(Release::Current);
    QTest::newRow("earlier") << int(Release::Earlier);
  }
  void mainTitleNamesTheActiveDocument() {
    QFETCH(int, release);
    SetActiveRelease(static_cast<Release>(release));  // cleanup() goes back
    QVERIFY(Start());
    const QString app = QString::fromUtf8(ActiveRelease().windowTitle);
    const auto title = [&](const char* document) { return app + QStringLiteral(" - [%1]").arg(QString::fromUtf8(document)); };
    QCOMPARE(Main()->windowTitle(), title("无标题"));
    // The chooser answers Open with a program file written just before.
    services_->dialogs->choices.push_back(WriteProgramFile(QStringLiteral("巡线1.rbt")));
    QVERIFY(Run(Cmd::kFileOpen));
    QCOMPARE(Main()->windowTitle(), title("巡线1.rbt"));
    Document* field = OpenField();
    // Opening a field activates its frame, so the title follows the untitled field.
    QCOMPARE(Main()->windowTitle(), title("无标题"));
    services_->dialogs->choices.push_back(FilePath(QStringLiteral("场地.map")));
    QVERIFY(Run(Cmd::kFileSaveAs));
    QCOMPARE(field->GetTitle(), QStringLiteral("场地.map"));
    QCOMPARE(Main()->windowTitle(), title("场地.map"));
    // Reactivating the program frame brings the program's name back.
    ProgramFrame()->ActivateFrame();
    QCOMPARE(Main()->windowTitle(), title("巡线1.rbt"));
    QVERIFY(Run(Cmd::kEditCode));
    QVERIFY(app_->SourceTemplate()->FirstDocument() != nullptr);
    // The code editor's document is untitled, and the title follows it until kEditGraphics returns
    // to the program.
    QCOMPARE(Main()->windowTitle(), title("无标题"));
    QVERIFY(Run(Cmd::kEditGraphics));
    QCOMPARE(Main()->windowTitle(), title("巡线1.rbt"));
    services_->dialogs->choices.push_back(FilePath(QStringLiteral("巡线2.rbt")));
    QVERIFY(Run(Cmd::kFileSaveAs));
    QCOMPARE(Main()->windowTitle(), title("巡线2.rbt"));
    // New replaces the program with an untitled one.
    QVERIFY(Run(Cmd::kFileNew));
    QCOMPARE(Main()->windowTitle(), title("无标题"));
    QVERIFY(Boxes().shown.isEmpty());
  }

  void commandLineOpensByExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("programs");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("sources");
    QTest::newRow("program") << "p.rbt" << 1 << 0 << 0;
    QTest::newRow("field") << "f.map" << 1 << 1 << 0;
    QTest::newRow("c source") << "s.c" << 1 << 0 << 1;
  }
  void commandLineOpensByExtension() {
    QFETCH(QString, name);
    QFETCH(int, programs);
    QFETCH(int, fields);
    QFETCH(int, sources);
    // An empty field: version 2, the tag, thirteen empty lists.
    const QByteArray emptyField = QByteArray("\x02\x00\x00\x00" "corvan", 10) + QByteArray(26, '\0');
    const QString path = name.endsWith(".rbt")   ? WriteProgramFile(name)
                         : name.endsWith(".map") ? WriteFile(name, emptyField)
                                                 : WriteFile(name, "any bytes");
    QVERIFY(Start({path}));
    QCOMPARE(int(app_->ProgramTemplate()->Documents().size()), programs);
    QCOMPARE(int(app_->FieldTemplate()->Documents().size()), fields);
    QCOMPARE(int(app_->SourceTemplate()->Documents().size()), sources);
    // The document is picked by kind: the program for .rbt, otherwise the field when one was
    // expected, else the source.
    Document* opened = name.endsWith(".rbt") ? Program()
                       : fields ? app_->FieldTemplate()->FirstDocument()
                                : app_->SourceTemplate()->FirstDocument();
    QCOMPARE(opened->GetPathName(), path);
    QCOMPARE(opened->GetTitle(), name);
    // The file named on the command line ends up in the active frame.
    QCOMPARE(Main()->ActiveChildFrame(), opened->FirstView()->GetParentFrame());
    QVERIFY(Boxes().shown.isEmpty());
  }

  void badCommandLineEndsStartup_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Two rows hold files whose contents the reader refuses; the third, with an empty array,
    // stands for no file at all.
    QTest::newRow("not a program file") << QByteArray("\x01\x00\x00\x00garbage", 11) << kUnrecognised;
    QTest::newRow("no programs") << QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00", 8) << kUnrecognised;
    QTest::newRow("missing") << QByteArray() << QStringLiteral("无法打开文件“%1”。");
  }
  void badCommandLineEndsStartup() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // With empty bytes nothing is written, so the path names a file that is not there.
    const QString path = bytes.isEmpty() ? FilePath("missing.rbt") : WriteFile("bad.rbt", bytes);
    QVERIFY(!Start({path}));
    // A failed start leaves the main window unshown.
    QVERIFY(!Main()->isVisible());
    // Exactly one box; arg puts the path into the text that has %1 and leaves the other text's
    // words as they are.
    QCOMPARE(Boxes().shown, QStringList{message.arg(path)});
  }

  void openPutsTheFileFirstInTheRecentList() {
    QVERIFY(Start());
    const QString path = WriteProgramFile("first.rbt");
    services_->dialogs->choices.push_back(path);
    QVERIFY(Run(Cmd::kFileOpen));
    QCOMPARE(Program()->GetPathName(), path);
    // The filter is written in the framework's pipe-separated form.
    QCOMPARE(services_->dialogs->requests.back().filter, QStringLiteral("程序图文件(*.rbt)|*.rbt||"));
    QCOMPARE(RecentMenuTexts(ProgramFrame()), QStringList{path});
    RecentFileList stored;
    // Reading the list file back checks that Open stored the entry at once, not only at exit.
    LoadRecentFileList(stored, (data_->path() + "/vendrel.lls").toStdString());
    QCOMPARE(stored.Entries(), std::vector<std::string>{path.toStdString()});
  }

  // Whichever command saves a new program under its first name (here the
  // question New asks), the program is remembered at once, in the menu and
  // in the list file.
  void aProgramFirstSavedThroughTheSaveQuestionIsRemembered() {
    QVERIFY(Start());
    // The modified untitled program makes New ask whether to save; the Yes answer leads to the
    // chooser, which gets path.
    Program()->SetModifiedFlag(true);
    const QString path = FilePath("saved.rbt");
    Boxes().answers = {MessageService::Answer::Yes};
    services_->dialogs->choices.push_back(path);
    QVERIFY(Run(Cmd::kFileNew));
    QVERIFY(QFile::exists(path));
    // After the save, New still gives an untitled program, so only the file and the lists keep the
    // name.
    QVERIFY(Program()->GetPathName().isEmpty());
    QCOMPARE(RecentMenuTexts(ProgramFrame()), QStringList{path});
    RecentFileList stored;
    LoadRecentFileList(stored, (data_->path() + "/vendrel.lls").toStdString());
    QCOMPARE(stored.Entries(), std::vector<std::string>{path.toStdString()});
  }

  void listsSurviveARestart() {
    QVERIFY(Start());
    const QString a = WriteProgramFile("a.rbt"), b = WriteProgramFile("b.rbt");
    services_->dialogs->choices = {a, b};
    QVERIFY(Run(Cmd::kFileOpen));
    QVERIFY(Run(Cmd::kFileOpen));
    // Closing the application and clearing the global list in memory make the second Start read
    // the list from its file.
    app_.reset();
    FlushDeletes();
    g_recentProgramFiles.Clear();
    QVERIFY(Start());
    // Newest first: b was opened last.
    QCOMPARE(RecentMenuTexts(ProgramFrame()), (QStringList{b, a}));
    // The second entry opens.
    QVERIFY(Run(Cmd::kRecentFirst + 1));
    // Opening a recent entry moves it to the front.
    QCOMPARE(Program()->GetPathName(), a);
    QCOMPARE(RecentMenuTexts(ProgramFrame()), (QStringList{a, b}));
  }

  // "&" is shown, not taken for a mnemonic; a very long path is shortened
  // in its middle; each entry still opens its whole path.
  void recentCaptionsShowPathsAsWritten() {
    QVERIFY(Start());
    // An ampersand in a caption would otherwise be taken for a mnemonic marker.
    const QString ampersand = WriteProgramFile("R&D.rbt");
    // Two hundred letters give a path long enough to be shortened.
    const QString longPath = WriteProgramFile(QString(200, QLatin1Char('a')) + ".rbt");
    services_->dialogs->choices = {ampersand, longPath};
    QVERIFY(Run(Cmd::kFileOpen));
    QVERIFY(Run(Cmd::kFileOpen));
    const QStringList texts = RecentMenuTexts(ProgramFrame());
    QCOMPARE(texts.size(), 2);
    // Open order puts the long path first; the ampersand is doubled so the caption shows it as
    // written.
    QCOMPARE(texts[1], QString(ampersand).replace("&", "&&"));
    QVERIFY(texts[0].size() < longPath.size());
    // U+2026, the ellipsis, marks where the middle was cut.
    QVERIFY(texts[0].contains(QChar(0x2026)));
    QVERIFY(texts[0].startsWith(longPath.left(8)));
    QVERIFY(texts[0].endsWith("aaa.rbt"));
    // kRecentFirst + 1 is the second entry. Opening it moves it to the front, so the same command
    // next opens the other path, the long one.
    QVERIFY(Run(Cmd::kRecentFirst + 1));
    QCOMPARE(Program()->GetPathName(), ampersand);
    QVERIFY(Run(Cmd::kRecentFirst + 1));
    QCOMPARE(Program()->GetPathName(), longPath);
  }

  void corruptListLoadsEmpty() {
    QFile list(data_->path() + "/vendrel.lls");
    QVERIFY(list.open(QIODevice::WriteOnly));
    // A list file whose contents the loader must refuse; the start has to go on with an empty
    // list.
    list.write("\x05\x00\x00\x00\x09truncated", 14);
    list.close();
    QVERIFY(Start());
    QCOMPARE(g_recentProgramFiles.Size(), std::size_t{0});
    QVERIFY(RecentMenuTexts(ProgramFrame()).isEmpty());
    QVERIFY(!Router().StateOf(Cmd::kRecentFirst).Enabled() || g_recentProgramFiles.Size() == 0);
  }

  void missingRecentFileIsRemovedAndReported() {
    QVERIFY(Start());
    const QString kept = WriteProgramFile("kept.rbt");
    const QString gone = FilePath("gone.rbt");
    // gone is added last, so it is the first entry; kRecentFirst tries it, finds no file, reports
    // it and drops it from the list.
    AddToRecentFileList(g_recentProgramFiles, kept.toStdString());
    AddToRecentFileList(g_recentProgramFiles, gone.toStdString());
    QVERIFY(Run(Cmd::kRecentFirst));
    QCOMPARE(Boxes().shown, QStringList{QStringLiteral("找不到文件“%1”。").arg(gone)});
    QCOMPARE(Boxes().captions, QStringList{QStringLiteral("CorvanVX")});
    QCOMPARE(g_recentProgramFiles.Entries(), std::vector<std::string>{kept.toStdString()});
    RecentFileList stored;
    LoadRecentFileList(stored, (data_->path() + "/vendrel.lls").toStdString());
    // The list file is rewritten after the removal, not only the list in memory.
    QCOMPARE(stored.Entries(), g_recentProgramFiles.Entries());
    QCOMPARE(RecentMenuTexts(ProgramFrame()), QStringList{kept});
    QCOMPARE(Program()->GetTitle(), QStringLiteral("无标题"));  // the program was left alone
  }

  void unreadableOpenGivesANewProgram() {
    QVERIFY(Start());
    // An unreadable file reports the format and leaves a new untitled program, with nothing added
    // to the recent list.
    services_->dialogs->choices.push_back(WriteFile("bad.rbt", "nonsense"));
    QVERIFY(Run(Cmd::kFileOpen));
    QCOMPARE(Boxes().shown, QStringList{kUnrecognised});
    QCOMPARE(Program()->GetTitle(), QStringLiteral("无标题"));
    QVERIFY(Program()->GetPathName().isEmpty());
    QCOMPARE(g_recentProgramFiles.Size(), std::size_t{0});
  }

  // A folder or a FIFO named by Open or a recent entry: refused at once
  // (a FIFO would otherwise hold the open until some writer came), with the
  // framework's report alone, and the program stays as it was.
  void openOfNoRegularFileIsRefusedAtOnce_data() {
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<bool>("recent");
    QTest::newRow("folder by Open") << false << false;
    QTest::newRow("folder in the recent list") << false << true;
    QTest::newRow("FIFO by Open") << true << false;
    QTest::newRow("FIFO in the recent list") << true << true;
  }
  void openOfNoRegularFileIsRefusedAtOnce() {
    QFETCH(bool, fifo);
    QFETCH(bool, recent);
    const QString path = FilePath("p.rbt");
    // 0600 gives the FIFO read and write for the owner only; a folder works by name alone. Both
    // carry the .rbt ending, so only their kind sets them apart from a program file.
    QVERIFY(fifo ? ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0 : QDir().mkdir(path));
    QVERIFY(Start());
    if (recent) {
      AddToRecentFileList(g_recentProgramFiles, path.toStdString());
      QVERIFY(Run(Cmd::kRecentFirst));
    } else {
      services_->dialogs->choices.push_back(path);
      QVERIFY(Run(Cmd::kFileOpen));
    }
    // A single box, the cannot-open text, and no format box after it.
    QCOMPARE(Boxes().shown, QStringList{QStringLiteral("无法打开文件“%1”。").arg(path)});
    QCOMPARE(Program()->GetTitle(), QStringLiteral("无标题"));
    QVERIFY(Program()->GetPathName().isEmpty());
  }

  // Saving a program opened through a link writes the file the link leads
  // to and leaves the link; a read-only file is not replaced.
  void saveThroughALinkKeepsTheLinkAndReadOnlyFilesStay() {
    QVERIFY(Start());
    const QString real = WriteProgramFile("real.rbt");
    const QString link = FilePath("link.rbt");
    // A symbolic link to real; saving through it must not replace the link with a plain file.
    QVERIFY(QFile::link(real, link));
    services_->dialogs->choices.push_back(link);
    QVERIFY(Run(Cmd::kFileOpen));
    const QByteArray before = ReadAll(real);
    auto* program = static_cast<ProgramDocument*>(Program());
    // Inserting a delay block makes the saved bytes differ from those before.
    QVERIFY(program->Program().EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_INSERT_AFTER) != nullptr);
    Program()->SetModifiedFlag(true);
    QVERIFY(Run(Cmd::kFileSave));
    // The save changed the target's contents and left the link in place.
    QVERIFY(QFileInfo(link).isSymLink());
    const QByteArray saved = ReadAll(real);
    QVERIFY(saved != before);
    QVERIFY(!Program()->IsModified());

    // Read-only for everyone, so the next save must fail.
    QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(program->Program().EditBlock(BLOCK_DELAY, CVendrelDoc::EDIT_INSERT_AFTER) != nullptr);
    Program()->SetModifiedFlag(true);
    QVERIFY(Run(Cmd::kFileSave));
    // The failure is reported once, the file keeps its last saved bytes, and the program stays
    // modified so its changes are not lost.
    QCOMPARE(Boxes().shown, QStringList{QStringLiteral("保存失败")});
    QCOMPARE(ReadAll(real), saved);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(Program()->IsModified());
  }

  void newAsksAboutTheFieldFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("fieldOpenAfter");
    // No drops the field and its frame closes; Cancel keeps the field open. In both rows the
    // program's own question follows.
    QTest::newRow("no") << int(MessageService::Answer::No) << false;
    QTest::newRow("cancel") << int(MessageService::Answer::Cancel) << true;
  }
  void newAsksAboutTheFieldFirst() {
    QFETCH(int, answer);
    QFETCH(bool, fieldOpenAfter);
    QVERIFY(Start());
    Document* field = OpenField();
    field->SetModifiedFlag();
    // Answers are taken in box order: the field's question first, then the program's.
    Boxes().answers.push_back(MessageService::Answer(answer));
    Program()->SetModifiedFlag();
    Boxes().answers.push_back(MessageService::Answer::No);  // drop the program's changes
    // The program frame's New (the field frame's is the field's own).
    Program()->FirstView()->GetParentFrame()->ActivateFrame();
    QVERIFY(Run(Cmd::kFileNew));
    FlushDeletes();
    // value gives an empty string instead of failing when fewer boxes were shown.
    QCOMPARE(Boxes().shown.value(0), kFieldPrompt);
    QCOMPARE(Boxes().shown.value(1), QStringLiteral("是否保存对 无标题 的更改?"));
    QCOMPARE(app_->FieldTemplate()->Documents().empty(), !fieldOpenAfter);
    QVERIFY(!Program()->IsModified());  // a new program all the same
    // Exactly one program document remains, the new one.
    QCOMPARE(app_->ProgramTemplate()->Documents().size(), std::size_t{1});
  }

  void exitWithModifiedFieldAndCancelKeepsRunning() {
    QVERIFY(Start());
    OpenField()->SetModifiedFlag();
    Program()->FirstView()->GetParentFrame()->ActivateFrame();
    // Cancel on the field question must stop the exit.
    Boxes().answers.push_back(MessageService::Answer::Cancel);
    QVERIFY(Run(Cmd::kAppExit));
    QCOMPARE(Boxes().shown, QStringList{kFieldPrompt});
    QVERIFY(Main()->isVisible());
    QCOMPARE(app_->FieldTemplate()->Documents().size(), std::size_t{1});
    // The close box with the program frame active asks the same.
    Boxes().answers.push_back(MessageService::Answer::Cancel);
    // close() returns false when the close event was refused.
    QVERIFY(!Main()->close());
    // Two boxes in all, the second from the close box.
    QCOMPARE(Boxes().shown.size(), 2);
    QVERIFY(Main()->isVisible());
  }

  void exitClosesEverything() {
    QVERIFY(Start());
    OpenField();
    Program()->FirstView()->GetParentFrame()->ActivateFrame();
    // Nothing is modified, so exit shows no box and closes every document.
    QVERIFY(Run(Cmd::kAppExit));
    QVERIFY(!Main()->isVisible());
    QVERIFY(app_->FieldTemplate()->Documents().empty());
    QVERIFY(app_->ProgramTemplate()->Documents().empty());
    QVERIFY(Boxes().shown.isEmpty());
  }

  void closeBoxInTheFieldFrameLeavesTheField() {
    QVERIFY(Start());
    Document* field = OpenField();
    field->SetModifiedFlag();
    // Opening the field leaves its frame active.
    QVERIFY(qobject_cast<CChild1Frame*>(Main()->ActiveChildFrame()) != nullptr);
    // With the field frame active, the close box leaves the field instead of the application. The
    // main window stays, the program frame becomes active, and the modified field document is
    // still there without a question.
    QVERIFY(!Main()->close());
    QVERIFY(Main()->isVisible());
    QCOMPARE(Main()->ActiveChildFrame(), ProgramFrame());
    QCOMPARE(app_->FieldTemplate()->FirstDocument(), field);
    QVERIFY(Boxes().shown.isEmpty());
  }

  void menusAndOutputBarFollowTheActiveFrame() {
    QVERIFY(Start());
    CChildFrame* program = ProgramFrame();
    // The menu bar carries just the active frame's menus.
    QCOMPARE(Main()->menuBar()->actions().size(), program->Menus().size());
    QVERIFY(Router().Execute(Cmd::kToggleOutputBar));
    QVERIFY(program->OutputBar()->isVisibleTo(program));
    // The toggle's check follows the bar's visibility.
    QVERIFY(Router().StateOf(Cmd::kToggleOutputBar).Checked());
    Document* field = OpenField();
    auto* fieldFrame = qobject_cast<CChild1Frame*>(field->FirstView()->GetParentFrame());
    QCOMPARE(Main()->ActiveChildFrame(), fieldFrame);
    QVERIFY(!program->OutputBar()->isVisibleTo(program));  // hidden on deactivation
    QCOMPARE(Main()->menuBar()->actions().size(), fieldFrame->Menus().size());
    // The shared actions change their shortcuts with the active frame.
    QCOMPARE(Router().Action(Cmd::kFileSave)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(Router().Action(Cmd::kSimulate)->shortcut().isEmpty());  // F5 is the program frame's
    program->ActivateFrame();
    QCOMPARE(Router().Action(Cmd::kSimulate)->shortcut(), QKeySequence(Qt::Key_F5));
  }

  void commandPromptsAndTips_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("tip");
    // Each row pairs a command with its status-bar prompt and its tool tip.
    const auto row = [](const char* name, int id, const char* prompt, const char* tip) {
      QTest::newRow(name) << id << QString::fromUtf8(prompt) << QString::fromUtf8(tip);
    };
    row("compile", Cmd::kCompileAndDownload, "开始编译，后进行下载", "编译下载");
    row("simulate", Cmd::kSimulate, "进入", "进入");
    row("zoom reset", Cmd::kZoomReset, "恢复初始显示", "恢复显示");
    row("cut", Cmd::kEditCut, "剪切被选对象并将其置于剪贴板上", "剪切");
    row("copy", Cmd::kEditCopy, "复制被选对象并将其置于剪贴板上", "复制");
    row("select all", Cmd::kEditSelectAll, "选择整个文档", "选择全部");
    row("delete object", Cmd::kDeleteObject, "删除物体", "删除");
    row("clear", Cmd::kClearObjects, "删除所有物体", "清除");
    row("modify", Cmd::kModifyObject, "修改物体属性", "修改");
    row("obstacle sensors", Cmd::kObstacleSensors, "设置避障传感器参数", "设置避障");
    row("start angles", Cmd::kStartAngles, "设置机器人起始角度", "设置角度");
    row("3d", Cmd::kStart3D, "开始3D仿真", "3D仿真");
    row("pause", Cmd::kPause, "暂停", "暂停");
    row("main programs", Cmd::kChooseMainPrograms, "选择主程序", "选择主程序");
    row("led", Cmd::kLedWindow, "LED显示", "LED显示");
    row("leave field", Cmd::kFileClose, "退出仿真界面", "退出");
    row("select device", Cmd::kSelectDevice, "选择设备类型", "选择设备类型");
  }

  void commandPromptsAndTips() {
    QFETCH(int, id);
    QFETCH(QString, prompt);
    QFETCH(QString, tip);
    QVERIFY(Start());
    // Both texts are read from the router's shared action right after start, with only the program
    // frame open.
    QCOMPARE(Router().Action(id)->statusTip(), prompt);
    QCOMPARE(Router().Action(id)->toolTip(), tip);
  }

  void fieldFrameTakesTheAlternativeClipboardKeys() {
    QVERIFY(Start());
    OpenField();
    // The field frame has the alternative keys as second shortcuts, after the usual ones.
    QCOMPARE(Router().Action(Cmd::kEditCut)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}));
    QCOMPARE(Router().Action(Cmd::kEditCopy)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}));
    QCOMPARE(Router().Action(Cmd::kEditPaste)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}));
  }

  void outputBarButtonsFollowTheDockSide() {
    QVERIFY(Start());
    CChildFrame* program = ProgramFrame();
    CMyBarBottom* bar = program->OutputBar();
    bar->show();
    QCoreApplication::processEvents();
    CCJButton* close = nullptr;
    CCJButton* restore = nullptr;
    // Buttons are told apart by tool tip: the one with the close tip is close, and any other is
    // taken as restore, which is checked next.
    for (CCJButton* button : bar->findChildren<CCJButton*>()) {
      (button->toolTip() == QStringLiteral("关闭输出栏") ? close : restore) = button;
    }
    QVERIFY(close != nullptr && restore != nullptr);
    QCOMPARE(restore->toolTip(), QStringLiteral("还原输出栏"));
    // Docked at the bottom: the restore button sits under the close button.
    QCOMPARE(close->pos(), QPoint(2, 3));
    QCOMPARE(restore->pos(), QPoint(2, 17));
    // Docked at the right: beside it, along the top.
    program->addDockWidget(Qt::RightDockWidgetArea, bar);
    QCoreApplication::processEvents();
    QCOMPARE(close->pos().y(), 3);
    QCOMPARE(restore->pos(), close->pos() + QPoint(14, 0));
    // Floating: no buttons.
    bar->setFloating(true);
    QCoreApplication::processEvents();
    // isVisibleTo(bar) looks at the buttons' own hidden state, whether or not the bar itself is on
    // screen.
    QVERIFY(!close->isVisibleTo(bar) && !restore->isVisibleTo(bar));
  }

  // The output bar keeps its own sizes: 100 high docked at the bottom, 200
  // wide at a side, 200 by 100 floating, each changed by a drag of the
  // sizing edge and kept for its placement, down to 32; its edit sits by
  // the bar's margins beside the gripper.
  void outputBarKeepsItsSizes() {
    QVERIFY(Start());
    CChildFrame* program = ProgramFrame();
    CMyBarBottom* bar = program->OutputBar();
    QPlainTextEdit* edit = bar->Output();
    const auto editPlace = [&] { return QRect(edit->mapTo(bar, QPoint(0, 0)), edit->size()); };
    bar->show();
    // QTRY because the dock layout settles only after its events.
    QTRY_COMPARE(bar->height(), 100);
    // At the bottom the edit starts 17 pixels in and 3 down; for a 100 pixel bar it is 83 high and
    // 25 narrower than the bar.
    QCOMPARE(editPlace(), QRect(17, 3, bar->width() - 25, 100 - 17));
    // The frame's sizing edge lies between the views and the bar; the frame
    // moves it once the events of the drag are through.
    const auto dragEdge = [&](int dy) {
      // Two pixels above the bar's top is on the frame's sizing edge.
      const QPoint edge(program->width() / 2, bar->geometry().top() - 2);
      const QPoint to = edge + QPoint(0, dy);
      const int before = bar->height();
      QMouseEvent press(QEvent::MouseButtonPress, edge, program->mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton, {});
      QMouseEvent move(QEvent::MouseMove, to, program->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
      QMouseEvent release(QEvent::MouseButtonRelease, to, program->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
      // The events go straight to the frame as press, then move; the release is sent only after
      // the height changed, since the frame moves the edge once the drag's events are through.
      QApplication::sendEvent(program, &press);
      QApplication::sendEvent(program, &move);
      QTRY_VERIFY(bar->height() != before);
      QApplication::sendEvent(program, &release);
    };
    dragEdge(-50);
    // Dragging up by 50 from 100 gives 150.
    QCOMPARE(bar->height(), 150);
    program->addDockWidget(Qt::RightDockWidgetArea, bar);
    QTRY_COMPARE(bar->width(), 200);
    // At the side the margins turn: 3 in, 17 down, 17 narrower than the 200 wide bar and 30
    // shorter than it.
    QTRY_COMPARE(editPlace(), QRect(3, 17, 200 - 17, bar->height() - 30));
    bar->setFloating(true);
    QTRY_COMPARE(bar->size(), QSize(200, 100));
    // Floating, its frame and caption surround the client area.
    QTRY_COMPARE(edit->geometry(), edit->parentWidget()->rect().marginsRemoved(QMargins(5, 5, 5, 5)));
    bar->setFloating(false);
    QTRY_COMPARE(bar->width(), 200);  // back at the side, at the side's size
    program->addDockWidget(Qt::BottomDockWidgetArea, bar);
    QTRY_COMPARE(bar->height(), 150);  // the bottom's own size, as dragged
    QTRY_COMPARE(editPlace(), QRect(17, 3, bar->width() - 25, 150 - 17));
    // A drag of 500 down would leave less than nothing; the height stops at kMinimumSize.
    dragEdge(500);
    QCOMPARE(bar->height(), CCJControlBar::kMinimumSize);
  }

  void compileAndDownloadNeedsAMainProgram() {
    QVERIFY(Start());
    QVERIFY(Router().StateOf(Cmd::kCompileAndDownload).Enabled());  // the new program is a main program
  }

  void earlierReleaseExitAsksAboutAnyOpenField() {
    SetActiveRelease(Release::Earlier);  // cleanup() goes back
    QVERIFY(Start());
    OpenField();  // not modified
    // The program frame is made active so that exit asks from there.
    Program()->FirstView()->GetParentFrame()->ActivateFrame();
    Boxes().answers.push_back(MessageService::Answer::Cancel);
    QVERIFY(Run(Cmd::kAppExit));
    QVERIFY(!Run(Cmd::kHelp));  // no help command in that release
    // The earlier release asks even though the field is unmodified, and its text differs from
    // kFieldPrompt.
    QCOMPARE(Boxes().shown,
             QStringList{QStringLiteral("关联的场地文件已经发生了修改。\r\n\r\n是否将修改保存到  无标题.map ?")});
    QVERIFY(Main()->isVisible());
    QCOMPARE(app_->FieldTemplate()->Documents().size(), std::size_t{1});
  }

  // The earlier release's frames carry plain toolbars whose buttons show
  // cells of the frame's bitmap; the pause button changes its cell.
  void earlierReleaseToolbarsShowBitmapCells() {
    SetActiveRelease(Release::Earlier);  // cleanup() goes back
    QVERIFY(Start());
    auto* field = qobject_cast<CChild1Frame*>(OpenField()->FirstView()->GetParentFrame());
    // Each frame comes with its toolbar table, its bitmap and the number of buttons expected, 18
    // and 24.
    const struct {
      CorvanChildFrame* frame;
      std::span<const ToolbarButton> buttons;
      const ToolbarBitmap& bitmap;
      int count;
    } frames[] = {
        {ProgramFrame(), ProgramToolbar(), ProgramToolbarBitmap(), 18},
        {field, FieldToolbar(), FieldToolbarBitmap(), 24},
    };
    for (const auto& f : frames) {
      // This release gives the frames no CorvanToolBar, only the bitmap bar.
      QVERIFY(f.frame->ToolBar() == nullptr);
      CBitmapToolBar* bar = f.frame->BitmapBar();
      QVERIFY(bar != nullptr);
      QCOMPARE(bar->ButtonCount(), f.count);
      QSet<int> cells;
      for (const ToolbarButton& row : f.buttons) {
        // Rows with id 0 carry no command and get no cell.
        if (row.id == 0) continue;
        const int cell = bar->CellOf(row.id);
        QVERIFY2(cell >= 0 && cell < f.bitmap.cellCount, qPrintable(QString::number(row.id)));
        cells.insert(cell);
        // Every button has a picture: some pixel of its cell is drawn.
        const QImage image = bar->CellImage(cell);
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
          for (int x = 0; x < image.width() && !drawn; ++x) drawn = image.pixelColor(x, y).alpha() != 0;
        }
        QVERIFY2(drawn, qPrintable(QString::number(row.id)));
      }
      QCOMPARE(int(cells.size()), f.count);  // no two commands share a cell
    }
    CBitmapToolBar* bar = field->BitmapBar();
    // Showing the paused row moves the pause command to cell 31; showing the table's own pause row
    // puts it back at 22.
    QCOMPARE(bar->CellOf(Cmd::kPause), 22);
    field->ShowToolbarButton(PausedButton());
    QCOMPARE(bar->CellOf(Cmd::kPause), 31);
    QVERIFY(!bar->CellImage(31).isNull());
    for (const ToolbarButton& row : FieldToolbar()) {
      if (row.id == Cmd::kPause) field->ShowToolbarButton(row);
    }
    QCOMPARE(bar->CellOf(Cmd::kPause), 22);
    // The field view reaches the button through its frame at every start,
    // pause, resume and stop.
    FieldFrameSite* site = field;
    // The FieldFrameSite call gives the same cells as showing the rows by hand.
    site->SetPauseButtonPaused(true);
    QCOMPARE(bar->CellOf(Cmd::kPause), 31);
    site->SetPauseButtonPaused(false);
    QCOMPARE(bar->CellOf(Cmd::kPause), 22);
  }

  void helpFailureIsReported() {
    QVERIFY(Start());
    // The opener installed by Start fails, so help shows the one box.
    QVERIFY(Run(Cmd::kHelp));
    QCOMPARE(Boxes().shown, QStringList{QStringLiteral("打开帮助文档失败，请确保系统已经安装了pdf阅读器。")});
    QUrl opened;
    app_->SetUrlOpener([&](const QUrl& url) {
      opened = url;
      return true;
    });
    QVERIFY(Run(Cmd::kHelp));
    // Still one box: the succeeding opener adds none.
    QCOMPARE(Boxes().shown.size(), 1);
    // The opener got a local file URL ending in the help document's name.
    QVERIFY(opened.toLocalFile().endsWith(CVendrelApp::HelpDocumentName()));
  }

  void columnsKeepTheTextWidth() {
    QVERIFY(Start());
    Main()->resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    CChildFrame* frame = ProgramFrame();
    QSplitter* splitter = frame->Splitter();
    QCOMPARE(splitter->sizes().value(1), 0);  // the text column starts closed
    QVERIFY(Run(Cmd::kViewBoth));
    // kViewBoth opens the text column at 180 pixels.
    QCOMPARE(splitter->sizes().value(1), 180);
    QVERIFY(Router().StateOf(Cmd::kViewBoth).Checked());
    // The remembered width is recorded some time after the change, hence the wait of up to 2
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(frame->Widths().RememberedText(), 180, 2000);
    Main()->resize(800, 700);
    // When the window shrinks, the text column keeps its 180 and the graphics column gives up the
    // width.
    QTRY_COMPARE(splitter->sizes().value(1), 180);
    // Both wide: the graphics column takes the whole width.
    splitter->setSizes({300, 300});
    QVERIFY(Run(Cmd::kViewBoth));
    QCOMPARE(splitter->sizes().value(1), 0);
    QVERIFY(Router().StateOf(Cmd::kViewGraphics).Checked());
    // kViewProgram closes the graphics column instead, leaving only the text.
    QVERIFY(Run(Cmd::kViewProgram));
    QCOMPARE(splitter->sizes().value(0), 0);
    QVERIFY(Router().StateOf(Cmd::kViewProgram).Checked());
  }

  // A look at the window: the toolbars show their images and the status
  // bars their panes.
  void barsShowImagesAndPanes() {
    QVERIFY(Start());
    Main()->resize(1280, 800);
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    auto check = [&](CorvanChildFrame* frame, std::span<const ToolbarButton> buttons) {
      // One grab per call, taken before its buttons are scanned.
      const QImage shot = Main()->grab().toImage();
      int drawn = 0, withImages = 0;
      for (auto* button : frame->ToolBar()->findChildren<CorvanToolButton*>()) {
        const ToolbarButton* row = nullptr;
        for (const ToolbarButton& b : buttons) {
          // Finds each button's table row by id; a button with no row fails the test.
          if (b.id == button->Id()) row = &b;
        }
        QVERIFY(row != nullptr);
        // A row with an empty word has no image and is left out of both counts.
        if (*row->word == '\0') continue;
        ++withImages;
        const auto* images = frame->ToolBar()->ImagesOf(button->Id());
        QVERIFY(images != nullptr && !images->state[button->ImageState()].IsNull());
        // Some pixel of the button differs from the toolbar's background.
        const QRect r(button->mapTo(Main(), QPoint(0, 0)), button->size());
        bool differs = false;
        for (int y = r.top(); y <= r.bottom() && !differs; ++y) {
          for (int x = r.left(); x <= r.right() && !differs; ++x) {
            // A button counts as drawn when any pixel of its rectangle differs from kBackground.
            differs = shot.pixelColor(x, y) != CCorvanToolBar::kBackground;
          }
        }
        drawn += differs ? 1 : 0;
      }
      QCOMPARE(drawn, withImages);
    };
    CChildFrame* program = ProgramFrame();
    QCOMPARE(int(program->ToolBar()->findChildren<CorvanToolButton*>().size()), 18);
    check(program, ProgramToolbar());
    QCOMPARE(int(program->statusBar()->findChildren<QLabel*>().size()), 4);

    auto* field = qobject_cast<CChild1Frame*>(OpenField()->FirstView()->GetParentFrame());
    QCOMPARE(int(field->ToolBar()->findChildren<CorvanToolButton*>().size()), 24);
    // A short wait, so the new field frame has painted before the grab.
    QTest::qWait(50);
    check(field, FieldToolbar());
    // Pane 0 takes the prompts and shows nothing; the six panes stand side
    // by side from the left edge.
    QVERIFY(!field->StatusPane(0)->isEnabled());
    QCOMPARE(field->StatusPane(0)->width(), 0);
    QCOMPARE(field->StatusPane(0)->frameShape(), QFrame::NoFrame);
    int left = field->StatusPane(0)->x();
    QVERIFY(left < 10);
    for (int i = 1; i < CChild1Frame::kStatusPanes; ++i) {
      QVERIFY(field->StatusPane(i)->isVisible());
      // Panes 1 to 3 are at least 180 wide, and the rest at least 120.
      QVERIFY(field->StatusPane(i)->width() >= (i <= 3 ? 180 : 120));
      QVERIFY(field->StatusPane(i)->x() > left);
      // Each pane starts within 20 pixels after the one before it ends; pane 1 is measured from
      // pane 0, which is 0 wide.
      QVERIFY(field->StatusPane(i)->x() < left + 20 + (i == 1 ? 0 : field->StatusPane(i - 1)->width()));
      left = field->StatusPane(i)->x();
    }
    QStatusTipEvent tip(QStringLiteral("建立新文档"));
    // A status tip sent to the main window reaches the active frame. The field frame puts it in
    // pane 0 and leaves the bar's message empty, so the other panes stay shown.
    QCoreApplication::sendEvent(Main(), &tip);
    QCOMPARE(field->StatusPane(0)->text(), QStringLiteral("建立新文档"));
    QVERIFY(field->statusBar()->currentMessage().isEmpty());
    for (int i = 1; i < CChild1Frame::kStatusPanes; ++i) QVERIFY(field->StatusPane(i)->isVisible());
    // The program frame shows its prompts.
    Main()->ActivateChildFrame(ProgramFrame());
    // The program frame shows the same tip as the bar's message.
    QCoreApplication::sendEvent(Main(), &tip);
    QCOMPARE(ProgramFrame()->statusBar()->currentMessage(), QStringLiteral("建立新文档"));
  }

  // A status pane's new text is painted with the window's next paint, not
  // on its own: over a three-dimensional run every paint of the window
  // composes all of it, so the panes go with the frame.
  void statusPaneTextWaitsForTheWindowsPaint() {
    QVERIFY(Start());
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    auto* field = qobject_cast<CChild1Frame*>(OpenField()->FirstView()->GetParentFrame());
    QTest::qWait(50);
    PaintCounter counter;
    QLabel* pane = field->StatusPane(2);
    pane->installEventFilter(&counter);
    field->SetStatusPaneText(2, QStringLiteral("时间(秒)  0: 0: 1:  0"));
    // No paint yet: setting the text does not paint the pane at once, and QTRY then waits for the
    // window's next paint to reach it.
    QCOMPARE(counter.paints, 0);
    QTRY_VERIFY(counter.paints > 0);
    QCOMPARE(pane->text(), QStringLiteral("时间(秒)  0: 0: 1:  0"));
    // The filter comes off before counter goes out of scope.
    pane->removeEventFilter(&counter);
  }
};

// QTEST_MAIN makes the application object the widgets need and runs each slot between init and
// cleanup.
QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
