#pragma once

#include <filesystem>
#include <string_view>

#include "tools/corvan-tool/Commands.h"

// `resave FILE`: reads a stored file and writes it back as the system
// writes it; the file's extension chooses its format. Exit codes: 0 done,
// 1 the file could not be written, 2 the file could not be read.
struct ResaveFormat {
  std::string_view extension;
  int (*resave)(const std::filesystem::path& path);
};

int ResaveFieldFile(const std::filesystem::path& path);
int ResaveSensorLayoutFile(const std::filesystem::path& path);

int RunResave(CommandArgs args);
