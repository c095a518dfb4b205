#include "fieldview/FieldView3D.h"

#include <QWidget>

#include "fieldview/FieldViewCore.h"
#include "fieldview/SimulateView.h"
#include "platform/Folders.h"

namespace {

Scene3D::ClientPoint ClientPointOf(WindowPoint p) { return {p.x, p.y}; }

}  // namespace

FieldView3D::FieldView3D(FieldViewCore& core, QWidget& view, std::filesystem::path textureFolder)
    : core_(core),
      scene_(core.engine(), *this, std::move(textureFolder), &warnings_),
      window_(new Scene3D::Scene3DWidget(scene_, &view)) {
  // The view beneath takes every mouse event and hands the scene its share.
  window_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

FieldView3D::~FieldView3D() {
  // The window draws from the scene: it goes first, releasing its GL objects.
  delete window_;
}

bool FieldView3D::Build(const FieldObjectLists&, const SimulationEngine&, Colour) {
  // The scene reads the field, the robots and the floor colour from the engine.
  const bool built = window_->StartRun();
  // Until the run starts the robots are placed on the flat picture.
  window_->hide();
  return built;
}

void FieldView3D::ReleaseAll() { window_->LeaveRun(); }

void FieldView3D::RenderFrame() {
  if (window_->isHidden()) {
    window_->setGeometry(window_->parentWidget()->rect());
    window_->show();
    window_->raise();
  }
  window_->ShowNextFrame();
}

int FieldView3D::PickRobot(WindowPoint point) { return scene_.RobotAt(ClientPointOf(point)); }

void FieldView3D::ClearOutlines() { scene_.Scene().ClearOutlines(); }

void FieldView3D::SelectObjectAt(WindowPoint point) { scene_.Select3DObjectAt(ClientPointOf(point)); }

bool FieldView3D::DragSelection(WindowPoint from, WindowPoint to) {
  return scene_.Drag3DSelection(ClientPointOf(from), ClientPointOf(to));
}

void FieldView3D::MoveCamera(WindowPoint from, WindowPoint to, bool tilt) {
  if (tilt) {
    scene_.TiltCamera(ClientPointOf(from), ClientPointOf(to), window_->height());
  } else {
    const Scene3D::ClientPoint centre{window_->width() / 2, window_->height() / 2};
    scene_.TurnCamera(centre, ClientPointOf(from), ClientPointOf(to));
  }
}

void FieldView3D::WheelStep(int delta) { scene_.WheelStep(delta); }

void FieldView3D::PutOutFire(int fireIndex) { scene_.Scene().PutOutFire(fireIndex); }

std::vector<CThing*>& FieldView3D::Selection() { return core_.edit().selection(); }

std::array<bool, 4> FieldView3D::ShownSensorRanges() const {
  const ObstacleRangeShown& shown = core_.engine().world().obstacleRangeShown;
  return {shown[0] != 0, shown[1] != 0, shown[2] != 0, shown[3] != 0};
}

// ---- the view's side ------------------------------------------------------------------

// Made when first needed: a window with an OpenGL child is drawn through
// OpenGL from then on, which a field view that never shows a
// three-dimensional run should not need.
void CSimulateView::EnsureScene3D() {
  if (scene3D_) return;
  auto scene = std::make_unique<FieldView3D>(core_, *this, (ProgramFolder() + QStringLiteral("/texture")).toStdString());
  QWidget* window = &scene->Window();
  SetScene3D(std::move(scene), window);
}
