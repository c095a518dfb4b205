#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The full path of a program in one of the folders of PATH; none when no
// folder holds an executable file of that name.
std::optional<std::filesystem::path> FindOnPath(std::string_view program);

// A tool run as a child process: found on PATH, given its arguments as a
// list (no shell), our environment in the C locale (messages in ASCII),
// standard input /dev/null, standard output and standard error merged into
// one pipe, its working folder given. It leads a process
// group of its own, so that killing it ends the processes it started too
// (make's compiler runs). A child still running when the object goes away
// is killed.
class ChildProcess {
 public:
  static constexpr std::size_t kChunkSize = 1024;

  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False when the tool is not on PATH or cannot be started.
  bool Start(const std::vector<std::string>& args, const std::filesystem::path& folder);

  // The read end of the output pipe, for waiting on it; -1 when closed.
  int OutputFd() const { return output_; }
  // The next piece of output, up to kChunkSize bytes; it waits for output
  // when none is there. None once the pipe is closed (the output ended).
  std::optional<std::string> ReadChunk();

  // Waits for the end; the exit code, or -1 when a signal ended the child
  // (or no child ran).
  int Wait();
  // Ends the child and everything it started.
  void Kill();

 private:
  void CloseOutput();

  pid_t pid_ = -1;  // -1 once reaped
  int output_ = -1;
  int exitCode_ = -1;
};
