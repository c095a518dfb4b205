/*
 * Shows the scene's frames, which are drawn offscreen. StartRun lays the widget over its parent,
 * sizes the frame buffer to it and builds the scene on its device. ShowNextFrame calls Render3D,
 * draws, reads the frame into picture_ and then repaints at once. paintEvent only copies picture_,
 * or fills black while it is null. Mouse events are ignored so that the parent receives them.
 */
#include "view3d/Scene3DWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/MessageService.h"

namespace Scene3D {

Scene3DWidget::Scene3DWidget(FieldScene3D& scene, QWidget* parent)
    : QWidget(parent),
      scene_(scene),
      frames_(MakeOffscreenFrames(parent ? parent->size() : QSize(1, 1), devicePixelRatioF())) {
  // Every pixel is the frame's: nothing to clear beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Move events now arrive even when no button is held, so the view beneath gets them as well once
  // they are ignored.
  setMouseTracking(true);
  hide();
}

Scene3DWidget::~Scene3DWidget() { scene_.ReleaseAll(); }

bool Scene3DWidget::StartRun() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  raise();
  // Cleared so the widget paints black until the run's first frame is read.
  picture_ = QImage();
  if (!frames_) return false;
  // Resized after setGeometry so the buffer matches the widget's new size.
  frames_->Resize(size(), devicePixelRatioF());
  return scene_.Build3DScene(frames_->Device());
}

void Scene3DWidget::DrawFrame() {
  // The context is made current only once the scene holds a device, so nothing is drawn before
  // StartRun or after LeaveRun.
  if (!frames_ || !scene_.Scene().HasDevice() || !frames_->MakeCurrent()) return;
  scene_.DrawFrame();
  frames_->ReadInto(picture_);
}

void Scene3DWidget::ShowNextFrame() {
  scene_.Render3D();
  DrawFrame();
  // repaint rather than update: the frame is painted before this returns.
  repaint();
}

void Scene3DWidget::LeaveRun() {
  scene_.ReleaseAll();
  hide();
  picture_ = QImage();
}

void Scene3DWidget::resizeEvent(QResizeEvent*) {
  if (frames_) frames_->Resize(size(), devicePixelRatioF());
  // Called after the buffer resize so the scene's camera follows the new viewport.
  scene_.ViewportChanged();
  DrawFrame();
}

void Scene3DWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  painter.drawImage(QPoint(0, 0), picture_);
}

void Scene3DWidget::mousePressEvent(QMouseEvent* event) { event->ignore(); }
void Scene3DWidget::mouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void Scene3DWidget::mouseMoveEvent(QMouseEvent* event) { event->ignore(); }
void Scene3DWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }
void Scene3DWidget::wheelEvent(QWheelEvent* event) { event->ignore(); }

void MessageBoxWarnings::ShowWarning(std::string_view text) {
  MessageService::Box box;
  // The length is passed explicitly because a string_view need not end in a null character.
  box.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  box.caption = QStringLiteral("警告");
  Messages().Show(box);
}

}  // namespace Scene3D
