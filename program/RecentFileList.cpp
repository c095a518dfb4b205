/*
 * Keeps two global recent-file lists, newest first and capped at kMaxEntries, and moves them to
 * and from per-user files. Adding first removes any entry equal to the path when ASCII letters are
 * compared without case, then inserts at the front and cuts the tail. Loading goes through a
 * size-limited user-file read and an archive reader, and an archive error leaves the list empty.
 */
#include "program/RecentFileList.h"

#include <algorithm>

#include "program/UserFiles.h"

RecentFileList g_recentProgramFiles;
RecentFileList g_recentFieldFiles;

namespace {

// Lower-cases A-Z only; every byte of a multi-byte character is >= 0x80 in
// UTF-8 and stays as it is.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// A list holds at most ten paths of at most 4,096 bytes each, some 40 KB;
// a list file beyond 1 MiB was never written by this program.
constexpr FileKind kRecentListFileKind{std::uint64_t{1} << 20};

}  // namespace

void AddToRecentFileList(RecentFileList& list, std::string_view path) {
  // Removing first makes a re-added path move to the front instead of appearing twice; adding
  // "a.txt" to ["b", "A.TXT"] gives ["a.txt", "b"].
  RemoveFromRecentFileList(path, list);
  list.entries_.insert(list.entries_.begin(), std::string(path));
  // resize keeps the first ten, so the oldest entries go.
  if (list.entries_.size() > RecentFileList::kMaxEntries) list.entries_.resize(RecentFileList::kMaxEntries);
}

void RemoveFromRecentFileList(std::string_view path, RecentFileList& list) {
  // Only A-Z are folded, so non-ASCII names that differ only in letter case stay distinct entries.
  const std::string wanted = AsciiLower(path);
  const auto found = std::find_if(list.entries_.begin(), list.entries_.end(),
                                  [&](const std::string& entry) { return AsciiLower(entry) == wanted; });
  if (found != list.entries_.end()) list.entries_.erase(found);
}

// at() throws std::out_of_range for an index past the end.
std::string GetRecentFileAt(const RecentFileList& list, std::size_t index) { return list.Entries().at(index); }

void SerializeRecentFileList(const RecentFileList& list, ArchiveWriter& ar) {
  ar.PutInt32(static_cast<std::int32_t>(list.Size()));
  for (const std::string& path : list.Entries()) ar.PutString(path);
}

void SerializeRecentFileList(RecentFileList& list, ArchiveReader& ar) {
  list.entries_.clear();
  const std::int32_t count = ar.GetInt32();
  // A zero or negative count reads nothing. Strings beyond ten are still read, so the reader moves
  // past every stored string.
  for (std::int32_t i = 0; i < count; ++i) {
    std::string path = ar.GetString();
    if (list.entries_.size() < RecentFileList::kMaxEntries) list.entries_.push_back(std::move(path));
  }
}

bool SaveRecentFileList(const RecentFileList& list, const std::filesystem::path& path) {
  ArchiveWriter ar;
  SerializeRecentFileList(list, ar);
  return SaveUserFile(path, ar.bytes());
}

void LoadRecentFileList(RecentFileList& list, const std::filesystem::path& path) {
  // Cleared first, so a missing or refused file leaves the list empty.
  list.Clear();
  const FileRead read = ReadUserFile(path, kRecentListFileKind);
  if (!read) return;
  try {
    ArchiveReader ar(read.bytes, {});
    SerializeRecentFileList(list, ar);
  } catch (const ArchiveError&) {
    list.Clear();
  }
}
