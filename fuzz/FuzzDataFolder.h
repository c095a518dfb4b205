#pragma once

#include <stdlib.h>

#include <string>

// The fuzz targets' documents keep their undo stacks in a folder of their
// own, made once per run.
inline void UseFreshDataFolder() {
  std::string pattern = "/tmp/corvan-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) setenv("CORVAN_DATA_DIR", pattern.c_str(), 1);
}
