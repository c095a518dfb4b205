/*
 * Helpers shared by the build tests: reading a file whole, writing a runnable shell script,
 * setting an environment variable for one scope, and a BuildWindow that logs each call as one text
 * line so a test can compare the sequence.
 */
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "toolchain/ToolChainBuild.h"

namespace build_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds a shebang line and sets the permissions to exactly owner read, write and execute, so the
// script can be run as a tool.
inline void WriteScript(const fs::path& path, const std::string& body) {
  std::ofstream(path, std::ios::binary) << "#!/bin/sh\n" << body;
  fs::permissions(path, fs::perms::owner_all);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // Keeps the old value, or none if unset, so the destructor can restore or unset it; only the
  // name pointer is kept, so the name must outlive the object.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Everything the build shows, in order, one line per call.
class RecordingWindow : public BuildWindow {
 public:
  // Returns answerYes, which a test sets before the build asks.
  bool AskYesNo(std::string_view question) override {
    log.push_back("ask " + std::string(question));
    return answerYes;
  }
  void ShowMessage(std::string_view text) override { log.push_back("message " + std::string(text)); }
  void OpenProgress() override { log.push_back("open"); }
  void SetProgress(int percent) override { log.push_back("progress " + std::to_string(percent)); }
  void CloseProgress() override { log.push_back("close"); }
  // Logs only that output was replaced; AppendOutput logs nothing, so the log shows resets but not
  // each append.
  void SetOutputText(std::string_view text) override {
    log.push_back("output");
    output = text;
  }
  void AppendOutput(std::string_view text) override { output += text; }

  // Strips the eight-character "message " prefix from each logged message, keeping their order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const std::string& line : log) {
      if (line.starts_with("message ")) messages.push_back(line.substr(8));
    }
    return messages;
  }

  bool answerYes = true;
  std::vector<std::string> log;
  std::string output;
};

}  // namespace build_test
