// The dialogs of program management and the template library, the source
// viewer and the text pane, on the offscreen platform; and sub-program
// files and module templates saved and loaded through the running view.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QSplitter>
#include <QtTest>
#include <functional>
#include <memory>

#include "ScriptedPrinting.h"
#include "ScriptedServices.h"
#include "resources/CommandIds.h"
#include "app/Documents.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "toolchain/EditDoc.h"
#include "toolchain/MyEditView.h"
#include "editor/BlockDialog.h"
#include "editor/ModuleFiles.h"
#include "editor/PaneText.h"
#include "editor/PrgView.h"
#include "editor/SubProgramDialogs.h"
#include "editor/TemplateDialogs.h"
#include "editor/VendrelView.h"
#include "editor/ViewPrg.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "platform/Folders.h"
#include "program/FileBytes.h"
#include "document/HeadlessProgramHost.h"
#include "tests/program/ProgramBuilder.h"

namespace {

// Delivers pending deleteLater deletions at once; cleanup calls it between destroying the app and
// destroying the scripted services, so objects the app scheduled for deletion are gone before the
// services are.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Builds one program per name, in the given order, with no blocks added. The dialogs check new
// names against these, so a name in the list counts as taken.
ProgramList ProgramsNamed(std::initializer_list<std::string_view> names) {
  ProgramList programs;
  for (std::string_view name : names) programs.push_back(std::make_unique<BlockList>(ProgramBuilder(name).Finish()));
  return programs;
}

// Writes the bytes to a file in the given temporary folder and returns its path. A failure aborts
// the whole run through qFatal, because QVERIFY returns void and cannot be used in a function that
// returns a value.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const Bytes& bytes) {
  const QString path = dir.filePath(name);
  if (!ReplaceFileContents(path.toStdString(), bytes)) qFatal("cannot write");
  return path;
}

// Item texts in list order, so a comparison checks both the contents of a list and its sorting.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

}  // namespace

// Runs each test against fresh temporary folders and fresh scripted services. The full application
// is built only by tests that call Start; the dialog and pane tests build their widgets directly.
class ProgramDialogsTest : public QObject {
  Q_OBJECT

 private:
  // Folder named by CORVAN_DATA_DIR. The view saves user templates here, under template/module.
  std::unique_ptr<QTemporaryDir> data_;
  // Separate folder for the files a test writes and for the paths it hands to the scripted file
  // chooser.
  std::unique_ptr<QTemporaryDir> files_;
  // Scripted message boxes and file choosers: they record what was shown and asked, and answer
  // from the queued answers and choices.
  std::unique_ptr<ScriptedServices> services_;
  // Stays null unless Start runs. Doc, View and Run dereference it, so only tests that called
  // Start may use them.
  std::unique_ptr<CVendrelApp> app_;

  ScriptedMessages& Boxes() { return *services_->messages; }
  ScriptedFileDialogs& Dialogs() { return *services_->dialogs; }
  // The program document the application opened at start.
  CVendrelDoc& Doc() const { return qobject_cast<ProgramDocument*>(app_->ProgramDocument())->Program(); }
  CVendrelView* View() const { return qobject_cast<CVendrelView*>(app_->ProgramDocument()->FirstView()); }
  // Sends the command id through the main frame's router, as a menu item or toolbar button would,
  // and returns what Execute reports.
  bool Run(int id) { return app_->MainFrame()->Router().Execute(id); }
  // Program names in document order, taken from the blocks with ProgramName.
  QStringList Names() const {
    QStringList names;
    for (const auto& program : Doc().m_programs) names << QString::fromStdString(ProgramName(*program));
    return names;
  }
  // InitInstance gets an empty argument list, so no file is opened at start.
  void Start() {
    app_ = std::make_unique<CVendrelApp>();
    QVERIFY(app_->InitInstance({}));
  }
  // User templates live under the data folder and built-in ones under "template" beside the
  // program. The folder name and extension passed here match the file the view writes in
  // moduleTemplatesThroughTheView.
  TemplateLibrary Library() const {
    return TemplateLibrary(data_->path().toStdString(),
                           QDir(ProgramFolder()).filePath(QStringLiteral("template")).toStdString(), "module", "zqfuntempl",
                           kModuleTemplateFileKind);
  }

 private slots:
  // The environment variable is set before any application exists, so an application built later
  // in the test uses the fresh data folder.
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    files_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    services_ = std::make_unique<ScriptedServices>();
  }

  // The application goes first, while the services it may call still exist.
  void cleanup() {
    app_.reset();
    FlushDeletes();
    services_.reset();
  }

  void newSubProgramDialogImportsAndRefuses() {
    const ProgramList programs = ProgramsNamed({"主程序1", "Turn"});
    ProgramBuilder saved("move");
    saved.Add(BLOCK_FORWARD);
    // A well-formed sub-program file named "move" that holds one forward block.
    const QString good = WriteFile(*files_, QStringLiteral("move.sub"), WriteSubProgramFile(saved.Finish(), "move"));
    // Bytes that are not a sub-program file.
    const QString hostile = WriteFile(*files_, QStringLiteral("bad.sub"), Bytes{1, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0, 0});

    CNewFunc dialog(programs);
    // The dialog opens in new mode.
    QVERIFY(dialog.NewButton()->isChecked());
    // The path the scripted file chooser will return.
    Dialogs().choices = {good};
    // Clicking the import button both switches the dialog to import mode and opens the file
    // chooser. The name field is then filled with the program name stored in the file.
    dialog.ImportButton()->click();
    QVERIFY(dialog.ImportMode());
    QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("move"));
    // The filter uses the MFC-style "|"-separated form.
    QCOMPARE(Dialogs().requests.back().filter, QStringLiteral("子程序文件(*.sub)|*.sub||"));

    // A file that is no sub-program file: refused, the name emptied.
    Dialogs().choices = {hostile};
    // OnImport is called directly: the dialog is already in import mode, so only a new chooser
    // round is needed.
    dialog.OnImport();
    QCOMPARE(Boxes().shown, QStringList{QStringLiteral("无效的文件格式")});
    QVERIFY(dialog.NameEdit()->text().isEmpty());
    dialog.NameEdit()->setText(QStringLiteral("Go"));
    // A name alone is not enough in import mode. Because the last import failed, accept is refused
    // and the dialog stays open (Rejected).
    dialog.accept();
    QCOMPARE(Boxes().shown.back(), QStringLiteral("未选择子程序!"));
    QCOMPARE(Boxes().captions.back(), QStringLiteral("提示"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    Dialogs().choices = {good};
    dialog.OnImport();
    // A good import again, but the name collides with the existing program "Turn".
    dialog.NameEdit()->setText(QStringLiteral("Turn"));
    dialog.accept();
    QCOMPARE(Boxes().shown.back(), QStringLiteral("该名字已经存在!"));
    dialog.NameEdit()->setText(QStringLiteral("Go"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The dialog hands ownership of the imported blocks to the caller. Index 0 holds the block
    // Finish puts first, so the saved forward block is at index 1.
    std::unique_ptr<BlockList> imported = dialog.TakeImported();
    QVERIFY(imported != nullptr);
    QCOMPARE(imported->at(1)->m_nKind, BLOCK_FORWARD);
  }

  void renameDialogKeepsItsOwnName() {
    const ProgramList programs = ProgramsNamed({"主程序1", "Turn", "Go"});
    // The dialog is renaming "Turn", so that name does not count as taken, while the other
    // program's name "Go" does.
    CSubNameDlg dialog(programs, QStringLiteral("Turn"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("指定子程序名称"));
    dialog.NameEdit()->setText(QStringLiteral("Go"));
    dialog.accept();
    // This wording ends with "。", while the new-program dialog's message ends with "!".
    QCOMPARE(Boxes().shown, QStringList{QStringLiteral("该名字已经存在。")});
    dialog.NameEdit()->setText(QStringLiteral("Turn"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  void templateNameDialog() {
    const TemplateLibrary library = Library();
    QVERIFY(library.Write("walk", {1}));
    // The initial text has surrounding spaces, which the dialog trims (see Name at the end).
    CTemplateNameDlg dialog(library, QStringLiteral("  新的  "));
    // Each name here is refused with its message, and accept leaves the dialog open. A name of 65
    // characters is too long.
    const struct {
      QString name;
      QString box;
    } refused[] = {
        {QStringLiteral("   "), QStringLiteral("名称不能为空")},
        {QStringLiteral("../walk"), QStringLiteral("非法命名")},
        {QStringLiteral("我的主程序"), QStringLiteral("非法命名")},
        {QString(65, QLatin1Char('a')), QStringLiteral("模板名称太长。")},
    };
    for (const auto& r : refused) {
      dialog.NameEdit()->setText(r.name);
      dialog.accept();
      QCOMPARE(Boxes().shown.back(), r.box);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // An existing template: No keeps the dialog open, Yes replaces it.
    dialog.NameEdit()->setText(QStringLiteral(" walk "));
    // The first accept uses up the scripted No and stays open. The second finds no answers left
    // and goes on to replace the template, with the trimmed name.
    Boxes().answers = {MessageService::Answer::No};
    dialog.accept();
    QCOMPARE(Boxes().shown.back(), QStringLiteral("模板“walk”已存在，是否覆盖原来的模板？"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Name(), QStringLiteral("walk"));
  }

  void templateChooserListsSelectsAndDeletes() {
    const TemplateLibrary library = Library();
    QVERIFY(library.Write("walk", {1}));
    QVERIFY(library.Write("spin", {2}));
    // Opened for module templates; the built-in list comes from the program's template folder.
    CTemplateBrowseDlg dialog(library, TEMPLATE_IMAGE_MODULE);
    // The built-in templates come from beside the program.
    QCOMPARE(Texts(dialog.SystemList()), (QStringList{QStringLiteral("走正方形"), QStringLiteral("避障前进"),
                                                      QStringLiteral("鸣叫三次")}));
    // The user list is sorted by name: "spin" comes before "walk" though it was written second.
    QCOMPARE(Texts(dialog.UserList()), (QStringList{QStringLiteral("spin"), QStringLiteral("walk")}));
    QCOMPARE(dialog.UserList()->iconSize(), QSize(48, 48));

    // Accepting with nothing selected in either list is refused.
    dialog.accept();
    QCOMPARE(Boxes().shown.back(), QStringLiteral("请选择一个模板。"));
    // Deleting needs a selection in the user list.
    dialog.DeleteButton()->click();
    QCOMPARE(Boxes().shown.back(), QStringLiteral("请选择需要删除的用户模板。"));

    dialog.UserList()->item(0)->setSelected(true);
    // No keeps the file. The second click finds no scripted answer left and deletes both the file
    // and its list item.
    Boxes().answers = {MessageService::Answer::No};
    dialog.DeleteButton()->click();
    QCOMPARE(Boxes().shown.back(), QStringLiteral("是否删除用户模板“spin”？"));
    QVERIFY(library.Exists("spin"));
    dialog.DeleteButton()->click();
    QVERIFY(!library.Exists("spin"));
    QCOMPARE(Texts(dialog.UserList()), QStringList{QStringLiteral("walk")});

    // Taking the focus clears the other list's selection: the user's
    // template is the one chosen.
    dialog.show();
    dialog.SystemList()->setFocus();
    dialog.SystemList()->item(1)->setSelected(true);
    dialog.UserList()->setFocus();
    QTRY_VERIFY(dialog.SystemList()->selectedItems().isEmpty());
    dialog.UserList()->item(0)->setSelected(true);
    // Only the user list has a selection now, so the chosen template is the user's.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChosenName(), QStringLiteral("walk"));
    QVERIFY(!dialog.ChosenIsSystem());
  }

  void sourceViewerShowsOneMainProgramWithItsSubPrograms() {
    // A document without the application, backed by the headless host.
    HeadlessProgramHost host;
    CVendrelDoc doc(host);
    doc.OnNewDocument();
    // One main program from OnNewDocument, a second one here, and then sub-program "A".
    doc.NewMainProgram();
    doc.AddProgram("A");
    CViewPrg dialog(doc.m_programs);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("源程序"));
    // The combo lists only the main programs, not the sub-program.
    QCOMPARE(dialog.MainProgramList()->count(), 2);
    QCOMPARE(dialog.MainProgramList()->itemText(1), QStringLiteral("2号主程序"));
    dialog.MainProgramList()->setCurrentIndex(1);
    // Switching the combo rebuilds the text. That text begins with the sub-program, emitted as
    // sub1, and cannot be edited.
    QVERIFY(dialog.Text()->toPlainText().startsWith(QStringLiteral("void sub1(){\n")));
    QVERIFY(dialog.Text()->isReadOnly());
  }

  void paneMarksTheBlockAndGivesBackItsLineEnds() {
    CPrgView pane(nullptr);
    // Offsets count every character of the original text, with both \r and \n: 主程序 is 0–2, \r\n is
    // 3–4, ab is 5–6, \r\n is 7–8, so 9..11 is "cd". The pane drops each \r, so it must select
    // 7..9 of its own text.
    pane.SetProgramText("主程序\r\nab\r\ncd\r\n", 9, 11);
    QCOMPARE(pane.Editor()->toPlainText(), QStringLiteral("主程序\nab\ncd\n"));
    QCOMPARE(pane.Editor()->textCursor().selectedText(), QStringLiteral("cd"));
    // Reading back restores the \r\n line ends, so the round trip gives exactly the text that was
    // set.
    QCOMPARE(pane.ProgramText(), std::string("主程序\r\nab\r\ncd\r\n"));
  }

  // Each new text reaches the pane as the changed part only; the pane then
  // looks exactly as one that got the whole text at once.
  void paneTakesEachTextAsAWholeNewTextWouldLeaveIt() {
    std::string lines;
    // 300 lines, each with non-ASCII characters, so byte offsets and character offsets differ
    // throughout.
    for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + " 主程序\r\n";
    std::string inserted = lines;
    inserted.insert(lines.find("line 150 "), "Forward(10,500);\r\n");
    std::string longLine = lines;
    // One 400-character line, so the 300-pixel-wide pane gets a horizontal scroll range.
    longLine.insert(lines.find("line 20 "), std::string(400, 'x') + "\r\n");
    struct Step {
      const char* name;
      std::string text;
      int markStart, markEnd;
      bool typeFirst;
    };
    // Marks of -1 mean nothing is marked. The steps run in order on one pane, so each one is
    // applied on top of the previous text.
    const Step steps[] = {
        {"first text", lines, -1, -1, false},
        {"a line inserted, marked", inserted, 2470, 2486, false},
        {"the same text, the mark at the top", inserted, 0, 4, false},
        {"the line removed, nothing marked", lines, -1, -1, false},
        {"after typing in the pane", inserted, 2470, 2486, true},
        {"a long line far from the mark", longLine, 5000, 5005, false},
        {"outside the basic plane", "\xF0\x9F\x99\x82\r\n" + lines, 1, 3, false},
        {"empty", "", -1, -1, false},
    };
    CPrgView pane(nullptr);
    // The pane is given a size and shown, so the scroll bar values compared below are real.
    pane.resize(300, 200);
    pane.show();
    for (const Step& step : steps) {
      const QByteArray name(step.name);
      // A user edit in the pane before the next text arrives. It is undoable, and the next
      // SetProgramText must overwrite it and leave no undo history.
      if (step.typeFirst) {
        QTextCursor typing = pane.Editor()->textCursor();
        typing.setPosition(10);
        typing.insertText(QStringLiteral("typed "));
      }
      pane.SetProgramText(step.text, step.markStart, step.markEnd);
      // The whole text set into a new pane, the mark selected and shown.
      CPrgView fresh(nullptr);
      fresh.resize(300, 200);
      fresh.show();
      // ToPaneText gives the pane's form of the text and the marks moved to match it, as in the
      // 9..11 to 7..9 example above.
      const PaneText whole = ToPaneText(step.text, step.markStart, step.markEnd);
      fresh.Editor()->setPlainText(QString::fromStdString(whole.text));
      if (whole.markStart >= 0) {
        QTextCursor mark = fresh.Editor()->textCursor();
        mark.setPosition(whole.markStart);
        mark.setPosition(whole.markEnd, QTextCursor::KeepAnchor);
        fresh.Editor()->setTextCursor(mark);
        fresh.Editor()->ensureCursorVisible();
      }
      QVERIFY2(pane.Editor()->toPlainText() == fresh.Editor()->toPlainText(), name);
      QVERIFY2(pane.ProgramText() == step.text, name);
      QVERIFY2(pane.Editor()->textCursor().selectionStart() == fresh.Editor()->textCursor().selectionStart(), name);
      QVERIFY2(pane.Editor()->textCursor().selectionEnd() == fresh.Editor()->textCursor().selectionEnd(), name);
      QVERIFY2(pane.Editor()->verticalScrollBar()->value() == fresh.Editor()->verticalScrollBar()->value(), name);
      QVERIFY2(pane.Editor()->horizontalScrollBar()->value() == fresh.Editor()->horizontalScrollBar()->value(), name);
      // Applying only the changed part must not leave undo steps behind, including after the typed
      // edit.
      QVERIFY2(!pane.Editor()->document()->isUndoAvailable(), name);
    }
  }

  // The pane starts closed and takes its fixed font only when it first has
  // room or scrolls to a mark: opened, it looks as a pane that had the font
  // from the start, whatever it was given while closed.
  void aClosedPaneOpensAsIfItHadItsFontAllAlong() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + " 主程序\r\n";
    text.insert(text.find("line 120 "), std::string(300, 'x') + "\r\n");
    const auto lineStart = static_cast<int>(QString::fromStdString(text.substr(0, text.find("line 150 "))).size());
    struct Case {
      const char* name;
      int markStart;
      int markEnd;
    };
    const Case cases[] = {{"nothing marked", -1, -1}, {"a mark far down", lineStart + 5, lineStart + 8}};
    for (const Case& step : cases) {
      const QByteArray name(step.name);
      struct Frame {
        QSplitter splitter;
        // Made without a parent. addWidget then gives it to the splitter, which deletes it.
        CPrgView* pane = new CPrgView(nullptr);
        explicit Frame(bool fontFirst) {
          // The reference frame sets the fixed font before anything else happens.
          if (fontFirst) pane->Editor()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
          splitter.addWidget(new QWidget);
          splitter.addWidget(pane);
          splitter.resize(500, 300);
          // The pane column gets zero width, which is the closed state.
          splitter.setSizes({500, 0});
          splitter.show();
        }
      };
      Frame deferred(false);
      Frame fromTheStart(true);
      for (Frame* frame : {&deferred, &fromTheStart}) {
        QVERIFY2(QTest::qWaitForWindowExposed(&frame->splitter), name);
        // The text arrives while the pane is closed; the next line then opens the pane.
        frame->pane->SetProgramText(text, step.markStart, step.markEnd);
        frame->splitter.setSizes({200, 300});
      }
      const QPlainTextEdit* opened = deferred.pane->Editor();
      const QPlainTextEdit* reference = fromTheStart.pane->Editor();
      QVERIFY2(opened->font() == reference->font(), name);
      QVERIFY2(opened->textCursor().selectionStart() == reference->textCursor().selectionStart(), name);
      QVERIFY2(opened->textCursor().selectionEnd() == reference->textCursor().selectionEnd(), name);
      QVERIFY2(opened->verticalScrollBar()->value() == reference->verticalScrollBar()->value(), name);
      // The horizontal maximum depends on the font, so equal maximums show that the deferred pane
      // took the same font.
      QVERIFY2(opened->horizontalScrollBar()->maximum() == reference->horizontalScrollBar()->maximum(), name);
      QVERIFY2(opened->horizontalScrollBar()->value() == reference->horizontalScrollBar()->value(), name);
    }
  }

  // A pane that was never open keeps an unmarked text out of its box until
  // someone looks at the box: whoever looks finds the last text in it, as
  // if it had been there all along; a marked text goes in at once.
  void aNeverOpenedPaneHandsOverItsLastTextToWhoeverLooks() {
    const std::string first = "void main(){\r\n}\r\n";
    const std::string last = "void main(){\r\n  Forward(10,500);\r\n}\r\n";
    // What the box should hold once the text goes in.
    const QString shown = QString::fromStdString(ToPaneText(last, -1, -1).text);
    struct Case {
      const char* name;
      std::function<QString(CPrgView&, QSplitter&)> look;
      // Each look reaches the pane a different way; afterwards the box must hold the last text,
      // with the cursor at the top.
      QString expected;
    };
    const Case cases[] = {
        {"read back", [](CPrgView& pane, QSplitter&) { return QString::fromStdString(pane.ProgramText()); },
         QString::fromStdString(last)},
        {"the box asked for", [](CPrgView& pane, QSplitter&) { return pane.Editor()->toPlainText(); }, shown},
        {"the box focused",
         [](CPrgView& pane, QSplitter&) {
           // Found as a child widget, so the look goes to the box itself rather than through the
           // pane's own calls.
           auto* box = pane.findChild<QPlainTextEdit*>();
           // The focus event is sent straight to the box, as a tab into it would deliver it.
           QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
           QApplication::sendEvent(box, &focus);
           return box->toPlainText();
         },
         shown},
        {"the pane opened",
         [](CPrgView& pane, QSplitter& splitter) {
           splitter.setSizes({200, 300});
           return pane.findChild<QPlainTextEdit*>()->toPlainText();
         },
         shown},
    };
    for (const Case& step : cases) {
      const QByteArray name(step.name);
      QSplitter splitter;
      // Owned by the splitter once added.
      auto* pane = new CPrgView(nullptr);
      // The chart's column, which has the focus.
      auto* chart = new QWidget;
      chart->setFocusPolicy(Qt::StrongFocus);
      splitter.addWidget(chart);
      splitter.addWidget(pane);
      splitter.resize(500, 300);
      splitter.setSizes({500, 0});
      chart->setFocus();
      splitter.show();
      QVERIFY2(QTest::qWaitForWindowExposed(&splitter), name);
      pane->SetProgramText(first, -1, -1);
      // Two unmarked texts in a row: only the last one may end up in the box.
      pane->SetProgramText(last, -1, -1);
      const QPlainTextEdit* box = pane->findChild<QPlainTextEdit*>();
      // Nothing has been put in the box yet.
      QVERIFY2(box->toPlainText().isEmpty(), name);
      QVERIFY2(step.look(*pane, splitter) == step.expected, name);
      QVERIFY2(box->toPlainText() == shown, name);
      QVERIFY2(box->textCursor().position() == 0 && !box->textCursor().hasSelection(), name);
      QVERIFY2(box->verticalScrollBar()->value() == 0, name);
    }
    CPrgView pane(nullptr);
    pane.SetProgramText(first, -1, -1);
    // A marked text is put in at once, even though the pane was never shown, and its mark is
    // selected.
    pane.SetProgramText(last, 0, 4);
    QCOMPARE(pane.findChild<QPlainTextEdit*>()->textCursor().selectedText(), QStringLiteral("void"));
    QCOMPARE(pane.findChild<QPlainTextEdit*>()->toPlainText(), shown);
  }

  void subProgramFilesThroughTheView() {
    Start();
    // Adds a forward block to 主程序1, then selects its first block.
    View()->Controller().InsertFromPalette(BLOCK_FORWARD);
    View()->Controller().OnSelectionChanged({Doc().m_programs.front()->front().get()});
    const QString path = files_->filePath(QStringLiteral("move.sub"));
    Dialogs().choices = {path};
    QVERIFY(Run(Cmd::kSaveAsSubProgram));
    // The file chooser's suggested name.
    QCOMPARE(Dialogs().requests.back().initialName, QStringLiteral("子程序.sub"));
    QVERIFY(QFile::exists(path));
    // Saving as a sub-program does not add a program to the document.
    QCOMPARE(Names(), QStringList{QStringLiteral("主程序1")});

    // Imported through 新建程序 in the sub-program group.
    QVERIFY(Run(Cmd::kViewSubPrograms));
    // Takes the place of the modal exec: it drives the dialog and returns the result code the view
    // acts on.
    View()->SetDialogRunner([&](QDialog& dialog) {
      auto& newFunc = dynamic_cast<CNewFunc&>(dialog);
      Dialogs().choices = {path};
      newFunc.ImportButton()->click();
      newFunc.accept();
      return newFunc.result();
    });
    QVERIFY(Run(Cmd::kNewProgram));
    QCOMPARE(Names(), (QStringList{QStringLiteral("主程序1"), QStringLiteral("move")}));
    QCOMPARE(Doc().m_programs[1]->at(1)->m_nKind, BLOCK_FORWARD);
    // The program drawer lists the new sub-program as its second item.
    QCOMPARE(View()->DrawerList(kProgramDrawer).GetItemText(1), QStringLiteral("move"));

    // A hostile file is refused in the dialog and changes nothing.
    const QString hostile = WriteFile(*files_, QStringLiteral("bad.sub"), Bytes{1, 0, 0, 0, 3, 0, 0xFF, 0xFF, 0});
    View()->SetDialogRunner([&](QDialog& dialog) {
      auto& newFunc = dynamic_cast<CNewFunc&>(dialog);
      Dialogs().choices = {hostile};
      newFunc.OnImport();
      newFunc.NameEdit()->setText(QStringLiteral("bad"));
      newFunc.accept();
      return newFunc.result();
    });
    // Recorded so that the refused import can be shown to leave it unchanged.
    const int undoBefore = Doc().HasSnapshot(false);
    QVERIFY(Run(Cmd::kNewProgram));
    // The messages accumulate over the whole test. Both appear only now: the failed import, then
    // the refused accept.
    QCOMPARE(Boxes().shown, (QStringList{QStringLiteral("无效的文件格式"), QStringLiteral("未选择子程序!")}));
    QCOMPARE(Names(), (QStringList{QStringLiteral("主程序1"), QStringLiteral("move")}));
    QCOMPARE(int(Doc().HasSnapshot(false)), undoBefore);
  }

  void moduleTemplatesThroughTheView() {
    Start();
    View()->Controller().InsertFromPalette(BLOCK_TURN);
    View()->Controller().OnSelectionChanged({Doc().m_programs.front()->front().get()});
    // The name dialog is answered with "spin" and accepted.
    View()->SetDialogRunner([](QDialog& dialog) {
      auto& name = dynamic_cast<CTemplateNameDlg&>(dialog);
      name.NameEdit()->setText(QStringLiteral("spin"));
      name.accept();
      return name.result();
    });
    QVERIFY(Run(Cmd::kSaveToTemplates));
    // The view saved the template into the data folder set in init.
    QVERIFY(QFile::exists(data_->filePath(QStringLiteral("template/module/spin.zqfuntempl"))));

    // Installs a runner that selects the template whose text matches exactly in the chosen list,
    // then accepts.
    const auto choose = [this](const QString& name, bool system) {
      View()->SetDialogRunner([name, system](QDialog& dialog) {
        auto& chooser = dynamic_cast<CTemplateBrowseDlg&>(dialog);
        QListWidget* list = system ? chooser.SystemList() : chooser.UserList();
        list->findItems(name, Qt::MatchExactly).front()->setSelected(true);
        chooser.accept();
        return chooser.result();
      });
    };
    choose(QStringLiteral("spin"), false);
    QVERIFY(Run(Cmd::kLoadFromTemplates));
    // Loaded while main programs are shown, the template becomes a new main program.
    QCOMPARE(Names(), (QStringList{QStringLiteral("主程序1"), QStringLiteral("主程序2")}));
    QCOMPARE(Doc().m_programs[1]->at(1)->m_nKind, BLOCK_TURN);

    // A built-in template into the sub-programs.
    QVERIFY(Run(Cmd::kViewSubPrograms));
    choose(QStringLiteral("走正方形"), true);
    QVERIFY(Run(Cmd::kLoadFromTemplates));
    // Loaded while sub-programs are shown, a built-in template becomes a sub-program that takes
    // the template's name.
    QCOMPARE(Names().back(), QStringLiteral("走正方形"));
    QVERIFY(Boxes().shown.isEmpty());
    const std::string text = Doc().GetProgramText();
    QVERIFY(text.find("void sub1(){\r\n") != std::string::npos);
  }

  // The entries of the view into the property dialogs, the printed grid
  // and the code editor.
  void propertiesPrintingAndTheCodeEditor() {
    Start();
    VendrelViewController& view = View()->Controller();
    // The delay lands at index 1, after the start block.
    view.InsertFromPalette(BLOCK_DELAY);
    CBlock* delay = Doc().m_programs.front()->at(1).get();
    int dialogs = 0;
    int blockDialogs = 0;
    // Counts every dialog the view runs, and the block-property ones among them, accepting each.
    View()->SetDialogRunner([&](QDialog& dialog) {
      ++dialogs;
      if (dynamic_cast<BlockDialog*>(&dialog) != nullptr) ++blockDialogs;
      dialog.accept();
      return dialog.result();
    });
    // Cleared so that the next check sees only the snapshot from accepting the property dialog.
    Doc().EmptyUndoStacks();
    view.OnBlockDoubleClicked(Doc().m_programs.front().get(), delay);
    QCOMPARE(dialogs, 1);
    QCOMPARE(blockDialogs, 1);
    QVERIFY(Doc().HasSnapshot(false));

    // A call's double click shows the program it calls.
    Doc().AddProgram("A");
    view.ShowCalledProgram(0);
    // The drawer is refilled, so "A" appears in it as item 1.
    View()->ClearProgramDrawer();
    Doc().FillProgramDrawer();
    // Inserting from the program drawer puts a call to "A" in 主程序1.
    view.OnPaletteItem(kProgramDrawer, 1);
    CBlock* call = Doc().m_programs.front()->at(1).get();  // after the start block
    QCOMPARE(call->m_nKind, BLOCK_CALL);
    view.OnBlockDoubleClicked(Doc().m_programs.front().get(), call);
    // The double click on a call runs no dialog; instead it makes the called program current and
    // shows the sub-program chart.
    QCOMPARE(dialogs, 1);
    QCOMPARE(Doc().m_pCurrent, Doc().m_programs[1].get());
    QVERIFY(View()->SubChart().isVisibleTo(View()));
    QVERIFY(!Doc().HasSnapshot(false));

    // 编辑代码: a new C-source document with the pane's text.
    QVERIFY(Run(Cmd::kEditCode));
    // 编辑代码 opens a new, unsaved C-source document whose text already holds the program source.
    auto* source = qobject_cast<CEditDoc*>(app_->SourceTemplate()->FirstDocument());
    QVERIFY(source != nullptr);
    QVERIFY(source->IsModified());
    QVERIFY(source->EditView()->Text().contains(QStringLiteral("void sub1()")));

    // Print preview of the displayed group.
    const QString pdf = files_->filePath(QStringLiteral("grid.pdf"));
    // Scripted printing: the preview is rendered into this PDF.
    ScriptedPrinting printing(pdf);
    // Sent to the controller directly rather than through the router.
    View()->Controller().Execute(Cmd::kFilePrintPreview);
    QCOMPARE(printing.dialogs->previews, 1);
    QVERIFY(QFileInfo(pdf).size() > 0);
  }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets need. The .moc include that
// follows is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ProgramDialogsTest)
#include "ProgramDialogsTest.moc"
