/*
 * Builds the program in its real windows for each GUI test. SetUp makes private data and file
 * folders, points CORVAN_DATA_DIR at the data folder and installs scripted services. StartProgram
 * writes the edge-follower programs and the ring field, then starts the application on the program
 * file. OpenProgramAndField then runs the simulate command and waits for the field view. The
 * accessors all reach through app_, so they need a successful StartProgram first. TearDown closes
 * the application before the services, so anything shown while closing still goes to the script.
 */
#include "RunWindowsFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QtTest>
#include <cmath>

#include "ScriptedSteps.h"
#include "app/Documents.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "field/FieldFile.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"
#include "program/ProgramFile.h"
#include "resources/CommandIds.h"
#include "tests/simulation/EngineHarness.h"
#include "tests/simulation/LineFollowerProgram.h"

namespace {

// Opening with WriteOnly truncates any earlier file of that name; a failure to open ends the whole
// test run through qFatal.
void WriteBytes(const QString& path, const Bytes& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

void RunWindowsFixture::SetUp() {
  data_ = std::make_unique<QTemporaryDir>();
  files_ = std::make_unique<QTemporaryDir>();
  // Set before StartProgram makes the application, so the recent list and other stored data land
  // in this throwaway folder.
  qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
  services_ = std::make_unique<ScriptedServices>();
  // Empty when the variable is unset, and then Keep writes nothing.
  screenshots_ = qEnvironmentVariable("CORVAN_SCREENSHOTS");
}

void RunWindowsFixture::TearDown() {
  // The application goes first and its deferred deletes are delivered next, so widgets closed with
  // deleteLater are gone while the scripted services are still installed.
  app_.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  services_.reset();
}

// Each program is a copy of EdgeFollower whose first block is renamed by its number; for example,
// robots = 2 gives names ending in 1 and 2. The ring map is written whatever link says, so it is
// on disk even with an empty link.
void RunWindowsFixture::StartProgram(int robots, const std::string& link) {
  ProgramList programs;
  for (int i = 0; i < robots; ++i) {
    programs.push_back(std::make_unique<BlockList>(EdgeFollower()));
    programs.back()->front()->m_strName = "主程序" + std::to_string(i + 1);
  }
  WriteBytes(File("followers.rbt"), WriteProgramFile(programs, link));
  FieldObjectLists field;
  AddTrack(field);
  WriteBytes(File("ring.map"), StoreFieldBody(field));

  app_ = std::make_unique<CVendrelApp>();
  QVERIFY(app_->InitInstance({File("followers.rbt")}));
  QVERIFY(QTest::qWaitForWindowExposed(app_->MainFrame()));
}

void RunWindowsFixture::OpenProgramAndField(int robots, const std::string& link) {
  StartProgram(robots, link);
  // A QVERIFY failure inside StartProgram returns only from StartProgram, so without this check
  // the simulate command would run on an application that never started.
  if (QTest::currentTestFailed()) return;
  QVERIFY(Router().Execute(Cmd::kSimulate));
  QVERIFY(FieldView() != nullptr);
  // An empty link must give an untitled field document, and "ring.map" must give one with a path.
  QCOMPARE(app_->FieldDocument()->GetPathName().isEmpty(), link.empty());
  QVERIFY(QTest::qWaitForWindowExposed(FieldView()));
  // Waits past exposure until the layout has made the view wider than 400 pixels.
  QTRY_VERIFY(FieldView()->width() > 400);
}

QString RunWindowsFixture::File(const char* name) const { return files_->filePath(QString::fromUtf8(name)); }

CommandRouter& RunWindowsFixture::Router() const { return app_->MainFrame()->Router(); }

CSimulateView* RunWindowsFixture::FieldView() const {
  CSimulateDoc* field = app_->FieldDocument();
  // Null until the simulate command has made a field document.
  return field != nullptr ? field->View() : nullptr;
}

const QLabel& RunWindowsFixture::TimePane() const {
  // Pane 2 of the field frame's status bar; needs the field view to exist and sit in a
  // CChild1Frame.
  return *qobject_cast<CChild1Frame*>(FieldView()->GetParentFrame())->StatusPane(2);
}

QPoint RunWindowsFixture::FieldPoint(float x, float y) const {
  CSimulateView* view = FieldView();
  // Two steps: the viewport turns field units into device coordinates, then pictures() maps those
  // into the view's window; toPoint rounds to whole pixels.
  return view->pictures().ToWindow(view->core().viewport().FieldToDevice(x, y)).toPoint();
}

void RunWindowsFixture::ClickField(float x, float y, Qt::KeyboardModifiers modifiers) {
  const QPoint at = FieldPoint(x, y);
  // The move before the press gives the view the hover event a real mouse sends first.
  QTest::mouseMove(FieldView(), at);
  QTest::mouseClick(FieldView(), Qt::LeftButton, modifiers, at);
}

QImage RunWindowsFixture::Screen() const {
  return QGuiApplication::primaryScreen()->grabWindow(app_->MainFrame()->winId()).toImage();
}

void RunWindowsFixture::Keep(const QImage& image, const QString& name) const {
  if (!screenshots_.isEmpty()) image.save(QDir(screenshots_).filePath(name));
}

void RunWindowsFixture::VerifyStallingRunReachesTheHeadlessPose(std::int64_t pastMs) {
  const SimulationEngine& engine = FieldView()->core().engine();
  // The run loop starts once the click's handler has returned.
  const RobotRunState start = engine.robots()[0];
  std::int64_t reached = 0;
  RobotRunState window;
  Script script;
  // Forty steps 20 ms apart each block the event loop for 45 ms; because the script runs from
  // timers, every stall falls inside the run loop, about 2.6 s in all.
  for (int stall = 0; stall < 40; ++stall) script.Then(20, [] { QThread::msleep(45); });
  // Polled every 100 ms until the simulated time passes pastMs or kLongestWaitMs has gone; reached
  // and window then record the time and the pose together.
  script.ThenWhen(
      20, [&] { return engine.simulatedTime() > pastMs; }, kLongestWaitMs, [&] {
        reached = engine.simulatedTime();
        window = engine.robots()[0];
      });
  script.Then(100, [&] { Router().Execute(Cmd::kStopSimulation); });
  script.Start();
  QTRY_VERIFY_WITH_TIMEOUT(script.done() && !FieldView()->core().InSimulation(), 3 * kLongestWaitMs);
  // Fails when the step ran on its timeout, since reached is then at most pastMs.
  QVERIFY(reached > pastMs);

  EngineHarness headless;
  // The headless engine gets a copy of the window engine's world, so both runs drive on the same
  // field.
  headless.engine.world() = engine.world();
  QVERIFY(headless.Start({{start.x, start.y, start.heading}}));
  headless.RunFor(reached);
  QCOMPARE(headless.engine.simulatedTime(), reached);
  QVERIFY(std::abs(headless.robot().x - window.x) <= 0.05f);
  QVERIFY(std::abs(headless.robot().y - window.y) <= 0.05f);
  QVERIFY(std::abs(headless.robot().heading - window.heading) <= 0.01f);
}
