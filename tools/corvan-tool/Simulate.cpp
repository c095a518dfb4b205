/*
 * Parses the simulate options, opens the program and the optional field, and runs the engine until
 * the Tracer, given to the engine as its step sink, asks it to stop at the requested simulated
 * time. Run serves two drivers. One advances a SimulatedRunClock by the step length before each
 * pass. The other lets a SimulatedMachine with a fixed frame time pump and display. Both share one
 * Tracer, which prints a line per robot every trace interval; Run then prints the final lines
 * after the loop. Arguments arrive as flag and value pairs.
 */
#include "tools/corvan-tool/Simulate.h"

#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "field/FieldFile.h"
#include "program/FileBytes.h"
#include "simulation/SimulatedMachine.h"
#include "simulation/SimulationEngine.h"
#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/ParseNumber.h"
#include "tools/corvan-tool/RobotStart.h"

namespace {

int UsageError() {
  std::cerr << "usage: corvan-tool simulate --program F.rbt [--field F.map] --robot X,Y[,HEADING_DEG] ... "
               "--seconds S [--step-ms MS] [--trace MS] [--frame-ms T]\n";
  std::cerr << "  X,Y: centimetres as the field stores them: from its top-left corner, y negative downwards\n"
               "       (the field window shows y measured up from the bottom edge instead)\n"
               "  HEADING_DEG: degrees counter-clockwise from +x\n";
  return 2;
}

// TotalMilliseconds truncates: 2.5 seconds gives 2500 and 0.0004 seconds gives 0. seconds starts
// at -1 so that ParseOptions can tell it was never given.
struct Options {
  std::int64_t TotalMilliseconds() const { return static_cast<std::int64_t>(seconds * 1000.0); }

  std::string program;
  std::string field;
  std::vector<RobotStart> robots;
  double seconds = -1.0;
  std::int64_t stepMs = 1;
  std::int64_t traceMs = 0;
  std::optional<std::int64_t> frameMs;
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
      // Allows 0 to 1e6 seconds. A total of 0 makes Run print the placed positions without running
      // any pass.
      if (!seconds || *seconds < 0.0 || *seconds > 1e6) return std::nullopt;
      options.seconds = *seconds;
    } else if (args[i] == "--step-ms") {
      const auto step = ParseNumber<std::int64_t>(value);
      if (!step || *step < 1) return std::nullopt;
      options.stepMs = *step;
    } else if (args[i] == "--trace") {
      const auto trace = ParseNumber<std::int64_t>(value);
      // traceMs keeps its default of 0, meaning no trace lines, unless the flag is given; a given
      // value must be at least 1.
      if (!trace || *trace < 1) return std::nullopt;
      options.traceMs = *trace;
    } else if (args[i] == "--frame-ms") {
      const auto frame = ParseNumber<std::int64_t>(value);
      // A frame time of 0 is accepted. Any value given, including 0, selects the simulated machine
      // driver in RunSimulate.
      if (!frame || *frame < 0 || *frame > 60'000) return std::nullopt;
      options.frameMs = *frame;
    } else {
      return std::nullopt;
    }
  }
  // A repeated flag overwrites the earlier value, except --robot, which appends a start each time.
  // --program and --seconds are the only required flags.
  if (options.program.empty() || options.seconds < 0.0) return std::nullopt;
  return options;
}

void PrintRobots(const SimulationEngine& engine) {
  for (int i = 0; i < engine.robots().count(); ++i) {
    const RobotRunState& robot = engine.robots()[i];
    // Heading is stored in radians and printed in degrees. Each of robot i's program variables
    // follows on the same line.
    std::printf("%d %.3f %.3f %.3f", i + 1, robot.x, robot.y, robot.heading * 180.0 / 3.1415927);
    for (const std::int32_t value : engine.program(i).variables) std::printf(" %d", value);
    std::printf("\n");
  }
}

// Prints the robots every `traceMs` of simulated time and stops the run
// once it has gone on for `totalMs`.
class Tracer final : public WorldStepSink {
 public:
  // nextTrace_ starts at traceMs, so the first trace is printed at traceMs of simulated time, not
  // at 0.
  Tracer(std::int64_t traceMs, std::int64_t totalMs) : traceMs_(traceMs), totalMs_(totalMs), nextTrace_(traceMs) {}
  void Attach(SimulationEngine& engine) { engine_ = &engine; }

  void WorldStepped(std::int64_t simulatedTime) override {
    if (!engine_) return;
    // Prints once for each due trace point up to totalMs. A step that jumps past several points
    // repeats the same state: with step 250 and trace 100, time 250 prints at 100 and at 200.
    for (; traceMs_ > 0 && nextTrace_ <= simulatedTime && nextTrace_ <= totalMs_; nextTrace_ += traceMs_) {
      PrintRobots(*engine_);
    }
    // This stop request is what the pass loop in Run waits on.
    if (simulatedTime >= totalMs_) engine_->RequestStop();
  }

 private:
  SimulationEngine* engine_ = nullptr;
  std::int64_t traceMs_;
  std::int64_t totalMs_;
  std::int64_t nextTrace_;
};

// Places the robots and runs them until the tracer stops the run, one pass
// of the run loop at a time; prints where they are then.
int Run(SimulationEngine& engine, const Options& options, const ProgramList& programs, FieldObjectLists& field,
        Tracer& tracer, const std::function<void()>& pass) {
  // The world keeps only pointers, so programs and field must outlive the run; RunSimulate owns
  // both for the whole call.
  engine.world().programs = &programs;
  engine.world().field = &field;
  // Every robot carries its sensors where a new layout puts them.
  for (CSensorCollectInfo& layout : engine.world().layouts) layout.SetDefaults();
  // Each check below prints its message and returns 2 before any robot is placed.
  if (FindUnrecognisedStatement(programs)) {
    std::cerr << "程序存在无法识别语句,无法运行!!\n";
    return 2;
  }
  if (!engine.EnterSimulationMode()) {
    std::cerr << "没有选择主程序。\n";
    return 2;
  }
  // Needs exactly one --robot start per main program that the engine counts.
  if (static_cast<int>(options.robots.size()) != engine.CountMainPrograms()) {
    std::cerr << "corvan-tool: the file has " << engine.CountMainPrograms() << " main programs\n";
    return 2;
  }
  // PlaceRobots prints its own refusal for a start outside the field.
  if (!PlaceRobots(engine, options.robots)) return 2;
  engine.SetStepLength(options.stepMs);
  engine.StartRun();
  engine.BeginRunLoop();
  // Until Attach, WorldStepped returns at once, so steps taken while the run starts neither print
  // nor stop it.
  tracer.Attach(engine);
  // With a total of 0, no pass runs and the printed positions are the placed ones.
  if (options.TotalMilliseconds() > 0) {
    while (engine.running()) pass();
  }
  PrintRobots(engine);
  // Printing comes first, then the stop request and one more pass, so the printed lines show the
  // state at which the tracer stopped.
  engine.RequestStop();
  engine.RunPass();
  // Returns 1 when flushing stdout fails, since the printed lines may then be incomplete.
  return std::fflush(stdout) == 0 ? 0 : 1;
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
    // A failed read is reported as FileError through the same message path as a failed parse.
    const FileRead read = ReadFileOfKind(options->field, kFieldFileKind);
    const FieldLoadResult result = read ? LoadFieldBody(read.bytes, field) : FieldLoadResult::FileError;
    if (result != FieldLoadResult::Loaded) {
      std::cerr << FieldLoadMessage(result) << '\n';
      return 2;
    }
  }

  // Built before either engine so that both drivers can hand the same tracer to the engine and to
  // Run.
  Tracer tracer(options->traceMs, options->TotalMilliseconds());
  if (options->frameMs) {
    // The windows' run loop on a machine whose frames take T ms each.
    SimulatedMachine machine(*options->frameMs);
    // The machine both pumps the run loop and takes the display calls. The tracer receives each
    // world step.
    SimulationEngine engine(machine, RunSinks{.pump = &machine, .display = &machine, .steps = &tracer});
    return Run(engine, *options, doc.m_programs, field, tracer, [&] { engine.RunPass(); });
  }
  // One step of the world per pass.
  SimulatedRunClock clock;
  SimulationEngine engine(clock, RunSinks{.steps = &tracer});
  return Run(engine, *options, doc.m_programs, field, tracer, [&] {
    // The clock moves by one step length before every pass, so each pass sees exactly one step of
    // simulated time.
    clock.Advance(options->stepMs);
    engine.RunPass();
  });
}
