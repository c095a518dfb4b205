/*
 * Finds the OpenGL module in a given folder or beside the running program, and asks it for
 * offscreen frames.
 */
#include "view3d/GlModule.h"

#include "platform/ProgramModule.h"

namespace Scene3D {

GlModule* LoadGlModule(const QString& folder, QString& error) {
  return LoadModule<GlModule>(folder, kGlModuleFile, kGlModuleEntry, error);
}

std::unique_ptr<OffscreenFrames> MakeOffscreenFrames(QSize size, double devicePixelRatio) {
  // Loaded once on the first call; a failed load stays null, so every later call returns null.
  static GlModule* const module = LoadBesideProgram<GlModule>(kGlModuleFile, kGlModuleEntry, "OpenGL").module;
  if (module == nullptr) return nullptr;
  return module->MakeFrames(size, devicePixelRatio);
}

}  // namespace Scene3D
