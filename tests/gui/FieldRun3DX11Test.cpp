// A three-dimensional simulation in the program's real windows on an X
// server with Mesa: the start shows the robots on the flat picture for
// placing, the run draws the scene over the field view (the floor's colour
// at its centre) with one new frame per display step, stopping leaves the
// scene, and starting and leaving again keeps the number of OpenGL objects
// flat; software frames and stalls of the machine do not change where the
// robot is at a simulated time. A missing texture ends the start with both
// messages. With
// CORVAN_SCREENSHOTS set, the screens are written there.
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

#include "RunWindowsFixture.h"
#include "ScriptedSteps.h"
#include "app/MainFrame.h"
#include "fieldview/FieldView3D.h"
#include "fieldview/SimulateView.h"
#include "platform/CommandRouter.h"
#include "resources/CommandIds.h"
#include "tests/simulation/LineFollowerProgram.h"
#include "tests/support/PaintCounter.h"

namespace {

// The floor's default colour as the screen shows it.
constexpr int kFloorRed = 0x39;
constexpr int kFloorGreen = 0xC1;
constexpr int kFloorBlue = 0x8B;

}  // namespace

class FieldRun3DX11Test : public QObject, RunWindowsFixture {
  Q_OBJECT

 private:
  FieldView3D* Scene() const { return dynamic_cast<FieldView3D*>(FieldView()->core().scene3D()); }

  // Starts in three dimensions and places the robot on the ring's bottom.
  void StartAndPlace() {
    QVERIFY(Router().Execute(Cmd::kStart3D));
    QVERIFY(FieldView()->core().InSimulation());
    QVERIFY(Scene() != nullptr);
    QVERIFY(!Scene()->Window().isVisible());  // placing is on the flat picture
    QCOMPARE(FieldView()->core().viewport().zoom(), 3);
    ClickField(kCentreX, kCentreY - 95.0f);
    QVERIFY(FieldView()->core().engine().running());
  }

  // Runs the steps from inside the run loop, the last one a stop, and
  // waits until simulation mode has been left.
  void RunThenStop(Script& script) {
    script.Then(100, [this] { Router().Execute(Cmd::kStopSimulation); });
    script.Start();
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !FieldView()->core().InSimulation(), 3 * kLongestWaitMs);
  }

 private slots:
  void init() { SetUp(); }
  void cleanup() { TearDown(); }

  void runIsDrawnOverTheViewAndLeftAgain() {
    OpenProgramAndField(1);
    StartAndPlace();
    Scene3D::Scene3DWidget& window = Scene()->Window();
    bool shown = false;
    QRect geometry;
    QImage first, later, screen;
    Scene3D::Vec3 before, after;
    float startX = 0.0f, laterX = 0.0f;
    const RobotRunState& robot = FieldView()->core().engine().robots()[0];
    int firstFrame = 0;
    Script script;
    script.ThenWhen(
        0, [&] { return window.isVisible() && window.FramesDrawn() > 0; }, kLongestWaitMs, [&] {
          shown = window.isVisible();
          geometry = window.geometry();
          first = window.ShownFrame();
          firstFrame = window.FramesDrawn();
          startX = robot.x;
        });
    script.ThenWhen(
        0, [&] { return robot.x != startX && window.FramesDrawn() > firstFrame; }, kLongestWaitMs, [&] {
          later = window.ShownFrame();
          laterX = robot.x;
          screen = Screen();
        });
    // The wheel moves the camera nearer.
    script.Then(50, [&] {
      before = Scene()->Scene().Scene().CameraOffset();
      const QPointF at(100, 100);
      QWheelEvent wheel(at, FieldView()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(FieldView(), &wheel);
      after = Scene()->Scene().Scene().CameraOffset();
    });
    RunThenStop(script);

    Keep(screen, QStringLiteral("run3d.png"));
    QVERIFY(shown);
    QCOMPARE(geometry, FieldView()->rect());
    QVERIFY(!first.isNull() && !later.isNull());
    // The robot drove on (the frames themselves may be alike on a slow machine).
    QVERIFY(laterX != startX);
    const QRgb centre = later.pixel(later.width() / 2, later.height() / 2);
    QCOMPARE(qRed(centre), kFloorRed);
    QCOMPARE(qGreen(centre), kFloorGreen);
    QCOMPARE(qBlue(centre), kFloorBlue);
    QCOMPARE(later.pixel(2, 2) & 0xFFFFFF, 0u);  // the black ground around the field
    QVERIFY(std::hypot(after.x, after.y, after.z) < std::hypot(before.x, before.y, before.z));
    // Stopped: the scene is gone and the flat picture is back.
    QVERIFY(!window.isVisible());
    QVERIFY(Scene()->Scene().Scene().Empty());
    QVERIFY(services_->messages->shown.isEmpty());
  }

  // Every display step paints the scene once, and the program's window
  // stays an ordinary window: the status panes, which change with every
  // step, and the toolbar are painted without composing the window
  // through OpenGL.
  void eachFrameIsPaintedOnceInARasterWindow() {
    OpenProgramAndField(1);
    StartAndPlace();
    Scene3D::Scene3DWidget& window = Scene()->Window();
    PaintCounter counter;
    window.installEventFilter(&counter);
    int frames = 0;
    int paints = 0;
    QSurface::SurfaceType surface = QSurface::OpenGLSurface;
    int firstFrame = 0;
    Script script;
    script.ThenWhen(
        0, [&] { return window.FramesDrawn() > 0; }, kLongestWaitMs, [&] {
          firstFrame = window.FramesDrawn();
          counter.paints = 0;
        });
    // Several display steps, however long a loaded machine takes for them.
    script.ThenWhen(
        0, [&] { return window.FramesDrawn() >= firstFrame + 10; }, kLongestWaitMs, [&] {
          frames = window.FramesDrawn() - firstFrame;
          paints = counter.paints;
          surface = app_->MainFrame()->windowHandle()->surfaceType();
        });
    RunThenStop(script);
    window.removeEventFilter(&counter);
    QVERIFY(frames > 0);
    QVERIFY2(paints <= frames + 1, qPrintable(QStringLiteral("%1 paints for %2 frames").arg(paints).arg(frames)));
    QCOMPARE(surface, QSurface::RasterSurface);
  }

  // What a run made is gone when it is left: the same few objects stay
  // between runs (the device's shader and vertex blocks).
  void repeatedRunsKeepTheObjectCountFlat() {
    OpenProgramAndField(1);
    std::vector<int> during, after;
    for (int run = 0; run < 3; ++run) {
      StartAndPlace();
      Script script;
      script.ThenWhen(
          0, [&] { return Scene()->Window().FramesDrawn() > 0; }, kLongestWaitMs,
          [&] { during.push_back(Scene()->Window().LiveGlObjects()); });
      RunThenStop(script);
      after.push_back(Scene()->Window().LiveGlObjects());
      QVERIFY(Scene()->Scene().Scene().Empty());
    }
    // The scene's meshes live in buffers that outlive a run, and what the
    // first frame already holds varies with the machine's pace, so leaving
    // need not lower the count: it must never raise it, and every run must
    // end with what the first ended with.
    QCOMPARE(during.size(), 3u);
    QCOMPARE(after.size(), 3u);
    QVERIFY(after[0] <= during[0]);
    QCOMPARE(after[1], after[0]);
    QCOMPARE(after[2], after[0]);
  }

  // The same run without a window: the pose at the simulated time the
  // window had reached, though it drew every frame in software and the
  // machine stalled besides.
  void stallingRunReachesTheHeadlessPoses() {
    OpenProgramAndField(1);
    StartAndPlace();
    VerifyStallingRunReachesTheHeadlessPose(1000);
  }

  void missingTextureShowsBothMessagesAndEditingGoesOn() {
    OpenProgramAndField(1);
    CSimulateView* view = FieldView();
    auto scene = std::make_unique<FieldView3D>(view->core(), *view, "/nonexistent/texture");
    QWidget* window = &scene->Window();
    view->SetScene3D(std::move(scene), window);
    QVERIFY(Router().Execute(Cmd::kStart3D));
    QCOMPARE(services_->messages->shown,
             (QStringList{QStringLiteral("创建纹理接口对象失败."), QStringLiteral("3D初始化失败!!")}));
    QCOMPARE(services_->messages->captions, (QStringList{QStringLiteral("警告"), QStringLiteral("提示")}));
    QVERIFY(!view->core().InSimulation());
    QVERIFY(!window->isVisible());
    QVERIFY(Router().StateOf(Cmd::kStart3D).Enabled());
  }
};

QTEST_MAIN(FieldRun3DX11Test)
#include "FieldRun3DX11Test.moc"
