#include "tools/corvan-tool/Simulate.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "field/FieldFile.h"
#include "program/FileBytes.h"
#include "simulation/SimulationEngine.h"
#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/ParseNumber.h"
#include "tools/corvan-tool/RobotStart.h"

namespace {

int UsageError() {
  std::cerr << "usage: corvan-tool simulate --program F.rbt [--field F.map] --robot X,Y[,HEADING_DEG] ... "
               "--seconds S [--step-ms MS] [--trace MS]\n";
  std::cerr << "  X,Y: centimetres as the field stores them: from its top-left corner, y negative downwards\n"
               "       (the field window shows y measured up from the bottom edge instead)\n"
               "  HEADING_DEG: degrees counter-clockwise from +x\n";
  return 2;
}

struct Options {
  std::string program;
  std::string field;
  std::vector<RobotStart> robots;
  double seconds = -1.0;
  std::int64_t stepMs = 1;
  std::int64_t traceMs = 0;
};

std::optional<Options> ParseOptions(CommandArgs args) {
  Options options;
  if (args.size() % 2 != 0) return std::nullopt;  // every option takes a value
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string_view value = args[i + 1];
    if (args[i] == "--program") {
      options.program = value;
    } else if (args[i] == "--field") {
      options.field = value;
    } else if (args[i] == "--robot") {
      const auto robot = ParseRobot(value);
      if (!robot) return std::nullopt;
      options.robots.push_back(*robot);
    } else if (args[i] == "--seconds") {
      const auto seconds = ParseNumber<double>(value);
      if (!seconds || *seconds < 0.0 || *seconds > 1e6) return std::nullopt;
      options.seconds = *seconds;
    } else if (args[i] == "--step-ms") {
      const auto step = ParseNumber<std::int64_t>(value);
      if (!step || *step < 1) return std::nullopt;
      options.stepMs = *step;
    } else if (args[i] == "--trace") {
      const auto trace = ParseNumber<std::int64_t>(value);
      if (!trace || *trace < 1) return std::nullopt;
      options.traceMs = *trace;
    } else {
      return std::nullopt;
    }
  }
  if (options.program.empty() || options.seconds < 0.0) return std::nullopt;
  return options;
}

void PrintRobots(const SimulationEngine& engine) {
  for (int i = 0; i < engine.robots().count(); ++i) {
    const RobotRunState& robot = engine.robots()[i];
    std::printf("%d %.3f %.3f %.3f", i + 1, robot.x, robot.y, robot.heading * 180.0 / 3.1415927);
    for (const std::int32_t value : engine.program(i).variables) std::printf(" %d", value);
    std::printf("\n");
  }
}

}  // namespace

int RunSimulate(CommandArgs args) {
  const auto options = ParseOptions(args);
  if (!options) return UsageError();

  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!OpenForTool(doc, host, options->program)) return 2;

  FieldObjectLists field;
  if (!options->field.empty()) {
    const auto bytes = ReadFileBytes(options->field);
    const FieldLoadResult result = bytes ? LoadFieldBody(*bytes, field) : FieldLoadResult::FileError;
    if (result != FieldLoadResult::Loaded) {
      std::cerr << FieldLoadMessage(result) << '\n';
      return 2;
    }
  }

  SimulatedRunClock clock;
  SimulationEngine engine(clock, RunSinks{});
  engine.world().programs = &doc.m_programs;
  engine.world().field = &field;
  // Every robot carries its sensors where a new layout puts them.
  for (CSensorCollectInfo& layout : engine.world().layouts) layout.SetDefaults();
  if (FindUnrecognisedStatement(doc.m_programs)) {
    std::cerr << "程序存在无法识别语句,无法运行!!\n";
    return 2;
  }
  if (!engine.EnterSimulationMode()) {
    std::cerr << "没有选择主程序。\n";
    return 2;
  }
  if (static_cast<int>(options->robots.size()) != engine.CountMainPrograms()) {
    std::cerr << "corvan-tool: the file has " << engine.CountMainPrograms() << " main programs\n";
    return 2;
  }
  if (!PlaceRobots(engine, options->robots)) return 2;
  engine.StartRun();
  engine.BeginRunLoop();

  const auto total = static_cast<std::int64_t>(options->seconds * 1000.0);
  std::int64_t nextTrace = options->traceMs;
  for (std::int64_t elapsed = 0; elapsed < total;) {
    clock.Advance(options->stepMs);
    elapsed += options->stepMs;
    engine.RunPass();
    for (; options->traceMs > 0 && nextTrace <= elapsed && nextTrace <= total; nextTrace += options->traceMs) {
      PrintRobots(engine);
    }
  }
  PrintRobots(engine);
  engine.RequestStop();
  engine.RunPass();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
