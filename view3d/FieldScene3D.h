#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "field/Points.h"
#include "field/Thing.h"
#include "simulation/SimulationEngine.h"
#include "view3d/Scene3D.h"

namespace Scene3D {

// What the three-dimensional side needs from the field view beyond the
// engine: the selection it shares with the two-dimensional editor, and
// which obstacle-sensor ranges are shown.
class Scene3DViewState {
 public:
  virtual ~Scene3DViewState() = default;
  // The selected field objects, in the order they were selected.
  virtual std::vector<CThing*>& Selection() = 0;
  virtual std::array<bool, 4> ShownSensorRanges() const = 0;
};

// A field object's category and its position in its field list.
struct ThingCategory {
  Category3D category = kCategoryWall;
  int index = 0;
  friend bool operator==(const ThingCategory&, const ThingCategory&) = default;
};

// The category of the object found in the field lists; none for kinds
// without one (18, 19, 28, above 31) and for objects in no list.
std::optional<ThingCategory> GetThingCategory3D(const FieldObjectLists& field, const CThing& thing);

// The pick segment runs from its point on the wall-top plane down to its
// point on the floor, both in field coordinates. A wall is met through its
// side too; every other object only at the floor point.
bool HitTestThing3D(const CThing& thing, Geometry::PointF top, Geometry::PointF floor);

// The field view's three-dimensional side: it builds the scene from the
// field and the run, advances it one step per display refresh, draws it,
// and answers the view's mouse in three dimensions (camera, picking,
// selecting, dragging). The view owns one for as long as it lives; the
// scene in it is the engine's fire sink.
class FieldScene3D {
 public:
  FieldScene3D(SimulationEngine& engine, Scene3DViewState& view, std::filesystem::path textureFolder,
               SceneWarnings* warnings);

  C3DScene& Scene() { return scene_; }
  const C3DScene& Scene() const { return scene_; }

  // Empties the scene and builds it anew on the device; false at the
  // first failure (what was built stays until the next release).
  bool Build3DScene(RenderDevice& device);
  void ReleaseAll() { scene_.ReleaseAll(); }

  // One display refresh of a run: every animation moves on one step. The
  // host then draws the frame (as often as it repaints).
  void Render3D();
  void DrawFrame();
  FrameRobots CurrentRobots() const;

  // Camera rules; each sets the camera anew.
  void TurnCamera(ClientPoint centre, ClientPoint previous, ClientPoint current);
  void TiltCamera(ClientPoint previous, ClientPoint current, int clientHeight);
  void WheelStep(int delta);
  // After the client area changed size.
  void ViewportChanged() { scene_.SetCamera(scene_.CameraOffset()); }

  // The robot under the mouse, or -1.
  int RobotAt(ClientPoint point) const;
  // Ctrl+click: appends the first unselected object under the mouse to the
  // selection with its outline; false when there is none.
  bool Select3DObjectAt(ClientPoint point);
  bool BuildOutline3D(const CThing& thing);
  // Moves the selection with the mouse across the floor, walls never into a
  // robot; true when an object moved.
  bool Drag3DSelection(ClientPoint previous, ClientPoint current);

 private:
  const FieldObjectLists* Field() const { return engine_.world().field; }
  bool BuildBands();
  bool BuildWalls();
  bool BuildSources();
  bool BuildBand(const CThing& band, int index);
  bool BuildWall(const CThing& wall, int index);
  // The mouse's points on the wall-top plane and the floor, in field coordinates.
  std::optional<std::array<Geometry::PointF, 2>> PickSegment(ClientPoint point) const;

  SimulationEngine& engine_;
  Scene3DViewState& view_;
  C3DScene scene_;
};

}  // namespace Scene3D
