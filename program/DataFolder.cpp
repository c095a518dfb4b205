/*
 * Finds the per-user data folder from the environment, with fallbacks, and builds file paths
 * inside it. The folder is created unless a process-wide flag says to leave user data alone; once
 * set, that flag is never cleared.
 */
#include "program/DataFolder.h"

#include <atomic>
#include <cstdlib>
#include <system_error>

namespace {

// Atomic, so any thread may set or read it.
std::atomic<bool> g_leaveUnchanged{false};

// An environment variable that is set and not empty.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as unset, and the lookup falls through to the next
  // choice.
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path UserDataFolder() {
  if (const char* own = Variable("CORVAN_DATA_DIR")) return own;
  if (const char* xdg = Variable("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "CorvanVX";
  const char* home = Variable("HOME");
  // Without HOME the path is relative to the working directory.
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "CorvanVX";
}

std::filesystem::path UserDataFile(const std::filesystem::path& name) {
  const std::filesystem::path folder = UserDataFolder();
  if (!UserDataLeftUnchanged()) {
    std::error_code ignored;
    // A failure to create the folder is ignored; the path is returned all the same.
    std::filesystem::create_directories(folder, ignored);
  }
  return folder / name;
}

void LeaveUserDataUnchanged() { g_leaveUnchanged = true; }

bool UserDataLeftUnchanged() { return g_leaveUnchanged; }
