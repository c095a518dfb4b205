// The five shared source models, the smoke dome and the ring shapes.
#include <cmath>
#include <numbers>

#include "view3d/Scene3D.h"

namespace Scene3D {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::uint32_t kModelGrey = 0xFF7D7D7Du;

// Packs position, normal, colour and texture coordinates in ModelVertex's field order; untextured
// parts leave u and v at 0.
ModelVertex MV(Vec3 p, Vec3 n, std::uint32_t colour, float u = 0.0f, float v = 0.0f) {
  return {p.x, p.y, p.z, n.x, n.y, n.z, colour, u, v};
}

// Angles of a model's rings: `count` segments starting half a segment past pi.
float RingAngle(int p, int count) {
  // With count 12 the step is 30°, so p = 0 gives 195° and p = 12 wraps back to 195°, letting a
  // closed strip end exactly where it began.
  const float step = 2.0f * kPi / static_cast<float>(count);
  return kPi + step / 2.0f + static_cast<float>(p % count) * step;
}

// A ring about the vertical axis.
Vec3 Upright(float radius, float height, float angle) {
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

// A strip between two rings about the vertical axis, the lower ring first
// in each pair, once around and closed.
std::vector<ModelVertex> UprightStrip(int count, float r0, float h0, float r1, float h1, Vec3 (*normal)(float, int),
                                      std::uint32_t colour, bool textured, float v0 = 0.0f, float v1 = 0.0f) {
  // Gives 2(count + 1) vertices. u climbs from 0 to 1 around, so the last pair sits on the first
  // pair's position with u = 1 and the texture wraps once. The normal callback gets the angle and
  // 0 or 1 for the lower or upper ring.
  std::vector<ModelVertex> strip;
  for (int p = 0; p <= count; ++p) {
    const float a = RingAngle(p, count);
    const float u = textured ? static_cast<float>(p) / static_cast<float>(count) : 0.0f;
    strip.push_back(MV(Upright(r0, h0, a), normal(a, 0), colour, u, v0));
    strip.push_back(MV(Upright(r1, h1, a), normal(a, 1), colour, u, v1));
  }
  return strip;
}

// A disc as a zig-zag strip: each point of the lower half followed by its
// mirror in the upper half.
std::vector<ModelVertex> Disc(int count, Vec3 (*point)(float), Vec3 n, std::uint32_t colour) {
  // Negating the angle mirrors a point across its ring's x axis, so the pairs alternate sides.
  // With count 12 the angles run 195° and 165°, 225° and 135°, up to 345° and 15°. An odd count
  // yields count - 1 points.
  std::vector<ModelVertex> strip;
  for (int p = 0; p < count / 2; ++p) {
    const float a = RingAngle(p, count);
    strip.push_back(MV(point(a), n, colour));
    strip.push_back(MV(point(-a), n, colour));
  }
  return strip;
}

}  // namespace

// Writes through device_, so a device must be held; returns whether the buffer was created.
bool C3DScene::AddMeshPart(MeshPartSet& set, Primitive primitive, int textureIndex, std::vector<ModelVertex> vertices) {
  MeshPart part;
  part.primitive = primitive;
  part.textureIndex = textureIndex;
  const bool ok = part.buffer.Create(*device_, std::move(vertices));
  set.parts.push_back(std::move(part));  // kept even when failed, so that the release finds it
  return ok;
}

bool C3DScene::AddLinePart(LinePartSet& set, std::vector<ColorVertex> vertices) {
  // As with mesh parts, the line part is kept even when creation fails, so ReleaseLines still
  // reaches it.
  VertexBuffer<ColorVertex> part;
  const bool ok = part.Create(*device_, std::move(vertices));
  set.parts.push_back(std::move(part));
  return ok;
}

bool C3DScene::BuildSourceModels() {
  if (!device_) return false;
  // All five sets are reset first. Building stops at the first model that fails, leaving the later
  // sets empty.
  sourceModels_.assign(kSourceModelCount, MeshPartSet{});
  for (int model = 0; model < kSourceModelCount; ++model) {
    if (!BuildModel(model)) return false;
  }
  return true;
}

bool C3DScene::BuildModel(int model) {
  // model indexes sourceModels_ before the switch, so it must lie in [0, kSourceModelCount).
  MeshPartSet& set = sourceModels_[static_cast<std::size_t>(model)];
  switch (model) {
    case kModelLight:
      return BuildLightModel(set);
    case kModelSound:
      return BuildSoundModel(set);
    case kModelFire:
      return BuildFireModel(set);
    case kModelVibration:
      return BuildVibrationModel(set);
    case kModelPressure:
      return BuildPressureModel(set);
  }
  return false;
}

bool C3DScene::BuildLightModel(MeshPartSet& set) {
  // The texture is pushed before any part, which is why textured parts refer to it as index 0.
  // Without it, no part is built.
  const TextureId texture = LoadNamedTexture("flashlight");
  if (texture == 0) return false;
  set.textures.push_back(texture);
  constexpr int kCount = 12;
  // 0.7² + 0.6² = 0.85, so dividing by √0.85 gives the reflector's tilted normal unit length.
  auto reflector = [](float a, int) { return Vec3{0.7f * std::cos(a), 0.6f, 0.7f * std::sin(a)} * (1.0f / std::sqrt(0.85f)); };
  auto handle = [](float a, int) { return Vec3{std::cos(a), 0.0f, std::sin(a)}; };
  // Builds a reflector from radius 1 on the floor to 0.4 at height 0.7, a handle up to height 3,
  // and an untextured top. v runs 1 to 0.5 on the reflector and 0.5 to 0 on the handle, so each
  // takes half the picture. The chain stops at the first failed part.
  return AddMeshPart(set, Primitive::TriangleStrip, 0,
                     UprightStrip(kCount, 1.0f, 0.0f, 0.4f, 0.7f, reflector, kModelGrey, true, 1.0f, 0.5f)) &&
         AddMeshPart(set, Primitive::TriangleStrip, 0,
                     UprightStrip(kCount, 0.4f, 0.7f, 0.4f, 3.0f, handle, kModelGrey, true, 0.5f, 0.0f)) &&
         AddMeshPart(set, Primitive::TriangleStrip, -1,
                     Disc(kCount, [](float a) { return Upright(0.4f, 3.0f, a); }, {0, 1, 0}, kModelGrey));
}

bool C3DScene::BuildSoundModel(MeshPartSet& set) {
  constexpr int kCount = 16;
  // A point of a ring about the line y = 1, z = 0.
  auto at = [](float x, float rho, float a) { return Vec3{x, 1.0f + rho * std::sin(a), rho * std::cos(a)}; };
  constexpr float kX[3] = {1.0f, 0.5f, 0.9f};
  constexpr float kRho[3] = {1.0f, 0.3f, 0.2f};
  const float s2 = 1.0f / std::sqrt(2.0f);
  // The horn is a fan from (0, 1, 0) out to the radius-1 ring at x = 1, opening along +x. Its
  // slope of 1 puts the normals at 45°, which is why s2 appears on both axes.
  std::vector<ModelVertex> horn{MV({0, 1, 0}, {-1, 0, 0}, kModelGrey)};
  for (int p = 0; p <= kCount; ++p) {
    const float a = RingAngle(p, kCount);
    horn.push_back(MV(at(kX[0], kRho[0], a), {-s2, std::sin(a) * s2, std::cos(a) * s2}, kModelGrey));
  }
  // A strip between ring j and ring k, normals across the profile segment.
  auto between = [&](int j, int k) {
    // The normal is the profile segment (dx, dr) turned a quarter turn into (dr, -dx), normalised,
    // then carried around the ring by the angle.
    const float dx = kX[k] - kX[j];
    const float dr = kRho[k] - kRho[j];
    const float length = std::sqrt(dx * dx + dr * dr);
    const float nx = dr / length;
    const float nr = -dx / length;
    std::vector<ModelVertex> strip;
    for (int p = 0; p <= kCount; ++p) {
      const float a = RingAngle(p, kCount);
      const Vec3 n{nx, nr * std::sin(a), nr * std::cos(a)};
      strip.push_back(MV(at(kX[j], kRho[j], a), n, kModelGrey));
      strip.push_back(MV(at(kX[k], kRho[k], a), n, kModelGrey));
    }
    return strip;
  };
  // The closing disc at x = 0.9 pairs each ring point with its mirror across y = 1.
  std::vector<ModelVertex> disc;
  for (int p = 0; p < kCount / 2; ++p) {
    const float a = RingAngle(p, kCount);
    disc.push_back(MV(at(kX[2], kRho[2], a), {1, 0, 0}, kModelGrey));
    disc.push_back(MV({kX[2], 1.0f - kRho[2] * std::sin(a), kRho[2] * std::cos(a)}, {1, 0, 0}, kModelGrey));
  }
  // From the wide ring at x = 1, the body narrows to radius 0.3 at x = 0.5, then ends at the 0.2
  // ring at x = 0.9, which the disc closes.
  return AddMeshPart(set, Primitive::TriangleFan, -1, std::move(horn)) &&
         AddMeshPart(set, Primitive::TriangleStrip, -1, between(1, 0)) &&
         AddMeshPart(set, Primitive::TriangleStrip, -1, between(2, 1)) &&
         AddMeshPart(set, Primitive::TriangleStrip, -1, std::move(disc));
}

bool C3DScene::BuildFireModel(MeshPartSet& set) {
  constexpr int kCount = 12;
  constexpr std::uint32_t kOrange = 0xFFFF6400u;
  auto outward = [](float a, int) { return Vec3{std::cos(a), 0.0f, std::sin(a)}; };
  // The tip fan runs from y = 8 down to the radius-1 ring at height 2. It walks p downwards, the
  // reverse of the strips, and all its normals point up.
  std::vector<ModelVertex> tip{MV({0, 8, 0}, {0, 1, 0}, kOrange)};
  for (int p = kCount; p >= 0; --p) tip.push_back(MV(Upright(1.0f, 2.0f, RingAngle(p, kCount)), {0, 1, 0}, kOrange));
  // Builds a slim core to height 3, then frusta widening from 0.3 to 0.8 at height 1 and to 1 at
  // height 2, all with horizontal outward normals.
  return AddMeshPart(set, Primitive::TriangleStrip, -1, UprightStrip(kCount, 0.3f, 0.0f, 0.1f, 3.0f, outward, kOrange, false)) &&
         AddMeshPart(set, Primitive::TriangleStrip, -1, UprightStrip(kCount, 0.3f, 0.0f, 0.8f, 1.0f, outward, kOrange, false)) &&
         AddMeshPart(set, Primitive::TriangleStrip, -1, UprightStrip(kCount, 0.8f, 1.0f, 1.0f, 2.0f, outward, kOrange, false)) &&
         AddMeshPart(set, Primitive::TriangleFan, -1, std::move(tip));
}

bool C3DScene::BuildVibrationModel(MeshPartSet& set) {
  constexpr int kCount = 16;
  constexpr std::uint32_t kBrown = 0xFF964B19u;
  // In the body's profile, ring j has radius kRho[j] about the axis x = 0, y = 1 and lies at depth
  // kZ[j].
  static constexpr float kRho[6] = {0.4f, 0.9f, 1.0f, 0.9f, 0.4f, 0.0f};
  static constexpr float kZ[6] = {-0.4f, -0.2f, 0.0f, -0.15f, -0.35f, -0.35f};
  // A point of a ring about the line x = 0, y = 1.
  auto at = [](int j, float a) { return Vec3{kRho[j] * std::cos(a), 1.0f + kRho[j] * std::sin(a), kZ[j]}; };
  auto disc = [&](int j, float nz) {
    std::vector<ModelVertex> strip;
    for (int p = 0; p < kCount / 2; ++p) {
      const float a = RingAngle(p, kCount);
      strip.push_back(MV(at(j, a), {0, 0, nz}, kBrown));
      strip.push_back(MV(at(j, -a), {0, 0, nz}, kBrown));
    }
    return strip;
  };
  auto between = [&](int j, int k) {
    const float dz = kZ[k] - kZ[j];
    const float dr = kRho[k] - kRho[j];
    const float length = std::sqrt(dz * dz + dr * dr);
    const float nr = -dz / length;
    const float nz = dr / length;
    std::vector<ModelVertex> strip;
    for (int p = 0; p <= kCount; ++p) {
      const float a = RingAngle(p, kCount);
      const Vec3 n{nr * std::cos(a), nr * std::sin(a), nz};
      strip.push_back(MV(at(j, a), n, kBrown));
      strip.push_back(MV(at(k, a), n, kBrown));
    }
    return strip;
  };
  // Builds a disc on ring 0 facing -z, strips between rings 0 through 4, and a disc on ring 4
  // facing +z. Each strip's normal is its profile segment (dz, dr) turned a quarter turn.
  bool ok = AddMeshPart(set, Primitive::TriangleStrip, -1, disc(0, -1.0f));
  for (int j = 0; ok && j < 4; ++j) ok = AddMeshPart(set, Primitive::TriangleStrip, -1, between(j, j + 1));
  return ok && AddMeshPart(set, Primitive::TriangleStrip, -1, disc(4, 1.0f));
}

bool C3DScene::BuildPressureModel(MeshPartSet& set) {
  constexpr int kCount = 12;
  const float s2 = 1.0f / std::sqrt(2.0f);
  std::uint32_t colour = 0xFF323232u;
  bool ok = true;
  // Four folds of height 0.3 stack to 1.2: h0 is 0, 0.3, 0.6 and 0.9, and the radius alternates
  // between 1 and 0.7. The top disc lies at 1.2 with radius 1.
  for (int strip = 0; ok && strip < 4; ++strip) {
    const int i = strip / 2;
    const bool rising = strip % 2 == 0;  // drawn in towards the waist
    const float h0 = 0.6f * static_cast<float>(i) + (rising ? 0.0f : 0.3f);
    const float r0 = rising ? 1.0f : 0.7f;
    const float r1 = rising ? 0.7f : 1.0f;
    std::vector<ModelVertex> vertices;
    for (int p = 0; p <= kCount; ++p) {
      const float a = RingAngle(p, kCount);
      const Vec3 n{std::cos(a) * s2, rising ? s2 : -s2, std::sin(a) * s2};
      vertices.push_back(MV(Upright(r0, h0, a), n, colour));
      vertices.push_back(MV(Upright(r1, h0 + 0.3f, a), n, colour));
    }
    ok = AddMeshPart(set, Primitive::TriangleStrip, -1, std::move(vertices));
    // Each RGB byte starts at 0x32 and gains 0x0A per strip, so the top disc gets 0x5A with no
    // carry between bytes.
    colour += 0x0A0A0Au;  // a shade lighter per fold
  }
  if (!ok) return false;
  return AddMeshPart(set, Primitive::TriangleStrip, -1, Disc(kCount, [](float a) { return Upright(1.0f, 1.2f, a); }, {0, 1, 0}, colour));
}

bool C3DScene::BuildSmokeDome(MeshPartSet& set, float r) {
  if (!device_) return false;
  const TextureId texture = LoadNamedTexture("smoke.tga");
  if (texture == 0) return false;
  set.textures.push_back(texture);
  constexpr std::uint32_t kSmoke = 0xC8FFFFFFu;
  const int c = static_cast<int>(SegmentsForRadius(r));
  // The dome is a cap of height h over a disc of radius r, on a sphere of radius (r² + h²) / 2h
  // whose centre lies below the top. For r = 100 and h = 50 the sphere radius is 125, the centre
  // is at y = -75 and the rim angle is asin(0.8), so the rim meets the floor at radius 100. With r
  // = h the dome is a half sphere.
  const float h = std::min(r, wallHeight_);
  const float sphere = (r * r + h * h) / (2.0f * h);
  const float centreY = h - sphere;
  const float rim = std::asin(std::min(1.0f, r / sphere));  // the rim's angle from the vertical
  auto point = [&](int band, float a) {
    // Band 0 is the rim, and each further band is a quarter of the rim angle nearer the top. Three
    // strips join bands 0 to 3, and the fan closes band 3 to the apex.
    const float phi = rim * (1.0f - static_cast<float>(band) / 4.0f);
    const float rho = sphere * std::sin(phi);
    const Vec3 p{rho * std::cos(a), centreY + sphere * std::cos(phi), rho * std::sin(a)};
    const Vec3 n = Normalize(p - Vec3{0, centreY, 0});
    // The picture lies on the dome as seen from above.
    return MV(p, n, kSmoke, 0.5f + p.x / (2.0f * r), 0.5f + p.z / (2.0f * r));
  };
  const float s = 2.0f * kPi / static_cast<float>(c);
  bool ok = true;
  for (int band = 0; ok && band < 3; ++band) {
    std::vector<ModelVertex> strip;
    for (int j = 0; j <= c; ++j) {
      const float a = kPi + s / 2.0f + static_cast<float>(j % c) * s;
      strip.push_back(point(band, a));
      strip.push_back(point(band + 1, a));
    }
    ok = AddMeshPart(set, Primitive::TriangleStrip, 0, std::move(strip));
  }
  if (!ok) return false;
  std::vector<ModelVertex> top{MV({0, h, 0}, {0, 1, 0}, kSmoke, 0.5f, 0.5f)};
  // As in the fire's tip, the fan's ring is walked with j descending.
  for (int j = c; j >= 0; --j) top.push_back(point(3, kPi + s / 2.0f + static_cast<float>(j % c) * s));
  return AddMeshPart(set, Primitive::TriangleFan, 0, std::move(top));
}

bool C3DScene::BuildFireRing(LinePartSet& set, float r) {
  const unsigned b = SegmentsForRadius(r);
  const float s = 2.0f * kPi / static_cast<float>(b);
  std::vector<ColorVertex> ring;
  for (unsigned i = 0; i <= b; ++i) {
    // Runs clockwise from half a segment before π, with b + 1 points and the last one on the
    // first. The red ring is built about the origin at floor height.
    const float a = kPi - s / 2.0f - static_cast<float>(i % b) * s;
    ring.push_back({r * std::cos(a), 0.0f, r * std::sin(a), 0xFFFF0000u});
  }
  return AddLinePart(set, std::move(ring));
}

bool C3DScene::BuildVibrationRings(LinePartSet& set, float r) {
  // The circle is cut into 80 steps. Each of the 10 pieces takes 7 points from step 8k, six steps
  // long, and leaves two steps empty before the next. The radius alternates between 0.9 r and r to
  // form a zig-zag.
  const float step = 2.0f * kPi / 80.0f;
  for (int k = 0; k < 10; ++k) {
    std::vector<ColorVertex> part;
    for (int l = 0; l < 7; ++l) {
      const float a = 2.0f * kPi - static_cast<float>(8 * k + l) * step;
      const float radius = l % 2 == 0 ? 0.9f * r : r;
      part.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a), 0xFF7D7D7Du});
    }
    if (!AddLinePart(set, std::move(part))) return false;
  }
  return true;
}

bool C3DScene::BuildPressureRings(LinePartSet& set, float r) {
  // Builds six arcs, one per 60°, each a steps of 60° / 1.5a, so each covers 40° and leaves a 20°
  // gap. a is always even: 18 segments give q = 3 and a = 4 (10° steps), and 26 give q = 4 and a =
  // 6.
  const int q = static_cast<int>(SegmentsForRadius(r)) / 6;
  const int a = q + 1 + (q % 2 == 0 ? 1 : 0);
  const float step = (kPi / 3.0f) / (1.5f * static_cast<float>(a));
  for (int k = 0; k < 6; ++k) {
    std::vector<ColorVertex> part;
    const float start = 2.0f * kPi - static_cast<float>(k) * kPi / 3.0f;
    for (int i = 0; i <= a; ++i) {
      const float angle = start - static_cast<float>(i) * step;
      part.push_back({r * std::cos(angle), 0.0f, r * std::sin(angle), 0xFFFFFFFFu});
    }
    if (!AddLinePart(set, std::move(part))) return false;
  }
  return true;
}

}  // namespace Scene3D
