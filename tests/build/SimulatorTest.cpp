// A program built for model 0 (an ATmega16 board) runs in simavr and moves
// the controller's pins: the motor's PWM compare register, then the light
// on P1 (PC0) on and, after the delay, off. simavr learns which pins to
// trace from a .mmcu section linked into a second ELF; the tags are written
// here by hand (its headers need not be installed).
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "build/BuildTexts.h"
#include "build/ChildProcess.h"
#include "build/ToolChainBuild.h"
#include "program/Ports.h"
#include "tests/build/BuildTestSupport.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"

namespace {

using namespace build_test;

// Tag 12: the trace file; 13: its period; 14: a data address's value;
// 15: a port pin.
const char* const kTraceTags = R"(#include <stdint.h>
struct text_tag { uint8_t tag, len; char text[16]; } __attribute__((packed));
struct long_tag { uint8_t tag, len; uint32_t value; } __attribute__((packed));
struct trace_tag { uint8_t tag, len, mask; uint16_t what; char name[32]; } __attribute__((packed));
#define TRACE_LEN (sizeof(struct trace_tag) - 2)
const struct text_tag file_tag __attribute__((section(".mmcu"), used)) = {12, 16, "pins.vcd"};
const struct long_tag period_tag __attribute__((section(".mmcu"), used)) = {13, 4, 1000};
const struct trace_tag traces[] __attribute__((section(".mmcu"), used)) = {
  {15, TRACE_LEN, 'C', 0, "PC0"},
  {14, TRACE_LEN, 0xFF, 0x4A, "OCR1AL"},
};
)";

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

TEST(Simulator, MotorLightAndDelayOnAnAtmega16) {
  if (!ToolChainFound() || !FindOnPath("simavr") || !FindOnPath("timeout")) GTEST_SKIP() << "no simavr";
  const TempFolder temp;
  const ScopedEnv tmpdir("TMPDIR", temp.path().string());

  ProgramBuilder b;
  b.Add(BLOCK_FAST_MOTOR);  // 100, 100
  b.Add(BLOCK_LIGHT);       // P1 on
  b.Add(BLOCK_DELAY_100MS);
  b.Add(BLOCK_LIGHT).m_nParam = 0;  // P1 off
  const int saved = g_deviceType;
  g_deviceType = 0;
  DocumentFixture fixture;
  ASSERT_TRUE(fixture.Open(ProgramsOf(b.Finish())));
  g_deviceType = saved;

  WaitingToolRunner runner;
  RecordingWindow window;
  ToolChainBuild build(runner, window);
  ASSERT_TRUE(build.WriteBuildFiles(0, kChartIncludeLine, fixture.host.paneText));
  ASSERT_TRUE(build.RunMake()) << window.output;
  const fs::path folder = build.Folder();
  std::ofstream(folder / "trace.c") << kTraceTags;
  std::string log;
  const auto collect = [&](std::string_view chunk) { log += chunk; };
  ASSERT_EQ(runner.Run({"avr-gcc", "-mmcu=atmega16", "-c", "trace.c", "-o", "trace.o"}, folder, collect), 0) << log;
  // The tags lie outside flash, so that .data keeps its place after .text.
  ASSERT_EQ(runner.Run({"avr-gcc", "-mmcu=atmega16", "-Wl,--section-start=.mmcu=0x910000", "-o", "traced.elf",
                        "main.o", "library.o", "trace.o"},
                       folder, collect),
            0)
      << log;
  // simavr runs until it is interrupted; it writes the trace out then.
  runner.Run({"timeout", "-s", "INT", "2", "simavr", "-m", "atmega16", "-f", "8000000", "traced.elf"}, folder, collect);
  const auto changes = ReadChanges(ReadFile(folder / "pins.vcd"));
  build.CleanToolChainFolder();

  ASSERT_TRUE(changes.contains("OCR1AL")) << log;
  ASSERT_TRUE(changes.contains("PC0")) << log;
  const std::vector<Change>& motor = changes.at("OCR1AL");
  const std::vector<Change>& light = changes.at("PC0");
  EXPECT_EQ(motor.back().value, "11111111");  // full speed
  ASSERT_EQ(light.size(), 2u) << log;
  EXPECT_EQ(light[0].value, "1");
  EXPECT_EQ(light[1].value, "0");
  EXPECT_LT(motor.back().time, light[0].time);
  // At least the 100 ms of the delay between on and off (10 ns units). The
  // simulated ATmega16's timer 0 does not clear at its compare value, so a
  // tick there lasts 256 counts instead of 125: up to about 205 ms, and no
  // more (on the controller itself 100).
  const long long lit = light[1].time - light[0].time;
  EXPECT_GE(lit, 100 * 100'000);
  EXPECT_LE(lit, 210 * 100'000);
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
