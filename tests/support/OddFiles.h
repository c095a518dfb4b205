#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Files that are no document, each as an open command might be given it
// under a document's name: ones that cannot be read at all, and ones that
// read but hold no document of the kind.
enum class OddFile {
  Fifo,              // no writer: a blocking open would wait for ever
  Folder,
  DevZero,           // a link to /dev/zero, a device that never ends
  ReadError,         // a link to /proc/self/mem: opens, and fails its first read
  NoPermission,      // mode 000
  Empty,
  SparseZeros,       // 2 GB of zero bytes, none of them on disk
  SparseBehindHead,  // a real document's first bytes, then zeros up to 2 GB
  Truncated,         // a real document cut in half
};

struct OddFileCase {
  const char* name;
  OddFile file;
  bool readable;  // false: nothing of it can be read
};

inline constexpr OddFileCase kOddFiles[] = {
    {"FIFO", OddFile::Fifo, false},
    {"folder", OddFile::Folder, false},
    {"/dev/zero", OddFile::DevZero, false},
    {"read error", OddFile::ReadError, false},
    {"no permission", OddFile::NoPermission, false},
    {"empty", OddFile::Empty, true},
    {"2 GB of zeros", OddFile::SparseZeros, true},
    {"2 GB behind a real head", OddFile::SparseBehindHead, true},
    {"truncated", OddFile::Truncated, true},
};

inline constexpr std::uint64_t kSparseFileBytes = std::uint64_t{2} << 30;

// Makes the odd file at `path`; `document` is a real document of the kind,
// whose bytes the head and truncated forms take. Returns why the file
// cannot stand for its case here (no permission stops no read by root),
// or nothing when it was made.
inline std::optional<std::string> MakeOddFile(OddFile file, const std::filesystem::path& path,
                                              const std::vector<std::uint8_t>& document) {
  const auto write = [&path](const std::uint8_t* data, std::size_t size, std::uint64_t length) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && (size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size)) &&
              ::ftruncate(fd, static_cast<off_t>(length)) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    return ok ? std::optional<std::string>() : std::optional<std::string>("cannot write " + path.string());
  };
  std::error_code error;
  switch (file) {
    case OddFile::Fifo:
      if (::mkfifo(path.c_str(), 0600) != 0) return "cannot make a FIFO";
      return std::nullopt;
    case OddFile::Folder:
      if (!std::filesystem::create_directory(path, error)) return "cannot make a folder";
      return std::nullopt;
    case OddFile::DevZero:
    case OddFile::ReadError:
      std::filesystem::create_symlink(file == OddFile::DevZero ? "/dev/zero" : "/proc/self/mem", path, error);
      if (error) return "cannot make a link";
      return std::nullopt;
    case OddFile::NoPermission:
      if (::geteuid() == 0) return "permissions do not stop root from reading a file";
      if (auto failed = write(document.data(), document.size(), document.size())) return failed;
      if (::chmod(path.c_str(), 0) != 0) return "cannot take the permissions away";
      return std::nullopt;
    case OddFile::Empty:
      return write(nullptr, 0, 0);
    case OddFile::SparseZeros:
      return write(nullptr, 0, kSparseFileBytes);
    case OddFile::SparseBehindHead:
      return write(document.data(), document.size(), kSparseFileBytes);
    case OddFile::Truncated:
      return write(document.data(), document.size() / 2, document.size() / 2);
  }
  return "unknown case";
}
