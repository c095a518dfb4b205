// One paint of the flow-chart control showing a 2,000-block program at
// zoom 1, as the window repaints it after an edit or a scroll: a 1280 by
// 1024 chart area into an image, at the top and in the middle of the column.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/ChartProgram.h"
#include "editor/ProgramFlowCtrl.h"

namespace {

void PaintChart(benchmark::State& state) {
  BlockList program = ChartBenchProgram();
  CProgramFlowCtrl chart;
  chart.resize(1280 + 16, 1024 + 16);
  chart.show();
  QApplication::processEvents();
  chart.AddProgram(&program);
  chart.SetCurrentProgram(&program);
  chart.RecalcLayout();
  if (state.range(0) != 0) {
    // Halfway down the column.
    const ScrollBarState& bar = chart.Controller().VerticalScroll();
    for (int position = 0; position < bar.MaxPosition() / 2; position += 20) chart.ScrollByWheel(-120);
  }
  QImage image(1280, 1024, QImage::Format_ARGB32_Premultiplied);
  if (chart.Controller().ChartAreaHeight() != 1024) state.SkipWithError("the chart was not laid out");
  for (auto _ : state) {
    chart.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["blocks"] = static_cast<double>(program.size());
}
BENCHMARK(PaintChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
