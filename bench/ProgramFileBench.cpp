// A program document of ten thousand blocks: loading its ".rbt" file from
// disk, saving it (written to a temporary file, synced and renamed, as every
// save is), opening it as a document (load, C text, drawer), and generating
// its C text, reported in bytes of text per second; and a file of about 5 MB
// taken from disk to C text as `corvan-tool gen-c` takes it.
#include <benchmark/benchmark.h>

#include "program/FileBytes.h"
#include "program/Generator.h"
#include "document/HeadlessProgramHost.h"
#include "program/ProgramFile.h"
#include "document/VendrelDoc.h"
#include "tests/program/LargeProgram.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::size_t kBlocks = 10'000;

// The document written once into a folder of its own.
struct StoredDocument {
  StoredDocument() : programs(large_program::Make(kBlocks)), bytes(WriteProgramFile(programs, "")) {
    path = folder.File("large.rbt");
    if (!ReplaceFileContents(path, bytes)) throw std::runtime_error("cannot write " + path);
  }
  TempFolder folder;
  ProgramList programs;
  Bytes bytes;
  std::string path;
};

StoredDocument& Stored() {
  static StoredDocument stored;
  return stored;
}

void BM_LoadProgramFile(benchmark::State& state) {
  StoredDocument& stored = Stored();
  for (auto _ : state) {
    const std::optional<Bytes> bytes = ReadFileBytes(stored.path);
    std::optional<ProgramFileContents> contents = ReadProgramFile(*bytes);
    if (!contents) state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(contents);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.bytes.size()));
}
BENCHMARK(BM_LoadProgramFile)->Unit(benchmark::kMillisecond);

void BM_WriteProgramFile(benchmark::State& state) {
  StoredDocument& stored = Stored();
  for (auto _ : state) {
    Bytes bytes = WriteProgramFile(stored.programs, "");
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.bytes.size()));
}
BENCHMARK(BM_WriteProgramFile)->Unit(benchmark::kMillisecond);

void BM_SaveProgramFile(benchmark::State& state) {
  StoredDocument& stored = Stored();
  const std::string path = stored.folder.File("saved.rbt");
  for (auto _ : state) {
    if (!ReplaceFileContents(path, WriteProgramFile(stored.programs, ""))) state.SkipWithError("cannot save");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.bytes.size()));
}
BENCHMARK(BM_SaveProgramFile)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state) {
  StoredDocument& stored = Stored();
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  for (auto _ : state) {
    if (!doc.OnOpenDocument(stored.path)) state.SkipWithError("the document did not open");
  }
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

void BM_GenerateC(benchmark::State& state) {
  StoredDocument& stored = Stored();
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < stored.programs.size(); ++i) {
      int start = -1;
      int end = -1;
      const std::string text = GenerateProgramC(*stored.programs[i], 1, static_cast<int>(i), nullptr, start, end);
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_GenerateC)->Unit(benchmark::kMillisecond);

// What `corvan-tool gen-c` does with a program file of about 5 MB: a
// document made, the file opened into it (read, checked, its C text
// generated into the pane) and the text taken; in bytes of file per second.
void BM_GenCOfAFiveMegabyteFile(benchmark::State& state) {
  static const struct Large {
    Large() {
      ProgramList programs = large_program::Make(87'000);
      bytes = WriteProgramFile(programs, "");
      path = folder.File("five-megabytes.rbt");
      if (!ReplaceFileContents(path, bytes)) throw std::runtime_error("cannot write " + path);
    }
    TempFolder folder;
    Bytes bytes;
    std::string path;
  } large;
  for (auto _ : state) {
    HeadlessProgramHost host;
    CVendrelDoc doc(host);
    if (!doc.OpenProgramFile(large.path)) state.SkipWithError("the document did not open");
    doc.SelectProgram(0, true);
    benchmark::DoNotOptimize(host.paneText.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * large.bytes.size()));
}
BENCHMARK(BM_GenCOfAFiveMegabyteFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
