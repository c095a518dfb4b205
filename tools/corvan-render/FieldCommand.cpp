// corvan-render field: a field as the field view draws it, optionally with
// robots and their pen trails after a headless run of a program.
#include "tools/corvan-render/FieldCommand.h"

#include <QImage>
#include <QString>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "field/FieldFile.h"
#include "fieldview/OffscreenFieldView.h"
#include "program/FileBytes.h"
#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/ParseNumber.h"
#include "tools/corvan-tool/RobotStart.h"

namespace {

// Pixel size of the offscreen field view that is drawn and saved.
constexpr QSize kWindow(1024, 768);
constexpr int kDefaultZoom = 5;

struct Options {
  std::string field;
  std::string out;
  int zoom = kDefaultZoom;
  std::string program;
  std::vector<RobotStart> robots;
  double seconds = 0.0;
};

std::optional<Options> ParseOptions(RenderArgs args) {
  // After FIELD and OUT the arguments come in flag/value pairs, so an odd count fails here and
  // args[i + 1] below is always in range.
  if (args.size() < 2 || args.size() % 2 != 0) return std::nullopt;
  Options options;
  options.field = args[0];
  options.out = args[1];
  for (std::size_t i = 2; i < args.size(); i += 2) {
    const std::string_view value = args[i + 1];
    if (args[i] == "--zoom") {
      const auto zoom = ParseNumber<int>(value);
      // The zoom must lie within the viewport's own minimum and maximum.
      if (!zoom || *zoom < FieldViewport::kMinZoom || *zoom > FieldViewport::kMaxZoom) return std::nullopt;
      options.zoom = *zoom;
    } else if (args[i] == "--program") {
      options.program = value;
    } else if (args[i] == "--robot") {
      const auto robot = ParseRobot(value);
      if (!robot) return std::nullopt;
      options.robots.push_back(*robot);
    } else if (args[i] == "--seconds") {
      const auto seconds = ParseNumber<double>(value);
      // Capped at an hour, which is at most 3,600,000 one-millisecond passes in Run.
      if (!seconds || *seconds < 0.0 || *seconds > 3600.0) return std::nullopt;
      options.seconds = *seconds;
    } else {
      return std::nullopt;
    }
  }
  // Robots need a program and a program needs at least one robot; --seconds without a program is
  // accepted but never used.
  if (options.program.empty() != options.robots.empty()) return std::nullopt;
  return options;
}

// Places the robots and runs the program for the given time on the view's
// simulated clock, one millisecond per pass.
bool Run(OffscreenFieldView& view, const Options& options) {
  FieldViewCore& core = view.core();
  SimulationEngine& engine = core.engine();
  // Every sensor layout in the engine's world is given its defaults before the simulation is
  // started.
  for (CSensorCollectInfo& layout : engine.world().layouts) layout.SetDefaults();
  core.OnStartSimulation();
  // A failed start shows up as messages on the view; only the last one is printed.
  if (!view.messages().empty()) {
    std::cerr << view.messages().back() << '\n';
    return false;
  }
  // The number of --robot options must equal the number of main programs the engine counts.
  if (static_cast<int>(options.robots.size()) != engine.CountMainPrograms()) {
    std::cerr << "corvan-render: the program has " << engine.CountMainPrograms() << " main programs\n";
    return false;
  }
  if (!PlaceRobots(engine, options.robots)) return false;
  core.MouseRelease({}, {});
  if (!view.TakeRunLoop()) return false;
  engine.BeginRunLoop();
  // Truncated to whole milliseconds: 2.5 s gives 2500 passes, 0.0004 s gives none. The clock is
  // advanced before each pass, so each pass sees one more millisecond.
  const auto total = static_cast<std::int64_t>(options.seconds * 1000.0);
  for (std::int64_t elapsed = 0; elapsed < total; ++elapsed) {
    view.clock().Advance(1);
    engine.RunPass();
  }
  core.RedrawField(true);
  return true;
}

}  // namespace

int RenderField(RenderArgs args) {
  const auto options = ParseOptions(args);
  if (!options) {
    std::cerr << "usage: corvan-render field " << kFieldUsage << '\n';
    return 2;
  }
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  const FileRead read = ReadFileOfKind(options->field, kFieldFileKind);
  // A failed read is turned into FileError so both kinds of failure are reported through
  // FieldLoadMessage.
  const FieldLoadResult loaded = read ? LoadFieldBody(read.bytes, doc.m_field) : FieldLoadResult::FileError;
  if (loaded != FieldLoadResult::Loaded) {
    std::cerr << FieldLoadMessage(loaded) << '\n';
    return 2;
  }
  // The program is opened into the same document after the field is loaded, so the run uses this
  // field.
  if (!options->program.empty() && !OpenForTool(doc, host, options->program)) return 2;

  const FieldImageSet images;
  OffscreenFieldView view(images, kWindow);
  // The view holds pointers into doc; doc is declared first, so it is destroyed after the view.
  view.core().Bind(&doc.m_field, &doc.m_programs);
  view.core().RedrawField(false);
  while (view.core().viewport().zoom() < options->zoom) view.core().ZoomOut();
  if (!options->program.empty() && !Run(view, *options)) return 2;

  // A view left in simulation by Run is presented with its fires; otherwise the plain frame is
  // presented.
  if (view.core().InSimulation()) {
    view.core().PresentFrameWithFires();
  } else {
    view.core().PresentFrame();
  }
  if (!view.frame().save(QString::fromStdString(options->out), "PNG")) {
    std::cerr << "corvan-render: cannot write " << options->out << '\n';
    return 1;
  }
  return 0;
}
