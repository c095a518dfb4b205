#pragma once

#include <filesystem>
#include <string_view>

#include "tools/corvan-tool/Commands.h"

// `resave IN OUT`: reads a stored file through the system's own reader and
// writes it through its own writer; the input's extension chooses the
// format. Exit codes: 0 done, 1 the output could not be written, 2 the input
// could not be read (nothing is written then).
struct ResaveFormat {
  std::string_view extension;
  int (*resave)(const std::filesystem::path& in, const std::filesystem::path& out);
};

int ResaveProgramFile(const std::filesystem::path& in, const std::filesystem::path& out);
int ResaveFieldFile(const std::filesystem::path& in, const std::filesystem::path& out);
int ResaveSensorLayoutFile(const std::filesystem::path& in, const std::filesystem::path& out);
int ResaveMapTemplateFile(const std::filesystem::path& in, const std::filesystem::path& out);

int RunResave(CommandArgs args);
