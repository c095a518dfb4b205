// A simulation in the program's real windows on an X server: the field of
// a program opens from its simulate command, two robots are placed with
// the mouse, the run moves them (the screen changes), pause holds the time
// pane, stop returns to editing and leaves the pen trails on the field; an
// open menu holds the run; a run on a stalling machine reaches the poses
// of a run without a window; objects dragged during a run are saved when
// the field is closed; and quitting during a run ends cleanly.
// Runs under tests/support/with-xvfb.sh. With CORVAN_SCREENSHOTS set, the
// screens it compares are written there.
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <cstdint>

#include "RunWindowsFixture.h"
#include "ScriptedSteps.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "field/FieldFile.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "resources/CommandIds.h"
#include "tests/simulation/LineFollowerProgram.h"
#include "tests/support/PaintCounter.h"

class FieldRunX11Test : public QObject, RunWindowsFixture {
  Q_OBJECT

 private:
  // White field pixels: the pen trails, which the field shows nowhere else.
  int TrailPixels() const {
    const QImage picture = FieldView()->grab().toImage();
    int white = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) white += (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    }
    return white;
  }

 private slots:
  void init() { SetUp(); }
  void cleanup() { TearDown(); }

  void placeRunPauseStop() {
    OpenProgramAndField(2);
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
          runningTime = TimePane().text();
        });
    // The pause command's loop holds the run until the second one.
    script.Then(100, [&] { Router().Execute(Cmd::kPause); });
    script.Then(300, [&] { pausedTime = TimePane().text(); });
    script.Then(1000, [&] {
      stillPausedTime = TimePane().text();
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
    QCOMPARE(TimePane().text(), QStringLiteral("时间(秒) 00:00:00:000"));
    QVERIFY(Router().StateOf(Cmd::kStartSimulation).Enabled());
    QVERIFY(services_->messages->shown.isEmpty());
  }

  void openMenuHoldsTheRun() {
    OpenProgramAndField(2);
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
  // it had reached, though the machine stalled.
  void stallingRunReachesTheHeadlessPoses() {
    OpenProgramAndField(1);
    QVERIFY(Router().Execute(Cmd::kStartSimulation));
    ClickField(kCentreX, kCentreY - 95.0f);
    QVERIFY(FieldView()->core().engine().running());
    VerifyStallingRunReachesTheHeadlessPose(2000);
  }

  // A band dragged during a run stays where it was put: closing the field
  // asks to save it, and the file then holds it there.
  void objectsDraggedDuringARunAreSavedOnClose() {
    OpenProgramAndField(2);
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
    QFile file(File("ring.map"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(LoadFieldBody(Bytes(bytes.begin(), bytes.end()), saved), FieldLoadResult::Loaded);
    QCOMPARE(saved[FieldList::Bands].front()->m_x, movedX);
  }

  void closingTheFieldDuringARunLeavesTheRunInstead() {
    OpenProgramAndField(2);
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
    OpenProgramAndField(2);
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
