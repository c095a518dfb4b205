/*
 * Checks how `UserDataFolder` chooses its directory from the environment. CORVAN_DATA_DIR wins
 * when set and non-empty. Otherwise XDG_DATA_HOME with "CorvanVX" is used, and otherwise HOME with
 * ".local/share/CorvanVX". `UserDataFile` must also create the folder. `ScopedEnv` guards restore
 * each variable afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "program/DataFolder.h"

namespace {

// Sets or unsets an environment variable for the lifetime of the guard.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before `setenv` runs, because the pointer returned by `getenv` may
    // not stay valid after the variable changes.
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the same variable twice.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(DataFolder, ChosenFromTheEnvironment) {
  struct Case {
    const char* own;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/own", "/tmp/xdg", "/home/u", "/tmp/own"},
      {nullptr, "/tmp/xdg", "/home/u", "/tmp/xdg/CorvanVX"},
      {"", "/tmp/xdg", "/home/u", "/tmp/xdg/CorvanVX"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/CorvanVX"},
      {nullptr, "", "/home/u", "/home/u/.local/share/CorvanVX"},
  };
  for (const Case& c : cases) {
    // The guards are destroyed at the end of each pass in reverse order, so every case starts from
    // the original environment.
    ScopedEnv own("CORVAN_DATA_DIR", c.own);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder().string(), c.expected) << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-");
  }
}

TEST(DataFolder, FileCreatesTheFolder) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "corvan-datafolder-test";
  // The tree is removed first, so the directory check below proves that `UserDataFile` created it.
  std::filesystem::remove_all(root);
  ScopedEnv own("CORVAN_DATA_DIR", (root / "nested").c_str());
  EXPECT_EQ(UserDataFile("vendrel.lls"), root / "nested" / "vendrel.lls");
  EXPECT_TRUE(std::filesystem::is_directory(root / "nested"));
  std::filesystem::remove_all(root);
}

}  // namespace
