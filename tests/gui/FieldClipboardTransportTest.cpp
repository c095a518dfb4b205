// Field objects cut in one running program paste in another: the test
// starts a second process of itself on the same X server, which cuts a wall
// and a light through the field frame's cut command and keeps the
// clipboard until its input closes; this process pastes them.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <string_view>

#include "ClipboardPeer.h"
#include "ScriptedServices.h"
#include "resources/CommandIds.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"

namespace {

// The first argument that turns a run of this binary into the cutting process; main compares
// argv[1] against it before any test is created.
constexpr std::string_view kCutterRole = "--cutter";

// Reaches the open field's object lists through the field document's view, so the field must
// already be open (OnSimulate), or FieldDocument() is null.
FieldObjectLists& FieldOf(CVendrelApp& app) { return *app.FieldDocument()->View()->core().field(); }

// Places one object of the given kind at (x, y) with both size fields set to the same value, then
// hands ownership to the field's lists.
void Add(FieldObjectLists& field, std::int32_t kind, float x, float y, float size) {
  auto thing = NewThing(kind);
  thing->m_x = x;
  thing->m_y = y;
  thing->m_size1 = size;
  thing->m_size2 = size;
  AddToField(field, std::move(thing));
}

// Runs in the child process, and its exit code tells the parent where it stopped: 3 when the app
// or its field fails to open, 4 when select-all or cut is refused, 5 when a message box appeared
// or objects remain after the cut; past those, the code from ServeClipboardUntilInputCloses.
int RunCutter() {
  QTemporaryDir data;
  // Each process gets its own fresh data directory, which lives as long as this function.
  qputenv("CORVAN_DATA_DIR", data.path().toUtf8());
  ScriptedServices services;
  CVendrelApp app;
  if (!app.InitInstance({})) return 3;
  app.OnSimulate();
  if (app.FieldDocument() == nullptr) return 3;
  FieldObjectLists& field = FieldOf(app);
  Add(field, THING_RECT_WALL, 40, -60, 25);
  Add(field, THING_LIGHT, 150, -90, 6);
  CommandRouter& router = app.MainFrame()->Router();
  if (!router.Execute(Cmd::kEditSelectAll) || !router.Execute(Cmd::kEditCut)) return 4;
  if (!services.messages->shown.isEmpty() || !AreFieldListsEmpty(field)) return 5;
  // Cleared so that tearing the application down finds no unsaved change in the field to ask
  // about.
  app.FieldDocument()->SetModifiedFlag(false);
  return ServeClipboardUntilInputCloses("cut");
}

}  // namespace

class FieldClipboardTransportTest : public QObject {
  Q_OBJECT

 private slots:
  // The cutter is started before this process builds its own application, so the clipboard already
  // carries the cut objects when paste is enabled and run.
  void objectsCutInOneInstancePasteInAnother() {
    ClipboardPeer cutter;
    QVERIFY(cutter.Start(kCutterRole, "cut"));

    QTemporaryDir data;
    qputenv("CORVAN_DATA_DIR", data.path().toUtf8());
    ScriptedServices services;
    CVendrelApp app;
    QVERIFY(app.InitInstance({}));
    app.OnSimulate();
    QVERIFY(app.FieldDocument() != nullptr);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x-CRVN70SClipFormat")));
    CommandRouter& router = app.MainFrame()->Router();
    QVERIFY(router.StateOf(Cmd::kEditPaste).Enabled());
    QVERIFY(router.Execute(Cmd::kEditPaste));
    QVERIFY(services.messages->shown.isEmpty());
    const FieldObjectLists& field = FieldOf(app);
    QCOMPARE(field[FieldList::Walls].size(), std::size_t{1});
    QCOMPARE(field[FieldList::Light].size(), std::size_t{1});
    QCOMPARE(field[FieldList::Walls].front()->m_x, 40.0f);
    QCOMPARE(field[FieldList::Light].front()->m_y, -90.0f);
    // Both pasted objects end up selected in the field editor.
    QCOMPARE(app.FieldDocument()->View()->core().edit().selection().size(), std::size_t{2});
    app.FieldDocument()->SetModifiedFlag(false);

    // Zero means the cutter got through every check in RunCutter and its clipboard serving ended
    // normally.
    QCOMPARE(cutter.Finish(), 0);
  }
};

// Both roles share one binary and one QApplication; only the first argument decides between
// cutting and running the test.
int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == kCutterRole) return RunCutter();
  FieldClipboardTransportTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FieldClipboardTransportTest.moc"
