// One frame: the animation steps of a display refresh, the passes in their
// order with their render states, the robots and their labels, the trails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/view3d/SceneFixture.h"

using namespace Scene3D;

namespace {

using DrawCall = NullDevice::DrawCall;

// The draws of the last frame whose buffer holds vertices of colour `argb`
// in the first place.
std::vector<DrawCall> DrawsOfColour(const NullDevice& device, std::uint32_t argb) {
  // Collects the last frame's draws in Color or LitColor format whose first vertex has colour
  // `argb`, kept in drawing order so a caller can index batches by position.
  std::vector<DrawCall> found;
  for (const DrawCall& call : device.Draws()) {
    // Only these two vertex formats are read for a colour; draws in any other format are left out.
    if (call.state.format != VertexFormat::Color && call.state.format != VertexFormat::LitColor) continue;
    // The draw's format decides which vertex type its buffer is read as.
    const std::uint32_t colour = call.state.format == VertexFormat::Color
                                     ? NullDevice::VerticesOf<ColorVertex>(call).at(0).colour
                                     : NullDevice::VerticesOf<LitColorVertex>(call).at(0).colour;
    if (colour == argb) found.push_back(call);
  }
  return found;
}

// Finds the position of the first draw made from buffer `id`; when no draw uses it, the result is
// Draws().size(), so an unfound buffer sorts after every real draw.
std::size_t IndexOfBuffer(const NullDevice& device, BufferId id) {
  for (std::size_t i = 0; i < device.Draws().size(); ++i) {
    if (device.Draws()[i].buffer == id) return i;
  }
  return device.Draws().size();
}

// DrawFrame is called without Build, so there is no device to draw on and no frame is ended.
TEST(SceneFrameTest, NoDeviceDrawsNothing) {
  SceneFixture f;
  f.view3d.DrawFrame();
  EXPECT_EQ(f.device.FramesEnded(), 0);
}

TEST(SceneFrameTest, GroundFirstThenBordersWithoutDepth) {
  SceneFixture f;
  // A band gives the ground one floor piece, drawn between the floor and the borders.
  f.Add(THING_RECT_BAND, 10, -10, 50, 20);
  ASSERT_TRUE(f.Build());
  f.view3d.DrawFrame();
  ASSERT_EQ(f.device.FramesEnded(), 1);
  EXPECT_EQ(f.device.ClearColour(), 0xFF000000u);
  const auto& draws = f.device.Draws();
  // Floor, one band piece and four borders make six draws.
  ASSERT_GE(draws.size(), 6u);
  EXPECT_EQ(draws[0].buffer, f.scene().Floor().id);
  EXPECT_EQ(draws[1].buffer, f.scene().FloorPieces()[0].strip.id);
  // The four borders are draws 2 to 5, in the scene's own order of Borders().
  for (int i = 0; i < 4; ++i) EXPECT_EQ(draws[static_cast<std::size_t>(2 + i)].buffer, f.scene().Borders()[i].id);
  // Each of the six ground draws is a quad of two strip triangles, drawn with no depth test and no
  // lighting.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_FALSE(draws[i].state.depthTest);
    EXPECT_FALSE(draws[i].state.lighting);
    EXPECT_EQ(draws[i].primitive, Primitive::TriangleStrip);
    EXPECT_EQ(draws[i].primitiveCount, 2);
  }
}

// The borders only need to paint where the floor or a band may have been
// drawn: around the ground's picture. Nothing else is confined.
TEST(SceneFrameTest, BordersAreConfinedToThePictureOfTheGround) {
  SceneFixture f;
  // A wall is added so that the frame holds draws beyond the ground, whose clip must stay unset.
  f.Add(THING_RECT_BAND, 100, 40, 50, 20);  // lies beyond the field's far edge
  f.Add(THING_RECT_WALL, 100, -100, 50, 10);
  ASSERT_TRUE(f.Build());
  f.view3d.DrawFrame();
  const auto& draws = f.device.Draws();
  ASSERT_GE(draws.size(), 6u);
  // The first border's clip is the one every border must share.
  const ClipRect clip = draws[2].state.clip;
  ASSERT_FALSE(clip.Empty());
  // Only draws 2 to 5 carry the clip; every other draw, ground or wall, must keep the default
  // ClipRect.
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const bool border = i >= 2 && i < 6;
    EXPECT_EQ(draws[i].state.clip, border ? clip : ClipRect{}) << i;
  }
  const ViewportSize viewport = f.device.Viewport();
  // A margin of two pixels is allowed past each side of the viewport.
  EXPECT_GE(clip.left, -2);
  EXPECT_LE(clip.right, viewport.width + 2);
  // The far ground lies in black above the field's far edge.
  EXPECT_GT(clip.top, 0);
  // Every vertex's picture, where it falls on the picture.
  auto inside = [&](const auto& vertices) {
    for (const auto& v : vertices) {
      // The vertices are already in world coordinates, so the identity matrix is used as their
      // world transform.
      const auto at = f.scene().WorldToScreen({v.x, v.y, v.z}, Mat4::Identity());
      ASSERT_TRUE(at.has_value());
      // A vertex whose picture falls off the viewport is clamped to its edge before being checked
      // against the clip.
      const int x = std::clamp(at->x, 0, viewport.width - 1);
      const int y = std::clamp(at->y, 0, viewport.height - 1);
      EXPECT_GE(x, clip.left);
      EXPECT_LT(x, clip.right);
      EXPECT_GE(y, clip.top);
      EXPECT_LT(y, clip.bottom);
    }
  };
  inside(f.scene().Floor().vertices);
  inside(f.scene().FloorPieces()[0].strip.vertices);
}

TEST(SceneFrameTest, BordersAreNotConfinedWhenGroundLiesBehindTheEye) {
  SceneFixture f;
  ASSERT_TRUE(f.Build());
  // The eye low over the field's far edge, looking back at its centre.
  f.scene().SetCamera({0.0f, 20.0f, 140.0f});
  f.view3d.DrawFrame();
  const auto& draws = f.device.Draws();
  // With no band the ground is the floor and four borders, so draws 1 to 4 are the borders.
  ASSERT_GE(draws.size(), 5u);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(draws[i].state.clip.Empty()) << i;
}

TEST(SceneFrameTest, PassesKeepTheirOrderAndStates) {
  SceneFixture f;
  f.Add(THING_RECT_WALL, 10, -10, 100, 10);
  f.Add(THING_LIGHT, 200, -100, 15);
  f.Add(THING_SOUND, 300, -100, 20);
  f.Add(THING_MAGNET, 300, -200, 20);
  // Selecting the wall gives it an outline, drawn in the last pass.
  f.view.selection = {f.h.field[FieldList::Walls][0].get()};
  f.PlaceRobot(0, 100, -150);
  ASSERT_TRUE(f.Build());
  f.view3d.Render3D();
  f.view3d.DrawFrame();
  const C3DScene& s = f.scene();
  const NullDevice& d = f.device;
  // Each pass is located by the first draw of one of its buffers.
  const std::size_t shadow = IndexOfBuffer(d, s.Needles()[0].shadow.id);
  const std::size_t needle = IndexOfBuffer(d, s.Needles()[0].needle.id);
  const std::size_t ripple = IndexOfBuffer(d, s.Waves()[0].outer.id);
  const std::size_t side = IndexOfBuffer(d, s.Walls()[0].side.id);
  const std::size_t cap = IndexOfBuffer(d, s.Walls()[0].cap.id);
  const std::size_t body = IndexOfBuffer(d, s.RobotBody().id);
  const std::size_t cone = IndexOfBuffer(d, s.LightCones()[0].cone.id);
  const std::size_t outline = IndexOfBuffer(d, s.Outlines()[0].line.id);
  // Expected pass order: magnet shadow, needle, sound ripple, wall side, wall cap, robot body,
  // light cone, outline.
  const std::vector<std::size_t> order = {shadow, needle, ripple, side, cap, body, cone, outline};
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  // An unfound buffer's index is Draws().size(), so the outline being found, together with the
  // sorted order, shows that every earlier buffer was drawn too.
  EXPECT_LT(outline, d.Draws().size());
  const auto state = [&](std::size_t i) { return d.Draws()[i].state; };
  EXPECT_TRUE(state(shadow).blend);
  EXPECT_TRUE(state(needle).depthWrite && !state(needle).blend);
  EXPECT_EQ(state(ripple).blendMode, BlendMode::Multiply);
  EXPECT_TRUE(state(ripple).topLight && state(ripple).lighting && !state(ripple).depthWrite);
  EXPECT_TRUE(state(side).lighting && state(side).depthTest && state(side).texture != 0);
  EXPECT_EQ(state(cap).texture, 0u);
  // The light cone is translucent: blended, no depth writes, both faces.
  EXPECT_TRUE(state(cone).blend && !state(cone).depthWrite && state(cone).depthTest);
  EXPECT_FALSE(state(cone).cullCounterClockwise);
  EXPECT_EQ(state(cone).blendMode, BlendMode::Alpha);
  // The cone is drawn as 18 primitives.
  EXPECT_EQ(d.Draws()[cone].primitiveCount, 18);
  EXPECT_FALSE(state(outline).depthTest);
  // The selection outline is a line strip drawn without depth testing.
  EXPECT_EQ(d.Draws()[outline].primitive, Primitive::LineStrip);
}

// The still layer holds the walls, bumps and the models that stand still,
// all opaque, depth-tested and depth-writing. The vibration models, drawn
// after the flickering flames, join it ahead of them only where no flame's
// picture can meet theirs.
TEST(SceneFrameTest, VibrationModelsJoinTheStillLayerWhereNoFlameMeetsThem) {
  struct Case {
    const char* name;
    float fireX;
    float fireY;
    bool apart;
  };
  // The vibration model stands at (300, -200): the flame is far off, 15 cm nearer or farther along
  // y, or 5 cm to its side.
  const Case cases[] = {
      {"far apart", 80, -80, true},
      {"the flame just in front", 300, -185, false},
      {"the flame just behind", 300, -215, false},
      {"the flame beside", 305, -200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture f;
    f.Add(THING_RECT_WALL, 10, -10, 100, 10);
    f.Add(THING_BUMP, 150, -250, 20);
    f.Add(THING_LIGHT, 200, -100, 15);
    f.Add(THING_VIBRATION, 300, -200, 20);
    f.Add(THING_FIRE, c.fireX, c.fireY, 15);
    ASSERT_TRUE(f.Build());
    f.view3d.Render3D();
    f.view3d.DrawFrame();
    const NullDevice& d = f.device;
    // Index of the first draw of a source model's first part.
    const auto firstOf = [&](int model) {
      return IndexOfBuffer(d, f.scene().SourceModels()[static_cast<std::size_t>(model)].parts[0].buffer.id);
    };
    // The device reports where the still layer began and ended; both must be set.
    ASSERT_TRUE(d.StillLayerBegin() && d.StillLayerEnd());
    const std::size_t begin = *d.StillLayerBegin();
    const std::size_t end = *d.StillLayerEnd();
    // The layer opens with the wall's side.
    EXPECT_EQ(begin, IndexOfBuffer(d, f.scene().Walls()[0].side.id));
    // The light model always falls inside the layer and the fire model always after it.
    EXPECT_LT(firstOf(kModelLight), end);
    EXPECT_GE(firstOf(kModelFire), end);
    // The vibration model lies inside the layer, and ahead of the fire, only in the far-apart
    // case.
    EXPECT_EQ(firstOf(kModelVibration) < end, c.apart);
    EXPECT_EQ(firstOf(kModelVibration) < firstOf(kModelFire), c.apart);
    // Every draw inside the layer is opaque, depth-tested and depth-writing.
    for (std::size_t i = begin; i < end; ++i) {
      const RenderState& state = d.Draws()[i].state;
      EXPECT_TRUE(state.depthTest && state.depthWrite && !state.blend) << i;
    }
  }
}

TEST(SceneFrameTest, RobotsLabelsAndTheSelectedOneInRed) {
  SceneFixture f(3);
  // Robot index 1 is left out, so only robots 0 and 2 get labels and bodies.
  f.h.engine.world().excluded = {1};
  f.PlaceRobot(0, 100, -150);
  f.PlaceRobot(2, 300, -150);
  f.h.engine.robots()[2].light = 1;
  // Robot index 2 is selected, so its label is red while the other stays white.
  f.h.engine.SelectRobot(2);
  ASSERT_TRUE(f.Build());
  f.view3d.DrawFrame();
  const auto& labels = f.device.Labels();
  EXPECT_EQ(f.device.LabelBatches(), 1);  // all of them at once, over the robots
  ASSERT_EQ(labels.size(), 2u);
  // The labels come in robot order, with the selected robot's label second.
  EXPECT_EQ(labels[0].text, "1号");
  EXPECT_EQ(labels[0].argb, 0xFFFFFFFFu);
  EXPECT_EQ(labels[1].text, "3号");
  EXPECT_EQ(labels[1].argb, 0xFFFF0000u);
  // Each label's rectangle is 200 wide and 100 high.
  EXPECT_EQ(labels[0].rect.bottom - labels[0].rect.top, 100);
  EXPECT_EQ(labels[0].rect.right - labels[0].rect.left, 200);
  // The robot on the left is labelled left of the one on the right.
  EXPECT_LT(labels[0].rect.left, labels[1].rect.left);
  // Collects the colour operation of every robot-body draw, in drawing order.
  std::vector<ColourOp> bodies;
  for (const DrawCall& call : f.device.Draws()) {
    if (call.buffer == f.scene().RobotBody().id) {
      bodies.push_back(call.state.colourOp);
      EXPECT_EQ(call.primitive, Primitive::TriangleFan);
      EXPECT_EQ(call.primitiveCount, 18);
    }
  }
  // The first drawn robot body uses SelectTexture and the second Modulate2x.
  EXPECT_EQ(bodies, (std::vector<ColourOp>{ColourOp::SelectTexture, ColourOp::Modulate2x}));
}

TEST(SceneFrameTest, LabelBehindTheEyeIsNotDrawn) {
  SceneFixture f;
  ASSERT_TRUE(f.Build());
  // The camera looks from the near edge; a robot far behind it has no label.
  f.PlaceRobot(0, 200, -5000);
  f.view3d.DrawFrame();
  EXPECT_TRUE(f.device.Labels().empty());
}

TEST(SceneFrameTest, RobotTextureTurnsWithTheHeading) {
  SceneFixture f;
  // Heading of a quarter turn (π/2).
  f.PlaceRobot(0, 100, -150, 3.14159265f / 2);
  ASSERT_TRUE(f.Build());
  f.view3d.DrawFrame();
  const auto& body = f.scene().RobotBody().vertices;
  // Vertex 0 is skipped: it is the triangle fan's hub, which has no rim angle.
  for (std::size_t i = 1; i < body.size(); ++i) {
    // Turned by the heading, the picture's coordinates follow the rim turned back.
    const float tx = body[i].u * 2.0f - 1.0f;
    const float ty = 1.0f - body[i].v * 2.0f;
    const float rim = std::atan2(body[i].z, body[i].x);
    // Each rim vertex's texture point lies at its rim angle minus the heading.
    EXPECT_NEAR(std::cos(rim - 3.14159265f / 2), tx, 1e-4f);
    EXPECT_NEAR(std::sin(rim - 3.14159265f / 2), ty, 1e-4f);
  }
}

TEST(SceneFrameTest, ShownSensorRangeIsOneTranslucentTriangle) {
  SceneFixture f;
  // Only the first of the four sensor ranges is shown.
  f.view.ranges = {true, false, false, false};
  f.h.engine.world().obstacleRange = {40, 40, 40, 40};
  f.PlaceRobot(0, 100, -150);
  ASSERT_TRUE(f.Build());
  f.view3d.DrawFrame();
  // The range triangle is found by its red first vertex with alpha 0xC8.
  const auto cones = DrawsOfColour(f.device, 0xC8FF0000u);
  ASSERT_EQ(cones.size(), 1u);
  EXPECT_EQ(cones[0].primitiveCount, 1);
  EXPECT_TRUE(cones[0].state.blend);
  EXPECT_FALSE(cones[0].state.lighting);
  const auto v = NullDevice::VerticesOf<LitColorVertex>(cones[0]);
  // The second vertex carries the same red with alpha 0x32, so the triangle fades away from the
  // robot.
  EXPECT_EQ(v[1].colour, 0x32FF0000u);
  // The second vertex lies 40 cm from the first in the ground plane, the set obstacle range.
  EXPECT_NEAR(std::hypot(v[1].x - v[0].x, v[1].z - v[0].z), 40.0f, 1e-3f);
}

TEST(SceneFrameTest, PenTrailOf250PointsGoesInBatchesOf100) {
  SceneFixture f;
  CFloatLine line;
  line.colour = 0x0000FF;  // red
  // 250 points along y -100, at x 0 to 249.
  for (int i = 0; i < 250; ++i) line.points.push_back({static_cast<float>(i), -100.0f});
  f.h.engine.robots()[0].trails.push_back(line);
  f.h.engine.robots()[0].trails.push_back({});  // a line without points draws nothing
  ASSERT_TRUE(f.Build());
  f.view3d.DrawFrame();
  // The trail's colour 0x0000FF becomes opaque red 0xFFFF0000 in the vertices.
  const auto batches = DrawsOfColour(f.device, 0xFFFF0000u);
  ASSERT_EQ(batches.size(), 3u);
  // Batches share their end points: points 0–99, 99–198 and 198–249, so 100, 100 and 52 points.
  const int sizes[3] = {100, 100, 52};
  const float firsts[3] = {0, 99, 198};
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(batches[static_cast<std::size_t>(b)].primitive, Primitive::LineStrip);
    // A strip of n points draws n - 1 lines.
    EXPECT_EQ(batches[static_cast<std::size_t>(b)].primitiveCount, sizes[b] - 1);
    const auto v = NullDevice::VerticesOf<ColorVertex>(batches[static_cast<std::size_t>(b)]);
    EXPECT_EQ(v[0].x, firsts[b]);
    // On this 300 cm high field, depth z is 300 plus y: y -100 gives z 200.
    EXPECT_EQ(v[0].z, 200.0f);
  }
}

TEST(SceneAnimationTest, RingsPulseInANineFrameCycle) {
  SceneFixture f;
  f.Add(THING_FIRE, 100, -100, 15);
  ASSERT_TRUE(f.Build());
  std::vector<float> scales;
  // Each Render3D steps the animation once; eleven steps cover one cycle and two more.
  for (int frame = 0; frame < 11; ++frame) {
    f.view3d.Render3D();
    scales.push_back(f.scene().Rings()[0].scale);
  }
  // Steps 0 to 8 give scales 0.1 to 0.9; step 9 returns to 0.1 and step 10 gives 0.2.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(scales[static_cast<std::size_t>(i)], 0.1f * static_cast<float>(i + 1), 1e-5f) << i;
  EXPECT_NEAR(scales[9], 0.1f, 1e-6f);
  EXPECT_NEAR(scales[10], 0.2f, 1e-6f);
  // A repaint draws the frame again without moving anything on.
  f.view3d.DrawFrame();
  f.view3d.DrawFrame();
  EXPECT_EQ(f.scene().Rings()[0].scale, scales[10]);
}

TEST(SceneAnimationTest, PicturesAndNeedlesTurnInA24FrameCycleNeverBackToZero) {
  SceneFixture f;
  f.Add(THING_HUMAN, 100, -100, 10);
  f.Add(THING_MAGNET, 200, -100, 20);
  ASSERT_TRUE(f.Build());
  std::vector<float> angles;
  // The needle's angle is checked to follow the human picture's on every step.
  for (int frame = 0; frame < 26; ++frame) {
    f.view3d.Render3D();
    angles.push_back(f.scene().HumanPictures()[0].angle);
    EXPECT_EQ(f.scene().Needles()[0].angle, angles.back());
  }
  // Each step adds 2π/24 (0.2617994): step 23 reaches 2π and step 24 wraps to one step, never to
  // 0.
  EXPECT_NEAR(angles[23], 2.0f * 3.14159265f, 1e-5f);
  EXPECT_FLOAT_EQ(angles[24], 0.2617994f);
  EXPECT_FLOAT_EQ(angles[0], 0.2617994f);
  // The human picture turns about its left edge.
  const auto& quad = f.scene().HumanPictures()[0].quad.vertices;
  // The quad's first vertex stays on the pivot at x 100.
  EXPECT_EQ(quad[0].x, 100.0f);
  // The far corner stays 10 cm (the picture's size) from the pivot at (100, 200).
  EXPECT_NEAR(std::hypot(quad[2].x - 100.0f, quad[2].z - 200.0f), 10.0f, 1e-4f);
}

TEST(SceneAnimationTest, ConesBlinkAndRippleRestartsAtTheRadius) {
  SceneFixture f;
  f.Add(THING_LIGHT, 100, -100, 15);
  f.Add(THING_SOUND, 200, -100, 9);  // 9 cm: the crest reaches it at step 4
  ASSERT_TRUE(f.Build());
  std::vector<int> shown;
  std::vector<int> steps;
  for (int frame = 0; frame < 6; ++frame) {
    f.view3d.Render3D();
    f.view3d.DrawFrame();
    // Counts the yellow cone draws: one on every other frame, starting with the first.
    shown.push_back(static_cast<int>(DrawsOfColour(f.device, 0xFFFFFF00u).size()));
    steps.push_back(f.scene().Waves()[0].step);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0, 1, 0}));
  // The wave step runs 2, 3, 1 and repeats, starting at 2 after the first step.
  EXPECT_EQ(steps, (std::vector<int>{2, 3, 1, 2, 3, 1}));
}

TEST(SceneAnimationTest, RainFallsAndStartsAgainAtTheTop) {
  SceneFixture f;
  f.Add(THING_HUMIDITY, 200, -150, 100);
  ASSERT_TRUE(f.Build());
  const auto before = f.scene().Rain()[0].drops;
  f.view3d.Render3D();
  const auto& after = f.scene().Rain()[0].drops;
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Each drop above 1.5 falls by 1.5 per step; one lower than that restarts at height 27.
    if (before[i].y >= 1.5f) {
      EXPECT_FLOAT_EQ(after[i].y, before[i].y - 1.5f);
    } else {
      EXPECT_FLOAT_EQ(after[i].y, 27.0f);
    }
    // Every drop stays within 100 cm of the rain's centre at (200, 150).
    EXPECT_LE(std::hypot(after[i].x - 200.0f, after[i].z - 150.0f), 100.0f + 1e-3f);
  }
}

TEST(SceneAnimationTest, GroundHeightOverABump) {
  SceneFixture f;
  f.Add(THING_BUMP, 200, -150, 40);
  ASSERT_TRUE(f.Build());
  const struct {
    float x;
    float height;
  } cases[] = {{200, 15}, {205, 15}, {210, 15}, {250, 0}, {300, 0}};
  // Depth 150 is y -150, the bump's own line.
  for (const auto& c : cases) EXPECT_NEAR(f.scene().GroundHeightAt(c.x, 150), c.height, 1e-3f) << c.x;
  // Between: on the dome, lower than its top.
  const float between = f.scene().GroundHeightAt(230, 150);
  EXPECT_GT(between, 0.0f);
  EXPECT_LT(between, 15.0f);
}

}  // namespace
