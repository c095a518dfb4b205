/*
 * Turns the engine's field object lists into the 3D scene and handles mouse picking, selection and
 * dragging on it. Shape helpers reduce each object to Polylines in field coordinates. These are
 * shifted to scene z by adding the field height, then handed to the scene as floor polygons, wall
 * sides and caps, or selection outlines. Build3DScene creates the scene resources first, then
 * bands, walls and sources. Each object is tagged with its position in its field list, which lets
 * GetThingCategory3D find the same scene object again to outline or move. Picking casts a segment
 * from wall height to floor and hit-tests objects against it.
 */
#include "view3d/FieldScene3D.h"

#include <algorithm>
#include <cmath>

#include "field/BezierCurve.h"
#include "field/BezierThing.h"
#include "field/Conics.h"
#include "field/CurvedBand.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/Lines.h"
#include "field/RoundedRectangleThing.h"
#include "field/SegmentTests.h"
#include "field/ThingGeometry.h"
#include "field/TriangleThing.h"
#include "simulation/DragClearance.h"
#include "view3d/Camera.h"

namespace Scene3D {

namespace {

using Geometry::PointF;

// A polyline in the plane, field coordinates.
struct Polyline {
  // x and y are filled in step; Size takes the shorter so that a mismatch is never read past.
  std::vector<float> x;
  std::vector<float> y;

  void Add(float px, float py) {
    x.push_back(px);
    y.push_back(py);
  }
  void Add(PointF p) { Add(p.x, p.y); }
  std::size_t Size() const { return std::min(x.size(), y.size()); }
  // Repeats the first point, so four rectangle corners become five and the last edge is drawn. An
  // empty line stays empty.
  void Close() {
    if (Size() > 0) Add(x.front(), y.front());
  }
};

// The scene's z of every point: field y plus the field height.
std::vector<float> SceneZ(const std::vector<float>& y, float fieldHeight) {
  std::vector<float> z;
  // Field y is 0 at the top edge and negative below it. With a field height of 300, y = -140
  // becomes z = 160 and the bottom edge z = 0.
  for (float v : y) z.push_back(v + fieldHeight);
  return z;
}

template <class Shape>
const Shape* ShapeOf(const CThing& thing) {
  // Null when the object has no shape or a shape of another type; callers then skip the object or
  // fall back.
  return dynamic_cast<const Shape*>(thing.m_pShape.get());
}

Polyline RectCorners(const CThing& thing) {
  Polyline p;
  for (const PointF& c : GetThingRectCorners(thing)) p.Add(c);
  return p;
}

// A rectangle's corners as one strip across it: c0, c3, c1, c2.
Polyline RectStrip(const CThing& thing) {
  const auto c = GetThingRectCorners(thing);
  Polyline p;
  for (int i : {0, 3, 1, 2}) p.Add(c[static_cast<std::size_t>(i)]);
  return p;
}

// A triangle's corners in the order that keeps its face up, then the first again.
Polyline TriangleLoop(const Thing::CTriangleThing& triangle) {
  const PointF p0 = triangle.Vertex(0);
  const PointF p1 = triangle.Vertex(1);
  const PointF p2 = triangle.Vertex(2);
  // CompareRayAngles decides whether the second and third corners are swapped. The loop then ends
  // on p0 again, four points in all.
  const bool swap = Geometry::CompareRayAngles({p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y});
  Polyline p;
  p.Add(p0);
  p.Add(swap ? p2 : p1);
  p.Add(swap ? p1 : p2);
  p.Add(p0);
  return p;
}

Polyline CurvedOutline(const CThing& t) {
  Polyline p;
  Geometry::BuildCurvedBandOutline(t.m_x, t.m_y, t.m_size1, t.m_size2, t.m_angle1, t.m_angle2, t.m_width, p.x, p.y);
  return p;
}

Polyline CurvedMesh(const CThing& t) {
  Polyline p;
  Geometry::BuildCurvedBandMesh(t.m_x, t.m_y, t.m_size1, t.m_size2, t.m_angle1, t.m_angle2, t.m_width, p.x, p.y);
  return p;
}

// The two sides of a Bezier band, the shorter padded with its last point.
std::array<Polyline, 2> BezierSides(const Thing::CBezierThing& bezier) {
  std::array<Polyline, 2> sides;
  Geometry::ThickPolylineOutline(bezier.PointsX(), bezier.PointsY(), sides[0].x, sides[0].y, bezier.BandWidth(),
                                 sides[1].x, sides[1].y);
  // Padding makes both sides equal in length so that Interleave and the reversed walk pair every
  // point. With 10 and 8 points, the shorter side gains two copies of its last point. An empty
  // side stays empty.
  Polyline& shorter = sides[0].Size() < sides[1].Size() ? sides[0] : sides[1];
  const Polyline& longer = &shorter == &sides[0] ? sides[1] : sides[0];
  while (shorter.Size() > 0 && shorter.Size() < longer.Size()) shorter.Add(shorter.x.back(), shorter.y.back());
  return sides;
}

// Alternates points of a and b up to the shorter length, giving a strip that fills the space
// between two sides.
Polyline Interleave(const Polyline& a, const Polyline& b) {
  Polyline p;
  for (std::size_t i = 0; i < a.Size() && i < b.Size(); ++i) {
    p.Add(a.x[i], a.y[i]);
    p.Add(b.x[i], b.y[i]);
  }
  return p;
}

Polyline Ellipse(PointF centre, float rx, float ry, float angle) {
  Polyline p;
  Geometry::SampleRotatedEllipse(centre.x, centre.y, rx, ry, angle, p.x, p.y);
  return p;
}

// Each outline point followed by the centre, closed: a fan as a strip.
Polyline FanStrip(const Polyline& rim, PointF centre) {
  Polyline p;
  for (std::size_t i = 0; i < rim.Size(); ++i) {
    p.Add(rim.x[i], rim.y[i]);
    p.Add(centre);
  }
  // Repeating the first rim point and the centre closes the fan's last wedge.
  if (rim.Size() > 0) {
    p.Add(rim.x[0], rim.y[0]);
    p.Add(centre);
  }
  return p;
}

Polyline RoundedOutline(const Thing::CRoundedRectangleThing& shape) {
  Geometry::PointList points;
  shape.GetOutline3D(points);
  Polyline p;
  // Outline points are narrowed to float to match the Polyline fields.
  for (const auto& q : points) p.Add(static_cast<float>(q.x), static_cast<float>(q.y));
  return p;
}

// Tests each consecutive pair, so an open line of n points has n - 1 segments. Callers close
// outlines first when the last edge counts.
bool CrossesPolyline(const Polyline& line, PointF a, PointF b) {
  for (std::size_t i = 0; i + 1 < line.Size(); ++i) {
    if (Geometry::SegmentsIntersect(a.x, a.y, b.x, b.y, line.x[i], line.y[i], line.x[i + 1], line.y[i + 1])) return true;
  }
  return false;
}

// Every wall kind maps to the wall category and each source kind to its own. Kinds 18, 19 and 28
// get none. Any other kind within the kind count is treated as a band, and anything out of range
// gets none.
std::optional<Category3D> CategoryOfKind(std::int32_t kind) {
  switch (kind) {
    case THING_RECT_WALL:
    case THING_CIRCLE_WALL:
    case THING_CURVED_WALL:
    case THING_BEZIER_WALL:
    case THING_ELLIPSE_WALL:
    case THING_TRIANGLE_WALL:
    case THING_RESERVED_WALL:
    case THING_ROUNDED_RECT_WALL:
      return kCategoryWall;
    case THING_SMOKE:
      return kCategorySmoke;
    case THING_FIRE:
      return kCategoryFire;
    case THING_LIGHT:
      return kCategoryLight;
    case THING_HUMIDITY:
      return kCategoryHumidity;
    case THING_VIBRATION:
      return kCategoryVibration;
    case THING_SOUND:
      return kCategorySound;
    case THING_HUMAN:
      return kCategoryHuman;
    case THING_LIGHT_GATE:
      return kCategoryLightGate;
    case THING_PRESSURE:
      return kCategoryPressure;
    case THING_MAGNET:
      return kCategoryMagnet;
    case THING_BUMP:
      return kCategoryBump;
    case THING_RESERVED_18:
    case THING_RESERVED_19:
    case THING_RESERVED_28:
      return std::nullopt;
    default:
      if (kind >= 0 && kind < kThingKindCount) return kCategoryBand;
      return std::nullopt;
  }
}

}  // namespace

// The index is found by pointer identity in the object's list. Returns nothing for an object not
// in the field, or of a kind with no category or list.
std::optional<ThingCategory> GetThingCategory3D(const FieldObjectLists& field, const CThing& thing) {
  const std::optional<Category3D> category = CategoryOfKind(thing.m_kind);
  const std::optional<FieldList> list = ListForKind(thing.m_kind);
  if (!category || !list) return std::nullopt;
  const ThingList& things = field[*list];
  for (std::size_t i = 0; i < things.size(); ++i) {
    if (things[i].get() == &thing) return ThingCategory{*category, static_cast<int>(i)};
  }
  return std::nullopt;
}

// A hit is either the floor point inside the object or, for walls, the top-to-floor segment
// crossing its outline. Bands can only be hit through the floor point.
bool HitTestThing3D(const CThing& thing, PointF top, PointF floor) {
  if (PointInThing(thing, floor.x, floor.y)) return true;
  switch (thing.m_kind) {
    case THING_RECT_WALL: {
      Polyline corners = RectCorners(thing);
      corners.Close();
      return CrossesPolyline(corners, top, floor);
    }
    case THING_CIRCLE_WALL: {
      float first = 0.0f;
      float second = 0.0f;
      // A nonzero result means the segment meets the circle; the two angles are not used.
      return Geometry::SegmentAnglesInCircle(top.x, top.y, floor.x, floor.y, thing.m_x, thing.m_y, thing.m_size1, first,
                                             second) != 0;
    }
    case THING_CURVED_WALL:
      return CrossesPolyline(CurvedOutline(thing), top, floor);
    case THING_BEZIER_WALL:
      if (const auto* bezier = ShapeOf<Thing::CBezierThing>(thing)) {
        const auto sides = BezierSides(*bezier);
        return CrossesPolyline(sides[0], top, floor) || CrossesPolyline(sides[1], top, floor);
      }
      // A Bezier wall without its shape cannot be hit.
      return false;
    case THING_ELLIPSE_WALL:
      if (const auto* ellipse = ShapeOf<Thing::CEllipseThing>(thing)) {
        return CrossesPolyline(Ellipse(ellipse->Centre(), ellipse->RadiusX(), ellipse->RadiusY(), ellipse->Angle()), top,
                               floor);
      }
      return false;
    case THING_TRIANGLE_WALL:
      if (const auto* triangle = ShapeOf<Thing::CTriangleThing>(thing)) return CrossesPolyline(TriangleLoop(*triangle), top, floor);
      return false;
    case THING_ROUNDED_RECT_WALL:
      if (const auto* rounded = ShapeOf<Thing::CRoundedRectangleThing>(thing)) {
        return CrossesPolyline(RoundedOutline(*rounded), top, floor);
      }
      return false;
    default:
      return false;
  }
}

FieldScene3D::FieldScene3D(SimulationEngine& engine, Scene3DViewState& view, std::filesystem::path textureFolder,
                           SceneWarnings* warnings)
    : engine_(engine), view_(view), scene_(std::move(textureFolder), warnings) {
  // The scene reads the world's excluded set through this pointer, so the engine must outlive the
  // scene.
  scene_.SetExcluded(&engine_.world().excluded);
}

// --- Building -----------------------------------------------------------------------

bool FieldScene3D::Build3DScene(RenderDevice& device) {
  // Everything is released first, so a rebuild replaces the previous objects instead of adding to
  // them.
  scene_.ReleaseAll();
  const RunWorld& world = engine_.world();
  if (!scene_.CreateDevice(device)) return false;
  scene_.SetFieldParams(world.fieldColour, world.fieldWidth, world.fieldHeight, kWallHeight, &engine_.robots(),
                        engine_.CountMainPrograms());
  scene_.SetCamera(StartCameraOffset(world.fieldWidth));
  // These run in order and the first failure ends the build with false, leaving later resources
  // unbuilt.
  if (!scene_.LoadTextures() || !scene_.CreateLabelFont() || !scene_.BuildSourceModels() || !scene_.BuildGround() ||
      !scene_.BuildRainStreak() || !scene_.CreateTrailBuffer() || !scene_.BuildRobotModel(kRobotRadius)) {
    return false;
  }
  // Without a field, only the ground, rain, trail and robot model are built.
  if (Field() && (!BuildBands() || !BuildWalls() || !BuildSources())) return false;
  for (CThing* thing : view_.Selection()) {
    if (thing) BuildOutline3D(*thing);  // an object without outline stays selected
  }
  return true;
}

bool FieldScene3D::BuildBands() {
  // The index passed is the position in the Bands list, the same one GetThingCategory3D later
  // finds by pointer.
  const ThingList& bands = (*Field())[FieldList::Bands];
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (!BuildBand(*bands[i], static_cast<int>(i))) return false;
  }
  return true;
}

bool FieldScene3D::BuildBand(const CThing& t, int index) {
  const float h = scene_.FieldHeight();
  const std::uint32_t colour = t.m_colour;
  // Every floor shape goes through this lambda: x as given, y shifted into scene z.
  auto polygon = [&](const Polyline& p) { return scene_.AddFloorPolygon(index, colour, p.x, SceneZ(p.y, h)); };
  switch (t.m_kind) {
    case THING_RECT_BAND:
      return polygon(RectStrip(t));
    case THING_RING_BAND:
      // Ring and arc bands are drawn by the scene from centre, radii and angles rather than from a
      // polyline.
      return scene_.AddFloorRing(index, colour, t.m_x, t.m_y + h, t.m_size1, t.m_size2);
    case THING_ARC_BAND:
      return scene_.AddFloorArc(index, colour, t.m_x, t.m_y + h, t.m_size1, t.m_size2, t.m_angle1, t.m_angle2);
    case THING_CURVED_BAND:
      return polygon(CurvedMesh(t));
    case THING_BEZIER_BAND:
      if (const auto* bezier = ShapeOf<Thing::CBezierThing>(t)) {
        const auto sides = BezierSides(*bezier);
        return polygon(Interleave(sides[0], sides[1]));
      }
      // A band missing its shape draws nothing but still returns true, so the build continues.
      return true;
    case THING_ELLIPSE_BAND:
      if (const auto* ellipse = ShapeOf<Thing::CEllipseThing>(t)) {
        return polygon(FanStrip(Ellipse(ellipse->Centre(), ellipse->RadiusX(), ellipse->RadiusY(), ellipse->Angle()),
                                ellipse->Centre()));
      }
      return true;
    case THING_TRIANGLE_BAND:
      if (const auto* triangle = ShapeOf<Thing::CTriangleThing>(t)) return polygon(TriangleLoop(*triangle));
      return true;
    case THING_ELLIPTICAL_RING_BAND:
      if (const auto* ring = ShapeOf<Thing::CEllipticalRingThing>(t)) {
        const Polyline outer = Ellipse(ring->Centre(), ring->OuterRadiusX(), ring->OuterRadiusY(), ring->Angle());
        const Polyline inner = Ellipse(ring->Centre(), ring->InnerRadiusX(), ring->InnerRadiusY(), ring->Angle());
        Polyline strip = Interleave(outer, inner);
        // Repeating the first outer and inner pair closes the ring strip where it began.
        if (outer.Size() > 0 && inner.Size() > 0) {
          strip.Add(outer.x[0], outer.y[0]);
          strip.Add(inner.x[0], inner.y[0]);
        }
        return polygon(strip);
      }
      return true;
    case THING_ROUNDED_RECT_BAND:
      if (const auto* rounded = ShapeOf<Thing::CRoundedRectangleThing>(t)) {
        return polygon(FanStrip(RoundedOutline(*rounded), rounded->Centre()));
      }
      return true;
    default:
      return true;  // a band of no known kind shows nothing
  }
}

bool FieldScene3D::BuildWalls() {
  const ThingList& walls = (*Field())[FieldList::Walls];
  for (std::size_t i = 0; i < walls.size(); ++i) {
    if (!BuildWall(*walls[i], static_cast<int>(i))) return false;
  }
  return true;
}

bool FieldScene3D::BuildWall(const CThing& t, int index) {
  const float h = scene_.FieldHeight();
  // Each wall needs a side loop for its vertical faces and a cap strip for its top, both given in
  // scene z.
  auto wall = [&](const Polyline& side, const Polyline& cap) {
    return scene_.AddWall(index, side.x, SceneZ(side.y, h), cap.x, SceneZ(cap.y, h));
  };
  switch (t.m_kind) {
    case THING_RECT_WALL: {
      Polyline side = RectCorners(t);
      side.Close();
      // The side loop is closed to five points, while the cap keeps the four-point strip order.
      return wall(side, RectStrip(t));
    }
    case THING_CURVED_WALL: {
      Polyline side = CurvedOutline(t);
      side.Close();
      return wall(side, CurvedMesh(t));
    }
    case THING_BEZIER_WALL:
      if (const auto* bezier = ShapeOf<Thing::CBezierThing>(t)) {
        const auto sides = BezierSides(*bezier);
        Polyline side = sides[0];
        // Walks down one side and back up the other in reverse, then closes, giving the loop
        // around the whole band.
        for (std::size_t i = sides[1].Size(); i-- > 0;) side.Add(sides[1].x[i], sides[1].y[i]);
        side.Close();
        return wall(side, Interleave(sides[0], sides[1]));
      }
      break;
    case THING_ELLIPSE_WALL:
      if (const auto* ellipse = ShapeOf<Thing::CEllipseThing>(t)) {
        Polyline side = Ellipse(ellipse->Centre(), ellipse->RadiusX(), ellipse->RadiusY(), ellipse->Angle());
        // The cap fan is built before Close, so the rim does not repeat its first point; FanStrip
        // closes the fan itself.
        const Polyline cap = FanStrip(side, ellipse->Centre());
        side.Close();
        return wall(side, cap);
      }
      break;
    case THING_TRIANGLE_WALL:
      if (const auto* triangle = ShapeOf<Thing::CTriangleThing>(t)) {
        const Polyline loop = TriangleLoop(*triangle);
        // The triangle loop is already closed, so it serves as both side and cap.
        return wall(loop, loop);
      }
      break;
    case THING_ROUNDED_RECT_WALL:
      if (const auto* rounded = ShapeOf<Thing::CRoundedRectangleThing>(t)) {
        Polyline side = RoundedOutline(*rounded);
        const Polyline cap = FanStrip(side, rounded->Centre());
        side.Close();
        return wall(side, cap);
      }
      break;
    default:
      break;
  }
  // Circles, and any other kind found among the walls.
  return scene_.AddCylinderWall(index, t.m_x, t.m_y + h, t.m_size1);
}

bool FieldScene3D::BuildSources() {
  const FieldObjectLists& field = *Field();
  const float h = scene_.FieldHeight();
  // Walks the FieldList values from Light to Bump as integers, so it covers exactly the lists
  // whose enum values lie in that range.
  for (int list = static_cast<int>(FieldList::Light); list <= static_cast<int>(FieldList::Bump); ++list) {
    const ThingList& things = field[static_cast<FieldList>(list)];
    for (std::size_t i = 0; i < things.size(); ++i) {
      const CThing& t = *things[i];
      const int k = static_cast<int>(i);
      const float cx = t.m_x;
      const float cz = t.m_y + h;
      const float r = t.m_size1;
      bool ok = true;
      switch (static_cast<FieldList>(list)) {
        case FieldList::Light:
          ok = scene_.AddLightCone(k, cx, cz, r);
          // The light model sits at wall height, and it is added only when its cone was built.
          if (ok) scene_.AddModel({cx, kWallHeight, cz, 4.0f, true, kCategoryLight, k, kModelLight});
          break;
        case FieldList::Sound:
          ok = scene_.AddWave(k, cx, cz, r);
          if (ok) scene_.AddModel({cx, 0.0f, cz, 6.0f, true, kCategorySound, k, kModelSound});
          break;
        case FieldList::Magnet:
          ok = scene_.AddCompassNeedle(k, cx, cz, r);
          break;
        case FieldList::Vibration:
          scene_.AddModel({cx, 0.0f, cz, 6.0f, true, kCategoryVibration, k, kModelVibration});
          // Vibration adds its model before the rings, whatever the rings' result. Ring styles 0,
          // 1 and 2 go to fire, vibration and pressure.
          ok = scene_.AddSourceRings(cx, cz, r, 1, k);
          break;
        case FieldList::Humidity:
          ok = scene_.AddRain(k, cx, cz, r);
          break;
        case FieldList::Smoke:
          ok = scene_.AddSmoke(k, cx, 0.0f, cz, r);
          break;
        case FieldList::Human:
          ok = scene_.AddPicture(C3DScene::PictureList::Human, k, cx, cz, r);
          break;
        case FieldList::Fire:
          ok = scene_.AddSourceRings(cx, cz, r, 0, k);
          if (ok) scene_.AddModel({cx, 0.0f, cz, 4.0f, true, kCategoryFire, k, kModelFire});
          break;
        case FieldList::LightGate:
          ok = scene_.AddPicture(C3DScene::PictureList::LightGate, k, cx, cz, r);
          break;
        case FieldList::Pressure:
          ok = scene_.AddSourceRings(cx, cz, r, 2, k);
          if (ok) scene_.AddModel({cx, 0.0f, cz, 5.0f, true, kCategoryPressure, k, kModelPressure});
          break;
        case FieldList::Bump:
          ok = scene_.AddBump(k, cx, cz, r);
          break;
        default:
          break;
      }
      // The first source that fails stops the build with false.
      if (!ok) return false;
    }
  }
  return true;
}

// --- Frames -----------------------------------------------------------------------------

void FieldScene3D::Render3D() {
  // Advances each animated effect by one frame; drawing is done separately by DrawFrame.
  scene_.StepRain();
  scene_.StepWaves();
  scene_.StepPictures(C3DScene::PictureList::Human);
  scene_.StepPictures(C3DScene::PictureList::LightGate);
  scene_.StepCompassNeedles();
  scene_.StepFrameAnimation();
}

FrameRobots FieldScene3D::CurrentRobots() const {
  const RunWorld& world = engine_.world();
  FrameRobots robots;
  robots.robots = &engine_.robots();
  robots.selected = engine_.selectedRobot();
  robots.fanPhase = engine_.animationPhase();
  robots.layouts = &world.layouts;
  robots.showRange = view_.ShownSensorRanges();
  // Sensor ranges to show come from the view, and the detection distance from the world's obstacle
  // range.
  robots.detection = world.obstacleRange;
  return robots;
}

void FieldScene3D::DrawFrame() { scene_.RenderFrame(CurrentRobots()); }

// --- Camera ----------------------------------------------------------------------------

void FieldScene3D::TurnCamera(ClientPoint centre, ClientPoint previous, ClientPoint current) {
  // The turn is the angle the mouse swept around the client centre between the two points.
  const float t = AngleDifference(static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(previous.x),
                                  static_cast<float>(previous.y), static_cast<float>(current.x), static_cast<float>(current.y));
  scene_.SetCamera(Scene3D::TurnCamera(scene_.CameraOffset(), t));
}

void FieldScene3D::TiltCamera(ClientPoint previous, ClientPoint current, int clientHeight) {
  scene_.SetCamera(Scene3D::TiltCamera(scene_.CameraOffset(), previous.y, current.y, clientHeight));
}

void FieldScene3D::WheelStep(int delta) {
  // The zoom limits follow the field width, so wider fields allow the camera farther out.
  scene_.SetCamera(WheelCamera(scene_.CameraOffset(), delta, engine_.world().fieldWidth));
}

// --- Picking, selecting, dragging -------------------------------------------------------

int FieldScene3D::RobotAt(ClientPoint point) const { return scene_.PickRobot(point, engine_.robots()); }

std::optional<std::array<PointF, 2>> FieldScene3D::PickSegment(ClientPoint point) const {
  // One pick at wall height and one on the floor give the segment a vertical wall would cover
  // under the cursor.
  const std::optional<Vec3> top = scene_.PickOnPlane(kWallHeight, point.x, point.y);
  const std::optional<Vec3> floor = scene_.PickOnPlane(0.0f, point.x, point.y);
  if (!top || !floor) return std::nullopt;
  const float h = scene_.FieldHeight();
  // Subtracting the field height turns scene z back into field y, the inverse of SceneZ.
  return std::array<PointF, 2>{PointF{top->x, top->z - h}, PointF{floor->x, floor->z - h}};
}

bool FieldScene3D::Select3DObjectAt(ClientPoint point) {
  if (!Field()) return false;
  const auto segment = PickSegment(point);
  if (!segment) return false;
  std::vector<CThing*>& selection = view_.Selection();
  // Takes the first hit not yet selected, skipping objects already selected. Repeated clicks at
  // one spot therefore add the next object found there, one per click.
  for (const ThingList& list : Field()->lists) {
    for (const auto& thing : list) {
      if (!HitTestThing3D(*thing, (*segment)[0], (*segment)[1])) continue;
      if (std::find(selection.begin(), selection.end(), thing.get()) != selection.end()) continue;
      selection.push_back(thing.get());
      BuildOutline3D(*thing);
      return true;
    }
  }
  return false;
}

bool FieldScene3D::BuildOutline3D(const CThing& t) {
  if (!Field()) return false;
  const std::optional<ThingCategory> found = GetThingCategory3D(*Field(), t);
  if (!found) return false;
  const float h = scene_.FieldHeight();
  const int category = found->category;
  const int index = found->index;
  auto outline = [&](const Polyline& p) {
    std::vector<Vec3> points;
    // Outlines lie at floor level, scene y = 0, with field y shifted into scene z.
    for (std::size_t i = 0; i < p.Size(); ++i) points.push_back({p.x[i], 0.0f, p.y[i] + h});
    return scene_.AddOutline(category, index, points);
  };
  auto circle = [&]() { return scene_.AddCircleOutline(category, index, t.m_x, t.m_y + h, t.m_size1); };
  switch (t.m_kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND: {
      Polyline p = RectCorners(t);
      p.Close();
      return outline(p);
    }
    case THING_ARC_BAND:
      return scene_.AddArcOutline(category, index, t.m_x, t.m_y + h, t.m_size1, t.m_size2, t.m_angle1, t.m_angle2);
    case THING_CURVED_WALL:
    case THING_CURVED_BAND: {
      Polyline p = CurvedOutline(t);
      p.Close();
      return outline(p);
    }
    case THING_BEZIER_WALL:
    case THING_BEZIER_BAND:
      if (const auto* bezier = ShapeOf<Thing::CBezierThing>(t)) {
        const auto sides = BezierSides(*bezier);
        Polyline p = sides[0];
        // Unlike the wall side, this Bezier outline is not closed.
        for (std::size_t i = sides[1].Size(); i-- > 0;) p.Add(sides[1].x[i], sides[1].y[i]);
        return outline(p);
      }
      return false;
    case THING_ELLIPSE_WALL:
    case THING_ELLIPSE_BAND:
      if (const auto* ellipse = ShapeOf<Thing::CEllipseThing>(t)) {
        return outline(Ellipse(ellipse->Centre(), ellipse->RadiusX(), ellipse->RadiusY(), ellipse->Angle()));
      }
      return false;
    case THING_TRIANGLE_WALL:
    case THING_TRIANGLE_BAND:
      if (const auto* triangle = ShapeOf<Thing::CTriangleThing>(t)) return outline(TriangleLoop(*triangle));
      return false;
    case THING_ELLIPTICAL_RING_BAND:
      if (const auto* ring = ShapeOf<Thing::CEllipticalRingThing>(t)) {
        Polyline p = Ellipse(ring->Centre(), ring->OuterRadiusX(), ring->OuterRadiusY(), ring->Angle());
        const Polyline inner = Ellipse(ring->Centre(), ring->InnerRadiusX(), ring->InnerRadiusY(), ring->Angle());
        // The inner ellipse is appended in reverse, so the outline runs round the outer edge and
        // back along the inner one.
        for (std::size_t i = inner.Size(); i-- > 0;) p.Add(inner.x[i], inner.y[i]);
        return outline(p);
      }
      return false;
    case THING_ROUNDED_RECT_WALL:
    case THING_ROUNDED_RECT_BAND:
      if (const auto* rounded = ShapeOf<Thing::CRoundedRectangleThing>(t)) {
        Polyline p = RoundedOutline(*rounded);
        p.Close();
        return outline(p);
      }
      return false;
    case THING_RESERVED_BAND:
      return false;
    default:
      return circle();  // circles, rings, sources, and walls of other kinds
  }
}

bool FieldScene3D::Drag3DSelection(ClientPoint previous, ClientPoint current) {
  if (!Field()) return false;
  // The move is measured on the floor plane, while the grab test uses the segment under the
  // previous point.
  const std::optional<Vec3> from = scene_.PickOnPlane(0.0f, previous.x, previous.y);
  const std::optional<Vec3> to = scene_.PickOnPlane(0.0f, current.x, current.y);
  const auto segment = PickSegment(previous);
  if (!from || !to || !segment) return false;
  const float dx = to->x - from->x;
  const float dz = to->z - from->z;
  std::vector<CThing*>& selection = view_.Selection();
  const bool grabbed = std::any_of(selection.begin(), selection.end(), [&](const CThing* thing) {
    return thing && HitTestThing3D(*thing, (*segment)[0], (*segment)[1]);
  });
  // Nothing moves unless the drag starts over an object already selected.
  if (!grabbed) return false;
  bool moved = false;
  for (CThing* thing : selection) {
    // MoveClearOfRobots can refuse a move; a refused object and its scene model stay put. The
    // result is true if at least one object moved.
    if (!thing || !MoveClearOfRobots(engine_, *thing, dx, dz)) continue;
    moved = true;
    if (const std::optional<ThingCategory> found = GetThingCategory3D(*Field(), *thing)) {
      scene_.MoveObject(found->category, found->index, dx, dz);
    }
  }
  return moved;
}

}  // namespace Scene3D
