// Programs built for the controller models run in simavr and move the
// controller's pins: the motor's PWM compare register, the light on P1 on
// and, after the delay, off. Model 2's ATmega64 image runs on simavr's
// ATmega128 core, which has the same registers and vectors. simavr learns
// which pins to trace from a .mmcu section linked into a second ELF; the
// tags are written here by hand (its headers need not be installed).
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "toolchain/BuildTexts.h"
#include "toolchain/ChildProcess.h"
#include "toolchain/ToolChainBuild.h"
#include "program/Ports.h"
#include "tests/toolchain/BuildTestSupport.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"

namespace {

using namespace build_test;

// Tag 12: the trace file; 13: its period; 14: a data address's value;
// 15: a port pin (port letter, bit).
std::string TraceTags(char lightPort) {
  return std::string(R"(#include <stdint.h>
struct text_tag { uint8_t tag, len; char text[16]; } __attribute__((packed));
struct long_tag { uint8_t tag, len; uint32_t value; } __attribute__((packed));
struct trace_tag { uint8_t tag, len, mask; uint16_t what; char name[32]; } __attribute__((packed));
#define TRACE_LEN (sizeof(struct trace_tag) - 2)
const struct text_tag file_tag __attribute__((section(".mmcu"), used)) = {12, 16, "pins.vcd"};
const struct long_tag period_tag __attribute__((section(".mmcu"), used)) = {13, 4, 1000};
const struct trace_tag traces[] __attribute__((section(".mmcu"), used)) = {
  {15, TRACE_LEN, ')") + lightPort + R"(', 0, "LIGHT"},
  {14, TRACE_LEN, 0xFF, 0x4A, "OCR1AL"},
};
)";
}

// simavr ends by itself when the controller sleeps with interrupts off.
constexpr const char* kStopTheController = R"(__asm__ volatile("cli\n\tsleep");)";

struct Change {
  long long time;  // in 10 ns
  std::string value;
};

// Every change of each named signal of a VCD file.
std::map<std::string, std::vector<Change>> ReadChanges(const std::string& vcd) {
  std::map<std::string, std::string> names;  // id -> name
  std::map<std::string, std::vector<Change>> changes;
  std::istringstream lines(vcd);
  long long time = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "$var") {
      std::string type, width, id, name;
      words >> type >> width >> id >> name;
      names[id] = name;
    } else if (first.starts_with("#")) {
      time = std::stoll(first.substr(1));
    } else if (first.starts_with("b")) {
      std::string id;
      words >> id;
      if (names.contains(id)) changes[names[id]].push_back({time, first.substr(1)});
    } else if (first.size() >= 2 && (first[0] == '0' || first[0] == '1')) {
      const std::string id = first.substr(1);
      if (names.contains(id)) changes[names[id]].push_back({time, first.substr(0, 1)});
    }
  }
  return changes;
}

struct Model {
  int model;
  const char* mcu;       // as the makefile builds for it
  const char* core;      // simavr's core that runs it
  const char* hertz;     // the clock the library assumes
  char lightPort;        // P1's main line is bit 0 of this port
};

const Model kModels[] = {
    {0, "atmega16", "atmega16", "8000000", 'C'},
    {1, "atmega16", "atmega16", "8000000", 'C'},
    {2, "atmega64", "atmega128", "16000000", 'F'},
};

class Simulator : public testing::TestWithParam<Model> {
 protected:
  void SetUp() override {
    if (!ToolChainFound() || !FindOnPath("simavr") || !FindOnPath("timeout")) GTEST_SKIP() << "no simavr";
  }

  // Builds the program for the model, runs it in simavr until it stops the
  // controller and returns the traced changes.
  std::map<std::string, std::vector<Change>> Run(ProgramBuilder& b) {
    const Model& m = GetParam();
    b.Add(BLOCK_CODE).m_strName = kStopTheController;
    const int saved = g_deviceType;
    g_deviceType = m.model;
    DocumentFixture fixture;
    EXPECT_TRUE(fixture.Open(ProgramsOf(b.Finish())));
    g_deviceType = saved;

    WaitingToolRunner runner;
    RecordingWindow window;
    ToolChainBuild build(runner, window);
    if (!build.WriteBuildFiles(m.model, kChartIncludeLine, fixture.host.paneText) || !build.RunMake()) {
      ADD_FAILURE() << window.output;
      return {};
    }
    const fs::path folder = build.Folder();
    std::ofstream(folder / "trace.c") << TraceTags(m.lightPort);
    const std::string mmcu = std::string("-mmcu=") + m.mcu;
    const auto collect = [&](std::string_view chunk) { log += chunk; };
    // The tags lie outside flash, so that .data keeps its place after .text.
    if (runner.Run({"avr-gcc", mmcu, "-c", "trace.c", "-o", "trace.o"}, folder, collect) != 0 ||
        runner.Run({"avr-gcc", mmcu, "-Wl,--section-start=.mmcu=0x910000", "-o", "traced.elf", "main.o", "library.o",
                    "trace.o"},
                   folder, collect) != 0) {
      ADD_FAILURE() << log;
      return {};
    }
    // The timeout only guards against a program that never stops.
    runner.Run({"timeout", "-s", "INT", "60", "simavr", "-m", m.core, "-f", m.hertz, "traced.elf"}, folder, collect);
    auto changes = ReadChanges(ReadFile(folder / "pins.vcd"));
    build.CleanToolChainFolder();
    EXPECT_FALSE(fs::exists(folder));
    return changes;
  }

  TempFolder temp;
  ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
  std::string log;
};

constexpr long long kTicksPerMs = 100'000;  // VCD time is in 10 ns

TEST_P(Simulator, MotorLightAndASecondsDelay) {
  ProgramBuilder b;
  b.Add(BLOCK_FAST_MOTOR);  // 100, 100
  b.Add(BLOCK_LIGHT);       // P1 on
  b.Add(BLOCK_DELAY).m_fParam = 1.0f;
  b.Add(BLOCK_LIGHT).m_nParam = 0;  // P1 off
  const auto changes = Run(b);

  ASSERT_TRUE(changes.contains("OCR1AL")) << log;
  ASSERT_TRUE(changes.contains("LIGHT")) << log;
  const std::vector<Change>& motor = changes.at("OCR1AL");
  const std::vector<Change>& light = changes.at("LIGHT");
  EXPECT_EQ(motor.back().value, "11111111");  // full speed
  ASSERT_EQ(light.size(), 2u) << log;
  EXPECT_EQ(light[0].value, "1");
  EXPECT_EQ(light[1].value, "0");
  EXPECT_LT(motor.back().time, light[0].time);
  const long long lit = light[1].time - light[0].time;
  EXPECT_GE(lit, 990 * kTicksPerMs) << lit;
  EXPECT_LE(lit, 1010 * kTicksPerMs) << lit;
}

// With no echo the ultrasonic read waits out its 30 ms timeout, counted in
// microseconds from the tick and its fraction: the trigger pulses on P1
// follow each other 30 ms apart, give or take the statement's own time and
// the simulated timer's few microseconds. A fraction read wrong (or not at
// all) moves them by up to a millisecond.
TEST_P(Simulator, UltrasonicTimeoutCountsMicroseconds) {
  ProgramBuilder b;
  for (int i = 0; i < 6; ++i) b.Add(BLOCK_ULTRASONIC);
  const auto changes = Run(b);

  ASSERT_TRUE(changes.contains("LIGHT")) << log;
  std::vector<long long> rises;
  for (const Change& change : changes.at("LIGHT")) {
    if (change.value == "1") rises.push_back(change.time);
  }
  ASSERT_EQ(rises.size(), 6u) << log;
  for (std::size_t i = 1; i < rises.size(); ++i) {
    const long long apart = rises[i] - rises[i - 1];
    EXPECT_GE(apart, 30 * kTicksPerMs - 20'000) << i;  // 0.2 ms
    EXPECT_LE(apart, 30 * kTicksPerMs + 20'000) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, Simulator, testing::ValuesIn(kModels),
                         [](const testing::TestParamInfo<Model>& info) { return "Model" + std::to_string(info.param.model); });

}  // namespace
