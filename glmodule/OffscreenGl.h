#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "glmodule/GlDevice.h"
#include "view3d/GlModule.h"

namespace Scene3D {

// An OpenGL 3.3 context on an offscreen surface drawing into a frame buffer
// of its own: frames of the scene without a window of OpenGL (the scene
// window, corvan-render, tests, benchmarks). Qt's offscreen platform offers
// OpenGL only with an X display to borrow it from, so run under Xvfb where
// there is no desktop.
class OffscreenGl final : public GlContextHost, public OffscreenFrames {
 public:
  // `size` in client pixels.
  explicit OffscreenGl(QSize size, double devicePixelRatio = 1.0);
  ~OffscreenGl() override;

  // False when no OpenGL 3.3 context and frame buffer could be had.
  bool Ready() const { return ready_; }
  GlDevice& Device() override { return device_; }
  bool Resize(QSize size, double devicePixelRatio) override;
  // The frame buffer as it stands, at the device pixel ratio.
  QImage Grab();
  bool ReadInto(QImage& picture) override;
  int FramesDrawn() const override { return device_.FramesDrawn(); }
  int LiveGlObjects() const override { return device_.LiveGlObjects(); }

  // For the device and the window alike: the context current on the frame
  // buffer.
  bool MakeCurrent() override;
  void DoneCurrent() override {}  // it stays current: nothing else draws here

 private:
  QOpenGLContext context_;
  QOffscreenSurface surface_;
  std::unique_ptr<QOpenGLFramebufferObject> frame_;
  GlDevice device_;
  double devicePixelRatio_;
  bool ready_ = false;
  std::vector<std::uint32_t> rows_;  // a read frame, bottom row first
};

}  // namespace Scene3D
