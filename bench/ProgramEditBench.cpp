// One whole edit of a 2,000-block program in the running program window, as
// a palette click makes it: the undo snapshot, the new block, the C text
// regenerated into the text pane, the chart laid out anew and repainted.
// The parts are measured too, to see where the time goes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "resources/CommandIds.h"
#include "app/Documents.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "bench/ChartProgram.h"
#include "editor/VendrelView.h"
#include "platform/CommandRouter.h"
#include "program/ProgramFile.h"
#include "program/FileBytes.h"

namespace {

// The program window with the big program open, the chart and the text
// both showing.
struct OpenWindow {
  QTemporaryDir folder;
  CVendrelApp app;
  CVendrelView* view = nullptr;
  CVendrelDoc* doc = nullptr;

  OpenWindow() {
    qputenv("CORVAN_DATA_DIR", folder.path().toUtf8());
    ProgramList programs;
    BlockList program = ChartBenchProgram();
    program.front()->m_strName = "主程序1";
    programs.push_back(std::make_unique<BlockList>(std::move(program)));
    const std::string path = folder.filePath(QStringLiteral("big.rbt")).toStdString();
    ReplaceFileContents(path, WriteProgramFile(programs, ""));
    app.InitInstance({QString::fromStdString(path)});
    app.MainFrame()->resize(1280, 900);
    app.MainFrame()->Router().Execute(Cmd::kViewBoth);
    QApplication::processEvents();
    view = qobject_cast<CVendrelView*>(app.ProgramDocument()->FirstView());
    doc = &qobject_cast<ProgramDocument*>(app.ProgramDocument())->Program();
    // The insertion point in the middle of the program.
    BlockList& big = *doc->m_programs.front();
    view->Controller().OnBlockClicked(&big, big[big.size() / 2].get());
  }
};

void InsertFromPaletteIntoABigProgram(benchmark::State& state) {
  OpenWindow window;
  for (auto _ : state) {
    window.view->Controller().InsertFromPalette(BLOCK_DELAY);
    window.view->MainChart().repaint();
  }
  state.counters["blocks"] = static_cast<double>(window.doc->m_programs.front()->size());
}
BENCHMARK(InsertFromPaletteIntoABigProgram)->Unit(benchmark::kMillisecond);

void SnapshotOfABigProgram(benchmark::State& state) {
  OpenWindow window;
  for (auto _ : state) benchmark::DoNotOptimize(window.doc->PushSnapshot(false, true));
}
BENCHMARK(SnapshotOfABigProgram)->Unit(benchmark::kMillisecond);

void TextOfABigProgramIntoThePane(benchmark::State& state) {
  OpenWindow window;
  for (auto _ : state) window.doc->UpdateProgramText();
}
BENCHMARK(TextOfABigProgramIntoThePane)->Unit(benchmark::kMillisecond);

void ChartOfABigProgramRebuiltAndPainted(benchmark::State& state) {
  OpenWindow window;
  for (auto _ : state) {
    window.view->RefreshFlowCtrl();
    window.view->MainChart().repaint();
  }
}
BENCHMARK(ChartOfABigProgramRebuiltAndPainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
