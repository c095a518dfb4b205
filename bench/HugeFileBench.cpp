// Opening a file of 2 GB that is no document, as a learner might pick one
// by mistake: a ".rbt" through the program document's open, a ".map"
// through the field reader, each a real document's head followed by zeros
// (the files are sparse: they take no disk). Each is refused after its
// first bytes; the counter "grown_MB" is how far the process's peak
// memory rose over all the opens.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"
#include "field/FieldFile.h"
#include "program/FileBytes.h"
#include "program/ProgramFile.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::uint64_t kHugeBytes = std::uint64_t{2} << 30;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// `head`, then zeros up to 2 GB.
std::string HugeFile(const TempFolder& folder, const std::string& name, const Bytes& head) {
  const std::string path = folder.File(name);
  if (!ReplaceFileContents(path, head)) throw std::runtime_error("cannot write " + path);
  std::filesystem::resize_file(path, kHugeBytes);
  return path;
}

void BM_OpenOfATwoGigabyteProgramFile(benchmark::State& state) {
  TempFolder folder;
  ProgramList programs;
  programs.push_back(std::make_unique<BlockList>(ProgramBuilder("主程序1").Finish()));
  const std::string path = HugeFile(folder, "huge.rbt", WriteProgramFile(programs, ""));
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  doc.OnNewDocument();
  const double before = PeakMegabytes();
  for (auto _ : state) {
    if (doc.OpenProgramFile(path)) state.SkipWithError("the file opened");
  }
  state.counters["grown_MB"] = PeakMegabytes() - before;
}
BENCHMARK(BM_OpenOfATwoGigabyteProgramFile)->Unit(benchmark::kMicrosecond);

void BM_ReadOfATwoGigabyteFieldFile(benchmark::State& state) {
  TempFolder folder;
  FieldObjectLists empty;
  const std::string path = HugeFile(folder, "huge.map", StoreFieldBody(empty));
  const double before = PeakMegabytes();
  for (auto _ : state) {
    const FileRead read = ReadFileOfKind(path, kFieldFileKind);
    if (read.outcome != FileRead::Outcome::NotOfKind) state.SkipWithError("the file was not refused");
    benchmark::DoNotOptimize(read.bytes.data());
  }
  state.counters["grown_MB"] = PeakMegabytes() - before;
}
BENCHMARK(BM_ReadOfATwoGigabyteFieldFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
