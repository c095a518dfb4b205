#pragma once

#include <filesystem>
#include <optional>

#include "program/Archive.h"

// Whole-file reads and writes for the document files.

std::optional<Bytes> ReadFileBytes(const std::filesystem::path& path);

// Writes a temporary file in the target's folder, flushes it to disk and
// renames it over the target, so that a failed save never damages the file
// that was there. False on any failure; the temporary file is then removed.
bool ReplaceFileContents(const std::filesystem::path& path, const Bytes& bytes);
