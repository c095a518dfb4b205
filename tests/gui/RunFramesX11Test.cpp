// A run started with one click moves on the screen by itself. A program
// with an edge follower is opened and its field window brought up by the
// simulate command, the run is started and the robot placed with one click
// that goes through the X server; from then on the program is sent nothing,
// and a second client of the server watches the time pane and the field
// change, in both releases, in two and three dimensions, on a quiet machine
// and on a core shared with busy threads (the run falling behind its
// clock). What the watcher saw is written out as frames per second.
// Runs under tests/support/with-xvfb.sh.
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "BusyCore.h"
#include "RunWindowsFixture.h"
#include "XServerWatcher.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"
#include "program/Release.h"
#include "resources/CommandIds.h"
#include "tests/simulation/LineFollowerProgram.h"

namespace {

QRect OnScreen(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

// New pictures each area has to show: several frames, not one late repaint.
constexpr int kChangesWanted = 6;
// How long the watcher waits for them: far more than any machine needs.
constexpr int kWatchLimitMs = 30000;
// Two busy threads on the program's core: twice as many as its cores.
constexpr int kBusyThreads = 2;

enum Area : std::size_t { kTimePane, kField };

}  // namespace

class RunFramesX11Test : public QObject, RunWindowsFixture {
  Q_OBJECT

 private:
  std::unique_ptr<ScopedRelease> release_;

  QPoint FieldPointOnScreen(float x, float y) const { return FieldView()->mapToGlobal(FieldPoint(x, y)); }

 private slots:
  void init() { SetUp(); }
  void cleanup() {
    TearDown();
    release_.reset();
  }

  void runMovesOnScreenWithoutInput_data() {
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("linked");
    QTest::newRow("corvan15 2D, linked field") << false << false << false << true;
    QTest::newRow("corvan15 2D, new field") << false << false << false << false;
    QTest::newRow("corvan15 2D, busy core") << false << false << true << true;
    QTest::newRow("corvan15 3D") << false << true << false << true;
    QTest::newRow("corvan15 3D, busy core") << false << true << true << true;
    QTest::newRow("corvan13 2D") << true << false << false << true;
    QTest::newRow("corvan13 2D, busy core") << true << false << true << true;
    QTest::newRow("corvan13 3D") << true << true << false << true;
    QTest::newRow("corvan13 3D, busy core") << true << true << true << true;
  }

  void runMovesOnScreenWithoutInput() {
    QFETCH(bool, earlier);
    QFETCH(bool, threeD);
    QFETCH(bool, busy);
    QFETCH(bool, linked);
    XServerWatcher watcher;
    if (!watcher.usable()) QSKIP(qPrintable(watcher.problem()));
    release_ = std::make_unique<ScopedRelease>(earlier ? Release::Earlier : Release::Current);
    OpenProgramAndField(1, linked ? "ring.map" : "");
    CSimulateView* view = FieldView();
    const SimulationEngine& engine = view->core().engine();
    QVERIFY(Router().Execute(threeD ? Cmd::kStart3D : Cmd::kStartSimulation));
    QVERIFY(view->core().InSimulation());

    // The hand moves over the field to the ring's bottom; the robot being
    // placed follows it there.
    const auto followsTo = [&](float x, float y) {
      watcher.MoveTo(FieldPointOnScreen(x, y));
      const RobotRunState& robot = engine.robots()[0];
      return QTest::qWaitFor([&] { return std::abs(robot.x - x) < 2.0f && std::abs(robot.y - y) < 2.0f; });
    };
    QVERIFY(followsTo(kCentreX + 20.0f, kCentreY - 95.0f));
    QVERIFY(followsTo(kCentreX, kCentreY - 95.0f));
    const QLabel& timePane = TimePane();
    // Where the robot drives in the first seconds, flat or in the scene:
    // from the ring's bottom to the right and up.
    const QRect field = OnScreen(*view);
    const QRect path(field.x() + field.width() * 35 / 100, field.y() + field.height() * 55 / 100, field.width() / 2,
                     field.height() * 2 / 5);
    watcher.Watch({{OnScreen(timePane), std::chrono::milliseconds(20)}, {path, std::chrono::milliseconds(100)}});
    std::optional<BusyCore> busyCore;
    if (busy) busyCore.emplace(kBusyThreads);

    // One click, then nothing: the run loop runs inside this wait, and a
    // timer (which sends the program nothing) stops the run once the
    // watcher has seen enough or has waited long enough.
    watcher.Click();
    QElapsedTimer watching;
    watching.start();
    bool stopped = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
      const bool seen = watcher.changes(kTimePane) >= kChangesWanted && watcher.changes(kField) >= kChangesWanted;
      if (!seen && watching.elapsed() < kWatchLimitMs) return;
      poll.stop();
      stopped = true;
      Router().Execute(Cmd::kStopSimulation);
    });
    poll.start();
    QTRY_VERIFY_WITH_TIMEOUT(stopped && !view->core().InSimulation(), 4 * kWatchLimitMs);
    const std::int64_t simulated = engine.simulatedTime();
    const qint64 wall = watching.elapsed();
    busyCore.reset();
    watcher.Stop();

    const std::vector<std::int64_t> times = watcher.ChangeTimes(kTimePane);
    // The first picture waits for the click and, in 3D, for the scene to be
    // built; the gaps after it are the run's own pace.
    const std::int64_t firstPicture = times.empty() ? 0 : times.front();
    std::int64_t longestGap = 0;
    for (std::size_t i = 1; i < times.size(); ++i) longestGap = std::max(longestGap, times[i] - times[i - 1]);
    const double perSecond = times.size() > 1 ? 1000.0 * static_cast<double>(times.size() - 1) /
                                                    static_cast<double>(times.back() - times.front())
                                              : 0.0;
    qInfo("time pane: %d new pictures, the first after %lld ms, then %.1f per second, longest wait %lld ms; "
          "field: %d new pictures; run time %lld ms after %lld ms",
          watcher.changes(kTimePane), static_cast<long long>(firstPicture), perSecond,
          static_cast<long long>(longestGap), watcher.changes(kField),
          static_cast<long long>(simulated), static_cast<long long>(wall));
    QVERIFY2(watcher.changes(kTimePane) >= kChangesWanted,
             qPrintable(QStringLiteral("the time pane showed %1 new pictures").arg(watcher.changes(kTimePane))));
    QVERIFY2(watcher.changes(kField) >= kChangesWanted,
             qPrintable(QStringLiteral("the field showed %1 new pictures").arg(watcher.changes(kField))));
    QVERIFY(services_->messages->shown.isEmpty());
  }
};

QTEST_MAIN(RunFramesX11Test)
#include "RunFramesX11Test.moc"
