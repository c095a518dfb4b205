#pragma once

#include <filesystem>

#include "fieldview/FieldScene3D.h"
#include "view3d/FieldScene3D.h"
#include "view3d/Scene3DWidget.h"

class FieldViewCore;
class QWidget;

// The field view's three-dimensional side on the desktop: the scene of a
// run and the OpenGL window laid over the view that shows it. It is the
// view's FieldScene3D: the run commands start and leave it, the run's
// display step asks it for the next frame, the view's mouse handlers turn
// its camera and pick and drag in it, and the engine's fans put its fires
// out. The window is shown only while a run is drawn in three dimensions;
// before that the robots are placed on the two-dimensional picture.
class FieldView3D final : public FieldScene3D, private Scene3D::Scene3DViewState {
 public:
  // The window becomes a child of `view`; textures are read from `textureFolder`.
  FieldView3D(FieldViewCore& core, QWidget& view, std::filesystem::path textureFolder);
  ~FieldView3D() override;
  FieldView3D(const FieldView3D&) = delete;
  FieldView3D& operator=(const FieldView3D&) = delete;

  Scene3D::Scene3DWidget& Window() { return *window_; }
  Scene3D::FieldScene3D& Scene() { return scene_; }

  bool Build(const FieldObjectLists& field, const SimulationEngine& engine, Colour fieldColour) override;
  void ReleaseAll() override;
  void RenderFrame() override;
  int PickRobot(WindowPoint point) override;
  void ClearOutlines() override;
  void SelectObjectAt(WindowPoint point) override;
  bool DragSelection(WindowPoint from, WindowPoint to) override;
  void MoveCamera(WindowPoint from, WindowPoint to, bool tilt) override;
  void WheelStep(int delta) override;
  void PutOutFire(int fireIndex) override;

 private:
  // Scene3DViewState: the selection is the two-dimensional editor's own.
  std::vector<CThing*>& Selection() override;
  std::array<bool, 4> ShownSensorRanges() const override;

  FieldViewCore& core_;
  Scene3D::MessageBoxWarnings warnings_;
  Scene3D::FieldScene3D scene_;
  Scene3D::Scene3DWidget* window_;  // owned by the view as its child
};
