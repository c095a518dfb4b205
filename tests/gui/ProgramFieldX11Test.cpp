// The programming view's way to the field window, in the running program on
// an X server: the link command's dialog links a field file (and closes the
// field that was open), simulate opens the linked field or a new one and
// brings an open one forward, a linked file that does not open brings up
// the link dialog, and a program edit during a run stops the run before
// any block changes. Message boxes and file choosers are scripted.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "RunWindowsFixture.h"
#include "app/Documents.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "document/VendrelDoc.h"
#include "editor/VendrelView.h"
#include "field/FieldFile.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "resources/CommandIds.h"
#include "tests/simulation/LineFollowerProgram.h"

namespace {

// Runs `act` on the modal dialog once it is shown.
void WhenModal(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

template <class Widget>
Widget* Control(QWidget& dialog, int id) {
  Widget* widget = dialog.findChild<Widget*>(QString::number(id));
  if (widget == nullptr) qFatal("no control %d", id);
  return widget;
}

// The link dialog's controls.
constexpr int kPathEdit = 1153;
constexpr int kBrowseButton = 1152;

std::vector<std::int32_t> KindsOf(const BlockList& program) {
  std::vector<std::int32_t> kinds;
  for (const auto& block : program) kinds.push_back(block->m_nKind);
  return kinds;
}

}  // namespace

class ProgramFieldX11Test : public QObject, RunWindowsFixture {
  Q_OBJECT

 private:
  CMainFrame* Main() const { return app_->MainFrame(); }
  ProgramDocument* Document() const { return qobject_cast<ProgramDocument*>(app_->ProgramDocument()); }
  CVendrelDoc& Doc() const { return Document()->Program(); }
  CVendrelView* View() const { return qobject_cast<CVendrelView*>(Document()->FirstView()); }
  bool FieldFrameActive() const { return qobject_cast<CChild1Frame*>(Main()->ActiveChildFrame()) != nullptr; }

  void ClickPaletteItem(int drawer, int item) {
    CDrawerListCtrl& list = View()->DrawerList(drawer);
    const QPoint at(list.width() / 2, list.State().ItemTop(item) + DrawerListState::kItemHeight / 2);
    QTest::mouseMove(&list, at);
    QTest::mousePress(&list, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, at);
  }

 private slots:
  void init() { SetUp(); }
  void cleanup() { TearDown(); }

  void theLinkCommandLinksAFieldThatSimulateThenOpens() {
    StartProgram(2, "");
    // Cancel changes nothing.
    WhenModal([](QDialog& d) { d.reject(); });
    QVERIFY(Router().Execute(Cmd::kLinkField));
    QVERIFY(Doc().m_strFieldPath.empty());
    QVERIFY(!Document()->IsModified());

    // Without a link, simulate opens a new field beside the program.
    QVERIFY(Router().Execute(Cmd::kSimulate));
    QVERIFY(FieldView() != nullptr);
    QVERIFY(app_->FieldDocument()->GetPathName().isEmpty());
    QVERIFY(FieldFrameActive());

    // Linking another file closes the open field; the program file keeps
    // the link beside itself as a relative path.
    app_->ActivateProgramFrame();
    QString shown;
    services_->dialogs->choices.push_back(File("ring.map"));
    WhenModal([&](QDialog& d) {
      Control<QAbstractButton>(d, kBrowseButton)->click();
      shown = Control<QLineEdit>(d, kPathEdit)->text();
      d.accept();
    });
    QVERIFY(Router().Execute(Cmd::kLinkField));
    QCOMPARE(shown, QStringLiteral("ring.map"));
    QCOMPARE(Doc().m_strFieldPath, std::string("ring.map"));
    QVERIFY(Document()->IsModified());
    QVERIFY(app_->FieldDocument() == nullptr);

    // Simulate opens the linked field, whose run control then starts.
    QVERIFY(Router().Execute(Cmd::kSimulate));
    QVERIFY(FieldView() != nullptr);
    QCOMPARE(app_->FieldDocument()->GetPathName(), File("ring.map"));
    QVERIFY(!AreFieldListsEmpty(Doc().m_field));
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    QVERIFY(FieldView()->core().InSimulation());

    // With the field open, simulate brings it forward and opens no other.
    CSimulateDoc* open = app_->FieldDocument();
    app_->ActivateProgramFrame();
    QVERIFY(!FieldFrameActive());
    QVERIFY(Router().Execute(Cmd::kSimulate));
    QVERIFY(FieldFrameActive());
    QCOMPARE(app_->FieldTemplate()->Documents().size(), std::size_t{1});
    QCOMPARE(app_->FieldDocument(), open);
    QVERIFY(services_->messages->shown.isEmpty());
  }

  void aLinkedFieldThatDoesNotOpenBringsUpTheLinkDialog() {
    StartProgram(2, "gone.map");
    QString title;
    WhenModal([&](QDialog& d) {
      title = d.windowTitle();
      d.reject();
    });
    QVERIFY(Router().Execute(Cmd::kSimulate));
    QCOMPARE(title, QStringLiteral("关联场地地图"));
    QVERIFY(app_->FieldDocument() == nullptr);
    QCOMPARE(Doc().m_strFieldPath, std::string("gone.map"));
  }

  void aProgramEditDuringARunStopsTheRunFirst() {
    StartProgram(2, "ring.map");
    View()->Palette().OpenDrawer(3);  // 输出模块
    QVERIFY(Router().Execute(Cmd::kSimulate));
    CSimulateView* field = FieldView();
    QVERIFY(field != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(field));
    QTRY_VERIFY(field->width() > 400);
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    ClickField(kCentreX, kCentreY - 95.0f);
    ClickField(kCentreX + 67.0f, kCentreY - 67.0f);
    QVERIFY(field->core().engine().running());

    // From inside the run loop, as a user's click would come: back to the
    // program, and a palette click after the start block of 主程序1.
    const std::size_t before = Doc().m_programs.front()->size();
    bool runningAfterEdit = true;
    bool edited = false;
    QTimer::singleShot(500, this, [&] {
      app_->ActivateProgramFrame();
      ClickPaletteItem(3, 2);  // 直行
      runningAfterEdit = field->core().engine().running();
      edited = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(edited && field->core().engine().loopIdle(), 20000);
    QVERIFY(!runningAfterEdit);
    QCOMPARE(Doc().m_programs.front()->size(), before + 1);
    QCOMPARE(KindsOf(*Doc().m_programs.front())[1], BLOCK_FORWARD);
    QVERIFY(services_->messages->shown.isEmpty());
  }
};

QTEST_MAIN(ProgramFieldX11Test)
#include "ProgramFieldX11Test.moc"
