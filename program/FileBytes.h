#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// Whole-file reads and writes for the stored formats.

// The file's bytes, or nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);

// Writes the bytes to a new file in the target's folder and renames it over
// the target, so a failed save leaves the old file as it was. False when
// any step fails (the temporary file is then removed).
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
