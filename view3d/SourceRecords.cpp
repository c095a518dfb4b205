// The records of the sensor sources: light cones, rain, ripples, pictures,
// compass needles, bumps, pulsing rings and smoke.
#include <cmath>
#include <numbers>

#include "view3d/Scene3D.h"

namespace Scene3D {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Rejects a zero, negative, infinite or NaN radius or size, and a centre with a non-finite
// coordinate; the Add methods below treat such input as nothing to draw and return true without
// adding a record.
bool Usable(float r, float cx, float cz) { return std::isfinite(r) && std::isfinite(cx) && std::isfinite(cz) && r > 0.0f; }

}  // namespace

// Builds a fan with its apex at wall height over the centre and its rim on the floor at radius r,
// so the cone narrows upward; false means no device or a failed buffer, and then no record is
// kept.
bool C3DScene::AddLightCone(int index, float cx, float cz, float r) {
  if (!device_) return false;
  if (!Usable(r, cx, cz)) return true;
  const unsigned d = SegmentsForRadius(r);
  const float s = 2.0f * kPi / static_cast<float>(d);
  // The rim vertices below have the same colour bytes as the apex but a lower alpha.
  std::vector<ColorVertex> fan{{cx, wallHeight_, cz, 0xFFFFFF00u}};
  // The rim has d+1 vertices, with (i-1)%d making the last repeat the first to close the fan; with
  // d=4, s is pi/2 and the angles run 3pi/4, pi/4, -pi/4, -3pi/4, then 3pi/4 again.
  for (unsigned i = 1; i <= d + 1; ++i) {
    const float a = kPi - s / 2.0f - static_cast<float>((i - 1) % d) * s;
    fan.push_back({cx + r * std::cos(a), 0.0f, cz + r * std::sin(a), 0x64FFFF00u});
  }
  CMyWall cone;
  cone.index = index;
  if (!cone.cone.Create(*device_, std::move(fan))) return false;
  lightCones_.push_back(std::move(cone));
  return true;
}

// One vertical segment from the floor to a tenth of the wall height; false when there is no device
// or the buffer fails.
bool C3DScene::BuildRainStreak() {
  return device_ && rainStreak_.Create(*device_, {{0.0f, 0.0f, 0.0f, 0xC8C8C8C8u},
                                                  {0.0f, 0.1f * wallHeight_, 0.0f, 0xC8C8C8C8u}});
}

// (f, ±g) is a unit direction when f lies in [-1, 1], and e scales the distance from the centre:
// with e=0.5 and f=0.6, g=0.8 and the drop lands at (cx+0.3r, cz±0.4r), half the radius out.
void C3DScene::PlaceDrop(const CRain& rain, RainDrop& drop) {
  const float e = static_cast<float>(random_.Next()) / 32767.0f;
  const float f = 1.0f - 2.0f * static_cast<float>(random_.Next()) / 32767.0f;
  // The clamp keeps sqrt from a negative argument, which would give NaN if f*f ends up just above
  // 1.
  const float g = std::sqrt(std::max(0.0f, 1.0f - f * f));
  drop.x = rain.cx + e * rain.r * f;
  // A separate draw compared with 0x4000 picks which half of the circle the drop falls in.
  drop.z = random_.Next() < 0x4000 ? rain.cz - g * e * rain.r : rain.cz + g * e * rain.r;
}

// Needs no device since it stores only positions; each drop gets a place from PlaceDrop and a
// starting height from the floor up to nine tenths of the wall height.
bool C3DScene::AddRain(int index, float cx, float cz, float r) {
  if (!Usable(r, cx, cz)) return true;
  CRain rain{index, cx, cz, r, {}};
  rain.drops.resize(RainDropCount(r));
  for (RainDrop& drop : rain.drops) {
    PlaceDrop(rain, drop);
    drop.y = static_cast<float>(random_.Next()) * (0.9f * wallHeight_) / 32767.0f;
  }
  rain_.push_back(std::move(rain));
  return true;
}

// Starts at step 1 and reserves both strips once, sized for the full radius, so UpdateWave can
// rewrite them in place; on any failure both buffers are released, which does nothing for one that
// was never reserved, and no record is kept.
bool C3DScene::AddWave(int index, float cx, float cz, float r) {
  if (!device_) return false;
  if (!Usable(r, cx, cz)) return true;
  CWave wave;
  wave.index = index;
  wave.cx = cx;
  wave.cz = cz;
  wave.r = r;
  wave.step = 1;
  const int largest = 2 * static_cast<int>(SegmentsForRadius(r)) + 2;
  if (!wave.outer.Reserve(*device_, largest) || !wave.inner.Reserve(*device_, largest) || !UpdateWave(wave)) {
    wave.outer.Release(*device_);
    wave.inner.Release(*device_);
    return false;
  }
  waves_.push_back(std::move(wave));
  return true;
}

// Rebuilds the ripple for wave.step as a ring ridge: crest at radius c and height h, an outer
// slope down to radius t and an inner slope down to radius a, with bands l wide. Mode 1 marks the
// first step, 3 a later ring still inside r, 2 once the crest has reached r.
bool C3DScene::UpdateWave(CWave& wave) {
  const float l = 0.1f * wallHeight_;
  const float step = static_cast<float>(wave.step);
  const float r = wave.r;
  const int n = static_cast<int>(SegmentsForRadius(std::min(r, l * step)));
  const float a = l * (step - 2.0f);
  float c = 0.0f;
  float t = 0.0f;
  // With wall height 100 (l=10) and r=50, step 1 gives a=-10, c=0, t=10 and mode 1; step 6 passes
  // this test since 50 <= 50, so c=50, t=60 and mode 2.
  if (r <= l * (step - 1.0f)) {
    c = r;
    t = l * step;
    wave.mode = 2;
  } else {
    c = l * (step - 1.0f);
    t = std::min(l * step, r);
    wave.mode = wave.step == 1 ? 1 : 3;
  }
  // Crest height falls linearly as the crest moves out, from l at the centre to 0.6l at radius r;
  // the step 6 example gives (50-20)/50*10 = 6.
  const float h = (r - 0.4f * c) / r * l;
  // b and d are the slope lengths of the outer and inner faces; dividing by them makes the normals
  // below unit length.
  const float b = std::sqrt(h * h + (t - c) * (t - c));
  const float d = std::sqrt((c - a) * (c - a) + h * h);
  constexpr std::uint32_t kRipple = 0xFFE1E1E1u;
  const float s = 2.0f * kPi / static_cast<float>(n);
  std::vector<LitColorVertex>& outer = wave.outer.vertices;
  std::vector<LitColorVertex>& inner = wave.inner.vertices;
  // Each of the n+1 columns adds outer foot and crest to the outer strip and crest and inner foot
  // to the inner one; j%n repeats the first column at j=n to close the ring.
  for (int j = 0; j <= n; ++j) {
    const float angle = kPi + s / 2.0f + static_cast<float>(j % n) * s;
    const float co = std::cos(angle);
    const float si = std::sin(angle);
    const LitColorVertex outerPoint{wave.cx + t * co, 0.0f, wave.cz + t * si, co * h / b, (t - c) / b, si * h / b, kRipple};
    const LitColorVertex crest{wave.cx + c * co, h, wave.cz + c * si, 0.0f, 1.0f, 0.0f, kRipple};
    const LitColorVertex innerPoint{wave.cx + a * co, 0.0f, wave.cz + a * si, -co * h / d, (c - a) / d, -si * h / d, kRipple};
    outer[static_cast<std::size_t>(2 * j)] = outerPoint;
    outer[static_cast<std::size_t>(2 * j + 1)] = crest;
    inner[static_cast<std::size_t>(2 * j)] = crest;
    inner[static_cast<std::size_t>(2 * j + 1)] = innerPoint;
  }
  // Upload writes the whole reserved copy, sized for the full radius, but only these first 2n+2
  // vertices were rewritten for this step.
  wave.vertexCount = 2 * n + 2;
  return wave.outer.Upload(*device_) && wave.inner.Upload(*device_);
}

// A light-gate picture is centred on cx and twice size wide, any other list starts at cx and is
// size wide; the quad stands in the plane z=cz from the floor to three quarters of the wall
// height, with v=1 at the floor. Human pictures go to humanPictures_, every other list to
// gatePictures_.
bool C3DScene::AddPicture(PictureList list, int index, float cx, float cz, float size) {
  if (!device_) return false;
  if (!Usable(size, cx, cz)) return true;
  const float left = list == PictureList::LightGate ? cx - size : cx;
  const float right = cx + size;
  const float top = 0.75f * wallHeight_;
  CPicture picture{index, 0.0f, size, cx, cz, {}};
  if (!picture.quad.Create(*device_, {{left, 0.0f, cz, 0.0f, 1.0f},
                                      {left, top, cz, 0.0f, 0.0f},
                                      {right, 0.0f, cz, 1.0f, 1.0f},
                                      {right, top, cz, 1.0f, 0.0f}})) {
    return false;
  }
  (list == PictureList::Human ? humanPictures_ : gatePictures_).push_back(std::move(picture));
  return true;
}

// Builds a needle at a tenth of the wall height and a translucent black copy on the floor: a red
// triangle pointing toward +x to cx+length and a white one toward -x, each with a base a quarter
// of length wide at cx.
bool C3DScene::AddCompassNeedle(int index, float cx, float cz, float length) {
  if (!device_) return false;
  if (!Usable(length, cx, cz)) return true;
  const float l = length;
  const float y = wallHeight_ / 10.0f;
  // The white triangle lists its base in reverse, making it the red one turned half a turn, so
  // both keep the same winding.
  auto points = [&](float height, std::uint32_t red, std::uint32_t white) {
    return std::vector<ColorVertex>{{cx, height, cz - l / 8, red},     {cx, height, cz + l / 8, red},
                                    {cx + l, height, cz, red},         {cx, height, cz + l / 8, white},
                                    {cx, height, cz - l / 8, white},   {cx - l, height, cz, white}};
  };
  CColorFace needle{index, 0.0f, length, cx, cz, {}, {}};
  if (!needle.needle.Create(*device_, points(y, 0xFFFF0000u, 0xFFFFFFFFu)) ||
      !needle.shadow.Create(*device_, points(0.0f, 0x32000000u, 0x32000000u))) {
    needle.needle.Release(*device_);
    needle.shadow.Release(*device_);
    return false;
  }
  needles_.push_back(std::move(needle));
  return true;
}

// Makes a green spherical cap of base radius r and height h: sphere is the radius of the sphere
// through the rim and apex, whose centre lies sphere-h below the floor, and each normal is the
// point's offset from that centre over sphere. With wall height 100 and r=40: h=20, sphere=50,
// ri≈28.3, yi≈11.2.
bool C3DScene::AddBump(int index, float cx, float cz, float r) {
  if (!device_) return false;
  if (!Usable(r, cx, cz)) return true;
  const unsigned d = SegmentsForRadius(r);
  const float h = std::min(0.5f * wallHeight_, 0.5f * r);
  const float sphere = (r * r + h * h) / (2.0f * h);
  const float ri = r / std::sqrt(2.0f);
  const float yi = std::sqrt(sphere * sphere - ri * ri) - (sphere - h);
  const float s = 2.0f * kPi / static_cast<float>(d);
  constexpr std::uint32_t kGreen = 0xFF008000u;
  std::vector<LitColorVertex> side;
  // The side strip pairs a rim vertex with one on the inner ring at ri for each of d+1 angles, the
  // last repeating the first.
  for (unsigned j = 0; j <= d; ++j) {
    const float a = kPi + s / 2.0f + static_cast<float>(j % d) * s;
    const float co = std::cos(a);
    const float si = std::sin(a);
    side.push_back({cx + r * co, 0.0f, cz + r * si, co * r / sphere, (sphere - h) / sphere, si * r / sphere, kGreen});
    side.push_back({cx + ri * co, yi, cz + ri * si, co * ri / sphere, std::sqrt(sphere * sphere - ri * ri) / sphere,
                    si * ri / sphere, kGreen});
  }
  std::vector<LitColorVertex> top{{cx, h, cz, 0.0f, 1.0f, 0.0f, kGreen}};
  // The top fan follows the apex with the inner-ring vertices, the odd indices of side, taken in
  // reverse order.
  for (int j = static_cast<int>(d); j >= 0; --j) top.push_back(side[static_cast<std::size_t>(2 * j + 1)]);
  CTerrain bump{index, r, cx, cz, {}, {}};
  if (!bump.side.Create(*device_, std::move(side)) || !bump.top.Create(*device_, std::move(top))) {
    bump.side.Release(*device_);
    bump.top.Release(*device_);
    return false;
  }
  bumps_.push_back(std::move(bump));
  return true;
}

// type 0, 1 or 2 selects the fire, vibration or pressure builder and its category; an unusable
// radius returns true before the type is checked, while a bad type with a usable radius returns
// false. Partly built rings are released on failure.
bool C3DScene::AddSourceRings(float cx, float cz, float r, int type, int index) {
  if (!device_) return false;
  if (!Usable(r, cx, cz)) return true;
  constexpr std::int32_t kCategories[3] = {kCategoryFire, kCategoryVibration, kCategoryPressure};
  if (type < 0 || type > 2) return false;
  C3DLine line;
  line.x = cx;
  line.z = cz;
  line.scale = 1.0f;
  line.active = true;
  line.category = kCategories[type];
  line.index = index;
  const bool ok = type == 0   ? BuildFireRing(line.rings, r)
                  : type == 1 ? BuildVibrationRings(line.rings, r)
                              : BuildPressureRings(line.rings, r);
  if (!ok) {
    ReleaseLines(line.rings);
    return false;
  }
  rings_.push_back(std::move(line));
  return true;
}

// Only x and z are validated and y is stored as given; a dome that fails to build is released and
// no record is kept.
bool C3DScene::AddSmoke(int index, float x, float y, float z, float r) {
  if (!device_) return false;
  if (!Usable(r, x, z)) return true;
  C3DThing1 smoke;
  smoke.index = index;
  smoke.x = x;
  smoke.y = y;
  smoke.z = z;
  if (!BuildSmokeDome(smoke.dome, r)) {
    ReleaseMesh(smoke.dome);
    return false;
  }
  smokes_.push_back(std::move(smoke));
  return true;
}

}  // namespace Scene3D
