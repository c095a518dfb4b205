// A simulation in the program's real windows on an X server: the field of
// a program opens from its simulate command, two robots are placed with
// the mouse, the run moves them (the screen changes), pause holds the time
// pane, stop returns to editing and leaves the pen trails on the field; an
// open menu holds the run; a run on a stalling machine reaches the poses
// of a run without a window; objects dragged during a run are saved when
// the field is closed; and quitting during a run ends cleanly.
// Runs under tests/support/with-xvfb.sh. With CORVAN_SCREENSHOTS set, the
// screens it compares are written there.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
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
#include "tests/simulation/EngineHarness.h"
#include "tests/simulation/LineFollowerProgram.h"
#include "tests/support/PaintCounter.h"

namespace {

// What a step waits at most for the run to get where it needs: far more
// than any machine takes.
constexpr int kLongestWaitMs = 60000;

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
  QPoint FieldPoint(float x, float y) const {
    CSimulateView* view = FieldView();
    return view->pictures().ToWindow(view->core().viewport().FieldToDevice(x, y)).toPoint();
  }
  // Moves to the field point and clicks there, as the mouse does.
  void ClickField(float x, float y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint at = FieldPoint(x, y);
    QTest::mouseMove(FieldView(), at);
    QTest::mouseClick(FieldView(), Qt::LeftButton, modifiers, at);
  }
  // White field pixels: the pen trails, which the field shows nowhere else.
  int TrailPixels() const {
    const QImage picture = FieldView()->grab().toImage();
    int white = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) white += (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    }
    return white;
  }

  // The program with edge followers (two unless told) linked to the ring
  // field, opened and its field window brought up by the simulate command.
  void OpenProgramAndField(int robots = 2) {
    ProgramList programs;
    for (int i = 0; i < robots; ++i) {
      programs.push_back(std::make_unique<BlockList>(EdgeFollower()));
      programs.back()->front()->m_strName = "主程序" + std::to_string(i + 1);
    }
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

    // The screens are taken once the run has gone far enough and the
    // window has shown a frame of it: a loaded machine falls behind.
    const SimulationEngine& engine = view->core().engine();
    PaintCounter counter;
    view->installEventFilter(&counter);
    QImage first, later;
    std::int64_t firstTime = 0;
    QString pausedTime, stillPausedTime, runningTime;
    bool pausedHeld = false;
    Script script;
    script.ThenWhen(
        0, [&] { return engine.simulatedTime() >= 300 && counter.paints > 0; }, kLongestWaitMs, [&] {
          first = Screen();
          firstTime = engine.simulatedTime();
          counter.paints = 0;
        });
    script.ThenWhen(
        0, [&] { return engine.simulatedTime() >= firstTime + 2500 && counter.paints > 0; }, kLongestWaitMs, [&] {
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
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !view->core().InSimulation(), 3 * kLongestWaitMs);
    view->removeEventFilter(&counter);

    Keep(first, QStringLiteral("run-first.png"));
    Keep(later, QStringLiteral("run-later.png"));
    QVERIFY(!first.isNull() && !later.isNull());
    QVERIFY(first != later);
    QVERIFY(runningTime != QStringLiteral("时间(秒) 00:00:00:000"));
    QVERIFY(pausedHeld);
    QCOMPARE(stillPausedTime, pausedTime);
    // Stopped: editing again, the robots gone from the field, their trails
    // still on it.
    QVERIFY(view->core().engine().loopIdle());
    Keep(Screen(), QStringLiteral("run-stopped.png"));
    QVERIFY(TrailPixels() > 100);
    QCOMPARE(PaneText(2), QStringLiteral("时间(秒) 00:00:00:000"));
    QVERIFY(Router().StateOf(Cmd::kStartSimulation).Enabled());
    QVERIFY(services_->messages->shown.isEmpty());
  }

  void openMenuHoldsTheRun() {
    OpenProgramAndField();
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    ClickField(kCentreX, kCentreY - 95.0f);
    ClickField(kCentreX + 67.0f, kCentreY - 67.0f);
    const SimulationEngine& engine = FieldView()->core().engine();
    QVERIFY(engine.running());
    QMenu* menu = app_->MainFrame()->menuBar()->actions().first()->menu();
    QVERIFY(menu != nullptr);
    std::int64_t opened = 0, underMenu = 0, closed = 0;
    float x = 0.0f, xUnderMenu = 0.0f;
    Script script;
    script.ThenWhen(
        0, [&] { return engine.simulatedTime() > 0; }, kLongestWaitMs,
        [&] { menu->popup(app_->MainFrame()->mapToGlobal(QPoint(40, 40))); });
    script.Then(200, [&] {
      opened = engine.simulatedTime();
      x = engine.robots()[0].x;
    });
    // Under the menu nothing moves, however long it stays open.
    script.Then(800, [&] {
      underMenu = engine.simulatedTime();
      xUnderMenu = engine.robots()[0].x;
      menu->close();
    });
    script.ThenWhen(
        0, [&] { return engine.simulatedTime() > underMenu; }, kLongestWaitMs,
        [&] { closed = engine.simulatedTime(); });
    script.Then(100, [&] { Router().Execute(Cmd::kStopSimulation); });
    script.Start();
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !FieldView()->core().InSimulation(), 3 * kLongestWaitMs);
    QVERIFY(opened > 0);
    QCOMPARE(underMenu, opened);
    QCOMPARE(xUnderMenu, x);
    QVERIFY(closed > underMenu);
  }

  // The same run without a window: the window's pose at the simulated time
  // it had reached, though the machine stalled 45 ms at a time (too short
  // to count as a dispatch the run clock leaves out).
  void stallingRunReachesTheHeadlessPoses() {
    OpenProgramAndField(1);
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    ClickField(kCentreX, kCentreY - 95.0f);
    const SimulationEngine& engine = FieldView()->core().engine();
    QVERIFY(engine.running());
    // The run loop starts once the click's handler has returned.
    const RobotRunState start = engine.robots()[0];
    std::int64_t reached = 0;
    RobotRunState window;
    Script script;
    for (int stall = 0; stall < 40; ++stall) script.Then(20, [] { QThread::msleep(45); });
    script.ThenWhen(
        20, [&] { return engine.simulatedTime() > 2000; }, kLongestWaitMs, [&] {
          reached = engine.simulatedTime();
          window = engine.robots()[0];
        });
    script.Then(100, [&] { Router().Execute(Cmd::kStopSimulation); });
    script.Start();
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !FieldView()->core().InSimulation(), 3 * kLongestWaitMs);
    QVERIFY(reached > 2000);

    EngineHarness headless;
    headless.engine.world() = engine.world();
    QVERIFY(headless.Start({{start.x, start.y, start.heading}}));
    headless.RunFor(reached);
    QCOMPARE(headless.engine.simulatedTime(), reached);
    // Within what one step moves a robot (0.05 cm at full speed).
    QVERIFY(std::abs(headless.robot().x - window.x) <= 0.05f);
    QVERIFY(std::abs(headless.robot().y - window.y) <= 0.05f);
    QVERIFY(std::abs(headless.robot().heading - window.heading) <= 0.01f);
  }

  // A band dragged during a run stays where it was put: closing the field
  // asks to save it, and the file then holds it there.
  void objectsDraggedDuringARunAreSavedOnClose() {
    OpenProgramAndField();
    CSimulateView* view = FieldView();
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    ClickField(kCentreX, kCentreY - 95.0f);
    ClickField(kCentreX + 67.0f, kCentreY - 67.0f);
    QVERIFY(view->core().engine().running());
    const CThing& ring = *(*view->core().field())[FieldList::Bands].front();
    const float startX = ring.m_x;
    Script script;
    // Ctrl+click selects the ring on its left side; a drag moves it 20 cm.
    // The drag waits for the selection: the click's mouse move pumps
    // events, and on a loaded machine the next step's timer is due by then.
    script.Then(300, [&] { ClickField(kCentreX - 95.0f, kCentreY, Qt::ControlModifier); });
    script.ThenWhen(
        50, [&] { return !view->core().edit().selection().empty(); }, kLongestWaitMs, [&] {
          const QPoint from = FieldPoint(kCentreX - 95.0f, kCentreY);
          const QPoint to = FieldPoint(kCentreX - 75.0f, kCentreY);
          QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
          QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
          QCoreApplication::sendEvent(view, &move);
          QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        });
    script.Then(100, [&] { Router().Execute(Cmd::kStopSimulation); });
    script.Start();
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !view->core().InSimulation(), 3 * kLongestWaitMs);
    const float movedX = ring.m_x;  // the document's lists go with the field
    QVERIFY(movedX > startX + 10.0f);

    services_->messages->answers.push_back(MessageService::Answer::Yes);
    QVERIFY(app_->CloseFieldDocuments());
    QCOMPARE(services_->messages->shown.size(), 1);
    QVERIFY(services_->messages->shown.front().startsWith(QStringLiteral("场地文件已经发生了修改。")));
    FieldObjectLists saved;
    QFile file(files_->filePath(QStringLiteral("ring.map")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(LoadFieldBody(Bytes(bytes.begin(), bytes.end()), saved), FieldLoadResult::Loaded);
    QCOMPARE(saved[FieldList::Bands].front()->m_x, movedX);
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
