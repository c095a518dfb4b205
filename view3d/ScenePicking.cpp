// The camera, the mouse ray, robot picking, selection outlines, moving
// records with their field object, and putting out a fire.
#include <cmath>
#include <numbers>

#include "view3d/Scene3D.h"

namespace Scene3D {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::uint32_t kOutlineGrey = 0xFF7D7D7Du;

// The reduced sweep of an arc from start to end, as the floor arc takes it.
float ArcSweep(float start, float end) {
  // std::fmod keeps the sign of end - start, so a negative difference is lifted by one turn: start
  // 3π/2 and end π/2 give -π, then π. Equal angles, or angles a whole turn apart, give a sweep of
  // zero.
  float sweep = std::fmod(end - start, 2.0f * kPi);
  if (sweep < 0.0f) sweep += 2.0f * kPi;
  return sweep;
}

// Moves every vertex of the CPU-side copy in x and z, then uploads it again. A buffer that was
// never created on the device counts as moved, so only a failed upload returns false.
template <class T>
bool Shift(RenderDevice& device, VertexBuffer<T>& buffer, float dx, float dz) {
  for (T& v : buffer.vertices) {
    v.x += dx;
    v.z += dz;
  }
  return !buffer.Exists() || buffer.Upload(device);
}

// Matches the record's stored index field, not its position in the list. The first match wins, and
// a missing record gives nullptr, which every caller skips.
template <class Record>
Record* FindByIndex(std::vector<Record>& records, int index) {
  for (Record& record : records) {
    if (record.index == index) return &record;
  }
  return nullptr;
}

}  // namespace

// The eye sits at offset from the field's centre on the floor and looks at that centre with y up.
// The projection uses a 60-degree vertical field of view and planes at 10 and 10000. The aspect is
// read from the viewport only here, so a resize needs another call, and a viewport with no height
// falls back to 1.
void C3DScene::SetCamera(Vec3 offset) {
  cameraOffset_ = offset;
  const Vec3 target{fieldWidth_ / 2.0f, 0.0f, fieldHeight_ / 2.0f};
  camera_.eye = target + offset;
  camera_.view = LookAtLH(camera_.eye, target, {0.0f, 1.0f, 0.0f});
  const ViewportSize viewport = Viewport();
  const float aspect = viewport.height > 0 ? static_cast<float>(viewport.width) / static_cast<float>(viewport.height) : 1.0f;
  camera_.projection = PerspectiveFovLH(kPi / 3.0f, aspect, 10.0f, 10000.0f);
}

// Maps the pixel to [-1, 1] on both axes, with y flipped because screen y grows downwards. It then
// undoes the projection's x and y scales to get the view-space point at depth 1 on that pixel's
// line of sight, so the centre pixel gives (0, 0, 1). A zero-sized viewport counts as 1 pixel so
// nothing divides by zero.
MouseRay C3DScene::ScreenToWorldRay(int x, int y) const {
  const ViewportSize viewport = Viewport();
  const Mat4 inverse = Inverse(camera_.view);
  const Mat4& p = camera_.projection;
  const float w = viewport.width > 0 ? static_cast<float>(viewport.width) : 1.0f;
  const float h = viewport.height > 0 ? static_cast<float>(viewport.height) : 1.0f;
  const Vec3 direction{(2.0f * static_cast<float>(x) / w - 1.0f) / p.m[0][0],
                       -(2.0f * static_cast<float>(y) / h - 1.0f) / p.m[1][1], 1.0f};
  // The view matrix takes the eye to the origin, so row 3 of its inverse is the eye in world
  // space. The depth-1 point goes through the same inverse and becomes the ray's second point.
  return {{inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]}, TransformCoord(direction, inverse)};
}

std::optional<Vec3> C3DScene::PickOnPlane(float height, int x, int y) const {
  const MouseRay ray = ScreenToWorldRay(x, y);
  const float rise = ray.farPoint.y - ray.origin.y;
  if (std::abs(rise) < 1e-6f) return std::nullopt;  // the ray runs along the plane
  // t counts in units of origin-to-farPoint: with the eye at y 500 and farPoint at y 499.5, the
  // floor (height 0) gives t = 1000. The negated test below also turns away a NaN t.
  const float t = (height - ray.origin.y) / rise;
  if (!(t >= 0.0f)) return std::nullopt;  // the plane lies behind the eye
  return ray.origin + (ray.farPoint - ray.origin) * t;
}

// Treats each robot as an upright cone of radius r on the ground with its apex r / 1.5 above.
// Returns the first robot in array order that the ray hits, or -1. Robot y maps to scene z shifted
// by fieldHeight_, and only robots below both counts are tried.
int C3DScene::PickRobot(ClientPoint point, const RobotRunArrays& robots) const {
  const float r = robotRadius_;
  const float apex = r / 1.5f;
  const int count = std::min(robotCount_, robots.count());
  for (int i = 0; i < count; ++i) {
    const float ax = robots[i].x;
    const float az = robots[i].y + fieldHeight_;
    const float g = GroundHeightAt(ax, az);
    const std::optional<Vec3> top = PickOnPlane(g + apex, point.x, point.y);
    const std::optional<Vec3> bottom = PickOnPlane(g, point.x, point.y);
    if (!top || !bottom) continue;
    // These are where the ray crosses the apex plane and the ground plane, relative to the robot's
    // foot point. t.y is always apex and b.y is 0.
    const Vec3 t = *top - Vec3{ax, g, az};
    const Vec3 b = *bottom - Vec3{ax, g, az};
    // A ray that reaches the ground inside the base circle is a hit at once. Otherwise the ray's
    // span between the two planes is tested against the cone's side.
    if (b.x * b.x + b.z * b.z <= r * r) return i;
    // e is the span's length seen from above, and (ux, uz) is its unit direction from top to
    // bottom. A vertical ray has e = 0 and was already settled by the disc test.
    const float e = std::sqrt((b.x - t.x) * (b.x - t.x) + (b.z - t.z) * (b.z - t.z));
    if (!(e > 0.0f)) continue;
    const float ux = (b.x - t.x) / e;
    const float uz = (b.z - t.z) / e;
    // j is the signed distance from the robot's axis to the projected span. k is how far along the
    // span from t the point nearest the axis lies, and only points inside the span are tried.
    const float j = uz * t.x - ux * t.z;
    const float k = -(ux * t.x + uz * t.z);
    if (k < 0.0f || k > e) continue;
    // The ray's height falls linearly from apex at t to 0 at b. The cone's radius shrinks from r
    // at the ground to 0 at the apex: with r = 30 (apex 20) and lh = 10, rho is 15.
    const float lh = t.y - k * t.y / e;
    if (lh < 0.0f || lh > apex) continue;
    const float rho = (apex - lh) * r / apex;
    if (std::abs(j) < rho) return i;
  }
  return -1;
}

// --- Outlines ------------------------------------------------------------------------

bool C3DScene::AddOutline(int category, int index, const std::vector<Vec3>& points) {
  // Flattens every point to the floor (y = 0) in grey and tags the line with category and index so
  // MoveObject can find it. A line whose buffer fails to create is not kept.
  if (!device_) return false;
  std::vector<ColorVertex> line;
  for (const Vec3& p : points) line.push_back({p.x, 0.0f, p.z, kOutlineGrey});
  CPtLine outline{category, index, {}};
  if (!outline.line.Create(*device_, std::move(line))) return false;
  outlines_.push_back(std::move(outline));
  return true;
}

bool C3DScene::AddCircleOutline(int category, int index, float cx, float cz, float r) {
  if (!std::isfinite(r) || !(r > 0.0f)) return false;
  const unsigned n = SegmentsForRadius(r);
  const float s = 2.0f * kPi / static_cast<float>(n);
  std::vector<Vec3> points;
  // There are n + 1 points, and j % n sends the last one back to the first angle, so the loop
  // closes exactly. Angles start half a segment past π: with n = 18 they run 190°, 210°, and so
  // on.
  for (unsigned j = 0; j <= n; ++j) {
    const float a = kPi + s / 2.0f + static_cast<float>(j % n) * s;
    points.push_back({cx + r * std::cos(a), 0.0f, cz + r * std::sin(a)});
  }
  return AddOutline(category, index, points);
}

bool C3DScene::AddArcOutline(int category, int index, float cx, float cz, float outer, float inner, float start,
                             float end) {
  if (!std::isfinite(outer) || !std::isfinite(inner) || !std::isfinite(start) || !std::isfinite(end) || !(outer > 0.0f)) {
    return false;
  }
  // The outer edge gets a share of the circle's segments in proportion to the sweep, truncated,
  // cut into n + 1 steps. With 18 segments and a sweep of π, n = 9, the step is π/10, and each
  // edge has 11 points.
  const float sweep = ArcSweep(start, end);
  const unsigned u = SegmentsForRadius(outer);
  const int n = static_cast<int>(static_cast<float>(u) * sweep / (2.0f * kPi));
  const float step = sweep / static_cast<float>(n + 1);
  std::vector<Vec3> points;
  for (int k = 0; k <= n + 1; ++k) {
    const float a = start + static_cast<float>(k) * step;
    points.push_back({cx + outer * std::cos(a), 0.0f, cz + outer * std::sin(a)});
  }
  // The inner edge runs back from end to start, and repeating the first point closes the band's
  // outline.
  for (int k = n + 1; k >= 0; --k) {
    const float a = start + static_cast<float>(k) * step;
    points.push_back({cx + inner * std::cos(a), 0.0f, cz + inner * std::sin(a)});
  }
  points.push_back(points.front());
  return AddOutline(category, index, points);
}

void C3DScene::ClearOutlines() {
  // Buffers can only be released while the device exists; the list is emptied either way.
  if (device_) {
    for (CPtLine& outline : outlines_) outline.line.Release(*device_);
  }
  outlines_.clear();
}

// --- Moving --------------------------------------------------------------------------

bool C3DScene::MoveObject(int category, int index, float dx, float dz) {
  // A device is needed because moved buffers are uploaded again. Only the first outline with this
  // category and index moves.
  if (!device_) return false;
  RenderDevice& device = *device_;
  for (CPtLine& outline : outlines_) {
    if (outline.category == category && outline.index == index) {
      if (!Shift(device, outline.line, dx, dz)) return false;
      break;
    }
  }
  bool ok = true;
  // Smoke, rain and needle records only change their stored positions. Fire, vibration and
  // pressure have no case, so only their models and rings move below. A missing record leaves ok
  // true.
  switch (category) {
    case kCategoryWall:
      if (CMyWall* wall = FindByIndex(walls_, index)) ok = Shift(device, wall->side, dx, dz) && Shift(device, wall->cap, dx, dz);
      break;
    case kCategorySmoke:
      if (C3DThing1* smoke = FindByIndex(smokes_, index)) {
        smoke->x += dx;
        smoke->z += dz;
      }
      break;
    case kCategoryLight:
      if (CMyWall* cone = FindByIndex(lightCones_, index)) ok = Shift(device, cone->cone, dx, dz);
      break;
    case kCategoryHumidity:
      if (CRain* rain = FindByIndex(rain_, index)) {
        rain->cx += dx;
        rain->cz += dz;
        for (RainDrop& drop : rain->drops) {
          drop.x += dx;
          drop.z += dz;
        }
      }
      break;
    case kCategorySound:
      if (CWave* wave = FindByIndex(waves_, index)) {
        wave->cx += dx;
        wave->cz += dz;
        // The ripple goes through UpdateWave with its new centre instead of being shifted.
        ok = UpdateWave(*wave);
      }
      break;
    case kCategoryBand:
      if (CBottom* piece = FindByIndex(floorPieces_, index)) ok = Shift(device, piece->strip, dx, dz);
      break;
    case kCategoryHuman:
    case kCategoryLightGate:
      // Human bodies and light gates share CPicture but sit in separate lists, chosen by category.
      if (CPicture* picture = FindByIndex(category == kCategoryHuman ? humanPictures_ : gatePictures_, index)) {
        picture->cx += dx;
        picture->cz += dz;
        ok = Shift(device, picture->quad, dx, dz);
      }
      break;
    case kCategoryMagnet:
      if (CColorFace* needle = FindByIndex(needles_, index)) {
        needle->cx += dx;
        needle->cz += dz;
      }
      break;
    case kCategoryBump:
      if (CTerrain* bump = FindByIndex(bumps_, index)) {
        bump->cx += dx;
        bump->cz += dz;
        ok = Shift(device, bump->side, dx, dz) && Shift(device, bump->top, dx, dz);
      }
      break;
    default:
      break;
  }
  // Models and rings follow only when every buffer update above succeeded.
  if (!ok) return false;
  MoveSourceModels(category, index, dx, 0.0f, dz);
  MoveSourceRings(category, index, dx, dz);
  return true;
}

void C3DScene::MoveSourceModels(int category, int index, float dx, float dy, float dz) {
  // Every matching model moves, not just the first; MoveObject passes dy as 0.
  for (C3DThing& thing : models_) {
    if (thing.category != category || thing.index != index) continue;
    thing.x += dx;
    thing.y += dy;
    thing.z += dz;
  }
}

void C3DScene::MoveSourceRings(int category, int index, float dx, float dz) {
  for (C3DLine& ring : rings_) {
    if (ring.category != category || ring.index != index) continue;
    ring.x += dx;
    ring.z += dz;
  }
}

// Only the first model and the first ring recorded for this fire are switched off. The records
// stay in their lists, so MoveObject still moves them.
void C3DScene::PutOutFire(int fireIndex) {
  for (C3DThing& thing : models_) {
    if (thing.category == kCategoryFire && thing.index == fireIndex) {
      thing.visible = false;
      break;
    }
  }
  for (C3DLine& ring : rings_) {
    if (ring.category == kCategoryFire && ring.index == fireIndex) {
      ring.active = false;
      break;
    }
  }
}

}  // namespace Scene3D
