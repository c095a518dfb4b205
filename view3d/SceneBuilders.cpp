// The ground, the colour bands and the walls.
#include <cmath>
#include <numbers>

#include "view3d/Scene3D.h"

namespace Scene3D {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFar = 99999.0f;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kCapGrey = 0xFF7D7D7Du;

bool Finite(float v) { return std::isfinite(v); }

ColorVertex OnFloor(float x, float z, std::uint32_t colour) { return {x, 0.0f, z, colour}; }

// The horizontal normal of each bottom-top pair of a side strip, facing the
// side the strip shows: the faces of the pair's two segments averaged. A
// closed perimeter (last point on the first) is averaged across the seam.
std::vector<Vec3> SideNormals(const std::vector<Vec3>& bottoms, float height) {
  const std::size_t n = bottoms.size();
  std::vector<Vec3> faces;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec3 b0 = bottoms[i];
    const Vec3 b1 = bottoms[i + 1];
    // The face normal comes from the segment's two bottoms and the point straight above the first,
    // so the order of the perimeter decides which side the normal faces.
    faces.push_back(TriangleNormal(b0, b1, b0 + Vec3{0.0f, height, 0.0f}));
  }
  std::vector<Vec3> normals(n);
  if (faces.empty()) return normals;
  // A closed perimeter needs at least three points with the last equal to the first; a square
  // given as five points has four faces.
  const bool closed = n > 2 && bottoms.front() == bottoms.back();
  for (std::size_t i = 0; i < n; ++i) {
    Vec3 sum;
    if (i < faces.size()) sum = sum + faces[i];
    if (i > 0) sum = sum + faces[i - 1];
    // At the seam both ends take the first face plus the last face, so they share one normal. For
    // the square, point 0 and point 4 both get faces[0]+faces[3].
    if (closed && (i == 0 || i + 1 == n)) sum = faces.front() + faces.back();
    normals[i] = Normalize(sum);
  }
  return normals;
}

}  // namespace

bool C3DScene::BuildGround() {
  if (!device_) return false;
  const float w = fieldWidth_;
  const float h = fieldHeight_;
  // The floor reaches one unit past the field on every side. Its corners go left edge, then right
  // edge.
  if (!floor_.Create(*device_, {OnFloor(-1, -1, fieldColour_), OnFloor(-1, h + 1, fieldColour_),
                                OnFloor(w + 1, -1, fieldColour_), OnFloor(w + 1, h + 1, fieldColour_)})) {
    return false;
  }
  // Four black bands run out to kFar, one beyond each side, winding round the field so that each
  // also covers one corner. Each starts at the field's edge, inside the floor's one-unit margin.
  // For example, the first spans x from -1 to kFar and z from h to kFar.
  const std::array<std::vector<ColorVertex>, 4> borders = {{
      {OnFloor(-1, h, kBlack), OnFloor(-1, kFar, kBlack), OnFloor(kFar, h, kBlack), OnFloor(kFar, kFar, kBlack)},
      {OnFloor(w, h + 1, kBlack), OnFloor(kFar, h + 1, kBlack), OnFloor(w, -kFar, kBlack), OnFloor(kFar, -kFar, kBlack)},
      {OnFloor(w + 1, 0, kBlack), OnFloor(w + 1, -kFar, kBlack), OnFloor(-kFar, 0, kBlack), OnFloor(-kFar, -kFar, kBlack)},
      {OnFloor(0, -1, kBlack), OnFloor(-kFar, -1, kBlack), OnFloor(0, kFar, kBlack), OnFloor(-kFar, kFar, kBlack)},
  }};
  for (int i = 0; i < 4; ++i) {
    if (!borders_[i].Create(*device_, borders[i])) return false;
  }
  return true;
}

bool C3DScene::AddFloorPolygon(int index, std::uint32_t colorref, const std::vector<float>& x,
                               const std::vector<float>& z) {
  if (!device_) return false;
  const std::uint32_t colour = OpaqueArgb(colorref);
  std::vector<ColorVertex> strip;
  // Only as many points as the shorter list holds are used.
  for (std::size_t i = 0; i < x.size() && i < z.size(); ++i) strip.push_back(OnFloor(x[i], z[i], colour));
  // Fewer than three points is not an error: no piece is added and the call reports success.
  if (strip.size() < 3) return true;  // nothing to lie on the floor
  CBottom piece{index, {}};
  if (!piece.strip.Create(*device_, std::move(strip))) {
    piece.strip.Release(*device_);
    return false;
  }
  floorPieces_.push_back(std::move(piece));
  return true;
}

bool C3DScene::AddFloorRing(int index, std::uint32_t colorref, float cx, float cz, float outer, float inner) {
  // A radius that is not finite or not positive adds nothing and still reports success. The device
  // check is left to AddFloorPolygon.
  if (!Finite(outer) || !Finite(inner) || !(outer > 0.0f)) return true;
  const unsigned n = SegmentsForRadius(outer);
  const float s = 2.0f * kPi / static_cast<float>(n);
  std::vector<float> x, z;
  for (unsigned j = 0; j <= n; ++j) {
    // The strip alternates outer and inner points. j % n makes the last pair the exact first pair,
    // which closes the ring. With outer 20, n is 18 and s is 20°: angles start at 190° and there
    // are 38 points.
    const float a = kPi + s / 2.0f + static_cast<float>(j % n) * s;
    x.push_back(cx + outer * std::cos(a));
    z.push_back(cz + outer * std::sin(a));
    x.push_back(cx + inner * std::cos(a));
    z.push_back(cz + inner * std::sin(a));
  }
  return AddFloorPolygon(index, colorref, x, z);
}

bool C3DScene::AddFloorArc(int index, std::uint32_t colorref, float cx, float cz, float outer, float inner,
                           float start, float end) {
  if (!Finite(outer) || !Finite(inner) || !Finite(start) || !Finite(end) || !(outer > 0.0f)) return true;
  // An arc of more than a turn (only a file can hold one) is reduced to
  // the part beyond its whole turns before it becomes a vertex count.
  float sweep = std::fmod(end - start, 2.0f * kPi);
  // fmod keeps the sign of end - start, so a negative sweep is moved up into one turn. start 0
  // with end 5π/2 gives π/2.
  if (sweep < 0.0f) sweep += 2.0f * kPi;
  const unsigned u = SegmentsForRadius(outer);
  // There are m + 1 equal steps and m + 2 angle pairs. With outer 20 (u = 18) and a sweep of π/2,
  // m is 4, giving six pairs 18° apart.
  const int m = static_cast<int>(static_cast<float>(u) * sweep / (2.0f * kPi));
  std::vector<float> x, z;
  for (int k = 0; k <= m + 1; ++k) {
    const float a = start + static_cast<float>(k) * sweep / static_cast<float>(m + 1);
    x.push_back(cx + outer * std::cos(a));
    z.push_back(cz + outer * std::sin(a));
    x.push_back(cx + inner * std::cos(a));
    z.push_back(cz + inner * std::sin(a));
  }
  return AddFloorPolygon(index, colorref, x, z);
}

bool C3DScene::AddWall(int index, const std::vector<float>& sideX, const std::vector<float>& sideZ,
                       const std::vector<float>& capX, const std::vector<float>& capZ) {
  if (!device_) return false;
  // Extra coordinates in the longer side list are ignored.
  const std::size_t n = std::min(sideX.size(), sideZ.size());
  std::vector<Vec3> bottoms;
  float length = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    bottoms.push_back({sideX[i], 0.0f, sideZ[i]});
    if (i > 0) length += Length(bottoms[i] - bottoms[i - 1]);
  }
  // A perimeter without length (or not a number) has no side to show.
  if (n < 2 || !(length > 0.0f) || !Finite(length)) return true;
  // The texture repeats about once per half wall height and at least once. A 100-long perimeter
  // under a 30-high wall gives trunc(6.67) = 6 repeats.
  const float repeats = std::max(1.0f, std::trunc(2.0f * length / wallHeight_));
  const std::vector<Vec3> normals = SideNormals(bottoms, wallHeight_);
  std::vector<LitTexVertex> side;
  float along = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) along += Length(bottoms[i] - bottoms[i - 1]);
    // u grows with distance along the perimeter, so uneven segments do not stretch the texture.
    const float u = along * repeats / length;
    const Vec3 p = bottoms[i];
    const Vec3 nv = normals[i];
    // Bottom vertices take v = 1 and top vertices take v = 0.
    side.push_back({p.x, 0.0f, p.z, nv.x, nv.y, nv.z, u, 1.0f});
    side.push_back({p.x, wallHeight_, p.z, nv.x, nv.y, nv.z, u, 0.0f});
  }
  std::vector<LitColorVertex> cap;
  for (std::size_t i = 0; i < capX.size() && i < capZ.size(); ++i) {
    cap.push_back({capX[i], wallHeight_, capZ[i], 0.0f, 1.0f, 0.0f, kCapGrey});
  }
  CMyWall wall;
  wall.index = index;
  // The cap is optional here. With no cap points, only the side is created.
  const bool ok = wall.side.Create(*device_, std::move(side)) && (cap.empty() || wall.cap.Create(*device_, std::move(cap)));
  if (!ok) {
    wall.side.Release(*device_);
    wall.cap.Release(*device_);
    return false;
  }
  walls_.push_back(std::move(wall));
  return true;
}

bool C3DScene::AddCylinderWall(int index, float cx, float cz, float r) {
  if (!device_) return false;
  // Unlike AddFloorRing, the centre must also be finite.
  if (!Finite(r) || !Finite(cx) || !Finite(cz) || !(r > 0.0f)) return true;
  const unsigned n = SegmentsForRadius(r);
  const float s = 2.0f * kPi / static_cast<float>(n);
  std::vector<Vec3> bottoms;
  // n + 1 bottoms, with the last on the first through j % n, so SideNormals treats the circle as
  // closed and averages its seam.
  for (unsigned j = 0; j <= n; ++j) {
    const float a = kPi + s / 2.0f + static_cast<float>(j % n) * s;
    bottoms.push_back({cx + r * std::cos(a), 0.0f, cz + r * std::sin(a)});
  }
  // Repeats are counted from the circumference. r 20 under a 30-high wall gives trunc(8.38) = 8.
  const float repeats = std::max(1.0f, std::trunc(2.0f * 2.0f * kPi * r / wallHeight_));
  const std::vector<Vec3> normals = SideNormals(bottoms, wallHeight_);
  std::vector<LitTexVertex> side;
  for (unsigned j = 0; j <= n; ++j) {
    // The last point takes u = repeats rather than 0, so the texture runs on across the seam
    // instead of jumping back.
    const float u = static_cast<float>(j) * repeats / static_cast<float>(n);
    const Vec3 p = bottoms[j];
    const Vec3 nv = normals[j];
    side.push_back({p.x, 0.0f, p.z, nv.x, nv.y, nv.z, u, 1.0f});
    side.push_back({p.x, wallHeight_, p.z, nv.x, nv.y, nv.z, u, 0.0f});
  }
  std::vector<LitColorVertex> cap;
  for (unsigned i = 0; i < n; ++i) {
    // Each of the n rim points is taken once, alternately from the start and from the end: for n =
    // 18 the order is 0, 17, 1, 16, 2, 15 … and ends at 9. This zig-zag order lets a strip fill
    // the disc.
    const unsigned pair = i % 2 == 0 ? i / 2 : n - (i + 1) / 2;
    cap.push_back({bottoms[pair].x, wallHeight_, bottoms[pair].z, 0.0f, 1.0f, 0.0f, kCapGrey});
  }
  CMyWall wall;
  wall.index = index;
  // Here the cap is always created, so if either buffer fails, both are released and no wall is
  // added.
  if (!wall.side.Create(*device_, std::move(side)) || !wall.cap.Create(*device_, std::move(cap))) {
    wall.side.Release(*device_);
    wall.cap.Release(*device_);
    return false;
  }
  walls_.push_back(std::move(wall));
  return true;
}

}  // namespace Scene3D
