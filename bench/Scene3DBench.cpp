// Frames of the three-dimensional view on OpenGL (Mesa llvmpipe where there
// is no GPU): a field of 1,000 objects with five robots at 1280 x 800. Run
// under an X server (tests/support/with-xvfb.sh): Qt borrows OpenGL from it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <array>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>

#include "field/FieldLists.h"
#include "glmodule/OffscreenGl.h"
#include "program/ProgramList.h"
#include "simulation/SimulationEngine.h"
#include "tests/program/ProgramBuilder.h"
#include "view3d/FieldScene3D.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

struct NoSelection final : Scene3D::Scene3DViewState {
  std::vector<CThing*> selection;
  std::vector<CThing*>& Selection() override { return selection; }
  std::array<bool, 4> ShownSensorRanges() const override { return {true, true, false, false}; }
};

// Objects spread over the field: a quarter walls, a quarter bands,
// the rest sources of every kind.
void FillField(FieldObjectLists& field, float width, float height, int count) {
  const std::int32_t kinds[] = {THING_RECT_WALL, THING_CIRCLE_WALL, THING_RECT_BAND, THING_RING_BAND, THING_LIGHT,
                                THING_SOUND,     THING_MAGNET,      THING_VIBRATION, THING_HUMIDITY,  THING_SMOKE,
                                THING_HUMAN,     THING_FIRE,        THING_LIGHT_GATE, THING_PRESSURE, THING_BUMP,
                                THING_RECT_WALL, THING_RECT_BAND,   THING_ARC_BAND,  THING_CIRCLE_WALL, THING_RING_BAND};
  for (int i = 0; i < count; ++i) {
    auto thing = NewThing(kinds[i % 20]);
    thing->m_x = static_cast<float>((i * 37) % 100) / 100.0f * (width - 40.0f) + 20.0f;
    thing->m_y = -(static_cast<float>((i * 53) % 100) / 100.0f * (height - 40.0f) + 20.0f);
    thing->m_size1 = 5.0f + static_cast<float>(i % 7) * 2.0f;
    thing->m_size2 = thing->m_kind == THING_RECT_WALL || thing->m_kind == THING_RECT_BAND ? 4.0f : thing->m_size1 * 0.6f;
    thing->m_angle2 = 2.0f;
    thing->m_colour = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    AddToField(field, std::move(thing));
  }
}

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Frames of a field of state.range(0) objects. Unrasterised, the renderer
// is told to discard every primitive once its vertices are shaded, so that
// the drawing thread's CPU time shows what a frame costs before the
// triangles and lines are set up and sorted into the picture's tiles.
void SceneFrames(benchmark::State& state, bool rasterised) {
  Scene3D::OffscreenGl gl(QSize(kWidth, kHeight));
  if (!gl.Ready()) {
    state.SkipWithError("no OpenGL 3.3 context (run under Xvfb)");
    return;
  }
  class Clock final : public RunClock {
   public:
    std::int64_t Milliseconds() const override { return 0; }
  } clock;
  ProgramList programs;
  for (int i = 0; i < 5; ++i) {
    ProgramBuilder b;
    programs.push_back(std::make_unique<BlockList>(b.Finish()));
  }
  FieldObjectLists field;
  SimulationEngine engine(clock, RunSinks{});
  engine.world().programs = &programs;
  engine.world().field = &field;
  engine.world().fieldHeight = 300.0f;
  engine.world().fieldWidth = 300.0f * kWidth / kHeight;
  FillField(field, engine.world().fieldWidth, engine.world().fieldHeight, static_cast<int>(state.range(0)));
  engine.EnterSimulationMode();
  for (int i = 0; i < 5; ++i) {
    RobotRunState& robot = engine.robots()[i];
    robot.x = 60.0f + 80.0f * static_cast<float>(i);
    robot.y = -150.0f;
    robot.fan = i % 2;
    for (int p = 0; p < 400; ++p) {
      if (robot.trails.empty()) robot.trails.emplace_back();
      robot.trails.back().points.push_back({robot.x + static_cast<float>(p % 40), robot.y - static_cast<float>(p / 40)});
    }
  }
  NoSelection view;
  const QString textures = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/texture");
  Scene3D::FieldScene3D scene(engine, view, textures.toStdString(), nullptr);
  if (!scene.Build3DScene(gl.Device())) {
    state.SkipWithError("the scene could not be built (textures missing?)");
    return;
  }
  QOpenGLFunctions* functions = QOpenGLContext::currentContext()->functions();
  // The first frames compile the renderer's shader variants: not timed.
  for (int i = 0; i < 3; ++i) {
    scene.Render3D();
    scene.DrawFrame();
  }
  functions->glFinish();
  // CORVAN_SCENE3D_FRAME=DIR keeps the last untimed frame of each field as
  // DIR/frame-N.png, to compare the pictures of two builds pixel for
  // pixel. Run one field at a time (--benchmark_filter=SceneFrame/1000):
  // the light gates' picture is shared by every scene, so a frame shows it
  // after as many turns as there were frames before it in the process.
  // The benchmark is run several times, as many frames each as the speed
  // allows, so only the first run's frame is the same whatever the speed.
  static std::set<std::int64_t> kept;
  if (const char* folder = std::getenv("CORVAN_SCENE3D_FRAME");
      folder && rasterised && kept.insert(state.range(0)).second) {
    gl.Grab().save(QStringLiteral("%1/frame-%2.png").arg(QString::fromLocal8Bit(folder)).arg(state.range(0)));
  }
  if (!rasterised) functions->glEnable(GL_RASTERIZER_DISCARD);
  // The renderer's threads rasterise while this thread shades and sorts
  // the vertices: its CPU time per frame is the least a frame can take,
  // however many threads there are, and is steady on a busy machine.
  const double threadStart = ThreadCpuMilliseconds();
  for (auto _ : state) {
    scene.Render3D();
    scene.DrawFrame();
    functions->glFinish();
  }
  const double threadEnd = ThreadCpuMilliseconds();
  if (!rasterised) functions->glDisable(GL_RASTERIZER_DISCARD);
  state.counters["main_cpu_ms"] = benchmark::Counter(threadEnd - threadStart, benchmark::Counter::kAvgIterations);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["gl_objects"] = gl.Device().LiveGlObjects();
  state.counters["draw_calls"] = gl.Device().DrawCalls();
  state.counters["handed_over"] = gl.Device().HandedOver();
  state.counters["backdrop_reused"] = gl.Device().BackdropReused();
  state.counters["layer_reused"] = gl.Device().LayerReused();
}
void BM_SceneFrame(benchmark::State& state) { SceneFrames(state, true); }
// The argument is the number of field objects: none shows what the ground
// and the robots cost alone. The CPU time is the whole process's, the
// renderer's threads included.
BENCHMARK(BM_SceneFrame)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Its main_cpu_ms against BM_SceneFrame/1000's is the drawing thread's
// time spent setting up primitives: it follows the number of triangles and
// lines the scene sends, however they are handed over.
void BM_SceneFrameUnrasterised(benchmark::State& state) { SceneFrames(state, false); }
BENCHMARK(BM_SceneFrameUnrasterised)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A frame that only clears the picture: the least a frame of this size
// costs the renderer, whatever the scene.
void BM_ClearOnlyFrame(benchmark::State& state) {
  Scene3D::OffscreenGl gl(QSize(kWidth, kHeight));
  if (!gl.Ready() || !gl.Device().Open()) {
    state.SkipWithError("no OpenGL 3.3 context (run under Xvfb)");
    return;
  }
  gl.MakeCurrent();
  QOpenGLFunctions* functions = QOpenGLContext::currentContext()->functions();
  for (auto _ : state) {
    gl.Device().BeginFrame(0xFF000000u, {});
    gl.Device().EndFrame();
    functions->glFinish();
  }
  gl.Device().Close();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
