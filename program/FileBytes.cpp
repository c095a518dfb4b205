#include "program/FileBytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

// "<name>.tmp<pid>-<n>": the temporary file of a save of <name> by that
// process.
std::string TemporaryName(const std::string& name, pid_t pid, int attempt) {
  return name + std::string(kTemporaryMark) + std::to_string(pid) + "-" + std::to_string(attempt);
}

// The process that left a temporary file of the name, or none when the
// entry is not one.
std::optional<pid_t> TemporaryOwner(std::string_view entry, std::string_view name) {
  if (!entry.starts_with(name) || !entry.substr(name.size()).starts_with(kTemporaryMark)) return std::nullopt;
  const std::string_view rest = entry.substr(name.size() + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) {
    return std::nullopt;
  }
  const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
  if (pid <= 0) return std::nullopt;
  return pid;
}

// A save killed between writing its temporary file and the rename leaves
// the temporary file behind; a later save of the same file removes those
// whose process no longer runs.
void RemoveAbandonedTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  const std::string name = target.filename().string();
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return;
  }
  const pid_t self = ::getpid();
  while (const dirent* entry = ::readdir(dir)) {
    const std::optional<pid_t> owner = TemporaryOwner(entry->d_name, name);
    if (!owner || *owner == self) continue;
    if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;  // it runs (or may: another user's)
    ::unlinkat(dirFd, entry->d_name, 0);
  }
  ::closedir(dir);
}

// Opens a new file of its own beside the target. Its mode is the usual one
// for new files (the umask applies), or the target's own when the target is
// a regular file: never that of a file a link at the name points to.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
  const std::filesystem::path folder = target.parent_path();
  const std::string name = target.filename().string();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = folder / TemporaryName(name, ::getpid(), attempt);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat existing {};
      if (::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(fd, existing.st_mode & 07777);
      }
      created = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool WriteAll(int fd, const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not
// undo a save that has already replaced the file.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Where a chain of symbolic links at `path` ends: the path itself when it is
// no link; none for a chain that does not end (a loop).
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

// A file whose contents may be replaced: a new name, or a regular file that
// this user may write and that is not marked read-only (no write permission
// for anyone stops even a user whom permissions do not stop).
bool MayReplace(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode) && (info.st_mode & 0222) != 0 &&
         ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Reads into `bytes` from `done` until it is full or the file ends; false
// on a read error (a folder, say, or a file the system cannot read).
bool ReadUpTo(int fd, Bytes& bytes, std::size_t& done) {
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileRead ReadOpenFileOfKind(int fd, const FileKind& kind) {
  const FileRead unreadable{FileRead::Outcome::Unreadable, {}};
  const FileRead notOfKind{FileRead::Outcome::NotOfKind, {}};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return unreadable;
  // The head first, on its own: a file of another kind is refused after a
  // few bytes, whatever its size.
  Bytes bytes(kind.headBytes);
  std::size_t done = 0;
  if (!ReadUpTo(fd, bytes, done)) return unreadable;
  if (kind.RefusesHead(std::span(bytes).first(done))) return notOfKind;
  // The size the file reports only sizes the buffer (a file in /proc
  // reports none, one being written grows): the bound holds for what is
  // read.
  const auto reported = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  if (kind.RefusesSize(reported)) return notOfKind;
  // One byte more than expected shows the end without a second read.
  bytes.resize(static_cast<std::size_t>(std::max<std::uint64_t>(reported, done) + 1));
  for (;;) {
    if (!ReadUpTo(fd, bytes, done)) return unreadable;
    if (done < bytes.size()) break;  // the end
    if (kind.RefusesSize(done)) return notOfKind;
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{done} * 2, kind.maxBytes + 1)));
  }
  bytes.resize(done);
  return {FileRead::Outcome::Read, std::move(bytes)};
}

FileRead ReadFileOfKind(const std::filesystem::path& path, const FileKind& kind) {
  // Not blocking: opening a FIFO for reading would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {FileRead::Outcome::Unreadable, {}};
  FileRead read = ReadOpenFileOfKind(fd, kind);
  ::close(fd);
  return read;
}

std::optional<Bytes> ReadFileBytes(const std::filesystem::path& path) {
  constexpr FileKind kAnySize{static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())};
  FileRead read = ReadFileOfKind(path, kAnySize);
  if (!read) return std::nullopt;
  return std::move(read.bytes);
}

bool ReplaceFileContents(const std::filesystem::path& path, const Bytes& bytes) {
  RemoveAbandonedTemporaries(path);
  std::filesystem::path temporary;
  const int fd = CreateTemporaryBeside(path, temporary);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

bool SaveDocumentFile(const std::filesystem::path& path, const Bytes& bytes) {
  const std::optional<std::filesystem::path> target = FollowLinks(path);
  return target && MayReplace(*target) && ReplaceFileContents(*target, bytes);
}
