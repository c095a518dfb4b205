#include "program/DataFolder.h"

#include <cstdlib>

namespace {

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder() {
  if (const char* dir = NonEmptyEnv("CORVAN_DATA_DIR")) return dir;
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "CorvanVX";
  const char* home = NonEmptyEnv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local" / "share" / "CorvanVX";
}
