// Building the chart's layout tree of a 2,000-block program, as the chart
// does after every edit.
#include <benchmark/benchmark.h>

#include "bench/ChartProgram.h"
#include "editor/ProgressLayout.h"

namespace {

void BuildLayoutTree(benchmark::State& state) {
  BlockList program = ChartBenchProgram();
  ProgramFlowCtrlInter::FlowChartState chart;
  ProgramFlowCtrlInter::ProgressLayout column(&program, chart);
  const ProgramFlowCtrlInter::BoxImageSizes sizes{{120, 40}, {100, 50}, {91, 44}, {96, 46}};
  for (auto _ : state) {
    column.BuildTree(sizes);
    benchmark::DoNotOptimize(column.root.get());
  }
  state.counters["blocks"] = static_cast<double>(program.size());
}
BENCHMARK(BuildLayoutTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
