#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "program/Archive.h"

// A list of recently used files, newest first, at most ten paths. Stored in
// a ".lls" file: int32 count, then the paths as archive strings.
class RecentFileList {
 public:
  static constexpr std::size_t kMaxEntries = 10;

  const std::vector<std::string>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  friend void AddToRecentFileList(RecentFileList& list, std::string_view path);
  friend void RemoveFromRecentFileList(std::string_view path, RecentFileList& list);
  friend void SerializeRecentFileList(RecentFileList& list, ArchiveReader& ar);

  std::vector<std::string> entries_;
};

// Puts the path first; an entry naming the same file in another letter
// case goes, and the oldest entries beyond ten are dropped.
void AddToRecentFileList(RecentFileList& list, std::string_view path);
// Removes the first entry equal to the path when ASCII letters are compared
// without case; nothing happens when none matches.
void RemoveFromRecentFileList(std::string_view path, RecentFileList& list);
std::string GetRecentFileAt(const RecentFileList& list, std::size_t index);

void SerializeRecentFileList(const RecentFileList& list, ArchiveWriter& ar);
// Empties the list, then reads it; strings beyond ten are read and dropped.
// Throws ArchiveError on malformed bytes.
void SerializeRecentFileList(RecentFileList& list, ArchiveReader& ar);

// The list file is a per-user file (UserFiles.h): never read or written
// through a link at its name.
// Writes the list file (atomically); false when it cannot be written, and
// the caller reports that.
bool SaveRecentFileList(const RecentFileList& list, const std::filesystem::path& path);
// Empties the list and reads the file; a missing, refused, damaged or
// truncated file leaves the list empty.
void LoadRecentFileList(RecentFileList& list, const std::filesystem::path& path);

// The program's two lists and their file names in the per-user folder.
extern RecentFileList g_recentProgramFiles;
extern RecentFileList g_recentFieldFiles;
inline constexpr const char* kRecentProgramListName = "vendrel.lls";
inline constexpr const char* kRecentFieldListName = "Simulate.lls";
