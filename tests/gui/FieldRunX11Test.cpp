// A simulation in the program's real windows on an X server: the field of
// a program opens from its simulate command, two robots are placed with
// the mouse, the run moves them (the screen changes), pause holds the time
// pane, stop returns to editing; and quitting during a run ends cleanly.
// Runs under tests/support/with-xvfb.sh. With CORVAN_SCREENSHOTS set, the
// screens it compares are written there.
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "ScriptedServices.h"
#include "ScriptedSteps.h"
#include "resources/CommandIds.h"
#include "app/Documents.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "field/FieldFile.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "program/ProgramFile.h"
#include "document/VendrelDoc.h"
#include "tests/simulation/LineFollowerProgram.h"

namespace {

void WriteBytes(const QString& path, const Bytes& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

class FieldRunX11Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<QTemporaryDir> files_;
  std::unique_ptr<ScriptedServices> services_;
  std::unique_ptr<CVendrelApp> app_;
  QString screenshots_;

  CommandRouter& Router() const { return app_->MainFrame()->Router(); }
  CSimulateView* FieldView() const {
    auto* document = qobject_cast<CSimulateDoc*>(app_->FieldTemplate()->FirstDocument());
    return document != nullptr ? document->View() : nullptr;
  }
  QImage Screen() const {
    return QGuiApplication::primaryScreen()->grabWindow(app_->MainFrame()->winId()).toImage();
  }
  void Keep(const QImage& image, const QString& name) const {
    if (!screenshots_.isEmpty()) image.save(QDir(screenshots_).filePath(name));
  }
  QString PaneText(int pane) const {
    return qobject_cast<CChild1Frame*>(FieldView()->GetParentFrame())->StatusPane(pane)->text();
  }
  // Moves to the field point and clicks there, as the mouse does.
  void ClickField(float x, float y) {
    CSimulateView* view = FieldView();
    const QPoint at = view->pictures().ToWindow(view->core().viewport().FieldToDevice(x, y)).toPoint();
    QTest::mouseMove(view, at);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
  }

  // The program with two edge followers linked to the ring field, opened
  // and its field window brought up by the simulate command.
  void OpenProgramAndField() {
    ProgramList programs;
    programs.push_back(std::make_unique<BlockList>(EdgeFollower()));
    programs.push_back(std::make_unique<BlockList>(EdgeFollower()));
    programs.back()->front()->m_strName = "主程序2";
    const QString program = files_->filePath(QStringLiteral("followers.rbt"));
    WriteBytes(program, WriteProgramFile(programs, "ring.map"));
    FieldObjectLists field;
    AddTrack(field);
    WriteBytes(files_->filePath(QStringLiteral("ring.map")), StoreFieldBody(field));

    app_ = std::make_unique<CVendrelApp>();
    QVERIFY(app_->InitInstance({program}));
    QVERIFY(QTest::qWaitForWindowExposed(app_->MainFrame()));
    QVERIFY(Router().Execute(Cmd::kSimulate));
    QVERIFY(FieldView() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(FieldView()));
    QTRY_VERIFY(FieldView()->width() > 400);
  }

 private slots:
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    files_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    services_ = std::make_unique<ScriptedServices>();
    screenshots_ = qEnvironmentVariable("CORVAN_SCREENSHOTS");
  }
  void cleanup() {
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    services_.reset();
  }

  void placeRunPauseStop() {
    OpenProgramAndField();
    CSimulateView* view = FieldView();
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    QVERIFY(view->core().InSimulation());
    // On the ring, facing right: the first at its bottom, going round it
    // counter-clockwise, the second a little further on.
    ClickField(kCentreX, kCentreY - 95.0f);
    ClickField(kCentreX + 67.0f, kCentreY - 67.0f);
    QVERIFY(view->core().engine().running());

    QImage first, later;
    QString pausedTime, stillPausedTime, runningTime;
    bool pausedHeld = false;
    Script script;
    script.Then(600, [&] { first = Screen(); });
    script.Then(2500, [&] {
      later = Screen();
      runningTime = PaneText(2);
    });
    // The pause command's loop holds the run until the second one.
    script.Then(100, [&] { Router().Execute(Cmd::kPause); });
    script.Then(300, [&] { pausedTime = PaneText(2); });
    script.Then(1000, [&] {
      stillPausedTime = PaneText(2);
      pausedHeld = view->core().engine().paused();
      Router().Execute(Cmd::kPause);
    });
    script.Then(300, [&] { Router().Execute(Cmd::kStopSimulation); });
    script.Start();
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !view->core().InSimulation(), 20000);

    Keep(first, QStringLiteral("run-first.png"));
    Keep(later, QStringLiteral("run-later.png"));
    QVERIFY(!first.isNull() && !later.isNull());
    QVERIFY(first != later);
    QVERIFY(runningTime != QStringLiteral("时间(秒) 00:00:00:000"));
    QVERIFY(pausedHeld);
    QCOMPARE(stillPausedTime, pausedTime);
    // Stopped: editing again, the robots gone from the field.
    QVERIFY(view->core().engine().loopIdle());
    QCOMPARE(PaneText(2), QStringLiteral("时间(秒) 00:00:00:000"));
    QVERIFY(Router().StateOf(Cmd::kStartSimulation).Enabled());
    QVERIFY(services_->messages->shown.isEmpty());
  }

  void closingTheFieldDuringARunLeavesTheRunInstead() {
    OpenProgramAndField();
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    ClickField(kCentreX, kCentreY - 95.0f);
    ClickField(kCentreX + 67.0f, kCentreY - 67.0f);
    CSimulateView* view = FieldView();
    QVERIFY(view->core().engine().running());
    bool closed = true;
    Script script;
    script.Then(300, [&] { closed = app_->CloseFieldDocuments(); });
    script.Start();
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !view->core().InSimulation(), 20000);
    QVERIFY(!closed);
    QCOMPARE(FieldView(), view);  // still open, the run stopped
    QVERIFY(qobject_cast<CChildFrame*>(app_->MainFrame()->ActiveChildFrame()) != nullptr);
    // Without a run it closes.
    QVERIFY(app_->CloseFieldDocuments());
    QVERIFY(app_->FieldTemplate()->Documents().empty());
  }

  void quitDuringARunEndsCleanly() {
    OpenProgramAndField();
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    ClickField(kCentreX, kCentreY - 95.0f);
    ClickField(kCentreX + 67.0f, kCentreY - 67.0f);
    QVERIFY(FieldView()->core().engine().running());
    Script script;
    script.Then(500, [&] { app_->OnAppExit(); });
    script.Start();
    // The exit waits for the run loop to end, then closes every document.
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !app_->MainFrame()->isVisible(), 20000);
    QVERIFY(app_->FieldTemplate()->Documents().empty());
    QVERIFY(app_->ProgramTemplate()->Documents().empty());
    QVERIFY(services_->messages->shown.isEmpty());
  }
};

QTEST_MAIN(FieldRunX11Test)
#include "FieldRunX11Test.moc"
