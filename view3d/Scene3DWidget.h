#pragma once

#include <QOpenGLWidget>

#include "view3d/FieldScene3D.h"
#include "view3d/GlDevice.h"

namespace Scene3D {

// The window of a three-dimensional run: an OpenGL widget laid over the
// field view that draws the scene's frame whenever it paints. It takes no
// mouse input of its own: every mouse event goes on to the field view
// beneath, whose handlers call the scene.
class Scene3DWidget final : public QOpenGLWidget, public GlContextHost {
  Q_OBJECT

 public:
  Scene3DWidget(FieldScene3D& scene, QWidget* parent);
  ~Scene3DWidget() override;

  GlDevice& Device() { return device_; }

  // A three-dimensional start: shows the widget over its parent and builds
  // the scene; false when the scene could not be built.
  bool StartRun();
  // A display refresh of the run: the animations move on one step and the
  // window is painted at once, the frame with whatever else waits (the
  // status panes).
  void ShowNextFrame();
  // Leaving the run: every resource of the scene is released and the
  // widget hidden.
  void LeaveRun();

  bool MakeCurrent() override;
  void DoneCurrent() override;

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ReleaseGl();

  FieldScene3D& scene_;
  GlDevice device_;
};

// The scene's warnings as modal boxes with the caption "警告".
class MessageBoxWarnings final : public SceneWarnings {
 public:
  void ShowWarning(std::string_view text) override;
};

}  // namespace Scene3D
