#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "toolchain/ChildProcess.h"
#include "tests/toolchain/BuildTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace build_test;

struct Ran {
  bool started = false;
  std::string output;
  int exitCode = -1;
};

Ran RunToEnd(const std::vector<std::string>& args, const fs::path& folder) {
  Ran ran;
  ChildProcess child;
  ran.started = child.Start(args, folder);
  if (!ran.started) return ran;
  while (const auto chunk = child.ReadChunk()) {
    EXPECT_LE(chunk->size(), ChildProcess::kChunkSize);
    ran.output += *chunk;
  }
  ran.exitCode = child.Wait();
  return ran;
}

class ChildProcessTest : public testing::Test {
 protected:
  TempFolder tools;
  TempFolder work;
  ScopedEnv path{"PATH", tools.path().string()};
};

TEST_F(ChildProcessTest, ArgumentsFolderInputAndMergedOutput) {
  // Arguments arrive one by one, untouched by any shell; standard input is
  // empty; both output streams land in the one pipe.
  WriteScript(tools.path() / "tool",
              "for a in \"$@\"; do echo \"[$a]\"; done\n"
              "/bin/pwd\n"
              "/bin/cat\n"
              "echo to-stderr >&2\n"
              "exit 3\n");
  const Ran ran = RunToEnd({"tool", "a b", "$HOME", ";", "*"}, work.path());
  ASSERT_TRUE(ran.started);
  EXPECT_EQ(ran.output, "[a b]\n[$HOME]\n[;]\n[*]\n" + fs::canonical(work.path()).string() + "\nto-stderr\n");
  EXPECT_EQ(ran.exitCode, 3);
}

// The tools run in the C locale whatever ours is; the rest of our
// environment goes along.
TEST_F(ChildProcessTest, ToolsRunInTheCLocale) {
  const ScopedEnv locale{"LC_ALL", "C.UTF-8"};
  const ScopedEnv language{"LANG", "zh_CN.UTF-8"};
  const ScopedEnv other{"CORVAN_TEST_VALUE", "kept"};
  WriteScript(tools.path() / "tool", "echo \"$LC_ALL $LANG $CORVAN_TEST_VALUE\"\n");
  const Ran ran = RunToEnd({"tool"}, work.path());
  ASSERT_TRUE(ran.started);
  EXPECT_EQ(ran.output, "C zh_CN.UTF-8 kept\n");
}

TEST_F(ChildProcessTest, OutputLongerThanAChunk) {
  WriteScript(tools.path() / "tool", "i=0; while [ $i -lt 500 ]; do echo 0123456789; i=$((i+1)); done\n");
  const Ran ran = RunToEnd({"tool"}, work.path());
  EXPECT_EQ(ran.output.size(), 5500u);
  EXPECT_EQ(ran.exitCode, 0);
}

TEST_F(ChildProcessTest, ToolsComeFromPathOnly) {
  WriteScript(work.path() / "here", "exit 0\n");
  std::ofstream(tools.path() / "plain") << "not executable";
  fs::create_directory(tools.path() / "folder");
  EXPECT_FALSE(RunToEnd({"here"}, work.path()).started);             // the working folder is not searched
  EXPECT_FALSE(RunToEnd({"plain"}, work.path()).started);            // not executable
  EXPECT_FALSE(RunToEnd({"folder"}, work.path()).started);           // not a file
  EXPECT_FALSE(RunToEnd({(work.path() / "here").string()}, work.path()).started);  // no paths
  EXPECT_FALSE(RunToEnd({}, work.path()).started);
  {
    const ScopedEnv emptyEntries("PATH", ":" + tools.path().string() + ":");
    const ScopedEnv moved("PWD", work.path().string());
    EXPECT_FALSE(FindOnPath("here"));
  }
  WriteScript(tools.path() / "tool", "exit 0\n");
  EXPECT_EQ(FindOnPath("tool"), tools.path() / "tool");
  EXPECT_EQ(RunToEnd({"tool"}, work.path()).exitCode, 0);
}

TEST_F(ChildProcessTest, ARelativePathFolderIsOursNotTheToolsWorkingFolder) {
  // Seen from the tool's working folder the relative folder names another place.
  const fs::path relative = fs::relative(tools.path(), fs::current_path());
  ASSERT_TRUE(relative.is_relative());
  WriteScript(tools.path() / "tool", "echo found\n");
  const ScopedEnv relativePath("PATH", relative.string());
  const std::optional<fs::path> found = FindOnPath("tool");
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->is_absolute());
  EXPECT_EQ(fs::canonical(*found), fs::canonical(tools.path() / "tool"));
  const Ran ran = RunToEnd({"tool"}, work.path());
  ASSERT_TRUE(ran.started);
  EXPECT_EQ(ran.output, "found\n");
}

TEST_F(ChildProcessTest, MissingWorkingFolderIsAStartFailure) {
  WriteScript(tools.path() / "tool", "exit 0\n");
  EXPECT_FALSE(RunToEnd({"tool"}, work.path() / "gone").started);
}

// Running, not merely a zombie that nobody has reaped yet.
bool ProcessAlive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t state = line.rfind(')');
  return state != std::string::npos && state + 2 < line.size() && line[state + 2] != 'Z';
}

TEST_F(ChildProcessTest, KillEndsTheChildAndWhatItStarted) {
  // The tool starts a helper of its own and hangs.
  WriteScript(tools.path() / "tool", "/bin/sleep 300 &\necho $!\nwait\n");
  ChildProcess child;
  ASSERT_TRUE(child.Start({"tool"}, work.path()));
  const auto first = child.ReadChunk();
  ASSERT_TRUE(first);
  const pid_t helper = std::stoi(*first);
  EXPECT_TRUE(ProcessAlive(helper));
  child.Kill();
  EXPECT_FALSE(child.ReadChunk());  // the pipe closes with them
  EXPECT_EQ(child.Wait(), -1);
  // The helper is gone once its parent (init or a subreaper) reaped it.
  for (int i = 0; i < 200 && ProcessAlive(helper); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(ProcessAlive(helper));
}

TEST_F(ChildProcessTest, AChildStillRunningIsKilledWithItsObject) {
  WriteScript(tools.path() / "tool", "echo $$\nexec /bin/sleep 300\n");
  pid_t pid = -1;
  {
    ChildProcess child;
    ASSERT_TRUE(child.Start({"tool"}, work.path()));
    const auto first = child.ReadChunk();
    ASSERT_TRUE(first);
    pid = std::stoi(*first);
    EXPECT_TRUE(ProcessAlive(pid));
  }
  EXPECT_FALSE(ProcessAlive(pid));
}

}  // namespace
