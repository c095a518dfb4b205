// The robot model, the per-frame animation steps and the frame's passes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <string>

#include "view3d/Scene3D.h"

namespace Scene3D {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTurnStep = 0.2617994f;  // 15 degrees
constexpr float kFullTurn = 6.2831855f;
constexpr int kTrailBatch = 100;

// A flame's height flickers between these times its own, anew every frame.
constexpr float kFlameLowest = 0.7f;
// So a flame's height scale stays within 0.7 to 1.2 when StepFrameAnimation's random fraction lies
// within 0 to 1. VibrationClearOfFlames bounds the flames over that same range.
constexpr float kFlameRise = 0.5f;

// Shared by every light gate of every run: which of the two gate pictures shows.
bool g_gateSecondPicture = false;

// Adds one 15-degree step. Past a full turn it restarts at one step, not at zero: 6.2 becomes
// 6.46, which exceeds 6.28, so 0.26 is returned.
float NextTurn(float angle) {
  angle += kTurnStep;
  return angle > kFullTurn ? kTurnStep : angle;
}

}  // namespace

// Builds the robot as a cone: a triangle fan from an apex at height radius / 1.5 over a rim of
// segment points, plus an unfilled blade buffer and the sensor cone buffers. Positions stay fixed
// afterwards; the Update methods refill texture coordinates and the other buffers. Returns false
// without a device or at the first buffer that fails, and the && chain then leaves the later
// buffers unmade.
bool C3DScene::BuildRobotModel(float radius) {
  if (!device_) return false;
  robotRadius_ = radius;
  const unsigned a = SegmentsForRadius(radius);
  const float h = radius / 1.5f;
  // Slant length. Dividing by it gives each rim normal unit length, since (r c)² + h² + (r sn)² =
  // l². For radius 3: h = 2 and l ≈ 3.61.
  const float l = std::sqrt(h * h + radius * radius);
  const float s = 2.0f * kPi / static_cast<float>(a);
  std::vector<ModelVertex> body{{0.0f, h, 0.0f, 0.0f, 1.0f, 0.0f, 0xFFFFFFFFu, 0.5f, 0.5f}};
  // The last rim point, where (i - 1) % a = 0, repeats the first and closes the fan, so the body
  // holds a + 2 vertices in all.
  for (unsigned i = 1; i <= a + 1; ++i) {
    // Starts half a segment short of pi and falls one segment per point. With a = 8 the first
    // angle is 7pi/8.
    const float t = kPi - s / 2.0f - static_cast<float>((i - 1) % a) * s;
    const float c = std::cos(t);
    const float sn = std::sin(t);
    // u and v map the rim onto the disc inscribed in the texture, centred on the apex's (0.5,
    // 0.5).
    body.push_back({radius * c, 0.0f, radius * sn, c * radius / l, h / l, sn * radius / l, 0xFFFFFFFFu, (c + 1.0f) / 2.0f,
                    (1.0f - sn) / 2.0f});
  }
  std::vector<LitColorVertex> fan(9, LitColorVertex{0, 0, 0, 0, 1, 0, 0xFF7D7D7Du});
  return robotBody_.Create(*device_, std::move(body), BufferUse::Stream) &&
         robotFan_.Create(*device_, std::move(fan), BufferUse::Stream) &&
         CreateSensorConeBuffers();
}

// Stops with false at the first cone buffer that cannot hold one triangle.
bool C3DScene::CreateSensorConeBuffers() {
  for (auto& cone : sensorCones_) {
    if (!cone.Reserve(*device_, 3, BufferUse::Stream)) return false;
  }
  return true;
}

// Turns the body's picture by the heading through the rim's texture coordinates alone, since the
// cone's shape is the same at every heading. The segment count a is recovered from the a + 2
// vertices BuildRobotModel made. The buffer is shared by all robots, so DrawRobots calls this
// before each robot's draw.
void C3DScene::UpdateRobotModel(float heading, bool fan, float phase) {
  if (!device_ || robotBody_.vertices.size() < 3) return;
  const int a = robotBody_.Count() - 2;
  const float s = 2.0f * kPi / static_cast<float>(a);
  for (int i = 1; i <= a + 1; ++i) {
    const float t = kPi - s / 2.0f - static_cast<float>((i - 1) % a) * s - heading;
    ModelVertex& v = robotBody_.vertices[static_cast<std::size_t>(i)];
    v.u = (std::cos(t) + 1.0f) / 2.0f;
    v.v = (1.0f - std::sin(t)) / 2.0f;
  }
  robotBody_.Upload(*device_);
  if (fan) UpdateRobotFan(robotRadius_ / 1.5f, heading, phase);
}

// Three blades 120 degrees apart around a hub one radius above hubBase, turned by phase. Each
// spans the hub, a point r away in the upright plane along b = heading - pi/2, and a point 30
// degrees further on, flattened to 0.7 vertically and pushed 2 units across that plane. Needs
// exactly the 9 vertices BuildRobotModel made.
void C3DScene::UpdateRobotFan(float hubBase, float heading, float phase) {
  if (!device_ || robotFan_.Count() != 9) return;
  const float r = robotRadius_;
  const float b = heading - kPi / 2.0f;
  const Vec3 hub{0.0f, hubBase + r, 0.0f};
  for (int k = 0; k < 3; ++k) {
    const float c = phase + static_cast<float>(k) * 2.0f * kPi / 3.0f;
    const Vec3 v1 = hub + Vec3{r * std::cos(c) * std::cos(b), r * std::sin(c), r * std::cos(c) * std::sin(b)};
    const float c2 = c + kPi / 6.0f;
    const Vec3 v2 = hub + Vec3{r * std::cos(c2) * std::cos(b) + 2.0f * std::sin(b), 0.7f * r * std::sin(c2),
                               r * std::cos(c2) * std::sin(b) - 2.0f * std::cos(b)};
    const Vec3 n = TriangleNormal(hub, v2, v1);
    const Vec3 points[3] = {hub, v1, v2};
    for (int j = 0; j < 3; ++j) {
      // Blade k fills vertices 3k to 3k + 2.
      robotFan_.vertices[static_cast<std::size_t>(3 * k + j)] = {points[j].x, points[j].y, points[j].z, n.x, n.y, n.z,
                                                                 0xFF7D7D7Du};
    }
  }
  robotFan_.Upload(*device_);
}

// Builds each shown sensor's triangle in robot-local coordinates. The corner sits m_distance from
// the centre at angle m_angle; the far edge spans the sensor heading plus and minus halfAngle at
// the detected range. All of it is turned by the robot heading. conesShown_ is cleared first, so
// DrawRobots skips a hidden, unreserved or failed cone rather than showing another robot's
// triangle.
void C3DScene::UpdateSensorCones(const CSensorCollectInfo& layout, float heading, const std::array<bool, 4>& showRange,
                                 const ObstacleSensorRange& detection, float halfAngle) {
  if (!device_) return;
  for (std::size_t s = 0; s < 4; ++s) {
    conesShown_[s] = false;
    if (!showRange[s] || sensorCones_[s].Count() != 3) continue;
    const float d = layout.m_distance[s];
    const float p = layout.m_angle[s];
    const float q = layout.m_heading[s];
    const float range = detection[s];
    const Vec3 v0{d * std::cos(heading + p), 0.0f, d * std::sin(heading + p)};
    const Vec3 v1 = v0 + Vec3{range * std::cos(heading + q - halfAngle), 0.0f, range * std::sin(heading + q - halfAngle)};
    const Vec3 v2 = v0 + Vec3{range * std::cos(heading + q + halfAngle), 0.0f, range * std::sin(heading + q + halfAngle)};
    const Vec3 n = TriangleNormal(v0, v2, v1);
    auto& cone = sensorCones_[s].vertices;
    // The top byte, 0xC8 at the sensor and 0x32 at the far corners, is interpolated across the
    // triangle.
    cone[0] = {v0.x, v0.y, v0.z, n.x, n.y, n.z, 0xC8FF0000u};
    cone[1] = {v1.x, v1.y, v1.z, n.x, n.y, n.z, 0x32FF0000u};
    cone[2] = {v2.x, v2.y, v2.z, n.x, n.y, n.z, 0x32FF0000u};
    conesShown_[s] = sensorCones_[s].Upload(*device_);
  }
}

// Highest ground among the bumps a robot at (x, z) overlaps, or 0 when it overlaps none. A bump
// rises h = min(half the wall height, r / 2). A robot centred within its own radius of the bump
// centre gets all of h; otherwise it gets the height of a spherical cap of base radius r, taken at
// the robot's nearest edge.
float C3DScene::GroundHeightAt(float x, float z) const {
  float height = 0.0f;
  for (const CTerrain& bump : bumps_) {
    const float dx = x - bump.cx;
    const float dz = z - bump.cz;
    const float delta = std::sqrt(dx * dx + dz * dz);
    if (robotRadius_ + bump.r < delta) continue;
    const float h = std::min(0.5f * wallHeight_, bump.r / 2.0f);
    float candidate = h;
    if (delta > robotRadius_) {
      // Radius of the cap's sphere. For r = 2 and h = 1, sphere = 2.5: beyond = 0 gives 1, the
      // full height, and beyond = 2 gives 0, the cap's rim.
      const float sphere = (bump.r * bump.r + h * h) / (2.0f * h);
      const float beyond = delta - robotRadius_;
      candidate = std::sqrt(std::max(0.0f, sphere * sphere - beyond * beyond)) - (sphere - h);
    }
    height = std::max(height, candidate);
  }
  return height;
}

// Client pixel of a local point, with y growing downward; clip x = 0 lands at half the width. The
// !(w > 0) form also rejects a NaN w.
std::optional<ClientPoint> C3DScene::WorldToScreen(Vec3 point, const Mat4& world) const {
  float w = 0.0f;
  const Vec3 p = TransformCoord(point, world * camera_.view * camera_.projection, &w);
  if (!(w > 0.0f)) return std::nullopt;  // behind the eye: no place on the screen
  const ViewportSize viewport = Viewport();
  const float x = (p.x + 1.0f) * 0.5f * static_cast<float>(viewport.width);
  const float y = (1.0f - p.y) * 0.5f * static_cast<float>(viewport.height);
  // Keeps the int conversion in range, where it would otherwise be undefined, and rejects NaN.
  if (!(std::abs(x) < 1e6f && std::abs(y) < 1e6f)) return std::nullopt;
  return ClientPoint{static_cast<int>(x), static_cast<int>(y)};
}

// Pixel rectangle around the picture of the box from low to high under toClip. Returns nothing
// when any corner lies behind the eye.
std::optional<ClipRect> C3DScene::BoxScreenBounds(Vec3 low, Vec3 high, const Mat4& toClip) const {
  const ViewportSize viewport = Viewport();
  // A box wholly in front of the eye pictures inside the rectangle around
  // its corners' pictures.
  float left = std::numeric_limits<float>::max();
  float top = left;
  float right = -left;
  float bottom = -left;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 pick high or low for x, y and z, so the 8 values give the 8 corners.
    const Vec3 point{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
    float w = 0.0f;
    const Vec3 p = TransformCoord(point, toClip, &w);
    if (!(w > 0.0f)) return std::nullopt;
    const float x = (p.x + 1.0f) * 0.5f * static_cast<float>(viewport.width);
    const float y = (1.0f - p.y) * 0.5f * static_cast<float>(viewport.height);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // Two pixels more on every side make up for rounding; the rectangle
  // never reaches far beyond the picture.
  constexpr float kMargin = 2.0f;
  // Clamped after floor and ceil: left 10.3 gives 8, right 99.6 gives 102, and a far-off right on
  // a 640-wide view gives 642.
  auto clamp = [](float v, int size) { return static_cast<int>(std::clamp(v, -kMargin, static_cast<float>(size) + kMargin)); };
  return ClipRect{clamp(std::floor(left - kMargin), viewport.width), clamp(std::floor(top - kMargin), viewport.height),
                  clamp(std::ceil(right + kMargin), viewport.width), clamp(std::ceil(bottom + kMargin), viewport.height)};
}

// Screen rectangle of the floor and every floor piece together. Returns {}, the same value
// RenderFrame assigns after the borders, when there are no vertices, no viewport, or a corner
// behind the eye.
ClipRect C3DScene::GroundScreenBounds() const {
  Vec3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec3 high{-low.x, -low.y, -low.z};
  auto extend = [&](const auto& vertices) {
    for (const auto& v : vertices) {
      low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
      high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
  };
  extend(floor_.vertices);
  for (const CBottom& piece : floorPieces_) extend(piece.strip.vertices);
  const ViewportSize viewport = Viewport();
  if (low.x > high.x || viewport.width <= 0 || viewport.height <= 0) return {};
  const std::optional<ClipRect> bounds = BoxScreenBounds(low, high, camera_.view * camera_.projection);
  if (!bounds) return {};
  // A rectangle with nothing in it would confine nothing: keep one pixel.
  if (bounds->Empty()) return {bounds->left, bounds->top, bounds->left + 1, bounds->top + 1};
  return *bounds;
}

// True only when no flame model's screen rectangle overlaps any vibration model's, which lets
// RenderFrame put the vibration models in the still layer. Any doubt answers false: a model set of
// the wrong size, an empty viewport, or a visible model's corner behind the eye.
bool C3DScene::VibrationClearOfFlames() const {
  const ViewportSize viewport = Viewport();
  if (sourceModels_.size() != kSourceModelCount || viewport.width <= 0 || viewport.height <= 0) return false;
  // The client rectangles of every visible model of a kind, its height
  // scaled anywhere from `lowest` to `highest`; false when one has none.
  auto rectangles = [&](int model, float lowest, float highest, std::vector<ClipRect>& out) {
    Vec3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 high{-low.x, -low.y, -low.z};
    for (const MeshPart& part : sourceModels_[static_cast<std::size_t>(model)].parts) {
      for (const ModelVertex& v : part.buffer.vertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
      }
    }
    if (low.x > high.x) return true;  // a model of no vertices draws nothing
    // The box spans the whole flicker range, so the answer holds for any height this frame picks.
    // min and max keep the order for negative y: -1 scales to -0.7 and -1.2, and -1.2 is kept.
    const float bottom = std::min(low.y * lowest, low.y * highest);
    const float top = std::max(high.y * lowest, high.y * highest);
    low.y = bottom;
    high.y = top;
    const Mat4 viewProjection = camera_.view * camera_.projection;
    for (const C3DThing& thing : models_) {
      if (!thing.visible || thing.model != model) continue;
      const Mat4 world = Scaling(thing.scale, thing.scale, thing.scale) * Translation(thing.x, thing.y, thing.z);
      const std::optional<ClipRect> bounds = BoxScreenBounds(low, high, world * viewProjection);
      if (!bounds) return false;
      out.push_back(*bounds);
    }
    return true;
  };
  std::vector<ClipRect> flames;
  std::vector<ClipRect> vibrations;
  if (!rectangles(kModelFire, kFlameLowest, kFlameLowest + kFlameRise, flames) ||
      !rectangles(kModelVibration, 1.0f, 1.0f, vibrations)) {
    return false;
  }
  for (const ClipRect& flame : flames) {
    for (const ClipRect& vibration : vibrations) {
      // The comparisons are strict, so rectangles that share only an edge do not overlap.
      if (flame.left < vibration.right && vibration.left < flame.right && flame.top < vibration.bottom &&
          vibration.top < flame.bottom) {
        return false;
      }
    }
  }
  return true;
}

// --- Animation -------------------------------------------------------------------

void C3DScene::StepRain() {
  // Drops fall 5% of the wall height a frame and restart at 90% once below 0. With wall height 10,
  // a drop at 9 falls 0.5 a step and is replaced on the 19th step, at -0.5.
  for (CRain& rain : rain_) {
    for (RainDrop& drop : rain.drops) {
      drop.y -= 0.05f * wallHeight_;
      if (drop.y < 0.0f) {
        PlaceDrop(rain, drop);
        drop.y = 0.9f * wallHeight_;
      }
    }
  }
}

// step restarts at 1 once 0.1 wall height times (step - 1) reaches r. With r = 3 and wall height
// 10, step runs 1, 2, 3 and then back to 1.
void C3DScene::StepWaves() {
  if (!device_) return;
  for (CWave& wave : waves_) {
    ++wave.step;
    if (wave.r <= 0.1f * wallHeight_ * static_cast<float>(wave.step - 1)) wave.step = 1;
    UpdateWave(wave);
  }
}

// Turns each picture of one list 15 degrees about (cx, cz), with the moved vertices size away from
// it. Gate pictures move both edges, opposite each other through the centre. Human pictures move
// only vertices 2 and 3, keeping 0 and 1 as they were built.
void C3DScene::StepPictures(PictureList list) {
  if (!device_) return;
  for (CPicture& picture : list == PictureList::Human ? humanPictures_ : gatePictures_) {
    picture.angle = NextTurn(picture.angle);
    const float c = std::cos(picture.angle) * picture.size;
    const float s = std::sin(picture.angle) * picture.size;
    auto& quad = picture.quad.vertices;
    if (list == PictureList::LightGate) {
      quad[0].x = quad[1].x = picture.cx - c;
      quad[0].z = quad[1].z = picture.cz - s;
    }
    quad[2].x = quad[3].x = picture.cx + c;
    quad[2].z = quad[3].z = picture.cz + s;
    picture.quad.Upload(*device_);
  }
}

// After a 15-degree turn, rebuilds each needle's two triangles in x and z: a crossbar of
// half-width length / 8 across the needle, with a tip length away at either end. The shadow copies
// x and z, keeps its own y, and is uploaded only after the needle's upload succeeds.
void C3DScene::StepCompassNeedles() {
  if (!device_) return;
  for (CColorFace& needle : needles_) {
    needle.angle = NextTurn(needle.angle);
    const float c = needle.length * std::cos(needle.angle);
    const float d = needle.length * std::sin(needle.angle);
    const float cx = needle.cx;
    const float cz = needle.cz;
    const float xz[6][2] = {{cx + d / 8, cz - c / 8}, {cx - d / 8, cz + c / 8}, {cx + c, cz + d},
                            {cx - d / 8, cz + c / 8}, {cx + d / 8, cz - c / 8}, {cx - c, cz - d}};
    for (int i = 0; i < 6; ++i) {
      auto& top = needle.needle.vertices[static_cast<std::size_t>(i)];
      auto& shadow = needle.shadow.vertices[static_cast<std::size_t>(i)];
      top.x = shadow.x = xz[i][0];
      top.z = shadow.z = xz[i][1];
    }
    if (needle.needle.Upload(*device_)) needle.shadow.Upload(*device_);
  }
}

// Rings grow by 0.1 and restart at 0.1, and smokes turn 0.2 radians. The gate picture alternates,
// light cones blink, and visible fire and pressure models get a new random height scale.
void C3DScene::StepFrameAnimation() {
  for (C3DLine& ring : rings_) {
    if (!ring.active) continue;
    ring.scale += 0.1f;
    if (ring.scale > 1.0f) ring.scale = 0.1f;
  }
  for (C3DThing1& smoke : smokes_) {
    smoke.spin += 0.2f;
    if (smoke.spin > 2.0f * kPi) smoke.spin = 0.2f;
  }
  g_gateSecondPicture = !g_gateSecondPicture;
  // Cones show in the first frame after a build and blink from then on.
  if (!firstFrameStep_) {
    for (CMyWall& cone : lightCones_) cone.visible = !cone.visible;
  }
  firstFrameStep_ = false;
  for (C3DThing& thing : models_) {
    if (!thing.visible) continue;
    // Next() / 32767 is the random fraction: fire takes 0.7 plus 0.5 of it, and pressure takes 0.4
    // plus 0.6 of it.
    if (thing.model == kModelFire) thing.heightScale = kFlameLowest + kFlameRise * static_cast<float>(random_.Next()) / 32767.0f;
    if (thing.model == kModelPressure) thing.heightScale = 0.4f + 0.6f * static_cast<float>(random_.Next()) / 32767.0f;
  }
}

// --- Drawing ------------------------------------------------------------------------

template <class T>
void C3DScene::DrawBuffer(const RenderState& state, Primitive primitive, const VertexBuffer<T>& buffer, int count) {
  // count is a number of primitives, not vertices: Count() - 2 for strips and fans, Count() - 1
  // for line strips. A copy of the state takes T's vertex format, leaving the caller's state
  // untouched.
  if (!buffer.Exists() || count <= 0) return;
  RenderState s = state;
  s.format = FormatOf<T>();
  device_->Draw(s, primitive, buffer.id, 0, count);
}

// Trail points lie on y = 0, and a point's y goes to z after adding fieldHeight_. Each line goes
// through the one trail buffer in batches of up to kTrailBatch points. 250 points draw as 0-99,
// 99-198 and 198-249, and a one-point line draws nothing.
void C3DScene::DrawTrails(RenderState& state) {
  if (!trails_ || !trailBuffer_.Exists()) return;
  state.format = VertexFormat::Color;
  const int robots = std::min(robotCount_, trails_->count());
  std::vector<ColorVertex> batch;
  for (int i = 0; i < robots; ++i) {
    for (const CFloatLine& line : (*trails_)[i].trails) {
      if (line.points.empty()) continue;
      const std::uint32_t colour = OpaqueArgb(line.colour);
      std::size_t next = 0;
      while (next < line.points.size()) {
        batch.clear();
        // Each batch goes on from the last point of the one before.
        const std::size_t first = next == 0 ? 0 : next - 1;
        for (std::size_t p = first; p < line.points.size() && batch.size() < kTrailBatch; ++p) {
          batch.push_back({line.points[p].x, 0.0f, line.points[p].y + fieldHeight_, colour});
        }
        next = first + batch.size();
        if (batch.size() < 2) break;
        // A failed write gives up on this line only.
        if (!WriteVertices<ColorVertex>(*device_, trailBuffer_.id, 0, batch)) break;
        device_->Draw(state, Primitive::LineStrip, trailBuffer_.id, 0, static_cast<int>(batch.size()) - 1);
      }
    }
  }
}

// Scaling x and z before the move makes the ring grow about its own centre.
void C3DScene::DrawSourceRings(RenderState& state, const C3DLine& ring) {
  if (!ring.active) return;
  state.world = Scaling(ring.scale, 1.0f, ring.scale) * Translation(ring.x, 0.0f, ring.z);
  for (const auto& part : ring.rings.parts) DrawBuffer(state, Primitive::LineStrip, part, part.Count() - 1);
  state.world = Mat4::Identity();
}

// An index outside the set's textures gives texture 0.
TextureId C3DScene::PartTexture(const MeshPartSet& set, const MeshPart& part) {
  const int index = part.textureIndex;
  return index >= 0 && index < static_cast<int>(set.textures.size()) ? set.textures[static_cast<std::size_t>(index)] : 0;
}

void C3DScene::DrawMesh(RenderState& state, const MeshPartSet& set) {
  for (const MeshPart& part : set.parts) {
    state.texture = PartTexture(set, part);
    DrawBuffer(state, part.primitive, part.buffer, part.buffer.Count() - 2);
  }
}

// Fire is drawn unlit, and only fire and pressure models take their height scale. Lighting and
// world are restored afterwards.
void C3DScene::DrawSourceModels(RenderState& state, std::span<const int> models) {
  // Part by part across every model of a kind, so that the renderer draws
  // each part of all of them at once. The models are opaque and
  // depth-tested, so the order shows only where two parts meet at exactly
  // equal depth: there the one drawn first stays.
  for (const int model : models) {
    const MeshPartSet& set = sourceModels_[static_cast<std::size_t>(model)];
    state.lighting = model != kModelFire;
    for (const MeshPart& part : set.parts) {
      state.texture = PartTexture(set, part);
      for (const C3DThing& thing : models_) {
        if (!thing.visible || thing.model != model) continue;
        const float height = thing.model == kModelFire || thing.model == kModelPressure ? thing.heightScale : 1.0f;
        state.world = Scaling(thing.scale, thing.scale * height, thing.scale) * Translation(thing.x, thing.y, thing.z);
        DrawBuffer(state, part.primitive, part.buffer, part.buffer.Count() - 2);
      }
    }
  }
  state.lighting = true;
  state.world = Mat4::Identity();
}

// Smoke is blended and depth-tested but not depth-written, and coloured by its texture alone.
// Depth writes stay off afterwards.
void C3DScene::DrawSmoke(RenderState& state, const C3DThing1& smoke) {
  state.world = RotationY(smoke.spin) * Translation(smoke.x, smoke.y, smoke.z);
  state.lighting = false;
  state.blend = true;
  state.depthWrite = false;
  state.depthTest = true;
  state.colourOp = ColourOp::SelectTexture;
  DrawMesh(state, smoke.dome);
  state.colourOp = ColourOp::Modulate;
  state.blend = false;
  state.lighting = true;
  state.world = Mat4::Identity();
}

// Handles each robot that is not excluded, up to the smaller of robotCount_ and the run's count.
// The shared body, blade and cone buffers are rebuilt just before that robot's draws. It stands at
// its ground height, with its run y placed on z after adding fieldHeight_. Labels are gathered and
// drawn once at the end, 0xFFFF0000 for the selected robot.
void C3DScene::DrawRobots(RenderState& state, const FrameRobots& frame) {
  labels_.clear();
  if (!frame.robots) return;
  const RobotRunArrays& robots = *frame.robots;
  const int count = std::min(robotCount_, robots.count());
  for (int i = 0; i < count; ++i) {
    if (excluded_ && excluded_->contains(i)) continue;
    const RobotRunState& robot = robots[i];
    state.texture = textures_[kTexCar];
    state.colourOp = robot.light ? ColourOp::Modulate2x : ColourOp::SelectTexture;
    const float x = robot.x;
    const float z = robot.y + fieldHeight_;
    UpdateRobotModel(robot.heading, robot.fan != 0, frame.fanPhase);
    if (frame.layouts) {
      // Robots at or past kMaxMainPrograms - 1 all use that layout entry.
      UpdateSensorCones((*frame.layouts)[static_cast<std::size_t>(std::min(i, kMaxMainPrograms - 1))], robot.heading,
                        frame.showRange, frame.detection, kObstacleHalfAngle);
    }
    const float g = GroundHeightAt(x, z);
    state.world = Translation(x, g, z);
    DrawBuffer(state, Primitive::TriangleFan, robotBody_, robotBody_.Count() - 2);
    state.colourOp = ColourOp::Modulate;
    if (robot.fan) {
      state.texture = 0;
      state.lighting = false;
      state.cullCounterClockwise = false;
      DrawBuffer(state, Primitive::TriangleList, robotFan_, 3);
      state.lighting = true;
      state.cullCounterClockwise = true;
    }
    for (std::size_t s = 0; s < 4; ++s) {
      if (!frame.showRange[s] || !conesShown_[s]) continue;
      state.texture = 0;
      state.lighting = false;
      state.cullCounterClockwise = false;
      state.blend = true;
      DrawBuffer(state, Primitive::TriangleList, sensorCones_[s], 1);
      state.lighting = true;
      state.cullCounterClockwise = true;
      state.blend = false;
    }
    if (labelFont_) {
      // The apex under this robot's world, so the 200-pixel-wide label ends just at the cone tip.
      const std::optional<ClientPoint> at = WorldToScreen({0.0f, robotRadius_ / 1.5f, 0.0f}, state.world);
      if (at) {
        labels_.push_back({std::to_string(i + 1) + "号", {at->x - 100, at->y - 100, at->x + 100, at->y},
                           i == frame.selected ? 0xFFFF0000u : 0xFFFFFFFFu});
      }
    }
  }
  state.world = Mat4::Identity();
  // Over every robot, in one go.
  if (!labels_.empty()) device_->DrawLabels(labels_);
}

// Draws one frame in covering order: ground layers and trails as the backdrop, then rings,
// needles, ripples, the still opaque layer, moving models, pictures, robots, rain, smoke, light
// cones and outlines. state_ carries settings from pass to pass, so each pass sets what it relies
// on.
void C3DScene::RenderFrame(const FrameRobots& robots) {
  if (!device_) return;
  device_->BeginFrame(0xFF000000u, camera_);
  RenderState& s = state_;
  s.world = Mat4::Identity();

  // The ground, bands and borders, in the order they cover each other.
  s.format = VertexFormat::Color;
  s.lighting = false;
  s.depthWrite = false;
  s.depthTest = false;
  s.texture = 0;
  s.blend = false;
  s.blendMode = BlendMode::Alpha;
  // Depth testing is off, so floor, pieces and borders cover each other by draw order alone.
  DrawBuffer(s, Primitive::TriangleStrip, floor_, 2);
  for (const CBottom& piece : floorPieces_) DrawBuffer(s, Primitive::TriangleStrip, piece.strip, piece.strip.Count() - 2);
  // The borders hide what the floor and the bands drew beyond the field;
  // elsewhere the picture is black already, as they are.
  s.clip = GroundScreenBounds();
  for (const auto& border : borders_) DrawBuffer(s, Primitive::TriangleStrip, border, 2);
  s.clip = {};

  DrawTrails(s);
  // What follows moves from frame to frame; what went before stays while
  // the camera and the field do.
  device_->EndBackdrop();
  for (const C3DLine& ring : rings_) DrawSourceRings(s, ring);

  s.lighting = false;
  s.texture = 0;
  s.blend = true;
  // Shadows are drawn blended and without depth, then the needles with depth testing and writing
  // on.
  for (const CColorFace& needle : needles_) DrawBuffer(s, Primitive::TriangleList, needle.shadow, 2);
  s.blend = false;
  s.depthTest = true;
  s.depthWrite = true;
  for (const CColorFace& needle : needles_) DrawBuffer(s, Primitive::TriangleList, needle.needle, 2);

  // Ripples darken the floor below them.
  s.lighting = true;
  s.depthWrite = false;
  s.blend = true;
  s.blendMode = BlendMode::Multiply;
  s.texture = 0;
  s.topLight = true;
  for (const CWave& wave : waves_) {
    // Bit 1 of mode draws the inner strip and bit 0 the outer.
    if (wave.mode & 2) DrawBuffer(s, Primitive::TriangleStrip, wave.inner, wave.vertexCount - 2);
    if (wave.mode & 1) DrawBuffer(s, Primitive::TriangleStrip, wave.outer, wave.vertexCount - 2);
  }
  s.topLight = false;
  s.blendMode = BlendMode::Alpha;
  // Nothing in this function clears it, so it stays set in state_ into later frames.
  s.cameraLight = true;

  s.lighting = true;
  s.depthTest = true;
  s.depthWrite = true;
  s.texture = textures_[kTexWall];
  s.blend = false;
  // The opaque things that stay while the field does, up to the first
  // that moves: a device may keep their picture with its depth.
  device_->BeginStillLayer();
  for (const CMyWall& wall : walls_) DrawBuffer(s, Primitive::TriangleStrip, wall.side, wall.side.Count() - 2);
  s.texture = 0;
  for (const CMyWall& wall : walls_) DrawBuffer(s, Primitive::TriangleStrip, wall.cap, wall.cap.Count() - 2);
  // Every bump's side, then every top: opaque, so in the order that
  // lets each kind of strip go out at once.
  for (const CTerrain& bump : bumps_) DrawBuffer(s, Primitive::TriangleStrip, bump.side, bump.side.Count() - 2);
  // The top's triangle count comes from the side's vertex count: 34 side vertices give 16
  // triangles.
  for (const CTerrain& bump : bumps_) DrawBuffer(s, Primitive::TriangleFan, bump.top, bump.side.Count() / 2 - 1);
  // The flames and bellows flicker; the vibration models, drawn after the
  // flames, stand still. They go before the flames, with the others that
  // stand still, when no flame's picture can share a pixel with theirs: a
  // flame and a vibration model could meet at equal depth only at such a
  // pixel, and there the one drawn later shows.
  static constexpr int kStill[] = {kModelLight, kModelSound, kModelVibration};
  static constexpr int kFlickering[] = {kModelFire, kModelPressure};
  static constexpr int kFromFlames[] = {kModelFire, kModelVibration, kModelPressure};
  const bool vibrationStill = VibrationClearOfFlames();
  // Vibration models join the still layer only when clear of the flames; otherwise they follow the
  // flames.
  DrawSourceModels(s, std::span<const int>(kStill).first(vibrationStill ? 3 : 2));
  device_->EndStillLayer();
  DrawSourceModels(s, vibrationStill ? std::span<const int>(kFlickering) : std::span<const int>(kFromFlames));

  s.lighting = false;
  s.cullCounterClockwise = false;
  s.texture = textures_[kTexBody];
  // Pictures are unlit and seen from both sides, each quad drawn as two triangles.
  for (const CPicture& picture : humanPictures_) DrawBuffer(s, Primitive::TriangleStrip, picture.quad, 2);
  s.texture = textures_[g_gateSecondPicture ? kTexGate2 : kTexGate1];
  for (const CPicture& picture : gatePictures_) DrawBuffer(s, Primitive::TriangleStrip, picture.quad, 2);
  s.cullCounterClockwise = true;
  s.lighting = true;

  DrawRobots(s, robots);

  s.world = Mat4::Identity();
  s.lighting = false;
  s.depthWrite = false;
  s.texture = 0;
  for (const CRain& rain : rain_) {
    for (const RainDrop& drop : rain.drops) {
      s.world = Translation(drop.x, drop.y, drop.z);
      // Each drop is the one streak line moved to its place.
      DrawBuffer(s, Primitive::LineList, rainStreak_, 1);
    }
  }
  s.world = Mat4::Identity();

  for (const C3DThing1& smoke : smokes_) DrawSmoke(s, smoke);

  s.lighting = false;
  s.depthWrite = false;
  s.depthTest = true;
  s.blend = true;
  s.texture = 0;
  s.cullCounterClockwise = false;
  for (const CMyWall& cone : lightCones_) {
    // Cones are drawn only on frames when their blink leaves them visible.
    if (cone.visible) DrawBuffer(s, Primitive::TriangleFan, cone.cone, cone.cone.Count() - 2);
  }

  s.cullCounterClockwise = true;
  s.depthTest = false;
  // Drawn last with depth testing off, over everything drawn before.
  for (const CPtLine& outline : outlines_) DrawBuffer(s, Primitive::LineStrip, outline.line, outline.line.Count() - 1);

  device_->EndFrame();
}

}  // namespace Scene3D
