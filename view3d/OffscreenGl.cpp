/*
 * Sets up an OpenGL 3.3 core context on an offscreen surface and a framebuffer object with a depth
 * attachment, sized in device pixels. ready_ turns true only when every step succeeds. MakeCurrent
 * rebinds that framebuffer so draws land in it, Grab reads it back, and the destructor makes the
 * context current so the device's objects and the framebuffer are freed while the context still
 * exists.
 */
#include "view3d/OffscreenGl.h"

namespace Scene3D {

namespace {

QSurfaceFormat SceneFormat() {
  QSurfaceFormat format;
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  return format;
}

}  // namespace

OffscreenGl::OffscreenGl(QSize size, double devicePixelRatio) : device_(*this), devicePixelRatio_(devicePixelRatio) {
  context_.setFormat(SceneFormat());
  // Each early return leaves ready_ false and frame_ null, which MakeCurrent and Grab rely on.
  if (!context_.create()) return;
  surface_.setFormat(context_.format());
  surface_.create();
  if (!context_.makeCurrent(&surface_)) return;
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::Depth);
  // Client size times the ratio: 800×600 at 1.5 gives a 1200×900 buffer.
  frame_ = std::make_unique<QOpenGLFramebufferObject>((QSizeF(size) * devicePixelRatio).toSize(), format);
  ready_ = frame_->isValid() && frame_->bind();
  device_.SetViewport({size.width(), size.height()}, devicePixelRatio);
}

OffscreenGl::~OffscreenGl() {
  if (context_.makeCurrent(&surface_)) {
    device_.DestroyGlObjects();
    frame_.reset();
    context_.doneCurrent();
  }
}

bool OffscreenGl::MakeCurrent() {
  if (!ready_ || !context_.makeCurrent(&surface_)) return false;
  return frame_->bind();
}

QImage OffscreenGl::Grab() {
  if (!MakeCurrent()) return {};
  QImage image = frame_->toImage();
  image.setDevicePixelRatio(devicePixelRatio_);
  return image;
}

}  // namespace Scene3D
