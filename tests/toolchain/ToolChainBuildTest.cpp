// The compile-and-download driver against a stand-in tool chain: scripts
// named make, avr-gcc and avrdude that record how they were run.
#include <gtest/gtest.h>

#include <set>

#include "toolchain/BuildTexts.h"
#include "toolchain/ToolChainBuild.h"
#include "program/Gbk.h"
#include "program/Release.h"
#include "program/ToolchainTexts.h"
#include "tests/toolchain/BuildTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace build_test;

// Logs its arguments; for clean it only deletes main.hex. Otherwise it copies the four build files
// and the folder's permission bits (octal, from stat) into the capture folder, prints a CR LF line
// and a line whose octal escapes are UTF-8 for 中 ended by a bare LF, writes a one-record hex file
// and exits with MAKE_EXIT, 0 when unset. Commands use full paths because PATH holds only the
// tools folder.
const char* const kStandInMake =
    "echo \"make $*\" >> \"$CORVAN_TEST_LOG\"\n"
    "if [ \"$1\" = clean ]; then /bin/rm -f main.hex; exit 0; fi\n"
    "/bin/cp makefile library.c library.h main.c \"$CORVAN_TEST_CAPTURE\"/\n"
    "/usr/bin/stat -c %a . > \"$CORVAN_TEST_CAPTURE/mode\"\n"
    "printf 'avr-gcc -c main.c\\r\\nmain.c: \\344\\270\\255\\n'\n"
    "echo :00000001FF > main.hex\n"
    "exit ${MAKE_EXIT:-0}\n";

// Exits with 8 when main.hex is missing or empty, so a download without a finished make shows up;
// the line to stderr lets the output test see that stderr is collected too.
const char* const kStandInAvrdude =
    "echo \"avrdude $*\" >> \"$CORVAN_TEST_LOG\"\n"
    "[ -s main.hex ] || exit 8\n"
    "echo avrdude done >&2\n"
    "exit ${AVRDUDE_EXIT:-0}\n";

// Bit flags for InstallTools; kAllTools is 1|2|4.
enum Tool { kMake = 1, kCompiler = 2, kDownloader = 4, kAllTools = 7 };

// Who builds: the program frame's F7, or the code editor's 编译 or 下载.
enum class Caller { Chart, EditorCompile, EditorDownload };

// The defaults describe a chart build for model 0 with every tool present and every exit 0;
// designated initializers in kCases must name fields in this declaration order. steps is the
// expected RecordingWindow log, toolRuns the expected lines of the tools' log.
struct Case {
  const char* name;
  Caller caller = Caller::Chart;
  int model = 0;
  int tools = kAllTools;
  // Strings because they go straight into MAKE_EXIT and AVRDUDE_EXIT.
  const char* makeExit = "0";
  const char* avrdudeExit = "0";
  bool portConflict = false;
  bool answerYes = true;
  bool tempMissing = false;  // no folder can be made for the build
  bool earlier = false;      // built by the earlier release
  BuildOutcome outcome;
  std::vector<std::string> steps;
  std::vector<std::string> toolRuns;
};

// Lets gtest print a failing parameter by its name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Models 0 and 1 download with part m16, model 2 with m64.
const std::string kDownloadM16 = "avrdude -p m16 -c usbasp -U flash:w:main.hex";
const std::string kDownloadM64 = "avrdude -p m64 -c usbasp -U flash:w:main.hex";

// When make or avr-gcc is missing the only step is a message and no tool runs; a declined port
// question stops before the window opens; a missing temp folder opens the window but runs no tool.
// Whenever make all ran, make clean follows it, also when avrdude cannot start.
const Case kCases[] = {
    {.name = "DoneModel0",
     .outcome = BuildOutcome::Done,
     .steps = {"open", "output", "progress 10", "progress 50", "progress 100", "message 编译、下载成功完成!", "close"},
     .toolRuns = {"make all", kDownloadM16, "make clean"}},
    {.name = "DoneModel2",
     .model = 2,
     .outcome = BuildOutcome::Done,
     .steps = {"open", "output", "progress 10", "progress 50", "progress 100", "message 编译、下载成功完成!", "close"},
     .toolRuns = {"make all", kDownloadM64, "make clean"}},
    {.name = "MakeFails",
     .makeExit = "2",
     .outcome = BuildOutcome::CompileFailed,
     .steps = {"open", "output", "progress 10", "message 编译失败!", "close"},
     .toolRuns = {"make all", "make clean"}},
    {.name = "DownloadFails",
     .model = 1,
     .avrdudeExit = "1",
     .outcome = BuildOutcome::DownloadFailed,
     .steps = {"open", "output", "progress 10", "progress 50", "message 下载失败!", "close"},
     .toolRuns = {"make all", kDownloadM16, "make clean"}},
    {.name = "NoDownloadTool",
     .tools = kMake | kCompiler,
     .outcome = BuildOutcome::DownloadFailed,
     .steps = {"open", "output", "progress 10", "progress 50",
               "message 编译进程启动失败，请确定系统正确安装后再试!", "message 下载失败!", "close"},
     .toolRuns = {"make all", "make clean"}},
    {.name = "NoMake",
     .tools = kCompiler | kDownloader,
     .outcome = BuildOutcome::NoToolChain,
     .steps = {"message 编译失败!找不到winavr。"},
     .toolRuns = {}},
    {.name = "NoCompiler",
     .tools = kMake | kDownloader,
     .outcome = BuildOutcome::NoToolChain,
     .steps = {"message 编译失败!找不到winavr。"},
     .toolRuns = {}},
    // The earlier release does not say what is missing.
    {.name = "NoCompilerEarlierRelease",
     .tools = kMake | kDownloader,
     .earlier = true,
     .outcome = BuildOutcome::NoToolChain,
     .steps = {"message 编译失败!"},
     .toolRuns = {}},
    {.name = "PortConflictDeclined",
     .portConflict = true,
     .answerYes = false,
     .outcome = BuildOutcome::Declined,
     .steps = {"ask 端口存在重复使用,是否继续!"},
     .toolRuns = {}},
    {.name = "PortConflictAccepted",
     .portConflict = true,
     .outcome = BuildOutcome::Done,
     .steps = {"ask 端口存在重复使用,是否继续!", "open", "output", "progress 10", "progress 50", "progress 100",
               "message 编译、下载成功完成!", "close"},
     .toolRuns = {"make all", kDownloadM16, "make clean"}},
    {.name = "NoFolderForTheFiles",
     .tempMissing = true,
     .outcome = BuildOutcome::FilesNotWritten,
     .steps = {"open", "output", "message 建立文件失败!", "close"},
     .toolRuns = {}},
    {.name = "EditorCompiles",
     .caller = Caller::EditorCompile,
     .outcome = BuildOutcome::Compiled,
     .steps = {"open", "output", "progress 10", "message 编译成功!", "close"},
     .toolRuns = {"make all", "make clean"}},
    {.name = "EditorCompileFails",
     .caller = Caller::EditorCompile,
     .makeExit = "2",
     .outcome = BuildOutcome::CompileFailed,
     .steps = {"open", "output", "progress 10", "message 编译失败!", "close"},
     .toolRuns = {"make all", "make clean"}},
    {.name = "EditorDownloads",
     .caller = Caller::EditorDownload,
     .model = 2,
     .outcome = BuildOutcome::Done,
     .steps = {"open", "output", "progress 10", "progress 50", "progress 100", "message 编译、下载成功完成!", "close"},
     .toolRuns = {"make all", kDownloadM64, "make clean"}},
    {.name = "EditorDownloadFails",
     .caller = Caller::EditorDownload,
     .avrdudeExit = "1",
     .outcome = BuildOutcome::DownloadFailed,
     .steps = {"open", "output", "progress 10", "progress 50", "message 下载失败!", "close"},
     .toolRuns = {"make all", kDownloadM16, "make clean"}},
    // A download tool that cannot start still leaves no work folder behind.
    {.name = "EditorNoDownloadTool",
     .caller = Caller::EditorDownload,
     .tools = kMake | kCompiler,
     .outcome = BuildOutcome::DownloadFailed,
     .steps = {"open", "output", "progress 10", "progress 50",
               "message 编译进程启动失败，请确定系统正确安装后再试!", "message 下载失败!", "close"},
     .toolRuns = {"make all", "make clean"}},
    {.name = "EditorMakeCannotStartWithoutTheCompiler",
     .caller = Caller::EditorCompile,
     .tools = kMake | kDownloader,
     .outcome = BuildOutcome::NoToolChain,
     .steps = {"message 编译失败!"},
     .toolRuns = {}},
    {.name = "EditorNoFolderForTheFiles",
     .caller = Caller::EditorDownload,
     .tempMissing = true,
     .outcome = BuildOutcome::FilesNotWritten,
     .steps = {"open", "output", "message 建立文件失败!", "close"},
     .toolRuns = {}},
};

// Chart builds take the port-conflict flag; editor builds take whether to download after
// compiling.
BuildOutcome Build(const Case& c, ToolRunner& runner, BuildWindow& window, std::string_view text) {
  switch (c.caller) {
    case Caller::Chart:
      return CompileAndDownload(runner, window, c.portConflict, c.model, text);
    case Caller::EditorCompile:
      return BuildEditorText(runner, window, false, c.model, text);
    case Caller::EditorDownload:
      return BuildEditorText(runner, window, true, c.model, text);
  }
  // Reached only for a value outside the three enumerators.
  return BuildOutcome::Declined;
}

// Splits at each LF and drops any text after the last one; empty text gives no lines, matching the
// cases whose toolRuns is empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    lines.push_back(text.substr(from, end - from));
  }
  return lines;
}

// PATH is only the tools folder, so the driver finds just the scripts InstallTools wrote, which is
// how the missing-tool cases arise; CORVAN_TEST_LOG and CORVAN_TEST_CAPTURE tell the scripts where
// to record.
class StandInToolChain : public testing::Test {
 protected:
  void InstallTools(int which) {
    if (which & kMake) WriteScript(tools.path() / "make", kStandInMake);
    // Make never calls this script; NoCompiler and EditorMakeCannotStartWithoutTheCompiler show
    // that its absence alone ends the build with NoToolChain.
    if (which & kCompiler) WriteScript(tools.path() / "avr-gcc", "exit 0\n");
    if (which & kDownloader) WriteScript(tools.path() / "avrdude", kStandInAvrdude);
  }
  bool TempEmpty() const { return fs::is_empty(temp.path()); }

  TempFolder tools;
  TempFolder temp;
  TempFolder capture;
  // Set after the three folders exist, and restored in reverse order before they are removed.
  ScopedEnv path{"PATH", tools.path().string()};
  ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
  ScopedEnv log{"CORVAN_TEST_LOG", capture.File("log")};
  ScopedEnv captureDir{"CORVAN_TEST_CAPTURE", capture.path().string()};
  WaitingToolRunner runner;
  RecordingWindow window;
};

class CompileAndDownloadSteps : public StandInToolChain, public testing::WithParamInterface<Case> {};

TEST_P(CompileAndDownloadSteps, StepsMessagesAndCleanUp) {
  const Case& c = GetParam();
  InstallTools(c.tools);
  const ScopedEnv makeExit("MAKE_EXIT", c.makeExit);
  const ScopedEnv avrdudeExit("AVRDUDE_EXIT", c.avrdudeExit);
  // A second TMPDIR over the fixture's: a folder that does not exist makes creating the work
  // folder fail; it is undone when the test body ends.
  const ScopedEnv tmp("TMPDIR", c.tempMissing ? (temp.path() / "missing").string() : temp.path().string());
  window.answerYes = c.answerYes;
  // Picks which release's messages the driver uses; only NoCompilerEarlierRelease sets earlier.
  const ScopedRelease release(c.earlier ? Release::Earlier : Release::Current);

  EXPECT_EQ(Build(c, runner, window, "void main(){\r\n}\r\n"), c.outcome);
  EXPECT_EQ(window.log, c.steps);
  EXPECT_EQ(Lines(ReadFile(capture.path() / "log")), c.toolRuns);
  // Checked in every case, failures and declines included.
  EXPECT_TRUE(TempEmpty()) << "the work folder is left behind";
}

INSTANTIATE_TEST_SUITE_P(ToolChainBuild, CompileAndDownloadSteps, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInToolChain, OutputBarGetsHeaderAndEveryToolsOutput) {
  InstallTools(kAllTools);
  CompileAndDownload(runner, window, false, 0, "");
  // Make's bare LF becomes CR LF and its UTF-8 bytes arrive as 中; avrdude's stderr follows. Empty
  // program text still builds against the scripts.
  EXPECT_EQ(window.output, std::string(kMakeOutputHeader) + "avr-gcc -c main.c\r\nmain.c: 中\r\navrdude done\r\n");
}

TEST_F(StandInToolChain, FilesWrittenForTheModel) {
  InstallTools(kAllTools);
  // The pane text as a text box hands it back: line feeds only.
  const std::string paneText = "void sub1(){\n //歌曲01\n}\nvoid main(){\n}\n";
  for (const int model : {0, 1, 2}) {
    SCOPED_TRACE(model);
    ASSERT_EQ(CompileAndDownload(runner, window, false, model, paneText), BuildOutcome::Done);
    EXPECT_EQ(ReadFile(capture.path() / "makefile"), MakefileText(model));
    EXPECT_EQ(ReadFile(capture.path() / "library.c"), LibrarySourceText(model));
    EXPECT_EQ(ReadFile(capture.path() / "library.h"), std::string(ModelDefineLine(model)) + LibraryHeaderText());
    const std::string mainC = ReadFile(capture.path() / "main.c");
    // The chart's include line is followed by a space, the text's LFs become CR LF and the text is
    // converted to GBK; the include line and its CR LF, 22 bytes, plus the space make the 23
    // checked next.
    EXPECT_EQ(mainC, "#include \"library.h\"\r\n " + Utf8ToGbk("void sub1(){\r\n //歌曲01\r\n}\r\nvoid main(){\r\n}\r\n"));
    EXPECT_EQ(mainC.substr(0, 23), "#include \"library.h\"\r\n ");
    // 700: the work folder is open to its owner only.
    EXPECT_EQ(ReadFile(capture.path() / "mode"), "700\n");
  }
  // The capture folder keeps the last loop's files, so this is model 2's define line, followed by
  // CR LF and a space.
  EXPECT_TRUE(ReadFile(capture.path() / "library.h").starts_with("#define DEV_SELECT_8PORT_M64 \r\n "));
}

TEST_F(StandInToolChain, EditorTextFollowsTheShortIncludeLine) {
  InstallTools(kAllTools);
  // The editor's include line has no trailing space, and a compile-only build gives no avrdude
  // output.
  ASSERT_EQ(BuildEditorText(runner, window, false, 1, "int main(void){\n //中\n}\n"), BuildOutcome::Compiled);
  EXPECT_EQ(ReadFile(capture.path() / "main.c"), "#include \"library.h\"\r\n" + Utf8ToGbk("int main(void){\r\n //中\r\n}\r\n"));
  EXPECT_EQ(ReadFile(capture.path() / "library.h"), std::string(ModelDefineLine(1)) + LibraryHeaderText());
  EXPECT_EQ(window.output, std::string(kMakeOutputHeader) + "avr-gcc -c main.c\r\nmain.c: 中\r\n");
}

TEST_F(StandInToolChain, BuildStepsOneByOne) {
  InstallTools(kAllTools);
  ToolChainBuild build(runner, window);
  // No folder exists until WriteBuildFiles runs, and none is remembered after cleaning.
  EXPECT_TRUE(build.Folder().empty());
  ASSERT_TRUE(build.WriteBuildFiles(0, kEditorIncludeLine, "int x;"));
  const fs::path folder = build.Folder();
  // The work folder is made directly inside TMPDIR.
  EXPECT_EQ(folder.parent_path(), temp.path());
  const std::set<std::string> expected = {"makefile", "library.c", "library.h", "main.c"};
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(ReadFile(folder / "main.c"), "#include \"library.h\"\r\nint x;");
  EXPECT_TRUE(build.RunMake());
  EXPECT_TRUE(fs::exists(folder / "main.hex"));
  build.CleanToolChainFolder();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(build.Folder().empty());
  // Running the steps one by one shows no message in the window.
  EXPECT_TRUE(window.Messages().empty());
}

// Leaving the block destroys the build without CleanToolChainFolder, and the destructor still
// removes the folder.
TEST_F(StandInToolChain, AnUncleanedBuildRemovesItsFolderOnTheWayOut) {
  InstallTools(kAllTools);
  {
    ToolChainBuild build(runner, window);
    ASSERT_TRUE(build.WriteBuildFiles(1, kChartIncludeLine, ""));
    ASSERT_TRUE(build.RunMake());
  }
  EXPECT_TRUE(TempEmpty());
}

}  // namespace
