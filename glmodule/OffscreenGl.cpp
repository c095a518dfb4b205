/*
 * Sets up an OpenGL 3.3 core context on an offscreen surface and renders into a frame buffer
 * object sized at client size times device pixel ratio. The constructor creates the context and
 * surface, makes the context current, and hands off to Resize. Resize builds the frame buffer and
 * gives the device its viewport. `ready_` gates MakeCurrent, which rebinds the frame buffer before
 * Grab and ReadInto read it back. The destructor frees the device's OpenGL objects and the frame
 * buffer while the context is current.
 */
#include "glmodule/OffscreenGl.h"

#include <QOpenGLFunctions>

namespace Scene3D {

namespace {

// The 24-bit depth request matches the depth attachment that Resize gives the frame buffer.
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
  // On failure `ready_` stays false and no frame buffer is made, so MakeCurrent, Grab and ReadInto
  // all refuse.
  if (!context_.create()) return;
  // The surface takes the format the context actually got, so makeCurrent pairs compatible
  // objects.
  surface_.setFormat(context_.format());
  surface_.create();
  if (!context_.makeCurrent(&surface_)) return;
  ready_ = true;
  // Resize overwrites `ready_` with whether the frame buffer is valid and bound.
  Resize(size, devicePixelRatio);
}

OffscreenGl::~OffscreenGl() {
  // OpenGL objects can only be deleted while their context is current, so nothing is freed if
  // makeCurrent fails.
  if (context_.makeCurrent(&surface_)) {
    device_.DestroyGlObjects();
    frame_.reset();
    context_.doneCurrent();
  }
}

bool OffscreenGl::Resize(QSize size, double devicePixelRatio) {
  if (!context_.isValid() || !context_.makeCurrent(&surface_)) return false;
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::Depth);
  // A zero or negative size is raised to 1x1 first; 800x600 at ratio 1.5 gives a 1200x900 buffer.
  frame_ = std::make_unique<QOpenGLFramebufferObject>((QSizeF(size.expandedTo(QSize(1, 1))) * devicePixelRatio).toSize(),
                                                       format);
  ready_ = frame_->isValid() && frame_->bind();
  devicePixelRatio_ = devicePixelRatio;
  // The device gets the viewport in client pixels plus the ratio, not the scaled buffer size.
  device_.SetViewport({size.width(), size.height()}, devicePixelRatio);
  return ready_;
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

bool OffscreenGl::ReadInto(QImage& picture) {
  if (!MakeCurrent()) return false;
  const int width = frame_->width();
  const int height = frame_->height();
  // The caller's image is reused when it already matches, so repeated reads avoid reallocating.
  if (picture.size() != frame_->size() || picture.format() != QImage::Format_RGB32) {
    picture = QImage(frame_->size(), QImage::Format_RGB32);
  }
  rows_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  QOpenGLFunctions* gl = context_.functions();
  // Each row is width times 4 bytes, so alignment 4 packs rows with no padding, matching one word
  // per pixel in `rows_`.
  gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Blue, green, red, alpha bytes: a little-endian 0xAARRGGBB word.
  gl->glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows_.data());
  // OpenGL's rows run bottom up; blending leaves alpha below one where
  // translucent things were drawn, which a window picture must not have.
  for (int y = 0; y < height; ++y) {
    // Row y of the picture comes from buffer row height-1-y: with height 3, y=0 reads row 2.
    const std::uint32_t* from = rows_.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
    auto* to = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) to[x] = from[x] | 0xFF000000u;
  }
  picture.setDevicePixelRatio(devicePixelRatio_);
  return true;
}

}  // namespace Scene3D
