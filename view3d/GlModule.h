#pragma once

#include <QSize>
#include <QString>
#include <memory>

#include "view3d/RenderDevice.h"

class QImage;

// The scene is drawn with OpenGL by a small module of ours beside the
// program, loaded when a three-dimensional run is first shown
// (platform/ProgramModule.h): a start that shows none need not load the
// OpenGL support behind it.
namespace Scene3D {

// Frames of the scene drawn with OpenGL into a frame buffer of their own,
// read back as pictures for a window to show.
class OffscreenFrames {
 public:
  virtual ~OffscreenFrames() = default;

  // The device the scene draws with.
  virtual RenderDevice& Device() = 0;
  // A frame buffer of the new size (client pixels) in place of the old.
  virtual bool Resize(QSize size, double devicePixelRatio) = 0;
  // Makes the context current on the frame buffer, before a frame.
  virtual bool MakeCurrent() = 0;
  // The frame buffer into `picture`, opaque, top row first, in device
  // pixels: made anew only when the size changed, so that a window can
  // show frame after frame without allocating.
  virtual bool ReadInto(QImage& picture) = 0;
  // The frames drawn, and the OpenGL objects alive.
  virtual int FramesDrawn() const = 0;
  virtual int LiveGlObjects() const = 0;
};

class GlModule {
 public:
  // Frames of `size` client pixels; without an OpenGL 3.3 context the
  // device opens for no scene.
  virtual std::unique_ptr<OffscreenFrames> MakeFrames(QSize size, double devicePixelRatio) = 0;

 protected:
  ~GlModule() = default;
};

// The module's file beside the program, and the function it exports.
inline constexpr char kGlModuleFile[] = "corvan-gl.so";
inline constexpr char kGlModuleEntry[] = "CorvanGlModule";

// The module in `folder` (LoadModule).
GlModule* LoadGlModule(const QString& folder, QString& error);

// The frames of the module beside the running program, which the first
// call loads; null without the module, and then no scene is drawn.
std::unique_ptr<OffscreenFrames> MakeOffscreenFrames(QSize size, double devicePixelRatio);

}  // namespace Scene3D
