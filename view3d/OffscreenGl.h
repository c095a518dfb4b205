#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "view3d/GlDevice.h"

namespace Scene3D {

// An OpenGL 3.3 context on an offscreen surface drawing into a frame buffer
// of its own: frames of the scene without a window of OpenGL (the scene
// window, corvan-render, tests, benchmarks). Qt's offscreen platform offers
// OpenGL only with an X display to borrow it from, so run under Xvfb where
// there is no desktop.
class OffscreenGl final : public GlContextHost {
 public:
  // `size` in client pixels.
  explicit OffscreenGl(QSize size, double devicePixelRatio = 1.0);
  ~OffscreenGl() override;

  // False when no OpenGL 3.3 context and frame buffer could be had.
  bool Ready() const { return ready_; }
  GlDevice& Device() { return device_; }
  // A frame buffer of the new size (client pixels) in place of the old.
  bool Resize(QSize size, double devicePixelRatio);
  // The frame buffer as it stands, at the device pixel ratio.
  QImage Grab();
  // The frame buffer into `picture`, opaque, top row first, in device
  // pixels: made anew only when the size changed, so that a window can
  // show frame after frame without allocating.
  bool ReadInto(QImage& picture);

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
