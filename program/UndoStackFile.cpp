/*
 * Manages one document's undo and redo stack files. Claim opens or creates a file under the
 * per-user rules, takes an exclusive non-blocking flock on it and empties it; Release removes and
 * closes it when the object is destroyed or assigned over. Append writes at the current end with
 * pwrite and cuts back whatever it wrote when a write fails, and Read returns exact ranges with
 * pread. ClaimUndoStackFiles tries numbers in order until both files of one number are claimed.
 */
#include "program/UndoStackFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "program/DataFolder.h"
#include "program/UserFiles.h"

namespace {

// More documents than this at once would be a runaway, not a user.
constexpr int kMaxStackNumber = 1000;

}  // namespace

UndoStackFile::~UndoStackFile() { Release(); }

// The moved-from object is left with fd -1, so its destructor does nothing.
UndoStackFile::UndoStackFile(UndoStackFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

UndoStackFile& UndoStackFile::operator=(UndoStackFile&& other) noexcept {
  if (this != &other) {
    // This object's own file is removed and closed before it takes the other's.
    Release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

void UndoStackFile::Release() {
  if (fd_ < 0) return;
  // Still locked, so no other document took the name meanwhile; whatever
  // else has taken its place stays.
  if (IsUserFileStillNamed(fd_, path_)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

std::optional<UndoStackFile> UndoStackFile::Claim(const std::filesystem::path& path) {
  const int fd = OpenUserFile(path, O_RDWR | O_CREAT, 0600);
  if (fd < 0) return std::nullopt;
  // The lock must be on the file the name still leads to: a document that
  // just gave the name up removed the file it had locked.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !IsUserFileStillNamed(fd, path) || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  UndoStackFile file;
  file.fd_ = fd;
  file.path_ = path;
  return file;
}

std::uint64_t UndoStackFile::Size() const {
  struct stat info {};
  // A closed file or a failed fstat reports 0.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

bool UndoStackFile::Append(const Bytes& bytes) {
  if (fd_ < 0) return false;
  // Writing starts at the current end; each pass writes the rest, and EINTR retries.
  auto offset = static_cast<off_t>(Size());
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // The size now minus what this call wrote is the size before it: a 100-byte file with 40
      // bytes written is 140 bytes and is cut back to 100. A write of 0 bytes also ends the loop.
      Truncate(Size() - done);  // no half snapshot stays behind
      return false;
    }
    done += static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

// A closed stack counts as success.
bool UndoStackFile::Push(const Bytes& record) { return !IsOpen() || Append(record); }

std::optional<Bytes> UndoStackFile::Read(std::uint64_t offset, std::size_t count) const {
  // Comparing count with Size() - offset avoids overflow in offset + count.
  if (fd_ < 0 || offset > Size() || count > Size() - offset) return std::nullopt;
  Bytes bytes(count);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd_, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 bytes means the file ended before `count` bytes.
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

bool UndoStackFile::Truncate(std::uint64_t size) {
  return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

std::string UndoStackFileName(bool redo, int number, std::string_view prefix) {
  const std::string stem = std::string(prefix) + (redo ? "Redo" : "Undo");
  // UndoStackFileName(true, 3, "S") gives "SRedo3.tmp"; number 0 gives "SRedo.tmp".
  return number == 0 ? stem + ".tmp" : stem + std::to_string(number) + ".tmp";
}

std::string UndoStackWriteFailedMessage(const UndoStackFile& file) {
  const std::u8string path = file.Path().u8string();
  // The path's UTF-8 bytes are copied into a std::string to join the message.
  return "写入文件“" + std::string(path.begin(), path.end()) + "”时出错。";
}

UndoStackFiles ClaimUndoStackFiles(std::string_view prefix) {
  UndoStackFiles files;
  // Both files stay closed.
  if (UserDataLeftUnchanged()) return files;
  for (int number = 0; number < kMaxStackNumber; ++number) {
    std::optional<UndoStackFile> redo = UndoStackFile::Claim(UserDataFile(UndoStackFileName(true, number, prefix)));
    if (!redo) {
      // Only a failed claim at number 0 with no data folder ends the search; any other failed
      // claim moves on.
      if (number == 0 && !std::filesystem::is_directory(UserDataFolder())) break;  // nowhere to keep them
      continue;
    }
    std::optional<UndoStackFile> undo = UndoStackFile::Claim(UserDataFile(UndoStackFileName(false, number, prefix)));
    // When the undo claim fails, the claimed redo file is removed as its optional goes out of
    // scope, and the next number is tried; after kMaxStackNumber numbers both files stay closed.
    if (!undo) continue;
    files.undo = std::move(*undo);
    files.redo = std::move(*redo);
    files.number = number;
    break;
  }
  return files;
}
