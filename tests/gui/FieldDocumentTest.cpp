// The field window's document commands in the program: open and save,
// recent fields, link, edit commands, the object dialogs and map templates.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ScriptedServices.h"
#include "resources/CommandIds.h"
#include "app/Documents.h"
#include "app/MainFrame.h"
#include "app/Frames.h"
#include "app/MenuTables.h"
#include "app/VendrelApp.h"
#include "controls/CorvanToolBar.h"
#include "controls/ToolbarTables.h"
#include "editor/TemplateDialogs.h"
#include "field/FieldFile.h"
#include "fieldview/AddObjectDialogs.h"
#include "fieldview/FieldUndoStacks.h"
#include "fieldview/FieldViewCommands.h"
#include "fieldview/FieldWindowCommands.h"
#include "fieldview/MapTemplate.h"
#include "fieldview/MakeCar.h"
#include "fieldview/MapTemplateDialog.h"
#include "fieldview/ModifyObjectDialogs.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "program/FileBytes.h"
#include "program/RecentFileList.h"

namespace {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a byte
// mismatch in the caller's comparison instead of stopping the test here.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open is recorded as a test failure, and QVERIFY returns from this helper only, so the
// calling test goes on with the file unwritten.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Seed fields come from the folder the build passes in CORVAN_FIELD_SEEDS; a missing seed reads as
// empty bytes through ReadAll.
QByteArray Seed(const char* name) {
  return ReadAll(QStringLiteral(CORVAN_FIELD_SEEDS "/") + QString::fromUtf8(name));
}

// Passes stored bytes through the field reader and writer, so tests compare saved files with what
// the program itself writes rather than with the seed as stored. The reader's result is not
// checked here.
QByteArray AsWritten(const QByteArray& stored) {
  FieldObjectLists field;
  ReadFieldBody(std::span(reinterpret_cast<const std::uint8_t*>(stored.constData()), static_cast<std::size_t>(stored.size())),
                field);
  const Bytes bytes = StoreFieldBody(field);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Sums the sizes of every list in the field, so an empty field gives zero whatever the number of
// lists.
std::size_t ObjectCount(const FieldObjectLists& field) {
  std::size_t n = 0;
  for (const ThingList& list : field.lists) n += list.size();
  return n;
}

// The program with its field window open and in front.
struct Program {
  // Data folder that CORVAN_DATA_DIR points at; the tests find Simulate.lls, defaultmap.def and
  // the template folder under it.
  QTemporaryDir data;
  // Folder for the maps and programs each test writes and opens itself.
  QTemporaryDir files;
  ScriptedServices services;
  // Held by pointer so a test can destroy the application and build a new one against the same
  // data folder.
  std::unique_ptr<CVendrelApp> app;

  // The data folder is set before the application is built so that it reads and writes only there.
  // The recent field list is global and outlives each Program, so it is emptied first. When
  // InitInstance fails, OnSimulate is skipped and FieldDoc stays null, which the first test
  // checks.
  Program() {
    qputenv("CORVAN_DATA_DIR", data.path().toUtf8());
    g_recentFieldFiles.Clear();
    app = std::make_unique<CVendrelApp>();
    if (!app->InitInstance({})) return;
    app->OnSimulate();
  }
  ~Program() {
    // Nothing is left to ask about on the way out.
    if (CSimulateDoc* field = FieldDoc()) field->SetModifiedFlag(false);
    if (Document* program = app->ProgramDocument()) program->SetModifiedFlag(false);
  }
  // Null until the field window exists; View and Field below dereference it without a check.
  CSimulateDoc* FieldDoc() const { return app->FieldDocument(); }
  CSimulateView& View() const { return *FieldDoc()->View(); }
  FieldObjectLists& Field() const { return *View().core().field(); }
  CommandRouter& Router() const { return app->MainFrame()->Router(); }
  // Paths are made under the test's own folder, so names like "maps.map" never touch the working
  // directory.
  QString File(const char* name) const { return files.filePath(QString::fromUtf8(name)); }
  // The cast is dereferenced unchecked; the tests rely on the application's program document being
  // a ProgramDocument.
  ProgramDocument& ProgramDoc() const { return *qobject_cast<ProgramDocument*>(app->ProgramDocument()); }
  void SetProgramModified(bool modified) const { app->ProgramDocument()->SetModifiedFlag(modified); }
  // Dialogs are answered by `answer`, which gets each one as it would open.
  void AnswerDialogs(std::function<int(QDialog&)> answer) { View().commands().SetDialogRunner(std::move(answer)); }
};

}  // namespace

// Each slot builds its own Program, so no field, document or data folder carries from one test to
// the next.
class FieldDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void aFieldFileOpensAndSavesUnchangedAndIsRemembered() {
    Program p;
    QVERIFY(p.FieldDoc() != nullptr);
    const QString in = p.File("mixed.map");
    const QString out = p.File("copy.map");
    // As the program writes it (a fire put out in the seed is stored burning).
    const QByteArray written = AsWritten(Seed("mixed.map"));
    // Writing the program's own form makes the save-as comparison further down an exact byte
    // match.
    WriteAll(in, written);
    // Choices are taken in order: the open dialog gets `in`, the save-as dialog gets `out`.
    p.services.dialogs->choices = {in, out};
    QVERIFY(p.Router().Execute(Cmd::kFileOpen));
    QCOMPARE(p.FieldDoc()->GetPathName(), in);
    QVERIFY(ObjectCount(p.Field()) > 0);
    QVERIFY(!p.FieldDoc()->IsModified());
    QCOMPARE(QString::fromStdString(g_recentFieldFiles.Entries().at(0)), in);
    // A successful open writes the recent field list to Simulate.lls in the data folder.
    QVERIFY(QFile::exists(p.data.filePath(QStringLiteral("Simulate.lls"))));
    QCOMPARE(p.services.dialogs->requests.at(0).filter, QStringLiteral("场地文件(*.map)|*.map||"));

    // Save-as moves the document to `out` and puts `out` at the head of the recent list, ahead of
    // `in`.
    QVERIFY(p.Router().Execute(Cmd::kFileSaveAs));
    QCOMPARE(ReadAll(out), written);
    QCOMPARE(p.FieldDoc()->GetPathName(), out);
    QCOMPARE(QString::fromStdString(g_recentFieldFiles.Entries().at(0)), out);
    QVERIFY(p.services.messages->shown.isEmpty());
  }

  void aFileThatDoesNotReadLeavesAnEmptyUntitledField() {
    Program p;
    const QString bad = p.File("bad.map");
    // Four bytes that the field reader refuses.
    WriteAll(bad, QByteArray("\x07\0\0\0", 4));
    p.services.dialogs->choices = {bad};
    QVERIFY(p.Router().Execute(Cmd::kFileOpen));
    // Exactly one message; the failed open then leaves an empty, untitled, unmodified field and
    // adds nothing to the recent list.
    QCOMPARE(p.services.messages->shown, QStringList{QStringLiteral("文件错误！")});
    QVERIFY(p.FieldDoc()->GetPathName().isEmpty());
    QVERIFY(!p.FieldDoc()->IsModified());
    QCOMPARE(ObjectCount(p.Field()), std::size_t{0});
    QVERIFY(g_recentFieldFiles.Entries().empty());
  }

  void recentFieldsOpenAndForgetMissingFiles() {
    Program p;
    const QString good = p.File("good.map");
    const QString gone = p.File("gone.map");
    const QString bad = p.File("bad.map");
    WriteAll(good, Seed("mixed.map"));
    WriteAll(bad, QByteArray("not a field"));
    // Each path is added at the front, so the list ends as bad, gone, good and kRecentFirst + 1
    // picks its second entry.
    for (const QString& path : {good, gone, bad}) AddToRecentFileList(g_recentFieldFiles, path.toStdString());
    // Newest first: bad, gone, good.
    QVERIFY(p.Router().Execute(Cmd::kRecentFirst + 1));
    // The missing file gets its own message and is dropped, leaving two entries.
    QCOMPARE(p.services.messages->shown, QStringList{QStringLiteral("找不到文件“%1”。").arg(gone)});
    QCOMPARE(g_recentFieldFiles.Size(), std::size_t{2});

    // With gone dropped the list is bad, good, so the second entry is now good.
    QVERIFY(p.Router().Execute(Cmd::kRecentFirst + 1));
    QCOMPARE(p.FieldDoc()->GetPathName(), good);
    QVERIFY(ObjectCount(p.Field()) > 0);
    QCOMPARE(QString::fromStdString(g_recentFieldFiles.Entries().at(0)), good);

    // A file that is no field: the reading step's message alone.
    p.services.messages->shown.clear();
    // Opening good moved it to the front (good, bad), so the second entry is now bad.
    QVERIFY(p.Router().Execute(Cmd::kRecentFirst + 1));
    QCOMPARE(p.services.messages->shown, QStringList{QStringLiteral("文件错误！")});
    QVERIFY(p.FieldDoc()->GetPathName().isEmpty());
    QCOMPARE(ObjectCount(p.Field()), std::size_t{0});
  }

  void linkSavesAnUntitledFieldAndMarksTheProgramModified() {
    Program p;
    CVendrelDoc& program = p.ProgramDoc().Program();
    // The program gets a path first; the map is then saved in the same folder as run.rbt, and the
    // link is expected to hold its bare file name.
    QVERIFY(program.OnSaveDocument(p.File("run.rbt").toStdString()));
    p.SetProgramModified(false);
    // Two Yes answers: one for each question the link asks before it saves the untitled field.
    p.services.messages->answers = {MessageService::Answer::Yes, MessageService::Answer::Yes};
    p.services.dialogs->choices = {p.File("maps.map")};
    QVERIFY(p.Router().Execute(Cmd::kLinkToProgram));
    QCOMPARE(program.m_strFieldPath, std::string("maps.map"));
    QVERIFY(p.ProgramDoc().IsModified());
    // Linking saved the field to the chosen path as well as recording it in the program.
    QVERIFY(QFile::exists(p.File("maps.map")));

    // Linked already: the offer to unlink.
    p.SetProgramModified(false);
    // One Yes to the unlink question clears the stored path and marks the program modified again.
    p.services.messages->answers = {MessageService::Answer::Yes};
    QVERIFY(p.Router().Execute(Cmd::kLinkToProgram));
    QCOMPARE(p.services.messages->shown.last(),
             QStringLiteral("当前场地文件已经关联到当前程序图文件。\r\n\r\n是否取消关联？"));
    QVERIFY(program.m_strFieldPath.empty());
    QVERIFY(p.ProgramDoc().IsModified());
  }

  // Whichever command saves a new field under its first name, the field is
  // among the recent ones at once, in the menu and in the list file, and
  // so after a restart; the link's save is one such command.
  void aFieldFirstSavedThroughTheLinkIsRemembered() {
    // Here the program was never saved, and the link is expected to hold the whole path of the
    // map.
    Program p;
    const QString path = p.File("跑道.map");
    p.services.messages->answers = {MessageService::Answer::Yes, MessageService::Answer::Yes};
    p.services.dialogs->choices = {path};
    QVERIFY(p.Router().Execute(Cmd::kLinkToProgram));
    QCOMPARE(p.services.messages->shown.last(), QStringLiteral("新的场地文件需要保存之后才能关联，是否保存当前场地文件？"));
    QCOMPARE(p.ProgramDoc().Program().m_strFieldPath, path.toStdString());
    // The recent menu of the field's child frame holds exactly the one field just saved.
    const QList<QAction*> items = qobject_cast<CorvanChildFrame*>(p.View().GetParentFrame())->RecentFileMenu()->actions();
    QCOMPARE(items.size(), 1);
    QVERIFY(items.front()->text().endsWith(QStringLiteral("跑道.map")));

    p.SetProgramModified(false);
    // The modified flag is cleared first so destroying the application asks nothing. Emptying the
    // global list before InitInstance means what it holds afterwards can only come from the list
    // file.
    p.app.reset();
    g_recentFieldFiles.Clear();
    p.app = std::make_unique<CVendrelApp>();
    QVERIFY(p.app->InitInstance({}));
    QCOMPARE(g_recentFieldFiles.Entries(), std::vector<std::string>{path.toStdString()});
  }

  // A recent field list that cannot be written (a link in its place, a
  // full disk) is reported as the program's list is.
  void aRecentFieldListThatCannotBeWrittenIsReported() {
    Program p;
    // The list file is replaced by a link to a file that does not exist yet.
    QVERIFY(QFile::link(p.File("elsewhere"), p.data.filePath(QStringLiteral("Simulate.lls"))));
    p.services.dialogs->choices = {p.File("saved.map")};
    QVERIFY(p.Router().Execute(Cmd::kFileSaveAs));
    // The map itself is still saved; only the list write fails, with one message.
    QVERIFY(QFile::exists(p.File("saved.map")));
    QCOMPARE(p.services.messages->shown, QStringList{QStringLiteral("保存失败")});
    // The link's target is never created, so the list is not written through the link.
    QVERIFY(!QFile::exists(p.File("elsewhere")));
  }

  // Runs once with a plain data folder and once with defaultmap.def replaced by a link to a
  // missing file.
  void closingWritesTheDefaultMapEvenWhereItCannotBeWritten() {
    for (const bool writable : {true, false}) {
      Program p;
      FieldFixtureAdd(p.Field());
      const QString defaultMap = p.data.filePath(QStringLiteral("defaultmap.def"));
      if (!writable) QVERIFY(QFile::link(p.File("elsewhere"), defaultMap));
      // Cleared so closing asks no question; the default map is written regardless of the flag.
      p.FieldDoc()->SetModifiedFlag(false);
      QVERIFY(p.app->CloseFieldDocuments());
      QVERIFY(p.app->FieldDocument() == nullptr);
      if (writable) {
        FieldObjectLists read;
        const QByteArray bytes = ReadAll(defaultMap);
        ReadFieldBody(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())), read);
        // The one wall added above is what the default map holds after closing.
        QCOMPARE(ObjectCount(read), std::size_t{1});
      } else {
        // Closing still succeeds, and the link's target is never created.
        QVERIFY(!QFile::exists(p.File("elsewhere")));
      }
    }
  }

  void theObjectDialogsAreWiredToTheCommands() {
    Program p;
    int opened = 0;
    // 障碍物: the fourth radio is the Bezier wall.
    QStringList titles;
    // Both answer functions capture `opened` by reference, so it counts every dialog across them.
    p.AnswerDialogs([&](QDialog& d) {
      ++opened;
      titles << d.windowTitle();
      d.findChildren<QRadioButton*>().at(3)->setChecked(true);
      return int{QDialog::Accepted};
    });
    QVERIFY(p.Router().Execute(Cmd::kAddObstacle));
    QCOMPARE(titles, QStringList{QStringLiteral("障碍物")});
    QCOMPARE(p.View().core().edit().placeKind(), THING_BEZIER_WALL);
    // Only the command whose dialog set the place kind shows as checked.
    QVERIFY(p.Router().StateOf(Cmd::kAddObstacle).Checked());
    QVERIFY(!p.Router().StateOf(Cmd::kAddColourBand).Checked());
    p.AnswerDialogs([&](QDialog& d) {
      ++opened;
      // Accepts only the sensor source dialog, so the 添加 dialog is cancelled and leaves the kind
      // as the sensor source set it.
      return d.windowTitle() == QStringLiteral("传感源") ? int{QDialog::Accepted} : int{QDialog::Rejected};
    });
    QVERIFY(p.Router().Execute(Cmd::kAddSensorSource));
    QCOMPARE(p.View().core().edit().placeKind(), THING_LIGHT);
    QVERIFY(p.Router().Execute(Cmd::kAddObject));  // 添加 cancelled
    QCOMPARE(p.View().core().edit().placeKind(), THING_LIGHT);
    // One obstacle dialog, one sensor source dialog and one 添加 dialog.
    QCOMPARE(opened, 3);

    // 物体编辑 on the one selected object; a refusal keeps the dialog open.
    p.View().core().edit().ResetEditMode();
    CThing& wall = FieldFixtureAdd(p.Field());
    p.View().core().edit().SetSelection({&wall});
    QVERIFY(p.Router().StateOf(Cmd::kModifyObject).Enabled());
    // The width field is found by its object name. accept() checks the value: 1.5 is refused with
    // the message checked below, the result stays not accepted, and the second try with 44 goes
    // through into m_size1.
    p.AnswerDialogs([&](QDialog& d) {
      auto* width = d.findChild<QLineEdit*>(QStringLiteral("1024"));
      width->setText(QStringLiteral("1.5"));
      d.accept();
      if (d.result() == QDialog::Accepted) return int{QDialog::Accepted};
      width->setText(QStringLiteral("44"));
      d.accept();
      return d.result();
    });
    QVERIFY(p.Router().Execute(Cmd::kModifyObject));
    QCOMPARE(p.services.messages->shown.last(), QStringLiteral("宽度应该大于2!"));
    QCOMPARE(wall.m_size1, 44.0f);
    // A change made through the dialog marks the field modified.
    QVERIFY(p.FieldDoc()->IsModified());
  }

  void cutPasteSelectAllAndTheDeleteKey() {
    Program p;
    FieldFixtureAdd(p.Field());
    FieldFixtureAdd(p.Field(), THING_LIGHT);
    // With nothing selected cut is disabled.
    QVERIFY(!p.Router().StateOf(Cmd::kEditCut).Enabled());
    QVERIFY(p.Router().Execute(Cmd::kEditSelectAll));
    QVERIFY(p.Router().Execute(Cmd::kEditCut));
    QCOMPARE(ObjectCount(p.Field()), std::size_t{0});
    // Cut leaves the two objects for paste, which puts both back and selects them.
    QVERIFY(p.Router().StateOf(Cmd::kEditPaste).Enabled());
    QVERIFY(p.Router().Execute(Cmd::kEditPaste));
    QCOMPARE(ObjectCount(p.Field()), std::size_t{2});
    QCOMPARE(p.View().core().edit().selection().size(), std::size_t{2});

    // The key goes to the view itself rather than through a router command.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&p.View(), &press);
    // Polled, since the deletion may only happen after the event has been handled.
    QTRY_COMPARE(ObjectCount(p.Field()), std::size_t{0});
    // The deletion is one undo step, which brings back both objects.
    QVERIFY(p.Router().Execute(Cmd::kUndo));
    QCOMPARE(ObjectCount(p.Field()), std::size_t{2});
  }

  void mapTemplatesSaveAndLoadByClearOrMerge() {
    Program p;
    FieldFixtureAdd(p.Field());
    FieldFixtureAdd(p.Field());
    // 保存到模板库 under a name that would leave the folder, then a good one.
    p.AnswerDialogs([](QDialog& d) {
      auto& name = static_cast<CTemplateNameDlg&>(d);
      name.NameEdit()->setText(QStringLiteral("../escape"));
      name.accept();
      if (name.result() == QDialog::Accepted) return int{QDialog::Accepted};
      name.NameEdit()->setText(QStringLiteral("两堵墙"));
      name.accept();
      return name.result();
    });
    QVERIFY(p.Router().Execute(Cmd::kSaveToTemplates));
    const TemplateLibrary& library = p.View().commands().templates();
    QVERIFY(library.Exists("两堵墙"));
    QVERIFY(!QFile::exists(p.data.filePath(QStringLiteral("template/escape.zqmaptempl"))));
    // Saving to the template library adds no undo step.
    QVERIFY(!p.Router().StateOf(Cmd::kUndo).Enabled());

    struct Case {
      const char* button;
      std::size_t walls;
    };
    // Merge adds the template's two walls to the two already there: 2 + 2 = 4. Clear then empties
    // those four and loads the template's two, leaving 2.
    for (const Case c : {Case{"merge", 4}, Case{"clear", 2}}) {
      // A snapshot is pushed so undo is enabled before each load; the check after the load shows
      // loading empties the undo history.
      QVERIFY(p.View().core().PushUndoSnapshot());
      QStringList seen;
      p.AnswerDialogs([&](QDialog& d) {
        seen << d.windowTitle();
        // The first dialog is the browser, where the user template is chosen; the second asks for
        // the load mode and is answered by the button whose object name is "merge" or "clear".
        if (auto* browse = qobject_cast<CTemplateBrowseDlg*>(&d)) {
          const auto items = browse->UserList()->findItems(QStringLiteral("两堵墙"), Qt::MatchExactly);
          if (items.isEmpty()) return int{QDialog::Rejected};
          browse->UserList()->setCurrentItem(items.front());
          browse->accept();
          return browse->result();
        }
        // Buttons are found by object name; a missing one would make this dereference fail.
        d.findChild<QPushButton*>(QString::fromUtf8(c.button))->click();
        return d.result();
      });
      QVERIFY(p.Router().Execute(Cmd::kLoadFromTemplates));
      QCOMPARE(seen.size(), 2);
      QCOMPARE(seen.at(1), QStringLiteral("加载模式"));
      QCOMPARE(p.Field()[FieldList::Walls].size(), c.walls);
      QVERIFY(!p.Router().StateOf(Cmd::kUndo).Enabled());
      QVERIFY(p.FieldDoc()->IsModified());
    }

    // The built-in templates the build made load into an empty field
    // without asking how.
    ClearFieldLists(p.Field());
    // The browser is the only dialog expected here, since an empty field needs no choice between
    // merge and clear.
    QStringList seen;
    p.AnswerDialogs([&](QDialog& d) {
      seen << d.windowTitle();
      auto& browse = static_cast<CTemplateBrowseDlg&>(d);
      // Cancels when the build made no built-in templates, which then fails the object count
      // below.
      if (browse.SystemList()->count() == 0) return int{QDialog::Rejected};
      browse.SystemList()->setCurrentRow(0);
      browse.accept();
      return browse.result();
    });
    QVERIFY(p.Router().Execute(Cmd::kLoadFromTemplates));
    QCOMPARE(seen.size(), 1);
    QVERIFY(ObjectCount(p.Field()) > 0);
    QCOMPARE(p.services.messages->shown.size(), 1);  // the refused name only
  }

  // The field toolbar's 新建 is the field's own New: the program stays as it
  // is, and after the question about a modified field the same window shows
  // an empty, untitled field.
  void theToolbarNewStartsAnEmptyFieldAndKeepsTheProgram() {
    Program p;
    const QString map = p.File("two.map");
    FieldObjectLists two;
    // Two objects are stored to the map file, and a third is added after opening, so the field
    // holds 3.
    FieldFixtureAdd(two);
    FieldFixtureAdd(two, THING_LIGHT);
    const Bytes bytes = StoreFieldBody(two);
    WriteAll(map, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    p.services.dialogs->choices = {map};
    QVERIFY(p.Router().Execute(Cmd::kFileOpen));
    FieldFixtureAdd(p.Field());
    p.FieldDoc()->SetModifiedFlag(true);
    CVendrelDoc& program = p.ProgramDoc().Program();
    // The program is changed and marked modified so the test can show the field's New leaves both
    // alone.
    QVERIFY(program.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER) != nullptr);
    p.SetProgramModified(true);
    const Bytes programBefore = program.StoreProgramBytes();
    CSimulateDoc* field = p.FieldDoc();
    auto* frame = qobject_cast<CChild1Frame*>(p.View().GetParentFrame());
    QVERIFY(frame != nullptr);
    CorvanToolButton* newButton = nullptr;
    // The toolbar button is found by its command id; the last match wins.
    for (auto* button : frame->ToolBar()->findChildren<CorvanToolButton*>()) {
      if (button->Id() == Cmd::kFileNew) newButton = button;
    }
    QVERIFY(newButton != nullptr);
    // Enabled states are refreshed before the button is checked and clicked.
    p.Router().UpdateAll();
    QVERIFY(newButton->isEnabled());

    // Cancel at the save question leaves all three objects in place.
    p.services.messages->answers = {MessageService::Answer::Cancel};
    QTest::mouseClick(newButton, Qt::LeftButton);
    QCOMPARE(p.services.messages->shown, QStringList{QStringLiteral("是否保存对 %1 的更改?").arg(map)});
    QCOMPARE(ObjectCount(p.Field()), std::size_t{3});

    // No discards the changes: the same document and frame show an empty, untitled, unmodified
    // field after a second question only.
    p.services.messages->answers = {MessageService::Answer::No};
    QTest::mouseClick(newButton, Qt::LeftButton);
    QCOMPARE(p.FieldDoc(), field);
    QCOMPARE(p.View().GetParentFrame(), frame);
    QCOMPARE(ObjectCount(p.Field()), std::size_t{0});
    QVERIFY(p.FieldDoc()->GetPathName().isEmpty());
    QVERIFY(!p.FieldDoc()->IsModified());
    QCOMPARE(p.services.messages->shown.size(), 2);
    // The program's stored bytes and its modified flag are as they were before either click.
    QVERIFY(program.StoreProgramBytes() == programBefore);
    QVERIFY(p.ProgramDoc().IsModified());
    QCOMPARE(ReadAll(map).size(), qsizetype(bytes.size()));  // the file as it was
  }

  // While the robot builder page covers the field, no field command acts on
  // what is hidden: every one is greyed out in menus and toolbar, its key
  // does nothing, and leaving the page enables them again.
  void theRobotBuilderPageStopsEveryFieldCommand() {
    Program p;
    g_recentFieldFiles.Clear();
    // One recent entry makes kRecentFirst enabled and kRecentNone disabled in the idle field.
    AddToRecentFileList(g_recentFieldFiles, p.File("recent.map").toStdString());
    CThing& wall = FieldFixtureAdd(p.Field());
    FieldFixtureAdd(p.Field(), THING_LIGHT);
    p.View().core().edit().SetSelection({&wall});
    QVERIFY(p.Router().Execute(Cmd::kEditCopy));
    // The copy fills the clipboard and the snapshot gives one undo step, matching the idle column
    // below.
    QVERIFY(p.View().core().PushUndoSnapshot());

    // Each command of the field window with its state in the idle field:
    // one object selected, one undo step, field objects on the clipboard.
    struct Row {
      int id;
      bool idle;
    };
    const Row rows[] = {
        {Cmd::kFileNew, true},          {Cmd::kFileOpen, true},          {Cmd::kFileSave, true},
        {Cmd::kFileSaveAs, true},       {Cmd::kRecentFirst, true},       {Cmd::kRecentNone, false},
        {Cmd::kEditCut, true},          {Cmd::kEditCopy, true},          {Cmd::kEditPaste, true},
        {Cmd::kEditSelectAll, true},    {Cmd::kSaveToTemplates, true},   {Cmd::kLoadFromTemplates, true},
        {Cmd::kUndo, true},             {Cmd::kRedo, false},             {Cmd::kAddObstacle, true},
        {Cmd::kAddColourBand, true},    {Cmd::kAddSensorSource, true},   {Cmd::kAddObject, true},
        {Cmd::kDeleteObject, true},     {Cmd::kClearObjects, true},      {Cmd::kModifyObject, true},
        {Cmd::kSensorPositions, true},  {Cmd::kObstacleSensors, true},   {Cmd::kStartAngles, true},
        {Cmd::kSceneColours, true},     {Cmd::kColourSensorCount, true}, {Cmd::kLightSensorCount, true},
        {Cmd::kClearTrails, true},      {Cmd::kShowTrails, true},        {Cmd::kShowGrid, true},
        {Cmd::kToggleTrack, true},      {Cmd::kShowProgram, true},       {Cmd::kChooseMainPrograms, true},
        {Cmd::kStartSimulation, true},  {Cmd::kStart3D, true},           {Cmd::kPause, false},
        {Cmd::kStopSimulation, false},  {Cmd::kLedWindow, true},         {Cmd::kZoomOut, true},
        {Cmd::kZoomIn, true},           {Cmd::kLinkToProgram, true},
        // What stays: leaving the page, and the application's help.
        {Cmd::kFileClose, true},        {Cmd::kHelp, true},              {Cmd::kAppAbout, true},
    };
    // The only commands still enabled while the page is shown.
    const auto stays = [](int id) { return id == Cmd::kFileClose || id == Cmd::kHelp || id == Cmd::kAppAbout; };
    QSet<int> listed;
    for (const Row& row : rows) listed.insert(row.id);
    // Every menu entry, toolbar button and key with a positive id must have a row, so a field
    // command added without one fails here.
    for (const MenuEntry& entry : FieldFrameMenu()) {
      if (entry.id > 0) QVERIFY2(listed.contains(entry.id), qPrintable(QString::number(entry.id)));
    }
    for (const ToolbarButton& button : FieldToolbar()) {
      if (button.id > 0) QVERIFY2(listed.contains(button.id), qPrintable(QString::number(button.id)));
    }
    for (const auto& key : FieldFrameKeys()) QVERIFY2(listed.contains(key.first), qPrintable(QString::number(key.first)));

    // With the page shown a command is expected enabled only if it stays and is enabled in the
    // idle field; otherwise the idle column holds. Both the router state and the QAction are
    // checked.
    const auto check = [&](bool pageShown) {
      p.Router().UpdateAll();
      for (const Row& row : rows) {
        const bool expected = pageShown ? stays(row.id) && row.idle : row.idle;
        QVERIFY2(p.Router().StateOf(row.id).Enabled() == expected, qPrintable(QString::number(row.id)));
        QVERIFY2(p.Router().Action(row.id)->isEnabled() == expected, qPrintable(QString::number(row.id)));
      }
    };
    check(false);
    // This command shows the robot builder page over the field.
    QVERIFY(p.Router().Execute(Cmd::kSensorPositions));
    QVERIFY(p.View().BuilderShown());
    check(true);

    // Keys and clicks that reach the page change nothing behind it.
    const Bytes field = EncodeFieldSnapshot(p.Field());
    for (const int id : {Cmd::kUndo, Cmd::kEditSelectAll, Cmd::kEditPaste, Cmd::kStartSimulation, Cmd::kFileNew}) {
      // Triggering the action must change nothing, and Execute reports the command as not run.
      p.Router().Action(id)->trigger();
      QVERIFY(!p.Router().Execute(id));
    }
    CMakeCar* page = p.View().settingsCommands().builder();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(page, &del);
    // A spot of the page itself, well inside the field behind it.
    QPoint bare;
    for (int y = page->height() / 2; y > 30 && bare.isNull(); y -= 4) {
      for (int x = page->width() - 2; x > page->width() * 3 / 4 && bare.isNull(); x -= 4) {
        if (page->childAt(x, y) == nullptr) bare = QPoint(x, y);
      }
    }
    QVERIFY(!bare.isNull());
    QTest::mouseClick(page, Qt::LeftButton, {}, bare);
    // Lets any queued handling of the click run before the field is compared.
    QTest::qWait(50);
    QVERIFY(EncodeFieldSnapshot(p.Field()) == field);
    QVERIFY(p.View().core().edit().selection() == std::vector<CThing*>{&wall});
    QVERIFY(!p.View().core().InSimulation());

    // Closing leaves the page, and every command returns to its idle state.
    QVERIFY(p.Router().Execute(Cmd::kFileClose));
    QVERIFY(!p.View().BuilderShown());
    check(false);
    // The undo step pushed before the page was shown is still there and runs.
    QVERIFY(p.Router().Execute(Cmd::kUndo));
  }

  // The field window's file dialogs open in the folder of its document, and
  // an untitled field's in the program's folder.
  void fileDialogsOpenInTheDocumentsFolder() {
    Program p;
    QVERIFY(QDir(p.files.path()).mkdir(QStringLiteral("maps")));
    const QString maps = p.File("maps");
    CVendrelDoc& program = p.ProgramDoc().Program();
    // The saved program gives the untitled field a folder to start its dialogs in.
    QVERIFY(program.OnSaveDocument(p.File("run.rbt").toStdString()));
    // Collects the folder of each dialog request and clears them for the next round.
    const auto folders = [&p] {
      QStringList seen;
      for (const auto& request : p.services.dialogs->requests) seen << request.folder;
      p.services.dialogs->requests.clear();
      return seen;
    };
    // Opens the builder page, asks for one load and one save layout dialog, and closes the page:
    // two requests.
    const auto layoutDialogs = [&p] {
      QVERIFY(p.Router().Execute(Cmd::kSensorPositions));
      CMakeCar* page = p.View().settingsCommands().builder();
      page->OnLoadLayout();
      page->OnSaveLayout();
      QVERIFY(p.Router().Execute(Cmd::kFileClose));
    };

    QVERIFY(p.Router().Execute(Cmd::kFileOpen));
    QVERIFY(p.Router().Execute(Cmd::kFileSaveAs));
    layoutDialogs();
    // Open, save-as and the two layout dialogs: four requests, all in the program's folder while
    // the field is untitled.
    QCOMPARE(folders(), QStringList(4, p.files.path()));

    p.services.dialogs->choices = {maps + QStringLiteral("/a.map")};
    // Saving the untitled field asks for a name in the program's folder and moves the document
    // into maps.
    QVERIFY(p.Router().Execute(Cmd::kFileSave));
    QCOMPARE(folders(), QStringList{p.files.path()});
    QVERIFY(p.Router().Execute(Cmd::kFileOpen));
    QVERIFY(p.Router().Execute(Cmd::kFileSaveAs));
    layoutDialogs();
    // Once the field has a path, all four dialogs open in its folder instead.
    QCOMPARE(folders(), QStringList(4, maps));
  }

 private:
  // Adds one object of the given kind, a rectangle wall by default, at (100, -100) with sizes 30
  // and 20. The reference is to the object as stored in the field, so tests can select and edit it
  // in place.
  static CThing& FieldFixtureAdd(FieldObjectLists& field, std::int32_t kind = THING_RECT_WALL) {
    auto thing = NewThing(kind);
    thing->m_x = 100;
    thing->m_y = -100;
    thing->m_size1 = 30;
    thing->m_size2 = 20;
    return *AddToField(field, std::move(thing));
  }
};

// The tests build widgets, so a QApplication must exist before the slots run.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FieldDocumentTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FieldDocumentTest.moc"
