/*
 * Reads and writes whole files. A write fills a randomly named temporary file beside the target
 * and renames it over the target only after the bytes were written and the file closed without
 * error.
 */
#include "program/AtomicFile.h"

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace {

// A name beside the target that no other writer picks at the same time.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path) {
  std::random_device random;
  static const char* digits = "0123456789abcdef";
  std::string suffix = ".tmp";
  // Eight hex digits, each from the low four bits of a random_device draw, form the suffix.
  for (int i = 0; i < 8; ++i) suffix += digits[random() & 15];
  return path.string() + suffix;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path temp = TemporaryNameBeside(path);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code error;
  // When the rename fails, the temporary file is removed and the target is not renamed over.
  std::filesystem::rename(temp, path, error);
  if (!error) return true;
  std::filesystem::remove(temp, error);
  return false;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only a bad stream counts as failure; reaching the end of the file is the normal stop.
  if (in.bad()) return std::nullopt;
  return bytes;
}
