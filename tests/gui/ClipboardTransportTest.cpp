// Blocks copied in one running program paste in another: the test starts a
// second process of itself on the same X server, which builds an if with a
// block in its then-branch, copies it through the frame's copy command and
// keeps the clipboard until its input closes; this process pastes it.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string_view>

#include "ClipboardPeer.h"
#include "ScriptedServices.h"
#include "resources/CommandIds.h"
#include "app/Documents.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "editor/VendrelView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"

namespace {

constexpr std::string_view kCopierRole = "--copier";

CVendrelDoc& ProgramOf(CVendrelApp& app) { return qobject_cast<ProgramDocument*>(app.ProgramDocument())->Program(); }
CVendrelView& ViewOf(CVendrelApp& app) { return *qobject_cast<CVendrelView*>(app.ProgramDocument()->FirstView()); }

std::vector<std::int32_t> KindsOf(const BlockList& program) {
  std::vector<std::int32_t> kinds;
  for (const auto& block : program) kinds.push_back(block->m_nKind);
  return kinds;
}

// The other instance: copies its if and holds the clipboard.
int RunCopier() {
  QTemporaryDir data;
  qputenv("CORVAN_DATA_DIR", data.path().toUtf8());
  ScriptedServices services;
  CVendrelApp app;
  if (!app.InitInstance({})) return 3;
  CVendrelDoc& doc = ProgramOf(app);
  VendrelViewController& view = ViewOf(app).Controller();
  view.InsertFromPalette(BLOCK_IF);  // start, if, placeholder, placeholder, join, end
  doc.m_posInsert = doc.m_programs.front()->at(2).get();
  view.InsertFromPalette(BLOCK_FORWARD);  // into the then-branch
  view.OnSelectionChanged({doc.m_programs.front()->at(1).get()});
  if (!app.MainFrame()->Router().Execute(Cmd::kEditCopy) || !services.messages->shown.isEmpty()) return 4;
  return ServeClipboardUntilInputCloses("copied");
}

}  // namespace

class ClipboardTransportTest : public QObject {
  Q_OBJECT

 private slots:
  void blocksCopiedInOneInstancePasteInAnother() {
    ClipboardPeer copier;
    QVERIFY(copier.Start(kCopierRole, "copied"));

    QTemporaryDir data;
    qputenv("CORVAN_DATA_DIR", data.path().toUtf8());
    ScriptedServices services;
    CVendrelApp app;
    QVERIFY(app.InitInstance({}));
    // The format is offered by the other process.
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("CRVN70ClipFormat")));
    CommandRouter& router = app.MainFrame()->Router();
    QVERIFY(router.StateOf(Cmd::kEditPaste).Enabled());
    QVERIFY(router.Execute(Cmd::kEditPaste));
    QVERIFY(services.messages->shown.isEmpty());
    const BlockList& program = *ProgramOf(app).m_programs.front();
    QCOMPARE(KindsOf(program), (std::vector<std::int32_t>{BLOCK_START, BLOCK_IF, BLOCK_FORWARD, BLOCK_EMPTY, BLOCK_JOIN,
                                                          BLOCK_END}));
    QCOMPARE(program[1]->m_pNext, program[2].get());
    QCOMPARE(program[1]->m_pElse, program[3].get());
    QCOMPARE(program[4]->m_pPrev, program[2].get());

    QCOMPARE(copier.Finish(), 0);
  }
};

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == kCopierRole) return RunCopier();
  ClipboardTransportTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ClipboardTransportTest.moc"
