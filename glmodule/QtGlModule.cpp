// The OpenGL module: the scene's OpenGL device on an offscreen context, in
// a library of its own that the program loads when it first shows a
// three-dimensional run.
#include "glmodule/OffscreenGl.h"
#include "view3d/GlModule.h"

namespace {

class QtGlModule final : public Scene3D::GlModule {
 public:
  std::unique_ptr<Scene3D::OffscreenFrames> MakeFrames(QSize size, double devicePixelRatio) override {
    return std::make_unique<Scene3D::OffscreenGl>(size, devicePixelRatio);
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT Scene3D::GlModule* CorvanGlModule() {
  static QtGlModule module;
  return &module;
}
