#include "view3d/Scene3DWidget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>

#include "platform/MessageService.h"

namespace Scene3D {

Scene3DWidget::Scene3DWidget(FieldScene3D& scene, QWidget* parent) : QOpenGLWidget(parent), scene_(scene), device_(*this) {
  QSurfaceFormat format;
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  setFormat(format);
  setMouseTracking(true);
  hide();
}

Scene3DWidget::~Scene3DWidget() {
  scene_.ReleaseAll();
  ReleaseGl();
  if (context()) disconnect(context(), nullptr, this, nullptr);
}

void Scene3DWidget::ReleaseGl() {
  if (!isValid()) return;
  makeCurrent();
  device_.DestroyGlObjects();
  doneCurrent();
}

void Scene3DWidget::initializeGL() {
  // The context goes with the widget (a new top-level window makes a new one).
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &Scene3DWidget::ReleaseGl, Qt::UniqueConnection);
}

bool Scene3DWidget::MakeCurrent() {
  if (!isValid()) return false;
  makeCurrent();
  return QOpenGLContext::currentContext() != nullptr;
}

void Scene3DWidget::DoneCurrent() { doneCurrent(); }

bool Scene3DWidget::StartRun() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  raise();
  device_.SetViewport({width(), height()}, devicePixelRatioF());
  return scene_.Build3DScene(device_);
}

void Scene3DWidget::ShowNextFrame() {
  scene_.Render3D();
  // Shown now, in one paint of the window that takes along whatever else
  // of it waits to be painted (the status panes, set just before): an
  // OpenGL child makes every paint of the window compose all of it. Not
  // repaint(), which Qt turns into a later paint of its own when the
  // window was composed a moment ago.
  update();
  QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void Scene3DWidget::LeaveRun() {
  scene_.ReleaseAll();
  hide();
}

void Scene3DWidget::resizeGL(int w, int h) {
  device_.SetViewport({w, h}, devicePixelRatioF());
  scene_.ViewportChanged();
}

void Scene3DWidget::paintGL() {
  device_.SetViewport({width(), height()}, devicePixelRatioF());
  scene_.DrawFrame();
}

void Scene3DWidget::mousePressEvent(QMouseEvent* event) { event->ignore(); }
void Scene3DWidget::mouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void Scene3DWidget::mouseMoveEvent(QMouseEvent* event) { event->ignore(); }
void Scene3DWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }
void Scene3DWidget::wheelEvent(QWheelEvent* event) { event->ignore(); }

void MessageBoxWarnings::ShowWarning(std::string_view text) {
  MessageService::Box box;
  box.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  box.caption = QStringLiteral("警告");
  Messages().Show(box);
}

}  // namespace Scene3D
