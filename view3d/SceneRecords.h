#pragma once

#include <cstdint>
#include <vector>

#include "view3d/VertexBuffer.h"

// The records of the scene: one or two per field object, each owned by its
// list of the scene. Every record that stands for a field object carries
// the object's list index, by which the scene finds it again.
namespace Scene3D {

// The three-dimensional category of a field object; with the object's list
// index it names the object's records.
enum Category3D : std::int32_t {
  kCategoryWall = 0,
  kCategorySmoke = 1,
  kCategoryFire = 2,
  kCategoryLight = 3,
  kCategoryHumidity = 4,
  kCategoryVibration = 5,
  kCategorySound = 6,
  kCategoryBand = 7,
  kCategoryHuman = 8,
  kCategoryLightGate = 9,
  kCategoryPressure = 10,
  kCategoryMagnet = 11,
  kCategoryBump = 12,
};

// A vertical body: a wall (textured side strip and grey cap), or a light
// cone (one translucent fan in `side`, no cap).
struct CMyWall {
  int index = 0;
  VertexBuffer<LitTexVertex> side;
  VertexBuffer<LitColorVertex> cap;
  VertexBuffer<ColorVertex> cone;
  bool visible = true;
};

// A colour band lying on the floor.
struct CBottom {
  int index = 0;
  VertexBuffer<ColorVertex> strip;
};

struct RainDrop {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// A humidity source's falling drops.
struct CRain {
  int index = 0;
  float cx = 0.0f;
  float cz = 0.0f;
  float r = 0.0f;
  std::vector<RainDrop> drops;
};

// A sound source's ripple.
struct CWave {
  int index = 0;
  int step = 1;
  int mode = 0;  // bit 0: draw the outer strip, bit 1: the inner strip
  float cx = 0.0f;
  float cz = 0.0f;
  float r = 0.0f;
  int vertexCount = 0;
  VertexBuffer<LitColorVertex> outer;
  VertexBuffer<LitColorVertex> inner;
};

// A human body or light gate: an upright picture that turns.
struct CPicture {
  int index = 0;
  float angle = 0.0f;
  float size = 0.0f;
  float cx = 0.0f;
  float cz = 0.0f;
  VertexBuffer<TexVertex> quad;
};

// A magnet's compass needle and its shadow.
struct CColorFace {
  int index = 0;
  float angle = 0.0f;
  float length = 0.0f;
  float cx = 0.0f;
  float cz = 0.0f;
  VertexBuffer<ColorVertex> needle;
  VertexBuffer<ColorVertex> shadow;
};

// A bump: a spherical cap over the source's disc.
struct CTerrain {
  int index = 0;
  float r = 0.0f;
  float cx = 0.0f;
  float cz = 0.0f;
  VertexBuffer<LitColorVertex> side;
  VertexBuffer<LitColorVertex> top;
};

// A textured mesh of strips and fans.
struct MeshPart {
  int textureIndex = -1;  // into the set's textures; -1 untextured
  Primitive primitive = Primitive::TriangleStrip;
  VertexBuffer<ModelVertex> buffer;
};
struct MeshPartSet {
  std::vector<MeshPart> parts;
  std::vector<TextureId> textures;
};

// A set of line strips lying on the floor.
struct LinePartSet {
  std::vector<VertexBuffer<ColorVertex>> parts;
};

enum SourceModel : std::int32_t { kModelLight = 0, kModelSound = 1, kModelFire = 2, kModelVibration = 3, kModelPressure = 4 };
inline constexpr int kSourceModelCount = 5;

// One placed source model.
struct C3DThing {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float scale = 1.0f;
  bool visible = true;
  std::int32_t category = 0;
  std::int32_t index = 0;
  std::int32_t model = 0;
  float heightScale = 1.0f;  // the flame's and the bellows' flicker of this frame
};

// A smoke source's turning dome.
struct C3DThing1 {
  int index = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float spin = 0.0f;
  MeshPartSet dome;
};

// The pulsing rings of a fire, vibration or pressure source.
struct C3DLine {
  float x = 0.0f;
  float z = 0.0f;
  float scale = 1.0f;
  bool active = true;
  std::int32_t category = 0;
  std::int32_t index = 0;
  LinePartSet rings;
};

// The outline of a selected object.
struct CPtLine {
  std::int32_t category = 0;
  std::int32_t index = 0;
  VertexBuffer<ColorVertex> line;
};

}  // namespace Scene3D
