// corvan-render chart: one program of a program file drawn whole by the
// flow-chart control's own painting, at a zoom level as the programming
// view passes it (10 is 1:1), on the background the view gives its group.
#include <QImage>
#include <iostream>
#include <optional>
#include <string>

#include "editor/ProgramFlowCtrl.h"
#include "document/HeadlessProgramHost.h"
#include "program/ProgramList.h"
#include "document/VendrelDoc.h"
#include "tools/corvan-render/RenderCommands.h"
#include "tools/corvan-tool/ParseNumber.h"

namespace {

struct ChartOptions {
  std::string file;
  std::string out;
  int program = 0;
  int zoomLevel = 10;
};

std::optional<ChartOptions> ParseOptions(RenderArgs args) {
  if (args.size() < 2 || args[0].starts_with("--") || args[1].starts_with("--")) return std::nullopt;
  ChartOptions options{std::string(args[0]), std::string(args[1])};
  for (std::size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return std::nullopt;
    const auto value = ParseNumber<int>(args[i + 1]);
    if (args[i] == "--program" && value && *value >= 0) {
      options.program = *value;
    } else if (args[i] == "--zoom" && value && *value >= 1 && *value <= 40) {
      options.zoomLevel = *value;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int RenderChart(RenderArgs args) {
  const std::optional<ChartOptions> options = ParseOptions(args);
  if (!options) {
    std::cerr << "usage: corvan-render chart FILE.rbt OUT.png [--program P] [--zoom Z]\n";
    return 2;
  }
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!doc.OpenProgramFile(options->file)) {
    for (const auto& message : host.messages) std::cerr << message.text << '\n';
    return 2;
  }
  if (options->program >= static_cast<int>(doc.m_programs.size())) {
    std::cerr << "corvan-render: the file has " << doc.m_programs.size() << " programs\n";
    return 2;
  }
  BlockList& program = *doc.m_programs[static_cast<std::size_t>(options->program)];
  CProgramFlowCtrl chart;
  // The programming view's backgrounds of the main-program and the sub-program chart.
  chart.SetBackground(IsMainProgram(program) ? QColor(235, 241, 255) : QColor(232, 236, 175));
  chart.AddProgram(&program);
  chart.SetCurrentProgram(&program);
  chart.SetZoom(options->zoomLevel / 10.0);
  const QImage image = chart.RenderWholeChart(1.0);
  if (!image.save(QString::fromStdString(options->out), "PNG")) {
    std::cerr << "cannot write " << options->out << '\n';
    return 1;
  }
  return 0;
}
