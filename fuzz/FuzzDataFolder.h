#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// The fuzz targets' documents keep their undo stacks in a folder of their
// own, made once per run and removed when the run ends.
inline void UseFreshDataFolder() {
  static std::string folder = "/tmp/corvan-fuzz-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return;
  setenv("CORVAN_DATA_DIR", folder.c_str(), 1);
  atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}
