// Printing a long program: the main-program group of a program of about
// 10,000 blocks (one main program of ifs, loops and statements of every
// kind, some 7,000 grid rows, over 400 A4 pages) to a PDF file, in the
// process and as `corvan-render print` does it from its file. The files
// are written into $CORVAN_BENCH_DIR when it is set (to look at them
// afterwards), else into a temporary folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <string>

#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"
#include "editor/GridPrinting.h"
#include "program/FileBytes.h"
#include "program/ProgramFile.h"
#include "tests/program/LargeProgram.h"

namespace {

constexpr std::size_t kBlocks = 10'000;

// The folder the benchmark's files go to, and its program file, written once.
class BenchFiles {
 public:
  BenchFiles() {
    const QByteArray chosen = qgetenv("CORVAN_BENCH_DIR");
    folder_ = chosen.isEmpty() ? temporary_.path() : QString::fromLocal8Bit(chosen);
    ProgramBuilder main("主程序1");
    int counter = 0;
    std::size_t added = 0;
    large_program::AddBody(main, counter, added, kBlocks, 3);
    ProgramList programs;
    programs.push_back(std::make_unique<BlockList>(main.Finish()));
    blocks_ = programs.front()->size();
    if (!ReplaceFileContents(Path("long.rbt").toStdString(), WriteProgramFile(programs, ""))) {
      throw std::runtime_error("cannot write the program file");
    }
  }
  QString Path(const QString& name) const { return folder_ + "/" + name; }
  std::size_t Blocks() const { return blocks_; }

 private:
  QTemporaryDir temporary_;
  QString folder_;
  std::size_t blocks_ = 0;
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

void PrintLongProgramToPdf(benchmark::State& state) {
  const BenchFiles& files = Files();
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!doc.OpenProgramFile(files.Path("long.rbt").toStdString())) state.SkipWithError("cannot open the program");
  const QString pdf = files.Path("in-process.pdf");
  for (auto _ : state) {
    if (!PrintGridToPdf(doc, GridViewState{}, pdf)) state.SkipWithError("cannot print");
  }
  state.counters["blocks"] = static_cast<double>(files.Blocks());
  state.counters["pdf_kB"] = static_cast<double>(QFileInfo(pdf).size()) / 1024.0;
}
BENCHMARK(PrintLongProgramToPdf)->Unit(benchmark::kSecond)->Iterations(3);

// The whole command, its start-up and its reading of the file included.
void RenderPrintCommand(benchmark::State& state) {
  const BenchFiles& files = Files();
  const QString tool = QCoreApplication::applicationDirPath() + "/corvan-render";
  if (!QFileInfo(tool).isExecutable()) state.SkipWithError("corvan-render is not built beside the benchmark");
  for (auto _ : state) {
    QProcess render;
    render.start(tool, {"print", files.Path("long.rbt"), files.Path("command.pdf")});
    if (!render.waitForFinished(600'000) || render.exitCode() != 0) state.SkipWithError("corvan-render print failed");
  }
}
BENCHMARK(RenderPrintCommand)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
