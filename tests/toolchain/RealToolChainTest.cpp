// The driver on the real AVR tool chain (make, avr-gcc, avr-libc, avrdude);
// skipped where it is not installed.
#include <gtest/gtest.h>

#include "toolchain/BuildTexts.h"
#include "toolchain/ChildProcess.h"
#include "toolchain/ToolChainBuild.h"
#include "program/Ports.h"
#include "tests/toolchain/BuildTestSupport.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/EveryKindProgram.h"
#include "tests/program/ProgramBuilder.h"

namespace {

using namespace build_test;

// The program-text pane of the first main program under a model.
std::string PaneText(std::vector<BlockList> programs, int model) {
  // g_deviceType holds the model for the whole of Open and SelectProgram, which fill paneText, and
  // is put back before returning, so later tests see the model they started with.
  const int saved = g_deviceType;
  g_deviceType = model;
  DocumentFixture fixture;
  EXPECT_TRUE(fixture.Open(std::move(programs)));
  fixture.doc.SelectProgram(0, true);
  g_deviceType = saved;
  return fixture.host.paneText;
}

// Each test skips when ToolChainFound fails; TMPDIR points at a fresh folder, so every build
// folder lands inside it and a test can check that nothing was left there.
class RealToolChain : public testing::Test {
 protected:
  void SetUp() override {
    if (!ToolChainFound()) GTEST_SKIP() << "no AVR tool chain on PATH";
  }
  TempFolder temp;
  // Declared after temp, so temp already exists when its path is read, and TMPDIR is restored
  // before temp goes away.
  ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
  WaitingToolRunner runner;
  RecordingWindow window;
};

class ModelBuilds : public RealToolChain, public testing::WithParamInterface<int> {
 protected:
  // Builds the text for the model; true when make made main.hex.
  bool BuildsToMainHex(const std::string& text) {
    const int model = GetParam();
    ToolChainBuild build(runner, window);
    // Make runs only when the files were written; on either failure this returns false without
    // cleaning, leaving the folder to the ToolChainBuild destructor.
    if (!build.WriteBuildFiles(model, kChartIncludeLine, text) || !build.RunMake()) return false;
    const bool made = fs::file_size(build.Folder() / "main.hex") > 0;
    build.CleanToolChainFolder();
    // Success needs both a non-empty main.hex and a cleanup that leaves TMPDIR empty.
    return made && fs::is_empty(temp.path());
  }
};

TEST_P(ModelBuilds, EveryKindToMainHexWithoutWarnings) {
  const std::string text = PaneText(ProgramUsingEveryKind(), GetParam());
  // Checked first, so a passing build cannot come from a pane text that lacks the subroutine call.
  ASSERT_NE(text.find("sub1();"), std::string::npos);
  EXPECT_TRUE(BuildsToMainHex(text)) << window.output;
  EXPECT_EQ(window.output.find("warning"), std::string::npos) << window.output;
  EXPECT_TRUE(window.Messages().empty());
}

// Learners write the controller's registers straight into code blocks.
TEST_P(ModelBuilds, CodeBlockUsingTheControllersRegisters) {
  ProgramBuilder b;
  // The block's code sits in m_strName with CR LF line ends; DDRB, PORTB and PINB must come from
  // avr-libc's headers for each model's controller.
  b.Add(BLOCK_CODE).m_strName = "DDRB |= 1;\r\nPORTB |= 1;\r\nif (PINB & 2) PORTB &= ~1;";
  const std::string text = PaneText(ProgramsOf(b.Finish()), GetParam());
  ASSERT_NE(text.find("PORTB |= 1;"), std::string::npos);
  EXPECT_TRUE(BuildsToMainHex(text)) << window.output;
  EXPECT_EQ(window.output.find("warning"), std::string::npos) << window.output;
}

INSTANTIATE_TEST_SUITE_P(Models, ModelBuilds, testing::Values(0, 1, 2));

TEST_F(RealToolChain, SyntaxErrorInACodeBlockFailsWithMakesOutput) {
  ProgramBuilder b;
  b.Add(BLOCK_CODE).m_strName = "this is not C";
  const std::string text = PaneText(ProgramsOf(b.Finish()), 0);
  ASSERT_NE(text.find("this is not C"), std::string::npos);
  EXPECT_EQ(CompileAndDownload(runner, window, false, 0, text), BuildOutcome::CompileFailed);
  EXPECT_EQ(window.Messages(), std::vector<std::string>{std::string(kCompileFailed)});
  EXPECT_TRUE(window.output.starts_with(kMakeOutputHeader));
  EXPECT_NE(window.output.find("main.c"), std::string::npos) << window.output;
  EXPECT_NE(window.output.find("error"), std::string::npos) << window.output;
  EXPECT_EQ(window.output.find("\n\n"), std::string::npos);  // every line end is CR LF
  // The work folder is removed even when make fails.
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(RealToolChain, DownloadWithoutAProgrammerFails) {
  if (!FindOnPath("avrdude")) GTEST_SKIP() << "no avrdude on PATH";
  ProgramBuilder b;
  b.Add(BLOCK_DELAY_100MS);
  EXPECT_EQ(CompileAndDownload(runner, window, false, 2, PaneText(ProgramsOf(b.Finish()), 2)),
            BuildOutcome::DownloadFailed);
  EXPECT_EQ(window.Messages(), std::vector<std::string>{std::string(kDownloadFailed)});
  EXPECT_NE(window.output.find("main.hex"), std::string::npos) << window.output;  // make said it made it
  EXPECT_NE(window.output.find("avrdude"), std::string::npos) << window.output;
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

}  // namespace
