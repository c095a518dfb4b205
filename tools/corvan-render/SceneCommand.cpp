/*
 * Renders one frame of the three-dimensional field view into a PNG file. The map and output paths
 * come first, then flag and value pairs; the field is loaded, and a program file, when given, is
 * opened into a headless document. A simulation engine is wired to the field, the document's
 * programs and a display sink that renders the scene on each refresh. With a program, the robots
 * are placed and the engine runs on a simulated clock for the requested time; without one, a
 * single render stands in for that refresh. The drawn frame is then grabbed from the offscreen
 * device and saved.
 */
#include "tools/corvan-render/SceneCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "field/FieldFile.h"
#include "glmodule/OffscreenGl.h"
#include "program/FileBytes.h"
#include "simulation/SimulationEngine.h"
#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/ParseNumber.h"
#include "tools/corvan-tool/RobotStart.h"
#include "view3d/FieldScene3D.h"

namespace {

int UsageError() {
  std::cerr << "usage: corvan-render scene FILE.map OUT.png [--size WxH] [--program F.rbt --robot X,Y[,HEADING_DEG] ... "
               "--seconds S]\n";
  return 2;
}

struct Options {
  std::string map;
  std::string out;
  int width = 1024;
  int height = 640;
  std::string program;
  std::vector<RobotStart> robots;
  double seconds = 0.0;
};

std::optional<Options> ParseOptions(RenderArgs args) {
  // Flags always take a value, so an odd count means a flag without its value, and fewer than two
  // means a missing path: "a.map b.png --size 800x600" (4 arguments) is accepted, while adding a
  // bare "--seconds" (5) is refused.
  if (args.size() < 2 || args.size() % 2 != 0) return std::nullopt;
  Options options;
  options.map = args[0];
  options.out = args[1];
  for (std::size_t i = 2; i < args.size(); i += 2) {
    const std::string_view value = args[i + 1];
    if (args[i] == "--size") {
      const auto size = ParseNumbers(value, 'x');
      // The size must split on 'x' into exactly two numbers, each from 16 to 8192: "800x600" gives
      // 800 by 600, while "800" or "8x600" is a usage error.
      if (!size || size->size() != 2 || (*size)[0] < 16 || (*size)[1] < 16 || (*size)[0] > 8192 || (*size)[1] > 8192) {
        return std::nullopt;
      }
      options.width = static_cast<int>((*size)[0]);
      options.height = static_cast<int>((*size)[1]);
    } else if (args[i] == "--program") {
      options.program = value;
    } else if (args[i] == "--robot") {
      // Each --robot adds one start, in the order given, so repeated flags build the list for
      // several main programs.
      const auto robot = ParseRobot(value);
      if (!robot) return std::nullopt;
      options.robots.push_back(*robot);
    } else if (args[i] == "--seconds") {
      const auto seconds = ParseNumber<double>(value);
      if (!seconds || *seconds < 0.0 || *seconds > 1e5) return std::nullopt;
      options.seconds = *seconds;
    } else {
      return std::nullopt;
    }
  }
  // A program without robots, or robots without a program, is a usage error; whether the robot
  // count matches the main programs is checked later by RunProgram.
  if (options.program.empty() != options.robots.empty()) return std::nullopt;
  return options;
}

// The scene's selection and ranges: nothing selected, no ranges shown.
struct NoViewState final : Scene3D::Scene3DViewState {
  std::vector<CThing*> selection;
  std::vector<CThing*>& Selection() override { return selection; }
  std::array<bool, 4> ShownSensorRanges() const override { return {}; }
};

struct PrintedWarnings final : Scene3D::SceneWarnings {
  void ShowWarning(std::string_view text) override { std::cerr << text << '\n'; }
};

// Places the robots and runs the engine headless for the given time; the
// run's display refreshes (one per 50 ms) move the scene's animations on.
bool RunProgram(const Options& options, SimulatedRunClock& clock, SimulationEngine& engine) {
  // One robot start is needed per main program of the opened file; a mismatch prints the file's
  // count and fails before anything is placed.
  if (static_cast<int>(options.robots.size()) != engine.CountMainPrograms()) {
    std::cerr << "corvan-render: the file has " << engine.CountMainPrograms() << " main programs\n";
    return false;
  }
  if (!PlaceRobots(engine, options.robots)) return false;
  engine.StartRun();
  engine.BeginRunLoop();
  // Seconds become whole milliseconds, truncated: 1.5 gives 1500 passes, each after a
  // one-millisecond clock step, and 0 gives none.
  const auto total = static_cast<std::int64_t>(options.seconds * 1000.0);
  for (std::int64_t elapsed = 0; elapsed < total; ++elapsed) {
    clock.Advance(1);
    engine.RunPass();
  }
  // A stop request and one more pass close the run; with 0 seconds this final pass is the only
  // one.
  engine.RequestStop();
  engine.RunPass();
  return true;
}

// Moves the scene on once per display refresh of the run.
struct SceneFrames final : RunDisplay {
  // Stays null until the scene is built, so a refresh before then draws nothing.
  Scene3D::FieldScene3D* scene = nullptr;
  void ShowRunFrame() override {
    if (scene) scene->Render3D();
  }
};

}  // namespace

int RunSceneCommand(RenderArgs args) {
  const auto options = ParseOptions(args);
  if (!options) return UsageError();

  FieldObjectLists field;
  const FileRead read = ReadFileOfKind(options->map, kFieldFileKind);
  // A failed read is reported as FileError, so both kinds of failure print through
  // FieldLoadMessage and exit 2.
  const FieldLoadResult loaded = read ? LoadFieldBody(read.bytes, field) : FieldLoadResult::FileError;
  if (loaded != FieldLoadResult::Loaded) {
    std::cerr << FieldLoadMessage(loaded) << '\n';
    return 2;
  }

  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  // The program file is optional; when it fails to open, OpenForTool has already printed the
  // document's messages.
  if (!options->program.empty() && !OpenForTool(doc, host, options->program)) return 2;

  SimulatedRunClock clock;
  SceneFrames frames;
  NoViewState view;
  PrintedWarnings warnings;
  RunSinks sinks;
  sinks.display = &frames;
  SimulationEngine engine(clock, sinks);
  engine.world().programs = &doc.m_programs;
  engine.world().field = &field;
  engine.world().threeD = true;
  // The three-dimensional start shows 300 cm of height across the picture's width.
  engine.world().fieldHeight = 300.0f;
  // The width keeps the picture's aspect ratio: at the default 1024x640 it is 300 * 1024 / 640 =
  // 480.
  engine.world().fieldWidth = 300.0f * static_cast<float>(options->width) / static_cast<float>(options->height);

  // The scene lets go of the device before the device goes.
  Scene3D::OffscreenGl gl(QSize(options->width, options->height));
  const QString textures = QCoreApplication::applicationDirPath() + QStringLiteral("/texture");
  Scene3D::FieldScene3D scene(engine, view, textures.toStdString(), &warnings);
  // A missing OpenGL context is a fault of the environment, not of the input, so it exits 1 rather
  // than 2.
  if (!gl.Ready()) {
    std::cerr << "corvan-render: no OpenGL 3.3 here (run under Xvfb: tests/support/with-xvfb.sh)\n";
    return 1;
  }
  // Every sensor layout is reset to its defaults before simulation mode is entered.
  for (CSensorCollectInfo& layout : engine.world().layouts) layout.SetDefaults();
  if (!options->program.empty() && !engine.EnterSimulationMode()) {
    std::cerr << "没有选择主程序。\n";
    return 2;
  }
  if (!scene.Build3DScene(gl.Device())) {
    std::cerr << "3D初始化失败!!\n";
    return 1;
  }
  // The display sink gets the scene only after Build3DScene succeeded, so no run refresh renders
  // an unbuilt scene.
  frames.scene = &scene;
  if (!options->program.empty()) {
    if (!RunProgram(*options, clock, engine)) return 2;
  } else {
    scene.Render3D();  // the first display refresh of a run
  }
  // The frame is drawn into the offscreen device and read back; a null image or a failed save
  // gives exit 1.
  scene.DrawFrame();
  const QImage image = gl.Grab();
  if (image.isNull() || !image.save(QString::fromStdString(options->out), "PNG")) {
    std::cerr << "corvan-render: cannot write " << options->out << '\n';
    return 1;
  }
  return 0;
}
