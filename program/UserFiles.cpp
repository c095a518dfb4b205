/*
 * Opens, reads, saves and lists files in the per-user data folder, accepting only regular files
 * with one link owned by the effective user and never following a link at the name. Opening pairs
 * fstat on the descriptor with lstat on the name, so a name that leads to another file by the time
 * of the check fails.
 */
#include "program/UserFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>

#include "program/DataFolder.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

int OpenUserFile(const std::filesystem::path& path, int flags, mode_t mode) {
  // Not blocking: a pipe planted under the name must not hold the open up.
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  struct stat opened {};
  // A file with more than one link, another owner or any other type is closed again.
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1 ||
      opened.st_uid != ::geteuid() || !IsUserFileStillNamed(fd, path) ||
      ((flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)) {
    ::close(fd);
    // Every refusal after the open reports EPERM.
    errno = EPERM;
    return -1;
  }
  return fd;
}

bool IsUserFileStillNamed(int fd, const std::filesystem::path& path) {
  struct stat opened {};
  struct stat named {};
  // True only when the name, not followed if it is a link, leads to the same device and inode as
  // the descriptor.
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

FileRead ReadUserFile(const std::filesystem::path& path, const FileKind& kind) {
  const int fd = OpenUserFile(path, O_RDONLY);
  if (fd < 0) return {FileRead::Outcome::Unreadable, {}};
  FileRead read = ReadOpenFileOfKind(fd, kind);
  ::close(fd);
  return read;
}

bool SaveUserFile(const std::filesystem::path& path, const Bytes& bytes) {
  // While user data is left unchanged, saving succeeds without writing.
  if (UserDataLeftUnchanged()) return true;
  struct stat named {};
  // A missing name is accepted; an existing one must be a regular file, not followed if it is a
  // link.
  if (::lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return false;
  return ReplaceFileContents(path, bytes);
}

std::optional<std::filesystem::path> UserFolder(const std::filesystem::path& dataFolder,
                                                const std::filesystem::path& relative, bool create) {
  std::filesystem::path folder = dataFolder;
  for (const std::filesystem::path& part : relative) {
    // Each part must be a plain name: empty, ".", ".." and rooted parts are refused, so the result
    // stays under dataFolder.
    if (part.empty() || part == "." || part == ".." || part.has_root_path()) return std::nullopt;
    folder /= part;
    // An existing folder is accepted and then checked like a new one.
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat named {};
    // lstat makes a link in place of a folder fail.
    if (::lstat(folder.c_str(), &named) != 0 || !S_ISDIR(named.st_mode) || named.st_uid != ::geteuid()) {
      return std::nullopt;
    }
  }
  return folder;
}

std::vector<std::string> UserFileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    struct stat named {};
    // fstatat relative to the open folder, without following links, keeps only regular files; "."
    // and ".." are directories and drop out.
    if (::fstatat(fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(named.st_mode)) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  return names;
}
