// Building the scene from the field: resources, ground, bands, walls and
// the records of the sources.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "field/TriangleThing.h"
#include "tests/view3d/SceneFixture.h"

using namespace Scene3D;

namespace {

// Used for band arc angles and for the forty-degree span of pressure-ring parts.
constexpr float kPi = std::numbers::pi_v<float>;

// The table fixes the segment count per radius: 18 below 20, 22 up to 30, 26 at 35 and 30 from 40
// up, so the count is capped at 30. A zero radius gives 14, and a negative one gives 30, the same
// as a large one.
TEST(SceneResourceTest, SegmentsForRadius) {
  const struct {
    float r;
    unsigned segments;
  } cases[] = {{5, 18}, {19.9f, 18}, {20, 22}, {29.9f, 22}, {35, 26}, {40, 30}, {100, 30}, {0, 14}, {-100, 30}};
  for (const auto& c : cases) EXPECT_EQ(SegmentsForRadius(c.r), c.segments) << c.r;
}

// Red 57 in the low byte, green 193 and blue 139 become 0xFF39C18B. Alpha is forced to 0xFF and
// the bytes are put in ARGB order, so red lands next to alpha.
TEST(SceneResourceTest, FieldColourBecomesOpaqueArgb) {
  SceneFixture f;
  f.h.engine.world().fieldColour = 57 | (193 << 8) | (139 << 16);
  ASSERT_TRUE(f.Build());
  EXPECT_EQ(f.scene().FieldColour(), 0xFF39C18Bu);
  EXPECT_EQ(f.scene().Floor().vertices[0].colour, 0xFF39C18Bu);
}

// A small radius gives a modest count, 10 at 20 cm, while a huge radius stops at 1024 drops.
TEST(SceneResourceTest, RainDropCountIsCapped) {
  SceneFixture f;
  ASSERT_TRUE(f.Build());
  EXPECT_EQ(f.scene().RainDropCount(20.0f), 10u);
  EXPECT_EQ(f.scene().RainDropCount(1000.0f), 1024u);
}

// Each required texture is made to fail in turn. Every one fails the build, but only the first
// three raise the warning; a missing flashlight.bmp fails silently.
TEST(SceneResourceTest, MissingTextureWarnsOnceAndFailsTheBuild) {
  for (const char* file : {"wall.bmp", "press.bmp", "car.bmp", "flashlight.bmp"}) {
    SceneFixture f;
    f.device.missingTextures = {file};
    EXPECT_FALSE(f.Build()) << file;
    ASSERT_EQ(f.warnings.shown.size(), std::string(file) == "flashlight.bmp" ? 0u : 1u) << file;
    if (!f.warnings.shown.empty()) {
      EXPECT_EQ(f.warnings.shown[0], "创建纹理接口对象失败.");
    }
    // A later start begins from an empty scene and succeeds.
    f.device.missingTextures.clear();
    // The same fixture builds again once the texture is back, so a failed build leaves nothing
    // that blocks the next one.
    EXPECT_TRUE(f.Build()) << file;
  }
}

// The requests come in a fixed order, each path under the texture folder; smoke.tga is asked for
// here because the field holds a smoke source.
TEST(SceneResourceTest, TexturesComeFromTheTextureFolder) {
  SceneFixture f;
  f.Add(THING_SMOKE, 100, -100, 20);
  ASSERT_TRUE(f.Build());
  std::vector<std::string> names;
  for (const auto& path : f.device.TextureRequests()) {
    EXPECT_EQ(path.parent_path(), "texture");
    names.push_back(path.filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"wall.bmp", "press.bmp", "body.bmp", "gate1.bmp", "gate2.bmp", "car.bmp",
                                             "flashlight.bmp", "smoke.tga"}));
}

TEST(SceneResourceTest, FontFailureWarns) {
  SceneFixture f;
  f.device.failFont = true;
  EXPECT_FALSE(f.Build());
  EXPECT_EQ(f.warnings.shown, std::vector<std::string>{"创建字体失败."});
}

// After each release, no buffers, textures, font or open device remain. Each rebuild makes exactly
// as many buffers and textures as the first build, so repeated runs do not pile up resources.
TEST(SceneResourceTest, ReleaseAllLeavesNothingAndRebuildsFlat) {
  SceneFixture f(2);
  f.Add(THING_RECT_WALL, 10, -10, 100, 10);
  f.Add(THING_LIGHT, 200, -100, 15);
  f.Add(THING_SMOKE, 100, -200, 20);
  f.Add(THING_FIRE, 300, -200, 15);
  ASSERT_TRUE(f.Build());
  const std::size_t buffers = f.device.LiveBuffers();
  const std::size_t textures = f.device.LiveTextures();
  for (int run = 0; run < 3; ++run) {
    f.view3d.ReleaseAll();
    EXPECT_EQ(f.device.LiveBuffers(), 0u);
    EXPECT_EQ(f.device.LiveTextures(), 0u);
    EXPECT_FALSE(f.device.HasFont());
    EXPECT_FALSE(f.device.IsOpen());
    EXPECT_TRUE(f.scene().Empty());
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(f.device.LiveBuffers(), buffers);
    EXPECT_EQ(f.device.LiveTextures(), textures);
  }
}

// failAt counts buffer operations; the loop stops at the first build that succeeds, which means
// the failure point has passed the last operation.
TEST(SceneResourceTest, EveryBufferFailureFailsTheBuildAndLeaksNothing) {
  // Each creation or write of a buffer in turn fails; the build reports it,
  // and a release afterwards leaves nothing behind.
  for (int failAt = 0;; ++failAt) {
    SceneFixture f;
    f.Add(THING_RECT_BAND, 10, -10, 50, 20);
    f.Add(THING_CIRCLE_WALL, 200, -150, 20);
    f.Add(THING_SOUND, 100, -100, 20);
    f.Add(THING_MAGNET, 300, -100, 20);
    f.Add(THING_BUMP, 300, -250, 20);
    f.Add(THING_PRESSURE, 50, -250, 20);
    f.device.failBufferAt = failAt;
    const bool built = f.Build();
    f.view3d.ReleaseAll();
    EXPECT_EQ(f.device.LiveBuffers(), 0u) << failAt;
    if (built) break;  // past the last buffer operation
    // Bounds the loop in case the build never succeeds.
    ASSERT_LT(failAt, 1000);
  }
}

// With no things in the field there are no walls or bands, yet the robot body is still built, 20
// vertices.
TEST(SceneGroundTest, EmptyFieldShowsExactlyTheFieldRectangle) {
  SceneFixture f;
  ASSERT_TRUE(f.Build());
  // The floor quad runs from x -1 to 401 and out to z 301, one unit past the field on each side.
  const auto& floor = f.scene().Floor().vertices;
  ASSERT_EQ(floor.size(), 4u);
  EXPECT_EQ(floor[0].x, -1.0f);
  EXPECT_EQ(floor[3].x, 401.0f);
  EXPECT_EQ(floor[3].z, 301.0f);
  // Each border starts on one edge of the field and reaches far out.
  const float edges[4][2] = {{-1, 300}, {400, 301}, {401, 0}, {0, -1}};
  for (int i = 0; i < 4; ++i) {
    const auto& border = f.scene().Borders()[i].vertices;
    ASSERT_EQ(border.size(), 4u);
    EXPECT_EQ(border[0].x, edges[i][0]);
    EXPECT_EQ(border[0].z, edges[i][1]);
    EXPECT_EQ(border[0].colour, 0xFF000000u);
  }
  EXPECT_TRUE(f.scene().Walls().empty());
  EXPECT_TRUE(f.scene().FloorPieces().empty());
  EXPECT_EQ(f.scene().RobotBody().Count(), 20);
}

// Pieces come out in the order the bands were added. The wrapped arc, whose end is below its
// start, covers 270 degrees and gets 30 vertices. The arc of many turns is reduced to the same 90
// degrees as the first arc and gets 12.
TEST(SceneBandTest, VertexCountsByKind) {
  SceneFixture f;
  f.Add(THING_RING_BAND, 100, -100, 15, 10);                        // 18 segments: 38
  CThing& arc = f.Add(THING_ARC_BAND, 200, -100, 15, 10);            // 90 degrees: m = 4, 12
  arc.m_angle1 = 0.0f;
  arc.m_angle2 = kPi / 2;
  f.Add(THING_RECT_BAND, 10, -10, 50, 20);                           // 4
  CThing& wrapped = f.Add(THING_ARC_BAND, 300, -100, 15, 10);        // end below start: 270 degrees
  wrapped.m_angle1 = kPi / 2;
  wrapped.m_angle2 = 0.0f;
  CThing& huge = f.Add(THING_ARC_BAND, 300, -200, 15, 10);           // many turns: reduced to 90 degrees
  huge.m_angle1 = 0.0f;
  huge.m_angle2 = 2000.0f * kPi + kPi / 2;
  auto triangle = NewThing(THING_TRIANGLE_BAND);
  auto shape = std::make_unique<Thing::CTriangleThing>();
  shape->SetVertex(0, 10, -200);
  shape->SetVertex(1, 60, -200);
  shape->SetVertex(2, 30, -150);
  triangle->m_pShape = std::move(shape);
  AddToField(f.h.field, std::move(triangle));                        // 4
  ASSERT_TRUE(f.Build());
  std::vector<int> counts;
  for (const auto& piece : f.scene().FloorPieces()) counts.push_back(piece.strip.Count());
  EXPECT_EQ(counts, (std::vector<int>{38, 12, 4, 30, 12, 4}));
}

// Bands with no radius, no shape or a NaN radius give no piece. The surviving band keeps its place
// in the band list, index 2, rather than being renumbered to 0.
TEST(SceneBandTest, DegenerateBandsAreSkippedAndTheOthersKeepTheirIndex) {
  SceneFixture f;
  f.Add(THING_RING_BAND, 100, -100, 0, 0);              // no radius: no record
  f.Add(THING_RESERVED_BAND, 100, -100, 10, 0);         // no shape: no record
  CThing& kept = f.Add(THING_RECT_BAND, 10, -10, 50, 20);
  f.Add(THING_RING_BAND, 100, -100, std::nanf(""), 0);  // not a number: no record
  ASSERT_TRUE(f.Build());
  ASSERT_EQ(f.scene().FloorPieces().size(), 1u);
  EXPECT_EQ(f.scene().FloorPieces()[0].index, 2);
  // Moving the kept band moves its own piece, found by its index.
  ASSERT_TRUE(f.scene().MoveObject(kCategoryBand, 2, 5.0f, 0.0f));
  EXPECT_EQ(f.scene().FloorPieces()[0].strip.vertices[0].x, kept.m_x + 5.0f);
}

// Side strip: 10 vertices, two per corner plus two to close. The perimeter is 2 × (100 + 10) = 220
// cm, so the picture repeats trunc(2 × 220 / 30) = 14 times. The corner 100 cm along therefore has
// u = 100 × 14 / 220.
TEST(SceneWallTest, RectangleWallRepeatsItsPicturePerHalfWallHeight) {
  SceneFixture f;
  f.Add(THING_RECT_WALL, 10, -10, 100, 10);
  ASSERT_TRUE(f.Build());
  ASSERT_EQ(f.scene().Walls().size(), 1u);
  const CMyWall& wall = f.scene().Walls()[0];
  ASSERT_EQ(wall.side.Count(), 10);
  EXPECT_EQ(wall.cap.Count(), 4);
  // Perimeter 220 cm: trunc(440 / 30) = 14 repeats, u growing with length.
  EXPECT_FLOAT_EQ(wall.side.vertices[8].u, 14.0f);
  EXPECT_FLOAT_EQ(wall.side.vertices[2].u, 100.0f * 14.0f / 220.0f);
  EXPECT_EQ(wall.side.vertices[0].v, 1.0f);
  EXPECT_EQ(wall.side.vertices[1].v, 0.0f);
  EXPECT_EQ(wall.side.vertices[1].y, 30.0f);
  for (const auto& v : wall.cap.vertices) {
    EXPECT_EQ(v.y, 30.0f);
    EXPECT_EQ(v.colour, 0xFF7D7D7Du);
  }
}

// A radius of 10 gives 18 segments, so the side has 2 × 18 + 2 = 38 vertices and the cap 18.
TEST(SceneWallTest, WallSidesFaceOutwardSoTheyAreLit) {
  SceneFixture f;
  f.Add(THING_CIRCLE_WALL, 200, -150, 10);
  ASSERT_TRUE(f.Build());
  const CMyWall& wall = f.scene().Walls()[0];
  EXPECT_EQ(wall.side.Count(), 38);
  EXPECT_EQ(wall.cap.Count(), 18);
  for (const auto& v : wall.side.vertices) {
    const float rx = (v.x - 200.0f) / 10.0f;
    // The field's y of -150 appears as z = +150, so the scene flips the sign of y. The dot product
    // with the unit radial vector near 1 shows each normal points outward.
    const float rz = (v.z - 150.0f) / 10.0f;
    EXPECT_NEAR(v.nx * rx + v.nz * rz, 1.0f, 0.05f);  // the radial direction
    EXPECT_EQ(v.ny, 0.0f);
  }
  // 2 x 2 pi x 10 / 30 = 4.19: the picture shows 4 times around.
  EXPECT_FLOAT_EQ(wall.side.vertices[36].u, 4.0f);
}

// The reserved wall of radius 20 gets 22 segments like a circle, 2 × 22 + 2 vertices, and each
// record's index matches its position in the wall list.
TEST(SceneWallTest, WallRecordsFollowTheWallList) {
  SceneFixture f;
  f.Add(THING_CIRCLE_WALL, 100, -100, 10);
  f.Add(THING_RECT_WALL, 10, -10, 100, 10);
  f.Add(THING_RESERVED_WALL, 300, -100, 20);  // built as a circle
  ASSERT_TRUE(f.Build());
  ASSERT_EQ(f.scene().Walls().size(), 3u);
  EXPECT_EQ(f.scene().Walls()[1].side.Count(), 10);
  EXPECT_EQ(f.scene().Walls()[2].side.Count(), 2 * 22 + 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.scene().Walls()[static_cast<std::size_t>(i)].index, i);
}

// Several sources share one position. The checks cover the light cone's apex at 30 cm and its
// translucent colour, rain of 10 drops (the count for a 20 cm radius), a wave cresting 3 cm high,
// and a human picture starting at the centre while a gate picture is centred on it.
TEST(SceneSourceTest, RecordsOfEachSourceKind) {
  SceneFixture f;
  f.Add(THING_LIGHT, 100, -100, 15);
  f.Add(THING_HUMIDITY, 100, -100, 20);
  f.Add(THING_SOUND, 100, -100, 20);
  f.Add(THING_HUMAN, 100, -100, 10);
  f.Add(THING_LIGHT_GATE, 200, -100, 10);
  f.Add(THING_FIRE, 100, -100, 15);
  f.Add(THING_VIBRATION, 100, -100, 15);
  f.Add(THING_PRESSURE, 100, -100, 15);
  f.Add(THING_PRESSURE, 100, -100, 30);
  f.Add(THING_BUMP, 100, -100, 40);
  f.Add(THING_BUMP, 100, -100, 20);
  ASSERT_TRUE(f.Build());
  const C3DScene& s = f.scene();
  const auto& cone = s.LightCones().at(0).cone.vertices;
  ASSERT_EQ(cone.size(), 20u);
  EXPECT_EQ(cone[0].y, 30.0f);
  EXPECT_EQ(cone[1].colour, 0x64FFFF00u);
  EXPECT_EQ(s.Rain().at(0).drops.size(), 10u);
  const CWave& wave = s.Waves().at(0);
  EXPECT_EQ(wave.mode, 1);
  EXPECT_FLOAT_EQ(wave.outer.vertices[1].y, 3.0f);  // the crest at the centre
  EXPECT_FLOAT_EQ(std::hypot(wave.outer.vertices[0].x - 100.0f, wave.outer.vertices[0].z - 200.0f), 3.0f);
  EXPECT_FLOAT_EQ(s.HumanPictures().at(0).quad.vertices[0].x, 100.0f);
  EXPECT_FLOAT_EQ(s.HumanPictures().at(0).quad.vertices[2].x, 110.0f);
  EXPECT_FLOAT_EQ(s.GatePictures().at(0).quad.vertices[0].x, 190.0f);
  EXPECT_FLOAT_EQ(s.GatePictures().at(0).quad.vertices[2].x, 210.0f);
  EXPECT_FLOAT_EQ(s.HumanPictures().at(0).quad.vertices[1].y, 22.5f);
  // Rings, list by list: vibration, fire, pressure of 15 cm and of 30 cm.
  ASSERT_EQ(s.Rings().size(), 4u);
  EXPECT_EQ(s.Rings()[0].rings.parts.size(), 10u);
  EXPECT_EQ(s.Rings()[0].rings.parts[0].Count(), 7);
  EXPECT_EQ(s.Rings()[1].rings.parts.size(), 1u);
  EXPECT_EQ(s.Rings()[1].rings.parts[0].Count(), 19);
  EXPECT_EQ(s.Rings()[2].rings.parts.size(), 6u);
  EXPECT_EQ(s.Rings()[2].rings.parts[0].Count(), 5);
  EXPECT_EQ(s.Rings()[3].rings.parts[0].Count(), 7);
  // Every part of a pressure ring spans 40 degrees.
  const auto& arc = s.Rings()[2].rings.parts[0].vertices;
  EXPECT_NEAR(std::atan2(arc.front().z, arc.front().x) - std::atan2(arc.back().z, arc.back().x), 40.0f * kPi / 180.0f,
              1e-4f);
  // Bumps: dome heights 15 and 10 cm.
  EXPECT_FLOAT_EQ(s.Bumps().at(0).top.vertices[0].y, 15.0f);
  EXPECT_FLOAT_EQ(s.Bumps().at(1).top.vertices[0].y, 10.0f);
  EXPECT_EQ(s.Bumps().at(0).side.Count(), 2 * 30 + 2);
  // Models: light at the cone's apex, then sound, fire, vibration, pressure x2.
  std::vector<std::pair<int, float>> models;
  // Only lights, sound, vibration, fire and pressure get a model entry; humidity, human, gate and
  // bump sources add none, and only the light sits off the ground.
  for (const C3DThing& m : s.Models()) models.push_back({m.model, m.y});
  EXPECT_EQ(models, (std::vector<std::pair<int, float>>{{kModelLight, 30.0f}, {kModelSound, 0.0f}, {kModelVibration, 0.0f},
                                                        {kModelFire, 0.0f}, {kModelPressure, 0.0f}, {kModelPressure, 0.0f}}));
}

// The five source models are built even for an empty field, each with a fixed list of part sizes.
// Only the light model carries a texture.
TEST(SceneSourceTest, SourceModelsHaveTheirParts) {
  SceneFixture f;
  ASSERT_TRUE(f.Build());
  const auto& models = f.scene().SourceModels();
  ASSERT_EQ(models.size(), 5u);
  const std::vector<std::vector<int>> counts = {
      {26, 26, 12}, {18, 34, 34, 16}, {26, 26, 26, 14}, {16, 34, 34, 34, 34, 16}, {26, 26, 26, 26, 12}};
  for (std::size_t m = 0; m < 5; ++m) {
    std::vector<int> got;
    for (const auto& part : models[m].parts) got.push_back(part.buffer.Count());
    EXPECT_EQ(got, counts[m]) << m;
  }
  EXPECT_EQ(models[kModelLight].textures.size(), 1u);
  EXPECT_EQ(models[kModelPressure].parts[4].buffer.vertices[0].colour, 0xFF5A5A5Au);
  EXPECT_EQ(models[kModelPressure].parts[1].buffer.vertices[0].colour, 0xFF3C3C3Cu);
}

// The dome has four parts: a 46-vertex band at the ground and a 24-vertex top. Its height equals
// the radius for 20 cm but stops at 30 cm for radius 60.
TEST(SceneSourceTest, SmokeDomeIsAHalfSphereUpToTheWallHeight) {
  SceneFixture f;
  f.Add(THING_SMOKE, 100, -100, 20);
  f.Add(THING_SMOKE, 200, -100, 60);
  ASSERT_TRUE(f.Build());
  const auto& small = f.scene().Smokes().at(0).dome.parts;
  ASSERT_EQ(small.size(), 4u);
  EXPECT_EQ(small[0].buffer.Count(), 2 * 22 + 2);
  EXPECT_EQ(small[3].buffer.Count(), 22 + 2);
  EXPECT_FLOAT_EQ(small[3].buffer.vertices[0].y, 20.0f);
  EXPECT_NEAR(small[0].buffer.vertices[0].y, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(f.scene().Smokes().at(1).dome.parts[3].buffer.vertices[0].y, 30.0f);
}

// Outlines follow the selection order, not the order in the field: the light's closed circle has
// 19 vertices, the rectangle 5, and the 90-degree arc 2 × 4 + 5.
TEST(SceneOutlineTest, SelectedObjectsGetOutlinesInSelectionOrder) {
  SceneFixture f;
  CThing& rect = f.Add(THING_RECT_WALL, 10, -10, 100, 10);
  CThing& arc = f.Add(THING_ARC_BAND, 200, -100, 15, 10);
  arc.m_angle2 = kPi / 2;
  CThing& light = f.Add(THING_LIGHT, 100, -100, 15);
  f.view.selection = {&light, &rect, &arc};
  ASSERT_TRUE(f.Build());
  const auto& outlines = f.scene().Outlines();
  ASSERT_EQ(outlines.size(), 3u);
  EXPECT_EQ(outlines[0].category, kCategoryLight);
  EXPECT_EQ(outlines[0].line.Count(), 19);
  EXPECT_EQ(outlines[1].line.Count(), 5);
  EXPECT_EQ(outlines[2].line.Count(), 2 * 4 + 5);
  EXPECT_EQ(outlines[1].line.vertices[0].colour, 0xFF7D7D7Du);
}

// The index counts within the thing's own list: the curved wall is 1 because a circle wall was
// added before it. A reserved kind, or a thing in no field list, gets no category.
TEST(SceneCategoryTest, CategoryAndIndexByKind) {
  SceneFixture f;
  f.Add(THING_CIRCLE_WALL, 0, 0, 1);
  CThing& wall = f.Add(THING_CURVED_WALL, 0, 0, 1);
  CThing& band = f.Add(THING_ELLIPTICAL_RING_BAND, 0, 0, 1);
  CThing& fire = f.Add(THING_FIRE, 0, 0, 1);
  CThing& bump = f.Add(THING_BUMP, 0, 0, 1);
  const auto category = [&](const CThing& t) { return GetThingCategory3D(f.h.field, t); };
  EXPECT_EQ(category(wall), (ThingCategory{kCategoryWall, 1}));
  EXPECT_EQ(category(band), (ThingCategory{kCategoryBand, 0}));
  EXPECT_EQ(category(fire), (ThingCategory{kCategoryFire, 0}));
  EXPECT_EQ(category(bump), (ThingCategory{kCategoryBump, 0}));
  auto reserved = NewThing(THING_RESERVED_18);
  EXPECT_FALSE(category(*reserved));
  auto loose = NewThing(THING_LIGHT);  // in no list
  EXPECT_FALSE(category(*loose));
}

}  // namespace
