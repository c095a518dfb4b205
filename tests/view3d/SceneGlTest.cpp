// The scene drawn by OpenGL (Mesa) into an offscreen frame: what a person
// sees of a three-dimensional run. Runs under a private Xvfb.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <limits>

#include "field/FieldFile.h"
#include "glmodule/OffscreenGl.h"
#include "tests/view3d/SceneFixture.h"
#include "tests/view3d/ShowcaseField.h"

using namespace Scene3D;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

std::filesystem::path TextureFolder() {
  return (QCoreApplication::applicationDirPath() + QStringLiteral("/texture")).toStdString();
}

// A field view's three-dimensional side over the showcase field, drawing
// through OpenGL; the field is as wide as the picture shows at 300 cm high.
class GlScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context";
    h.engine.world().fieldHeight = 300.0f;
    h.engine.world().fieldWidth = 300.0f * kWidth / kHeight;
    for (int i = 0; i < 2; ++i) {
      ProgramBuilder b;
      h.AddProgram(b.Finish());
    }
    h.engine.EnterSimulationMode();
    h.engine.robots()[0].x = 120;
    h.engine.robots()[0].y = -200;
    h.engine.robots()[1].x = 330;
    h.engine.robots()[1].y = -120;
  }

  QImage Frame() {
    scene.DrawFrame();
    return gl.Grab().convertToFormat(QImage::Format_RGB32);
  }

  // Where a scene point shows in the picture.
  QPoint At(Vec3 p) {
    const auto point = scene.Scene().WorldToScreen(p, Mat4::Identity());
    return point ? QPoint(point->x, point->y) : QPoint(-1, -1);
  }

  EngineHarness h;
  RecordingViewState view;
  RecordingWarnings warnings;
  OffscreenGl gl{QSize(kWidth, kHeight)};
  FieldScene3D scene{h.engine, view, TextureFolder(), &warnings};
};

int Brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

TEST_F(GlScene, FieldColourInsideBlackOutside) {
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  scene.Render3D();
  const QImage image = Frame();
  const QRgb centre = image.pixel(At({200, 0, 150}));
  EXPECT_NEAR(qRed(centre), 0x39, 2);
  EXPECT_NEAR(qGreen(centre), 0xC1, 2);
  EXPECT_NEAR(qBlue(centre), 0x8B, 2);
  EXPECT_EQ(image.pixel(At({-30, 0, 150})) & 0xFFFFFF, 0u);   // left of the field
  EXPECT_EQ(image.pixel(At({200, 0, 330})) & 0xFFFFFF, 0u);   // beyond the far edge
}

// A band across the far edge shows only on the field: the black ground
// beyond it covers the rest, within the picture of the ground's bounds.
TEST_F(GlScene, BandAcrossTheFarEdgeShowsOnlyOnTheField) {
  auto band = NewThing(THING_RECT_BAND);
  band->m_x = 150;
  band->m_y = -40;
  band->m_size1 = 100;
  band->m_size2 = 80;  // from 40 cm beyond the far edge to 40 cm inside it
  band->m_colour = 0x0000FF;  // red
  AddToField(h.field, std::move(band));
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  scene.Render3D();
  const QImage image = Frame();
  const QRgb inside = image.pixel(At({200, 0, 280}));
  EXPECT_GT(qRed(inside), 200);
  EXPECT_LT(qGreen(inside), 40);
  EXPECT_EQ(image.pixel(At({200, 0, 320})) & 0xFFFFFF, 0u);
}

TEST_F(GlScene, WallsAreLitTranslucentConesAndRedSelectedLabel) {
  BuildShowcaseField(h.field);
  h.engine.SelectRobot(1);
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  scene.Render3D();
  const QImage image = Frame();
  // The near face of the rectangular wall faces the camera light: far
  // brighter than its picture under the ambient light alone.
  const QRgb wall = image.pixel(At({80, 15, 260}));
  EXPECT_GT(Brightness(wall), 3 * 60) << std::hex << wall;
  // The light cone: the floor shows through a yellow tint.
  const QRgb cone = image.pixel(At({245, 0, 70}));
  EXPECT_GT(qRed(cone), 0x39 + 20) << std::hex << cone;
  EXPECT_GT(qGreen(cone), 0xC1) << std::hex << cone;
  EXPECT_LT(qBlue(cone), 0x8B) << std::hex << cone;
  // A red label over robot 2, none of that red over robot 1.
  auto redAbove = [&](Vec3 robot) {
    const QPoint base = At(robot + Vec3{0, 10.0f / 1.5f, 0});
    int red = 0;
    for (int y = base.y() - 18; y < base.y(); ++y) {
      for (int x = base.x() - 15; x < base.x() + 15; ++x) {
        const QRgb c = image.pixel(x, y);
        if (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60) ++red;
      }
    }
    return red;
  };
  EXPECT_GT(redAbove({330, 0, 180}), 10);
  EXPECT_EQ(redAbove({120, 0, 100}), 0);
}

TEST_F(GlScene, BezierBandAndWallShowTheirFaces) {
  // A blue band and a wall along the same curve, 120 cm apart; the curve's
  // middle is at x 207.5, y -75 (the band) and y -195 (the wall).
  for (const std::int32_t kind : {THING_BEZIER_BAND, THING_BEZIER_WALL}) {
    auto thing = NewBezierObject(kind);
    auto* bezier = static_cast<Thing::CBezierThing*>(thing->m_pShape.get());
    const float dy = kind == THING_BEZIER_BAND ? 0.0f : -120.0f;
    bezier->SetPoints({60, 160, 260, 340}, {-60 + dy, -10 + dy, -150 + dy, -60 + dy});
    bezier->SetBandWidth(20);
    thing->m_colour = 0xFF0000;
    AddToField(h.field, std::move(thing));
  }
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  scene.Render3D();
  const QImage image = Frame();
  const QRgb band = image.pixel(At({207.5f, 0, 225}));
  EXPECT_GT(qBlue(band), 200) << std::hex << band;
  EXPECT_LT(qGreen(band), 60) << std::hex << band;
  // The wall's top: lit grey.
  const QRgb top = image.pixel(At({207.5f, 30, 105}));
  EXPECT_EQ(qRed(top), qBlue(top)) << std::hex << top;
  EXPECT_EQ(qGreen(top), qBlue(top)) << std::hex << top;
  EXPECT_GT(qGreen(top), 60) << std::hex << top;
}

TEST_F(GlScene, CameraRulesChangeThePicture) {
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  scene.Render3D();
  const QImage start = Frame();
  const auto fieldPixels = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); y += 4) {
      for (int x = 0; x < image.width(); x += 4) count += (image.pixel(x, y) & 0xFFFFFF) != 0;
    }
    return count;
  };
  scene.WheelStep(-120);  // farther: the field shrinks
  EXPECT_LT(fieldPixels(Frame()), fieldPixels(start));
  scene.WheelStep(120);
  scene.WheelStep(120);  // nearer: it grows
  EXPECT_GT(fieldPixels(Frame()), fieldPixels(start));
  const Vec3 before = scene.Scene().CameraOffset();
  scene.TurnCamera({kWidth / 2, kHeight / 2}, {kWidth / 2 + 100, kHeight / 2}, {kWidth / 2, kHeight / 2 + 100});
  EXPECT_NE(scene.Scene().CameraOffset(), before);
  scene.TiltCamera({0, 100}, {0, 150}, kHeight);
  EXPECT_GT(scene.Scene().CameraOffset().y / Length(scene.Scene().CameraOffset()), before.y / Length(before));
  EXPECT_NE(Frame(), start);
}

TEST_F(GlScene, RepeatedStartsKeepTheObjectCountFlat) {
  BuildShowcaseField(h.field);
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  scene.Render3D();
  Frame();
  const int live = gl.Device().LiveGlObjects();
  EXPECT_GT(live, 20);
  for (int run = 0; run < 3; ++run) {
    scene.ReleaseAll();
    ASSERT_TRUE(scene.Build3DScene(gl.Device()));
    scene.Render3D();
    Frame();
    EXPECT_EQ(gl.Device().LiveGlObjects(), live) << run;
  }
}

// A busy field's frame goes to the renderer in two parts (its first half
// early, sized by the frame before): the picture is the one drawn in one go.
TEST_F(GlScene, AFrameHandedOverEarlyShowsTheSamePicture) {
  const std::int32_t kinds[] = {THING_CIRCLE_WALL, THING_RING_BAND, THING_LIGHT, THING_SMOKE,
                                THING_FIRE,        THING_MAGNET,    THING_RECT_WALL, THING_PRESSURE};
  for (int i = 0; i < 160; ++i) {
    auto thing = NewThing(kinds[i % 8]);
    thing->m_x = 20.0f + static_cast<float>((i * 37) % 100) * 4.4f;
    thing->m_y = -(20.0f + static_cast<float>((i * 53) % 100) * 2.6f);
    thing->m_size1 = 6.0f + static_cast<float>(i % 5) * 2.0f;
    thing->m_size2 = 4.0f;
    thing->m_colour = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    AddToField(h.field, std::move(thing));
  }
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  scene.Render3D();
  Frame();
  EXPECT_FALSE(gl.Device().HandedOver());  // no frame before it to size it by
  const QImage inTwo = Frame();
  EXPECT_TRUE(gl.Device().HandedOver());
  gl.Device().SetLeastVerticesToHandOver(std::numeric_limits<int>::max());
  const QImage whole = Frame();
  EXPECT_FALSE(gl.Device().HandedOver());
  EXPECT_TRUE(inTwo == whole);
}

// Squares drawn straight through the device, each from a buffer of its
// own through a world matrix (or from a stream buffer): copied into the
// frame's vertices, where the next frame finds the copies it makes alike.
struct SquareDraw {
  int buffer = 0;  // 0, 1: static; 2: stream
  float dx = 0.0f;
  float dy = 0.0f;
};
struct SquareFrame {
  std::array<std::uint32_t, 3> colours{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  std::vector<SquareDraw> draws;
};

class SquareDevice {
 public:
  SquareDevice() {
    if (!gl.Ready() || !gl.Device().Open()) return;
    for (int i = 0; i < 3; ++i) {
      buffers_[static_cast<std::size_t>(i)] =
          gl.Device().CreateBuffer(VertexFormat::Color, 4, i == 2 ? BufferUse::Stream : BufferUse::Static);
    }
  }
  ~SquareDevice() {
    if (!gl.Ready()) return;
    for (const BufferId id : buffers_) gl.Device().ReleaseBuffer(id);
    gl.Device().Close();
  }
  bool Ready() { return gl.Ready() && buffers_[2] != 0; }
  bool BackdropReused() { return gl.Device().BackdropReused(); }

  // `backdrop`: how many of the frame's first draws are its backdrop (-1:
  // it has none).
  QImage Draw(const SquareFrame& frame, int backdrop = -1, const CameraSetup& camera = {}) {
    EXPECT_TRUE(gl.MakeCurrent());
    for (std::size_t i = 0; i < 3; ++i) {
      if (written_[i] == frame.colours[i]) continue;
      const std::uint32_t c = frame.colours[i];
      const std::array<ColorVertex, 4> square{
          {{-0.9f, -0.9f, 0.5f, c}, {-0.9f, -0.6f, 0.5f, c}, {-0.6f, -0.9f, 0.5f, c}, {-0.6f, -0.6f, 0.5f, c}}};
      EXPECT_TRUE(WriteVertices<ColorVertex>(gl.Device(), buffers_[i], 0, square));
      written_[i] = c;
    }
    gl.Device().BeginFrame(0xFF000000u, camera);
    RenderState state;
    state.depthTest = false;
    state.cullCounterClockwise = false;
    for (std::size_t i = 0; i < frame.draws.size(); ++i) {
      if (static_cast<int>(i) == backdrop) gl.Device().EndBackdrop();
      const SquareDraw& draw = frame.draws[i];
      state.world = Translation(draw.dx, draw.dy, 0.0f);
      gl.Device().Draw(state, Primitive::TriangleStrip, buffers_[static_cast<std::size_t>(draw.buffer)], 0, 2);
    }
    gl.Device().EndFrame();
    return gl.Grab().convertToFormat(QImage::Format_RGB32);
  }

 private:
  OffscreenGl gl{QSize(160, 160)};
  std::array<BufferId, 3> buffers_{};
  std::array<std::uint32_t, 3> written_{};
};

TEST(GlDeviceFrames, AFrameAfterAnotherShowsWhatItShowsAlone) {
  const SquareFrame first{{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu},
                          {{0, 0.0f, 0.0f}, {1, 0.5f, 0.0f}, {2, 1.0f, 0.0f}, {0, 0.0f, 0.5f}, {1, 0.5f, 0.5f}}};
  struct Case {
    const char* name;
    void (*change)(SquareFrame&);
    bool shows;  // the picture changes
  };
  const Case cases[] = {
      {"the same frame", [](SquareFrame&) {}, false},
      {"a square moves", [](SquareFrame& f) { f.draws[3].dx = 1.0f; }, true},
      {"a static buffer is rewritten", [](SquareFrame& f) { f.colours[1] = 0xFFFFFF00u; }, true},
      {"the stream buffer is rewritten", [](SquareFrame& f) { f.colours[2] = 0xFF00FFFFu; }, true},
      {"a draw before others is left out", [](SquareFrame& f) { f.draws.erase(f.draws.begin() + 1); }, true},
      {"two squares apart change places in the order", [](SquareFrame& f) { std::swap(f.draws[3], f.draws[4]); }, false},
      {"a draw is added", [](SquareFrame& f) { f.draws.push_back({0, 1.2f, 1.2f}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SquareFrame second = first;
    c.change(second);
    SquareDevice continued;
    SquareDevice fresh;
    if (!continued.Ready() || !fresh.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context";
    const QImage before = continued.Draw(first);
    const QImage after = continued.Draw(second);
    const QImage alone = fresh.Draw(second);
    EXPECT_TRUE(after == alone);
    // What changed shows: a picture left over from the first frame fails.
    EXPECT_EQ(after != before, c.shows);
  }
}

// The picture of a backdrop drawn alike twice running is kept and put
// down instead of drawing it again while it stays alike: whatever changes
// in it, the frame shows what a device drawing it afresh shows.
TEST(GlDeviceFrames, AKeptBackdropShowsOnlyWhileItIsDrawnAlike) {
  const SquareFrame first{{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu},
                          {{0, 0.0f, 0.0f}, {2, 1.0f, 0.0f}, {1, 0.5f, 0.5f}, {0, 0.0f, 0.5f}}};
  constexpr int kBackdrop = 2;  // the first two squares
  CameraSetup turned;
  turned.view = Translation(0.1f, 0.0f, 0.0f);
  struct Case {
    const char* name;
    void (*change)(SquareFrame&);
    bool turn;  // the camera moves
    bool reused;
  };
  const Case cases[] = {
      {"the same frame", [](SquareFrame&) {}, false, true},
      {"a square after the backdrop moves", [](SquareFrame& f) { f.draws[3].dx = 1.0f; }, false, true},
      {"a square of the backdrop moves", [](SquareFrame& f) { f.draws[0].dy = 1.0f; }, false, false},
      {"a static buffer of the backdrop is rewritten", [](SquareFrame& f) { f.colours[0] = 0xFFFFFF00u; }, false, false},
      {"the stream buffer is rewritten", [](SquareFrame& f) { f.colours[2] = 0xFF00FFFFu; }, false, false},
      {"a square joins the backdrop", [](SquareFrame& f) { f.draws.insert(f.draws.begin(), {1, 1.2f, 1.2f}); }, false,
       false},
      {"the camera moves", [](SquareFrame&) {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SquareFrame second = first;
    c.change(second);
    const int backdrop = kBackdrop + (second.draws.size() > first.draws.size() ? 1 : 0);
    SquareDevice continued;
    SquareDevice fresh;
    if (!continued.Ready() || !fresh.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context";
    const QImage drawn = continued.Draw(first, kBackdrop);
    EXPECT_FALSE(continued.BackdropReused());
    EXPECT_TRUE(continued.Draw(first, kBackdrop) == drawn);  // drawn again, and kept
    EXPECT_FALSE(continued.BackdropReused());
    EXPECT_TRUE(continued.Draw(first, kBackdrop) == drawn);
    EXPECT_TRUE(continued.BackdropReused());
    const CameraSetup camera = c.turn ? turned : CameraSetup{};
    const QImage after = continued.Draw(second, backdrop, camera);
    EXPECT_EQ(continued.BackdropReused(), c.reused);
    EXPECT_TRUE(after == fresh.Draw(second, backdrop, camera));
  }
}

// The frames of a field that stands still put their backdrop down from
// the kept picture from the third on, and show what the second showed (the
// first shows the robots' labels a little otherwise).
TEST_F(GlScene, AStillFieldsBackdropIsPutDownAsDrawn) {
  BuildShowcaseField(h.field);
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  scene.Render3D();
  Frame();
  const QImage drawn = Frame();
  EXPECT_FALSE(gl.Device().BackdropReused());
  EXPECT_TRUE(Frame() == drawn);
  EXPECT_TRUE(gl.Device().BackdropReused());
  EXPECT_TRUE(Frame() == drawn);
  EXPECT_TRUE(gl.Device().BackdropReused());
  // Nearer, the camera sees the ground anew.
  scene.WheelStep(120);
  const QImage nearer = Frame();
  EXPECT_FALSE(gl.Device().BackdropReused());
  EXPECT_TRUE(nearer != drawn);
}

// Squares at depths drawn straight through the device, depth-tested: the
// depth writers before the still layer, the layer's own (opaque, writing
// depth) and some after it. Each square's depth is flat across it, so that
// two squares at one depth meet at exactly equal depths.
struct DepthSquare {
  int buffer = 0;  // 0, 1: static; 2: stream
  float dx = 0.0f;
  float depth = 0.5f;
  bool blend = false;
  bool depthWrite = true;
  float dy = 0.0f;
};
struct LayeredFrame {
  std::array<std::uint32_t, 3> colours{0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu};
  std::vector<DepthSquare> before;
  std::vector<DepthSquare> layer;
  std::vector<DepthSquare> after;
  // Drawn first, neither testing nor writing depth: the frame's backdrop.
  std::vector<DepthSquare> backdrop{};
};

class LayeredDevice {
 public:
  explicit LayeredDevice(QSize size = QSize(160, 160)) : gl(size) {
    if (!gl.Ready() || !gl.Device().Open()) return;
    gl.Device().SetLeastVerticesToKeepLayer(0);
    for (int i = 0; i < 3; ++i) {
      buffers_[static_cast<std::size_t>(i)] =
          gl.Device().CreateBuffer(VertexFormat::Color, 4, i == 2 ? BufferUse::Stream : BufferUse::Static);
    }
  }
  ~LayeredDevice() {
    if (!gl.Ready()) return;
    for (const BufferId id : buffers_) gl.Device().ReleaseBuffer(id);
    gl.Device().Close();
  }
  bool Ready() { return gl.Ready() && buffers_[2] != 0; }
  bool LayerReused() { return gl.Device().LayerReused(); }
  bool BackdropReused() { return gl.Device().BackdropReused(); }

  QImage Draw(const LayeredFrame& frame, const CameraSetup& camera = {}) {
    EXPECT_TRUE(gl.MakeCurrent());
    for (std::size_t i = 0; i < 3; ++i) {
      if (written_[i] == frame.colours[i]) continue;
      const std::uint32_t c = frame.colours[i];
      const std::array<ColorVertex, 4> square{
          {{-0.5f, -0.5f, 0.0f, c}, {-0.5f, 0.1f, 0.0f, c}, {0.1f, -0.5f, 0.0f, c}, {0.1f, 0.1f, 0.0f, c}}};
      EXPECT_TRUE(WriteVertices<ColorVertex>(gl.Device(), buffers_[i], 0, square));
      written_[i] = c;
    }
    gl.Device().BeginFrame(0xFF000000u, camera);
    auto draw = [&](const std::vector<DepthSquare>& squares, bool depthTest = true) {
      for (const DepthSquare& square : squares) {
        RenderState state;
        state.cullCounterClockwise = false;
        state.blend = square.blend;
        state.depthTest = depthTest;
        state.depthWrite = square.depthWrite;
        state.world = Translation(square.dx, square.dy, square.depth);
        gl.Device().Draw(state, Primitive::TriangleStrip, buffers_[static_cast<std::size_t>(square.buffer)], 0, 2);
      }
    };
    draw(frame.backdrop, false);
    gl.Device().EndBackdrop();
    draw(frame.before);
    gl.Device().BeginStillLayer();
    draw(frame.layer);
    gl.Device().EndStillLayer();
    draw(frame.after);
    gl.Device().EndFrame();
    return gl.Grab();
  }

 private:
  OffscreenGl gl;
  std::array<BufferId, 3> buffers_{};
  std::array<std::uint32_t, 3> written_{};
};

// A still layer drawn alike in two frames running is kept with its depth
// and put down in the frames after while it stays alike. Whatever changes
// around it or in it, the frame shows what a device drawing it afresh
// shows, colour and alpha alike, and so do the draws after it that test
// against its depth.
TEST(GlDeviceFrames, AKeptStillLayerShowsOnlyWhileItIsDrawnAlike) {
  // A red writer half under the layer's blue and green squares, a blue
  // square after them, half over them.
  const LayeredFrame first{{0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu},
                           {{0, -0.3f, 0.6f}},
                           {{2, 0.0f, 0.5f}, {1, 0.2f, 0.4f}},
                           {{2, 0.4f, 0.55f}}};
  CameraSetup turned;
  turned.view = Translation(0.1f, 0.0f, 0.0f);
  struct Case {
    const char* name;
    void (*change)(LayeredFrame&);
    bool turn;  // the camera moves
    bool reused;
  };
  const Case cases[] = {
      {"the same frame", [](LayeredFrame&) {}, false, true},
      {"the writer before comes nearer", [](LayeredFrame& f) { f.before[0].depth = 0.3f; }, false, true},
      {"the writer before meets the layer at equal depth", [](LayeredFrame& f) { f.before[0].depth = 0.5f; }, false,
       true},
      {"the writer before moves across", [](LayeredFrame& f) { f.before[0].dx = 0.25f; }, false, true},
      {"a second writer before, nearer", [](LayeredFrame& f) { f.before.push_back({0, 0.35f, 0.45f}); }, false, true},
      {"a square before that does not write depth",
       [](LayeredFrame& f) { f.before.push_back({1, 0.1f, 0.45f, true, false}); }, false, true},
      {"no writer before", [](LayeredFrame& f) { f.before.clear(); }, false, true},
      {"a square after meets the layer at equal depth", [](LayeredFrame& f) { f.after[0].depth = 0.4f; }, false, true},
      {"a blended writer before", [](LayeredFrame& f) { f.before[0].blend = true; }, false, false},
      {"a square of the layer moves", [](LayeredFrame& f) { f.layer[1].dx = 0.3f; }, false, false},
      {"a static buffer of the layer is rewritten", [](LayeredFrame& f) { f.colours[1] = 0xFFFFFF00u; }, false, false},
      {"the layer's stream buffer is rewritten", [](LayeredFrame& f) { f.colours[2] = 0xFF00FFFFu; }, false, false},
      {"a square joins the layer", [](LayeredFrame& f) { f.layer.push_back({0, -0.2f, 0.2f}); }, false, false},
      {"a square leaves the layer", [](LayeredFrame& f) { f.layer.pop_back(); }, false, false},
      {"the camera moves", [](LayeredFrame&) {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayeredFrame second = first;
    c.change(second);
    LayeredDevice continued;
    LayeredDevice fresh;
    if (!continued.Ready() || !fresh.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context";
    const QImage drawn = continued.Draw(first);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(continued.Draw(first) == drawn) << frame;
    EXPECT_TRUE(continued.LayerReused());
    const CameraSetup camera = c.turn ? turned : CameraSetup{};
    const QImage after = continued.Draw(second, camera);
    EXPECT_EQ(continued.LayerReused(), c.reused);
    EXPECT_TRUE(after == fresh.Draw(second, camera));
  }
}

// A kept backdrop (translucent, so that the picture's alpha is below one
// there) under a kept still layer whose squares reach the picture's edges,
// in pictures whose sides are and are not whole multiples of the blocks
// the layer's colour goes down in: the frames that put both down show
// what drawing them shows, colour and alpha alike.
TEST(GlDeviceFrames, AKeptLayerOverAKeptBackdropShowsAsDrawnUpToThePicturesEdges) {
  const LayeredFrame frame{{0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu},
                           {{0, -0.3f, 0.6f}},
                           {{2, 1.0f, 0.5f, false, true, 1.0f}, {1, -0.5f, 0.4f}, {0, 1.0f, 0.45f}},
                           {{2, 0.4f, 0.55f}},
                           {{1, -0.4f, 0.5f, true, false, 0.3f}, {0, 0.6f, 0.5f, false, false, -0.5f}}};
  const QSize sizes[] = {{160, 160}, {150, 130}, {97, 33}};
  for (const QSize size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
    LayeredDevice continued(size);
    LayeredDevice fresh(size);
    if (!continued.Ready() || !fresh.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context";
    const QImage drawn = fresh.Draw(frame);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(continued.Draw(frame) == drawn) << i;
    EXPECT_TRUE(continued.BackdropReused());
    EXPECT_TRUE(continued.LayerReused());
  }
}

// Robots crossing in front of and behind the walls of a field that
// stands still, frame after frame: the frames of a device that keeps the
// field's still layer are the frames of one that draws it every time.
TEST_F(GlScene, RobotsPassingWallsShowAsWithoutAKeptLayer) {
  BuildShowcaseField(h.field);
  gl.Device().SetLeastVerticesToKeepLayer(0);  // a small field's layer is kept too
  OffscreenGl plainGl{QSize(kWidth, kHeight)};
  plainGl.Device().SetKeepsStillLayers(false);
  FieldScene3D plain{h.engine, view, TextureFolder(), &warnings};
  ASSERT_TRUE(plainGl.MakeCurrent());
  ASSERT_TRUE(plain.Build3DScene(plainGl.Device()));
  ASSERT_TRUE(gl.MakeCurrent());
  ASSERT_TRUE(scene.Build3DScene(gl.Device()));
  int reused = 0;
  for (int frame = 0; frame < 10; ++frame) {
    SCOPED_TRACE(frame);
    // Robot 1 across the rectangular wall's long side (y -40 to -50),
    // robot 2 past the round wall at (330, -70), both turning.
    h.engine.robots()[0].x = 80.0f;
    h.engine.robots()[0].y = -90.0f + 9.0f * static_cast<float>(frame);
    h.engine.robots()[0].heading = 0.3f * static_cast<float>(frame);
    h.engine.robots()[1].x = 330.0f;
    h.engine.robots()[1].y = -120.0f + 10.0f * static_cast<float>(frame);
    // Both scenes step before either draws: the light gates' picture is
    // shared by every scene.
    scene.Render3D();
    plain.Render3D();
    ASSERT_TRUE(gl.MakeCurrent());
    const QImage kept = Frame();
    if (gl.Device().LayerReused()) ++reused;
    ASSERT_TRUE(plainGl.MakeCurrent());
    plain.DrawFrame();
    const QImage drawn = plainGl.Grab().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(plainGl.Device().LayerReused());
    EXPECT_TRUE(kept == drawn);
  }
  EXPECT_GE(reused, 6);
}

TEST_F(GlScene, MissingTextureFolderWarnsAndFails) {
  FieldScene3D lost{h.engine, view, "/nonexistent/texture", &warnings};
  EXPECT_FALSE(lost.Build3DScene(gl.Device()));
  EXPECT_EQ(warnings.shown, std::vector<std::string>{"创建纹理接口对象失败."});
  lost.ReleaseAll();
}

TEST_F(GlScene, RenderCommandDrawsAFieldFile) {
  QTemporaryDir dir;
  FieldObjectLists field;
  BuildShowcaseField(field);
  const Bytes body = StoreFieldBody(field);
  const QString map = dir.filePath(QStringLiteral("showcase.map"));
  {
    QFile file(map);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(body.data()), static_cast<qint64>(body.size()));
  }
  const QString png = dir.filePath(QStringLiteral("scene.png"));
  QProcess render;
  render.start(QCoreApplication::applicationDirPath() + QStringLiteral("/corvan-render"),
               {QStringLiteral("scene"), map, png, QStringLiteral("--size"), QStringLiteral("320x200")});
  ASSERT_TRUE(render.waitForFinished(60000));
  EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(320, 200));
  EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0u);  // black beyond the field's edge
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
