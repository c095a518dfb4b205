#include "program/FileBytes.h"

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Creates a file of a fresh name beside `target` ("x": never an existing one).
FilePtr CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& tempPath) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = target;
    tempPath += ".tmp" + std::to_string(random());
    if (std::FILE* file = std::fopen(tempPath.c_str(), "wbx")) return FilePtr(file);
  }
  return nullptr;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path tempPath;
  FilePtr file = CreateTempBeside(path, tempPath);
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  written = std::fflush(file.get()) == 0 && written;
  written = std::fclose(file.release()) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(tempPath, path, error);
  if (!written || error) {
    std::filesystem::remove(tempPath, error);
    return false;
  }
  return true;
}
