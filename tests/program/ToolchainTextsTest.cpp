/*
 * Checks the embedded tool-chain texts and builds with them. The stored makefiles, library sources
 * and header must equal the bitwise complement of the concatenated resource files. Models 0 and 1
 * share texts and model 2 differs. The define line that heads the header has a fixed form. A
 * parameterized test writes makefile, library.c, library.h and a main.c that uses every statement
 * template, every variable and every named port. It then runs make with avr-gcc for each model and
 * expects a clean build and clean-up, skipping when the tools are not on PATH.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "program/BlockKinds.h"
#include "program/Gbk.h"
#include "program/Ports.h"
#include "program/ToolchainTexts.h"
#include "program/Variables.h"

// The process environment, passed on to posix_spawnp so that make inherits PATH.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// An unreadable file gives an empty string, which the caller catches with ASSERT_FALSE on the
// text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes CR LF pairs unchanged.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

// ---- stored form ----

TEST(ToolchainTexts, StoredComplementedAndComplementedBack) {
  // The resource directory comes from a compile-time macro.
  const fs::path dir = CORVAN_TOOLCHAIN_DIR;
  struct Case {
    const StoredText* stored;
    // The order matters: the stored text is these files joined in this order.
    std::vector<const char*> files;  // the resource files the text is made of
  };
  const Case cases[] = {
      {&kStoredMakefileM16, {"makefile-m16.mk", "makefile-common.mk"}},
      {&kStoredMakefileM64, {"makefile-m64.mk", "makefile-common.mk"}},
      {&kStoredLibraryM16, {"library-common.c", "library-m16.c"}},
      {&kStoredLibraryM64, {"library-common.c", "library-m64.c"}},
      {&kStoredLibraryHeader, {"library.h"}},
  };
  for (const auto& c : cases) {
    std::string text;
    for (const char* file : c.files) text += ReadFile(dir / file);
    ASSERT_FALSE(text.empty()) << c.files.front();
    ASSERT_EQ(c.stored->size, text.size()) << c.files.front();
    // Byte by byte, so a mismatch names its offset. For example, 'M' (0x4D) must be stored as
    // 0xB2.
    for (std::size_t i = 0; i < text.size(); ++i) {
      ASSERT_EQ(c.stored->bytes[i], static_cast<unsigned char>(~text[i])) << c.files.front() << " byte " << i;
    }
    EXPECT_EQ(Uncomplemented(*c.stored), text);
  }
}

// Models 0 and 1 get identical texts and model 2 differs. The makefiles must use bare LF line
// ends, because no '\r' may appear.
TEST(ToolchainTexts, TextsPerModel) {
  EXPECT_EQ(MakefileText(0), MakefileText(1));
  EXPECT_EQ(LibrarySourceText(0), LibrarySourceText(1));
  EXPECT_NE(MakefileText(1), MakefileText(2));
  EXPECT_NE(LibrarySourceText(1), LibrarySourceText(2));
  EXPECT_NE(MakefileText(0).find("MCU = atmega16\n"), std::string::npos);
  EXPECT_NE(MakefileText(2).find("MCU = atmega64\n"), std::string::npos);
  for (int model = 0; model < 3; ++model) {
    EXPECT_EQ(MakefileText(model).find('\r'), std::string::npos) << model;
  }
}

// Each line ends in CR LF followed by one blank. For example, 8 for "#define ", 16 for the name,
// then blank, CR, LF and blank make 28. The M64 name adds 4, giving 32.
TEST(ToolchainTexts, DefineLines) {
  EXPECT_EQ(ModelDefineLine(0), "#define DEV_SELECT_5PORT \r\n ");
  EXPECT_EQ(ModelDefineLine(1), "#define DEV_SELECT_8PORT \r\n ");
  EXPECT_EQ(ModelDefineLine(2), "#define DEV_SELECT_8PORT_M64 \r\n ");
  EXPECT_EQ(ModelDefineLine(0).size(), 28u);
  EXPECT_EQ(ModelDefineLine(1).size(), 28u);
  EXPECT_EQ(ModelDefineLine(2).size(), 32u);
}

// ---- building a program that uses every statement ----

// Fills the %s and %d of a statement template in order.
std::string Fill(std::string_view templ, const std::vector<std::string>& args) {
  // Any %s or %d takes the next argument in order. A missing argument becomes "?", and the count
  // check below then fails the test. Any other % is copied unchanged.
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] == '%' && i + 1 < templ.size() && (templ[i + 1] == 's' || templ[i + 1] == 'd')) {
      out += next < args.size() ? args[next] : std::string("?");
      ++next;
      ++i;
    } else {
      out += templ[i];
    }
  }
  EXPECT_EQ(next, args.size()) << templ;
  return out;
}

// A program text as the generator lays it out: one blank per level.
class ProgramText {
 public:
  // Each line is indented by one blank per level.
  void Line(std::string_view text) { text_ += std::string(level_, ' ') + std::string(text); }
  void Statement(std::int32_t kind, const std::vector<std::string>& args) { Line(Fill(GetBlockTemplate(kind), args)); }
  void Open(std::int32_t kind, const std::vector<std::string>& args) {
    Statement(kind, args);
    ++level_;
  }
  // The "}else{" line is written one level out, between the two branches.
  void Else() {
    --level_;
    Line("}else{\r\n");
    ++level_;
  }
  // A do-loop passes its end template here in place of a bare brace.
  void Close(std::string_view closing = "}\r\n") {
    --level_;
    Line(closing);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  // Starts at 1 because every statement sits inside the start block's braces.
  int level_ = 1;
};

// Slot 0 is named for every table and model, as NamedEntriesPerModel shows.
std::string FirstPort(PortTable table, int model) { return std::string(PortName(table, model, 0)); }

std::string ProgramUsingEveryStatement(int model) {
  const std::string d = FirstPort(PortTable::Digital, model);
  const std::string o = FirstPort(PortTable::Output, model);
  const std::string a = FirstPort(PortTable::Analog, model);
  const std::string e = FirstPort(PortTable::Extended, model);
  // Analog slot 7 is the last of the eight analog names that every model has.
  const std::string serial = std::string(PortName(PortTable::Analog, model, 7));

  // Two sub-programs; the first calls the second, which is defined after it.
  std::string text = "void sub1(){\r\n " + Fill(GetBlockTemplate(BLOCK_CALL), {"2"}) + "}\r\n";
  text += "void sub2(){\r\n " + Fill(GetBlockTemplate(BLOCK_DELAY_10MS), {}) + "}\r\n";

  ProgramText p;
  // Sensors and outputs on the model's first port of their table.
  for (const std::int32_t kind : {0, 1, 38, 53, 61, 71}) p.Statement(kind, {d, "3"});
  for (const std::int32_t kind : {2, 3, 31, 41, 42, 43, 44, 45, 46, 48, 49}) p.Statement(kind, {d});
  for (const std::int32_t kind : {33, 66, 60}) p.Statement(kind, {o, "2"});
  p.Statement(36, {o});
  for (const std::int32_t kind : {34, 47, 50, 51, 52, 56, 68}) p.Statement(kind, {a});
  for (const std::int32_t kind : {35, 70, 62}) p.Statement(kind, {a, "1"});
  for (const std::int32_t kind : {64, 65, 67, 69}) p.Statement(kind, {serial, "0"});
  p.Statement(63, {"115200"});
  p.Statement(63, {"9600"});
  p.Statement(17, {});
  p.Statement(4, {"100", "int_1"});
  p.Statement(5, {"int_2", "-10"});
  p.Statement(6, {});
  p.Statement(7, {"100", "1500"});
  p.Statement(7, {"int_1", "int_2*1000"});
  p.Statement(8, {"-100", "90"});
  p.Statement(8, {"int_3", "int_4"});
  p.Statement(9, {o, "13", "8", "1", "1"});
  p.Statement(9, {o, "0", "4", "0", "7"});
  p.Statement(32, {e});
  for (const std::int32_t kind : {10, 11, 12, 39, 40}) p.Statement(kind, {e, "1"});
  p.Statement(14, {});
  p.Statement(15, {});
  p.Statement(16, {"250"});
  p.Statement(16, {"int_5*1000"});
  p.Statement(37, {"3", "int_6"});
  p.Statement(54, {o, "time_1"});
  p.Statement(55, {o, "24", "歌曲01"});  // stored as GBK
  p.Statement(57, {o, "2", "9", "int_7"});
  p.Statement(58, {"1"});
  p.Line("Motor(M2,-50);\r\n");  // a code block may name the motors

  // Every variable, by its C name.
  for (const VariableRow& row : VariableTable()) {
    p.Statement(BLOCK_ASSIGN, {"int_8", std::string(row.cName) + "+1"});
    p.Statement(BLOCK_ASSIGN, {std::string(row.cName), "int_8*2"});
  }

  // Every port name of the model's tables, blanks included.
  struct Use {
    PortTable table;
    std::int32_t kind;
  };
  // Every non-empty name of each table, including the indented sub-port names, is used once.
  for (const Use use : {Use{PortTable::Digital, BLOCK_TRACK_SENSOR}, Use{PortTable::Output, BLOCK_COLOR_LED},
                        Use{PortTable::Analog, BLOCK_ADC}, Use{PortTable::Extended, BLOCK_OUTPUT}}) {
    for (int port = 0; port < PortSlotsPerModel(use.table); ++port) {
      const std::string_view name = PortName(use.table, model, port);
      if (!name.empty()) p.Statement(use.kind, {std::string(name), "1"});
    }
  }

  // Structures.
  p.Open(BLOCK_IF, {"int_1>3&&red_1==1"});
  p.Statement(BLOCK_DELAY_100MS, {});
  p.Else();
  p.Statement(BLOCK_DELAY_10MS, {});
  p.Close();
  p.Open(BLOCK_WHILE, {"int_1<10"});
  p.Statement(BLOCK_ASSIGN, {"int_1", "int_1+1"});
  p.Statement(BLOCK_CONTINUE, {});
  p.Close();
  p.Open(BLOCK_FOR, {"1", "1", "int_9", "1"});
  p.Open(BLOCK_FOR, {"2", "2", "10", "2"});
  p.Statement(BLOCK_BREAK, {});
  p.Close();
  p.Close();
  p.Open(BLOCK_DO, {});
  p.Statement(BLOCK_ASSIGN, {"int_2", "int_2-1"});
  p.Close(Fill(GetBlockTemplate(BLOCK_DO_END), {"int_2>0"}));
  p.Open(BLOCK_FOREVER, {});
  p.Statement(BLOCK_TIMER, {});
  p.Close();

  // The start template is followed by init_devices and two locals, then the body and its closing
  // brace. The whole text is converted to GBK, so the CJK song name reaches the compiler as GBK
  // bytes.
  text += std::string(GetBlockTemplate(BLOCK_START)) + " init_devices();\r\n int i1;\r\n int i2;\r\n" + p.text() + "}\r\n";
  return Utf8ToGbk(text);
}

// Splits PATH on ':', skipping empty entries, and needs execute permission on the file itself.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

// Runs args[0] found through PATH, with its standard output and standard error both on one pipe.
// The exit code stays -1 if the pipe or the spawn fails, or if the child does not exit normally.
RunResult RunProcess(const std::vector<std::string>& args) {
  RunResult result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, the read end is closed and the write end is duplicated onto descriptors 1 and 2,
  // then closed.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or read below would never see end-of-file.
  close(fds[1]);
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(fds[0]);
  return result;
}

class ScopedTempDir {
 public:
  // mkdtemp fills in the X's in place. On failure path_ stays empty, which the test asserts
  // against.
  ScopedTempDir() {
    std::string pattern = (fs::temp_directory_path() / "corvan-build-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScopedTempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // Copying is deleted so that only one object ever removes the folder.
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The parameter is the model number.
class ToolchainBuild : public testing::TestWithParam<int> {};

TEST_P(ToolchainBuild, EveryStatementCompilesWithoutWarnings) {
  if (!OnPath("avr-gcc") || !OnPath("make")) GTEST_SKIP() << "no AVR tool chain on PATH";
  const int model = GetParam();
  const ScopedTempDir dir;
  ASSERT_FALSE(dir.path().empty());
  // The four files as the build writes them.
  WriteFile(dir.path() / "makefile", MakefileText(model));
  WriteFile(dir.path() / "library.c", LibrarySourceText(model));
  WriteFile(dir.path() / "library.h", std::string(ModelDefineLine(model)) + LibraryHeaderText());
  WriteFile(dir.path() / "main.c", "#include \"library.h\"\r\n " + ProgramUsingEveryStatement(model));

  // The build must succeed with no "warning:" in the combined output, and must leave main.hex and
  // the .dep folder.
  const RunResult make = RunProcess({"make", "-C", dir.path().string(), "all"});
  EXPECT_EQ(make.exitCode, 0) << make.output;
  EXPECT_EQ(make.output.find("warning:"), std::string::npos) << make.output;
  ASSERT_TRUE(fs::exists(dir.path() / "main.hex")) << make.output;
  EXPECT_GT(fs::file_size(dir.path() / "main.hex"), 0u);
  EXPECT_TRUE(fs::is_directory(dir.path() / ".dep"));

  // clean must remove both outputs again.
  const RunResult clean = RunProcess({"make", "-C", dir.path().string(), "clean"});
  EXPECT_EQ(clean.exitCode, 0) << clean.output;
  EXPECT_FALSE(fs::exists(dir.path() / "main.hex"));
  EXPECT_FALSE(fs::exists(dir.path() / ".dep"));
}

INSTANTIATE_TEST_SUITE_P(Models, ToolchainBuild, testing::Values(0, 1, 2));

}  // namespace
