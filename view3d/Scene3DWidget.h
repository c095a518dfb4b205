#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "view3d/FieldScene3D.h"
#include "view3d/GlModule.h"

namespace Scene3D {

// The window of a three-dimensional run: a widget laid over the field view
// that shows the scene's frames. They are drawn with OpenGL into a frame
// buffer of the widget's own and shown as a picture, so the top-level
// window stays an ordinary window: an OpenGL child widget would make every
// paint of it (a status pane's new text, a toolbar button) compose the
// whole window through OpenGL, which on a software renderer costs more
// than the frame. It takes no mouse input of its own: every mouse event
// goes on to the field view beneath, whose handlers call the scene.
class Scene3DWidget final : public QWidget {
  Q_OBJECT

 public:
  Scene3DWidget(FieldScene3D& scene, QWidget* parent);
  ~Scene3DWidget() override;

  // The frames drawn since the widget was made, and the OpenGL objects
  // alive; none without the OpenGL module.
  int FramesDrawn() const { return frames_ ? frames_->FramesDrawn() : 0; }
  int LiveGlObjects() const { return frames_ ? frames_->LiveGlObjects() : 0; }
  // The frame shown now, in device pixels; null before the first.
  const QImage& ShownFrame() const { return picture_; }

  // A three-dimensional start: shows the widget over its parent and builds
  // the scene; false when the scene could not be built (and always without
  // the OpenGL module).
  bool StartRun();
  // A display refresh of the run: the animations move on one step and the
  // window is painted at once, the frame with whatever else of it waits to
  // be painted (the status panes).
  void ShowNextFrame();
  // Leaving the run: every resource of the scene is released and the
  // widget hidden.
  void LeaveRun();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The scene's frame into the picture; nothing without a built scene.
  void DrawFrame();

  FieldScene3D& scene_;
  std::unique_ptr<OffscreenFrames> frames_;  // null without the OpenGL module
  QImage picture_;
};

// The scene's warnings as modal boxes with the caption "警告".
class MessageBoxWarnings final : public SceneWarnings {
 public:
  void ShowWarning(std::string_view text) override;
};

}  // namespace Scene3D
