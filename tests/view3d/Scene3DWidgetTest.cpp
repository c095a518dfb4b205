// The widget of a three-dimensional run in a real window (Xvfb, Mesa).
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>
#include <QTest>

#include "tests/gui/ScriptedServices.h"
#include "tests/support/PaintCounter.h"
#include "tests/view3d/SceneFixture.h"
#include "view3d/Scene3DWidget.h"

using namespace Scene3D;

namespace {

// The field view beneath the scene: it counts the mouse events it gets.
class FieldViewStandIn : public QWidget {
 public:
  int presses = 0;
  // Counts wheel events the same way; no test shown here reads it.
  int wheels = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void wheelEvent(QWheelEvent*) override { ++wheels; }
};

// The texture folder sits beside the test executable, so the scene loads the same files wherever
// the tests are run from.
std::filesystem::path Textures() { return (QCoreApplication::applicationDirPath() + "/texture").toStdString(); }

}  // namespace

class Scene3DWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  // Every test starts from a fresh fixture and a shown, exposed view, because the scene widget is
  // a child of the view and takes its size from it.
  void init() {
    fixture = std::make_unique<SceneFixture>();
    // The colour keeps red in its low byte: the run test reads 0x39 as red and 0xC1 as green at
    // the centre of the frame.
    fixture->h.engine.world().fieldColour = 0x8BC139;
    view = std::make_unique<FieldViewStandIn>();
    view->resize(640, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
  }
  // The view is dropped first; it owns any scene widget still parented to it, before the fixture
  // that the scenes read goes away.
  void cleanup() {
    view.reset();
    fixture.reset();
  }

  // The widget stays hidden until a run starts. It then covers the whole view, shows the field
  // colour at its centre and black in the corner, and hands mouse presses to the view beneath.
  // Leaving the run hides it again and empties the scene.
  void runShowsTheFieldAndPassesTheMouseOn() {
    FieldScene3D scene(fixture->h.engine, fixture->view, Textures(), &fixture->warnings);
    auto* widget = new Scene3DWidget(scene, view.get());
    QVERIFY(widget->isHidden());
    QVERIFY(widget->StartRun());
    QCOMPARE(widget->geometry(), view->rect());
    widget->ShowNextFrame();
    const QImage frame = widget->ShownFrame();
    const QRgb centre = frame.pixel(frame.width() / 2, frame.height() / 2);
    QCOMPARE(qRed(centre), 0x39);
    QCOMPARE(qGreen(centre), 0xC1);
    QCOMPARE(frame.pixel(2, 2) & 0xFFFFFF, 0u);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(view->presses, 1);
    widget->LeaveRun();
    QVERIFY(widget->isHidden());
    QVERIFY(scene.Scene().Empty());
    // The widget is deleted by hand so it goes before the local scene it refers to; otherwise the
    // view would delete it only in cleanup.
    delete widget;
  }

  // After the first run, three further leave-and-start cycles must report the same count of live
  // OpenGL objects, so nothing from an earlier run is kept.
  void repeatedRunsKeepTheObjectCountFlat() {
    fixture->Add(THING_RECT_WALL, 20, -40, 100, 10);
    fixture->Add(THING_SMOKE, 200, -150, 20);
    FieldScene3D scene(fixture->h.engine, fixture->view, Textures(), &fixture->warnings);
    Scene3DWidget widget(scene, view.get());
    QVERIFY(widget.StartRun());
    widget.ShowNextFrame();
    const int live = widget.LiveGlObjects();
    for (int run = 0; run < 3; ++run) {
      widget.LeaveRun();
      QVERIFY(widget.StartRun());
      widget.ShowNextFrame();
      QCOMPARE(widget.LiveGlObjects(), live);
    }
  }

  // Each display step paints the scene window once, at once, and the
  // window beneath stays an ordinary window: no paint of it (a status
  // pane's new text) goes through OpenGL.
  void eachFrameIsPaintedOnceAndTheWindowStaysRaster() {
    auto* pane = new QLabel(view.get());  // a status pane beside the scene
    pane->setGeometry(0, 0, 120, 20);
    pane->show();
    FieldScene3D scene(fixture->h.engine, fixture->view, Textures(), &fixture->warnings);
    Scene3DWidget widget(scene, view.get());
    QVERIFY(widget.StartRun());
    widget.ShowNextFrame();
    // Lets the paints left from showing the window settle, so the counter sees only those caused
    // by display steps.
    QTest::qWait(100);
    PaintCounter counter;
    widget.installEventFilter(&counter);
    constexpr int kFrames = 8;
    for (int i = 0; i < kFrames; ++i) {
      pane->setText(QStringLiteral("时间(秒) %1").arg(i));
      widget.ShowNextFrame();
      QCOMPARE(counter.paints, i + 1);  // shown at once
      QTest::qWait(30);  // the run loop pumps messages between display steps
      QCOMPARE(counter.paints, i + 1);
    }
    widget.removeEventFilter(&counter);
    // The view's native window must still be a raster surface once the scene has shown frames.
    QCOMPARE(view->windowHandle()->surfaceType(), QSurface::RasterSurface);
    const QImage frame = widget.ShownFrame();
    // The captured frame is in device pixels, so its size is the widget size times the pixel
    // ratio.
    QCOMPARE(frame.size(), widget.size() * widget.devicePixelRatio());
    QCOMPARE(qGreen(frame.pixel(frame.width() / 2, frame.height() / 2)), 0xC1);
  }

  // A texture folder that does not exist makes the start fail with a single warning box carrying
  // this text and caption. LeaveRun is still called afterwards, on a run that never started.
  void missingTextureWarnsAndTheStartFails() {
    ScriptedServices services;
    MessageBoxWarnings warnings;
    FieldScene3D scene(fixture->h.engine, fixture->view, "/nonexistent/texture", &warnings);
    Scene3DWidget widget(scene, view.get());
    QVERIFY(!widget.StartRun());
    QCOMPARE(services.messages->shown, QStringList{QStringLiteral("创建纹理接口对象失败.")});
    QCOMPARE(services.messages->captions, QStringList{QStringLiteral("警告")});
    widget.LeaveRun();
  }

 private:
  std::unique_ptr<SceneFixture> fixture;
  std::unique_ptr<FieldViewStandIn> view;
};

int main(int argc, char** argv) {
  // The widget tests need a QApplication rather than a bare core application, since they create
  // and show real windows.
  QApplication app(argc, argv);
  Scene3DWidgetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "Scene3DWidgetTest.moc"
