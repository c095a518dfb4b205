#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program/Archive.h"
#include "program/FileBytes.h"

// The files of the per-user data folder (DataFolder.h): undo and redo
// stacks, recent-file lists, default layouts and every other file the
// program keeps there. That folder may be shared with other users or
// writable by them (CORVAN_DATA_DIR names any folder), so a name in it is
// never followed: a link planted under one of these names must not lead the
// program to read, truncate, create or replace the file it points to.
// Every per-user file is opened, read and saved through these functions.

// Opens the file with the open(2) flags given (O_NOFOLLOW and O_CLOEXEC
// added), creating it with `mode` when O_CREAT asks for it. Refused, -1,
// unless the name leads to a regular file of this user that has no other
// name: a symbolic link, a hard link, a folder, a device or another user's
// file is never opened.
int OpenUserFile(const std::filesystem::path& path, int flags, mode_t mode = 0600);

// True while the name still leads to the file open on `fd` (lstat, so a link
// that has taken the name's place does not count).
bool IsUserFileStillNamed(int fd, const std::filesystem::path& path);

// The whole file when it is of the kind (FileKind.h); Unreadable when it is
// missing or refused as above.
FileRead ReadUserFile(const std::filesystem::path& path, const FileKind& kind);

// Replaces the file's contents atomically (ReplaceFileContents); false, with
// nothing written, when something other than a regular file (a link, say)
// holds the name. In a process that leaves the per-user folder unchanged
// (DataFolder.h) it writes nothing and returns true.
bool SaveUserFile(const std::filesystem::path& path, const Bytes& bytes);

// The folder `relative` (plain names, no "..") below the data folder
// `dataFolder`, made part by part (mode 0700) when `create` asks for it.
// None unless every part on the way is a folder of this user's own and no
// link: a link planted at any of them is never followed, so nothing is read
// from or made outside the data folder.
std::optional<std::filesystem::path> UserFolder(const std::filesystem::path& dataFolder,
                                                const std::filesystem::path& relative, bool create);

// The names of the regular files in a per-user folder; links, folders and
// everything else are passed over.
std::vector<std::string> UserFileNames(const std::filesystem::path& folder);
