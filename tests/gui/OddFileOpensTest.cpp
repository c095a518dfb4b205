// Every way a file comes to be opened, in the program of either release,
// the field window, the code editor and the robot builder, given every odd
// file: one message for the failure, no second question, nothing saved,
// and the document as it was when the file could not be read (a new, empty
// one where a file that was read let the old one go).
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ScriptedServices.h"
#include "app/Documents.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "editor/ModuleFiles.h"
#include "editor/SubProgramDialogs.h"
#include "editor/TemplateDialogs.h"
#include "field/FieldFile.h"
#include "field/SensorLayout.h"
#include "fieldview/FieldWindowCommands.h"
#include "fieldview/FieldViewCommands.h"
#include "fieldview/MakeCar.h"
#include "fieldview/MapTemplate.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "program/FileBytes.h"
#include "program/ProgramFile.h"
#include "program/RecentFileList.h"
#include "program/Release.h"
#include "resources/CommandIds.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/support/OddFiles.h"
#include "toolchain/EditDoc.h"
#include "toolchain/MyEditView.h"

namespace {

// Each value names one way a file gets opened. The test's switch has a case for every value, and
// kPaths gives each value its row.
enum class Path {
  ProgramOpen,
  ProgramRecent,
  ProgramCommandLine,
  EarlierProgramOpen,
  EarlierProgramRecent,
  SubProgramImport,
  ModuleTemplate,
  FieldOpen,
  FieldRecent,
  FieldCommandLine,
  LinkedField,
  MapTemplate,
  SensorLayout,
  SourceOpen,
  SourceCommandLine,
};

// Where the file is named and what a file that is read but no document of
// the kind is told.
enum class Refusal { Program, Field, Module, MapTemplate, Layout, Source };

// The extension picks both the document that DocumentOfKind writes and the odd file's suffix. The
// refusal picks the message shown when the file is readable. fromLibrary moves the odd file from
// files_ into data_'s template folder.
struct PathCase {
  const char* name;
  Path path;
  const char* extension;
  Refusal refusal;
  bool fromLibrary;  // a template, chosen by its name in the library's list
};

// Fifteen paths. The data function crosses each of them with every entry of kOddFiles and drops
// only the pairs it skips explicitly.
constexpr PathCase kPaths[] = {
    {"program Open", Path::ProgramOpen, "rbt", Refusal::Program, false},
    {"program recent", Path::ProgramRecent, "rbt", Refusal::Program, false},
    {"program command line", Path::ProgramCommandLine, "rbt", Refusal::Program, false},
    {"earlier release Open", Path::EarlierProgramOpen, "rbt", Refusal::Program, false},
    {"earlier release recent", Path::EarlierProgramRecent, "rbt", Refusal::Program, false},
    {"sub-program import", Path::SubProgramImport, "sub", Refusal::Module, false},
    {"module template", Path::ModuleTemplate, "zqfuntempl", Refusal::Module, true},
    {"field Open", Path::FieldOpen, "map", Refusal::Field, false},
    {"field recent", Path::FieldRecent, "map", Refusal::Field, false},
    {"field command line", Path::FieldCommandLine, "map", Refusal::Field, false},
    {"linked field", Path::LinkedField, "map", Refusal::Field, false},
    {"map template", Path::MapTemplate, "zqmaptempl", Refusal::MapTemplate, true},
    {"sensor layout", Path::SensorLayout, "sdd", Refusal::Layout, false},
    {"code editor Open", Path::SourceOpen, "c", Refusal::Source, false},
    {"code editor command line", Path::SourceCommandLine, "c", Refusal::Source, false},
};

// Copies the bytes, so the learner file read back by ReadAll can be compared with the document
// written into it.
QByteArray AsQBytes(const Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// An unopenable file reads as an empty array. A missing learner file therefore compares unequal to
// any non-empty document.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that cannot be written aborts the whole run rather than failing one row, because no later
// check in the row would mean anything without it.
void WriteAll(const QString& path, const Bytes& bytes) {
  if (!ReplaceFileContents(path.toStdString(), bytes)) qFatal("cannot write %s", qPrintable(path));
}

// One rectangular wall at 100, -100, sized 30 by 20. The stored body is then not that of an empty
// field, so AreFieldListsEmpty after a refusal shows that the learner's field was let go.
FieldObjectLists FieldWithAWall() {
  FieldObjectLists field;
  auto wall = NewThing(THING_RECT_WALL);
  wall->m_x = 100;
  wall->m_y = -100;
  wall->m_size1 = 30;
  wall->m_size2 = 20;
  AddToField(field, std::move(wall));
  return field;
}

// A real document of the path's kind: the odd files' heads and halves.
Bytes DocumentOfKind(const PathCase& path) {
  // The extension chooses the document. Any extension not tested falls through to the C source,
  // and in kPaths that is only "c".
  const std::string extension = path.extension;
  if (extension == "rbt") {
    ProgramList programs;
    programs.push_back(std::make_unique<BlockList>(ProgramBuilder("主程序1").Finish()));
    return WriteProgramFile(programs, "");
  }
  if (extension == "sub") return WriteSubProgramFile(ProgramBuilder("walk").Finish(), "walk");
  if (extension == "zqfuntempl") return WriteModuleTemplateFile(ProgramBuilder("walk").Finish(), "walk");
  if (extension == "map") {
    FieldObjectLists field = FieldWithAWall();
    return StoreFieldBody(field);
  }
  if (extension == "zqmaptempl") {
    FieldObjectLists field = FieldWithAWall();
    return StoreMapTemplate(field);
  }
  if (extension == "sdd") {
    CSensorCollectInfo layout;
    layout.SetDefaults();
    return layout.ToFileBytes();
  }
  const std::string source = "int main(void) { return 0; }\r\n";
  return Bytes(source.begin(), source.end());
}

// Runs `answer` on the next modal dialog, once it is open.
void OnNextDialog(const std::function<void(QDialog&)>& answer) {
  // A zero delay runs the answer once the event loop turns, which the modal dialog's own loop does
  // after the dialog opens. If no modal widget is active at that moment, `answer` is not called.
  QTimer::singleShot(0, [answer] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) answer(*dialog);
  });
}

// Delivers pending deleteLater events, so the widgets of an app just reset are gone before the
// next row builds its own app.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

// Every row starts its own CVendrelApp on folders and scripted services that init makes fresh.
// cleanup clears modified flags before tearing the app down.
class OddFileOpensTest : public QObject {
  Q_OBJECT

 private:
  // data_ is the folder that CORVAN_DATA_DIR names, where the library's template folders are made.
  // files_ holds the learner's files and the odd file of non-library paths.
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<QTemporaryDir> files_;
  std::unique_ptr<ScriptedServices> services_;
  std::unique_ptr<CVendrelApp> app_;

  ScriptedMessages& Boxes() { return *services_->messages; }
  CommandRouter& Router() const { return app_->MainFrame()->Router(); }
  // Returns what the router's Execute reports. The rows require true even when the open fails, so
  // a refused file still counts as a handled command.
  bool Run(int id) { return Router().Execute(id); }
  // URLs are refused so nothing outside the test is opened. The result is InitInstance's own, and
  // the command-line rows expect false for an odd file.
  bool Start(const QStringList& arguments = {}) {
    app_ = std::make_unique<CVendrelApp>();
    app_->SetUrlOpener([](const QUrl&) { return false; });
    return app_->InitInstance(arguments);
  }
  // Assumes the app's program document is a ProgramDocument; the cast gives null otherwise.
  CVendrelDoc& Program() const { return qobject_cast<ProgramDocument*>(app_->ProgramDocument())->Program(); }
  CSimulateDoc* Field() const { return app_->FieldDocument(); }
  // Dereferences Field() and its view, so it may only be called once the field window is open.
  FieldObjectLists& FieldLists() const { return *Field()->View()->core().field(); }
  // The full learner path appears in the question, so the comparison also checks which document
  // the app thinks is changed.
  static QString SaveQuestion(const QString& path) { return QStringLiteral("是否保存对 %1 的更改?").arg(path); }

  // What a file that is read but is no document of the kind is told.
  static QString RefusalMessage(Refusal refusal, OddFile file, const QString& path) {
    switch (refusal) {
      case Refusal::Program: return QStringLiteral("无法识别的文件格式。");
      case Refusal::Module: return QStringLiteral("无效的文件格式");
      case Refusal::MapTemplate:
        // A header whole and a body cut short: a damaged field.
        return file == OddFile::Truncated ? QStringLiteral("文件格式错误。") : QStringLiteral("无效的文件格式");
      case Refusal::Layout: return QStringLiteral("文件打开失败！");
      case Refusal::Source: return QStringLiteral("无法打开文件“%1”。").arg(path);
      case Refusal::Field:
        // Its head or its size shows that it is no field; an empty or a
        // truncated one reads as a damaged field.
        return file == OddFile::SparseZeros || file == OddFile::SparseBehindHead ? QStringLiteral("文件错误！")
                                                                                  : QStringLiteral("文件格式错误。");
    }
    // Reached only for a value outside the enum's six.
    return {};
  }
  // The sensor layout shows the same text whether or not the file is readable. The module template
  // is named by its file name and the map template by its bare list name. Every other path is
  // named by its full path.
  static QString UnreadableMessage(const PathCase& c, const QString& path) {
    if (c.path == Path::SensorLayout) return QStringLiteral("文件打开失败！");
    if (c.path == Path::ModuleTemplate) return QStringLiteral("无法打开文件“odd.zqfuntempl”。");
    if (c.path == Path::MapTemplate) return QStringLiteral("无法打开文件“odd”。");
    return QStringLiteral("无法打开文件“%1”。").arg(path);
  }

  // The program opened from the learner's file and then changed.
  QString OpenChangedProgram(const Bytes& document) {
    // Queues the learner path as the file dialog's next answer, opens it, and inserts a forward
    // block so the document is modified. Any failed step returns an empty string, which callers
    // check with isEmpty.
    const QString learner = files_->filePath(QStringLiteral("learner.rbt"));
    WriteAll(learner, document);
    services_->dialogs->choices.push_back(learner);
    if (!Run(Cmd::kFileOpen) || app_->ProgramDocument()->GetPathName() != learner) return {};
    Program().EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
    return app_->ProgramDocument()->IsModified() ? learner : QString();
  }

  // The field window, its field opened from the learner's file and then
  // changed.
  QString OpenChangedField(const Bytes& document) {
    // OnSimulate opens the field window first, since Field() is null until then. The modified flag
    // is set explicitly after the wall is added.
    app_->OnSimulate();
    const QString learner = files_->filePath(QStringLiteral("learner.map"));
    WriteAll(learner, document);
    services_->dialogs->choices.push_back(learner);
    if (Field() == nullptr || !Run(Cmd::kFileOpen) || Field()->GetPathName() != learner) return {};
    AddToField(FieldLists(), NewThing(THING_RECT_WALL));
    Field()->SetModifiedFlag(true);
    return learner;
  }

 private slots:
  // The environment variable is set before any app starts, so the template library lives in this
  // row's data_. The recent lists are globals, cleared here so kRecentFirst cannot open an earlier
  // row's file.
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    files_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    services_ = std::make_unique<ScriptedServices>();
    g_recentProgramFiles.Clear();
    g_recentFieldFiles.Clear();
  }

  // Modified flags are cleared so closing the app raises no save question for which no scripted
  // answer is queued. The release is restored after the app is gone, so an earlier-release row
  // does not carry over. Services are reset last.
  void cleanup() {
    if (app_) {
      if (Document* program = app_->ProgramDocument()) program->SetModifiedFlag(false);
      if (Document* field = app_->FieldTemplate()->FirstDocument()) field->SetModifiedFlag(false);
      if (Document* source = app_->SourceTemplate()->FirstDocument()) source->SetModifiedFlag(false);
    }
    app_.reset();
    FlushDeletes();
    SetActiveRelease(Release::Current);
    services_.reset();
  }

  // Rows carry indices into kPaths and kOddFiles rather than the cases themselves.
  void oneMessageNothingSavedNothingAskedTwice_data() {
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("odd");
    for (int p = 0; p < int(std::size(kPaths)); ++p) {
      for (int o = 0; o < int(std::size(kOddFiles)); ++o) {
        const PathCase& path = kPaths[p];
        const OddFileCase& odd = kOddFiles[o];
        // The template lists show regular files only, and links in the
        // per-user folder never; an empty or a cut file is a C source
        // still, and a layout file cut short loads what it holds.
        if (path.fromLibrary && odd.file != OddFile::NoPermission && !odd.readable) continue;
        if (path.refusal == Refusal::Source && (odd.file == OddFile::Empty || odd.file == OddFile::Truncated)) continue;
        if (path.refusal == Refusal::Layout && odd.file == OddFile::Truncated) continue;
        QTest::addRow("%s, %s", path.name, odd.name) << p << o;
      }
    }
  }

  void oneMessageNothingSavedNothingAskedTwice() {
    QFETCH(int, path);
    QFETCH(int, odd);
    const PathCase& c = kPaths[path];
    const OddFileCase& o = kOddFiles[odd];
    // The same document is the base that MakeOddFile damages and the content of the learner file
    // that the changed document came from.
    const Bytes document = DocumentOfKind(c);
    QString oddPath;
    // Placed under template/module or template/map, so the browse dialog lists it by the name
    // "odd".
    if (c.fromLibrary) {
      const QString kind = c.path == Path::ModuleTemplate ? QStringLiteral("module") : QStringLiteral("map");
      QVERIFY(QDir().mkpath(data_->filePath(QStringLiteral("template/") + kind)));
      oddPath = data_->filePath(QStringLiteral("template/%1/odd.%2").arg(kind, QString::fromUtf8(c.extension)));
    } else {
      oddPath = files_->filePath(QStringLiteral("odd.") + QString::fromUtf8(c.extension));
    }
    // MakeOddFile returns a reason when this kind of odd file cannot be made here, and the row is
    // skipped with it.
    if (const auto reason = MakeOddFile(o.file, oddPath.toStdString(), document)) QSKIP(reason->c_str());
    const QString failure = o.readable ? RefusalMessage(c.refusal, o.file, oddPath) : UnreadableMessage(c, oddPath);
    // Set before Start, so the app starts in the earlier release; cleanup sets the current one
    // again.
    if (c.path == Path::EarlierProgramOpen || c.path == Path::EarlierProgramRecent) SetActiveRelease(Release::Earlier);

    switch (c.path) {
      case Path::ProgramOpen:
      case Path::ProgramRecent:
      case Path::EarlierProgramOpen:
      // The learner's changed program is open when the odd file is asked for, and the save
      // question is answered No. Exactly two messages may appear, the question and then the
      // failure, with no second question. The learner file on disk must still hold the original
      // document.
      case Path::EarlierProgramRecent: {
        QVERIFY(Start());
        const QString learner = OpenChangedProgram(document);
        QVERIFY(!learner.isEmpty());
        const Bytes changed = Program().StoreProgramBytes();
        Boxes().shown.clear();
        Boxes().answers = {MessageService::Answer::No};
        if (c.path == Path::ProgramOpen || c.path == Path::EarlierProgramOpen) {
          services_->dialogs->choices.push_back(oddPath);
          QVERIFY(Run(Cmd::kFileOpen));
        } else {
          AddToRecentFileList(g_recentProgramFiles, oddPath.toStdString());
          QVERIFY(Run(Cmd::kRecentFirst));
        }
        QCOMPARE(Boxes().shown, (QStringList{SaveQuestion(learner), failure}));
        QCOMPARE(ReadAll(learner), AsQBytes(document));
        Document* program = app_->ProgramDocument();
        // A readable file let the old document go, leaving a new, untitled, unmodified one with
        // one program of two blocks. An unreadable one leaves the learner's document in place,
        // still modified, with the same bytes.
        if (o.readable) {
          QVERIFY(program->GetPathName().isEmpty());
          QCOMPARE(program->GetTitle(), QStringLiteral("无标题"));
          QVERIFY(!program->IsModified());
          QCOMPARE(Program().m_programs.size(), std::size_t{1});
          QCOMPARE(Program().m_programs[0]->size(), std::size_t{2});
        } else {
          QCOMPARE(program->GetPathName(), learner);
          QVERIFY(program->IsModified());
          QCOMPARE(Program().StoreProgramBytes(), changed);
        }
        break;
      }
      // InitInstance fails and the main frame is never shown. The failure is the only message, as
      // no document was open to ask about.
      case Path::ProgramCommandLine:
      case Path::FieldCommandLine:
      case Path::SourceCommandLine:
        QVERIFY(!Start({oddPath}));
        QVERIFY(!app_->MainFrame()->isVisible());
        QCOMPARE(Boxes().shown, QStringList{failure});
        break;
      // The dialog works on the program's own list. A refused import hands back nothing and leaves
      // the stored program byte for byte as before.
      case Path::SubProgramImport: {
        QVERIFY(Start());
        const Bytes before = Program().StoreProgramBytes();
        CNewFunc dialog(Program().m_programs);
        services_->dialogs->choices.push_back(oddPath);
        dialog.OnImport();
        QCOMPARE(Boxes().shown, QStringList{failure});
        QVERIFY(dialog.TakeImported() == nullptr);
        QCOMPARE(Program().StoreProgramBytes(), before);
        break;
      }
      // The answer picks "odd" in the browse dialog's user list. If the dialog is another one, or
      // the item is missing, it is rejected, so the failure check below fails instead of the test
      // waiting.
      case Path::ModuleTemplate: {
        QVERIFY(Start());
        const Bytes before = Program().StoreProgramBytes();
        OnNextDialog([](QDialog& d) {
          auto* browse = qobject_cast<CTemplateBrowseDlg*>(&d);
          const auto items = browse ? browse->UserList()->findItems(QStringLiteral("odd"), Qt::MatchExactly)
                                    : QList<QListWidgetItem*>();
          if (items.isEmpty()) {
            d.reject();
            return;
          }
          browse->UserList()->setCurrentItem(items.front());
          browse->accept();
        });
        QVERIFY(Run(Cmd::kLoadFromTemplates));
        QCOMPARE(Boxes().shown, QStringList{failure});
        QCOMPARE(Program().StoreProgramBytes(), before);
        QVERIFY(!app_->ProgramDocument()->IsModified());
        break;
      }
      // Mirrors the program paths. A readable odd file leaves an untitled, empty field in place of
      // the learner's.
      case Path::FieldOpen:
      case Path::FieldRecent: {
        QVERIFY(Start());
        const QString learner = OpenChangedField(document);
        QVERIFY(!learner.isEmpty());
        const Bytes changed = StoreFieldBody(FieldLists());
        Boxes().shown.clear();
        Boxes().answers = {MessageService::Answer::No};
        if (c.path == Path::FieldOpen) {
          services_->dialogs->choices.push_back(oddPath);
          QVERIFY(Run(Cmd::kFileOpen));
        } else {
          AddToRecentFileList(g_recentFieldFiles, oddPath.toStdString());
          QVERIFY(Run(Cmd::kRecentFirst));
        }
        QCOMPARE(Boxes().shown, (QStringList{SaveQuestion(learner), failure}));
        QCOMPARE(ReadAll(learner), AsQBytes(document));
        if (o.readable) {
          QVERIFY(Field()->GetPathName().isEmpty());
          QCOMPARE(Field()->GetTitle(), QStringLiteral("无标题"));
          QVERIFY(!Field()->IsModified());
          QVERIFY(AreFieldListsEmpty(FieldLists()));
        } else {
          QCOMPARE(Field()->GetPathName(), learner);
          QVERIFY(Field()->IsModified());
          QCOMPARE(StoreFieldBody(FieldLists()), changed);
        }
        break;
      }
      // The link is set on the program directly. kSimulate then tries the linked field, and the
      // link dialog that follows is rejected, so no field window stays open.
      case Path::LinkedField: {
        // The field the program links cannot be opened: its one message,
        // then the link dialog to link another.
        QVERIFY(Start());
        Program().m_strFieldPath = oddPath.toStdString();
        QString seen;
        OnNextDialog([&seen](QDialog& d) {
          seen = d.windowTitle();
          d.reject();
        });
        QVERIFY(Run(Cmd::kSimulate));
        QCOMPARE(Boxes().shown, QStringList{failure});
        QCOMPARE(seen, QStringLiteral("关联场地地图"));
        QVERIFY(Field() == nullptr);
        break;
      }
      // The runner answers two dialogs: the browse dialog picks "odd", and the next one is
      // answered by its merge button. The field, with its added wall, must store the same body
      // afterwards.
      case Path::MapTemplate: {
        QVERIFY(Start());
        app_->OnSimulate();
        QVERIFY(Field() != nullptr);
        AddToField(FieldLists(), NewThing(THING_RECT_WALL));
        const Bytes before = StoreFieldBody(FieldLists());
        QStringList seen;
        Field()->View()->commands().SetDialogRunner([&seen](QDialog& d) {
          seen << d.windowTitle();
          if (auto* browse = qobject_cast<CTemplateBrowseDlg*>(&d)) {
            const auto items = browse->UserList()->findItems(QStringLiteral("odd"), Qt::MatchExactly);
            if (items.isEmpty()) return int{QDialog::Rejected};
            browse->UserList()->setCurrentItem(items.front());
            browse->accept();
            return browse->result();
          }
          d.findChild<QPushButton*>(QStringLiteral("merge"))->click();
          return d.result();
        });
        QVERIFY(Run(Cmd::kLoadFromTemplates));
        QCOMPARE(seen.size(), 2);
        QCOMPARE(Boxes().shown, QStringList{failure});
        QCOMPARE(StoreFieldBody(FieldLists()), before);
        break;
      }
      // The sensor positions command creates the builder whose load command is tested. The chosen
      // layout's bytes must not change.
      case Path::SensorLayout: {
        QVERIFY(Start());
        app_->OnSimulate();
        QVERIFY(Field() != nullptr);
        CSimulateView* view = Field()->View();
        QVERIFY(view->Execute(Cmd::kSensorPositions));
        CMakeCar* builder = view->settingsCommands().builder();
        QVERIFY(builder != nullptr);
        const Bytes before = builder->model().chosen().ToFileBytes();
        services_->dialogs->choices.push_back(oddPath);
        builder->OnLoadLayout();
        QCOMPARE(Boxes().shown, QStringList{failure});
        QCOMPARE(builder->model().chosen().ToFileBytes(), before);
        break;
      }
      // learner.c is given on the command line so the code editor exists before the open. The
      // appended line makes it modified, and after the refused open it must still show learner.c
      // with that text.
      case Path::SourceOpen: {
        const QString learner = files_->filePath(QStringLiteral("learner.c"));
        WriteAll(learner, document);
        QVERIFY(Start({learner}));
        auto* editor = qobject_cast<CEditDoc*>(app_->SourceTemplate()->FirstDocument());
        QVERIFY(editor != nullptr);
        editor->EditView()->TextBox()->appendPlainText(QStringLiteral("int more;"));
        const QString changed = editor->EditView()->Text();
        QVERIFY(editor->IsModified());
        Boxes().answers = {MessageService::Answer::No};
        services_->dialogs->choices.push_back(oddPath);
        QVERIFY(Run(Cmd::kFileOpen));
        QCOMPARE(Boxes().shown, (QStringList{SaveQuestion(learner), failure}));
        QCOMPARE(ReadAll(learner), AsQBytes(document));
        QCOMPARE(editor->GetPathName(), learner);
        QCOMPARE(editor->EditView()->Text(), changed);
        QVERIFY(editor->IsModified());
        break;
      }
    }
  }
};

// Creates the QApplication that the widgets and modal dialogs need, then runs every slot and data
// row.
QTEST_MAIN(OddFileOpensTest)

#include "OddFileOpensTest.moc"
