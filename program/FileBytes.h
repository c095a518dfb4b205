#pragma once

#include <filesystem>
#include <optional>

#include "program/Archive.h"

// Whole-file reads and writes for the document files.

// The whole of a regular file (a link to one is followed). Nothing for
// anything else, refused at once: a folder, a device, or a FIFO, whose open
// would otherwise wait for a writer.
std::optional<Bytes> ReadFileBytes(const std::filesystem::path& path);

// Everything from the open file's position to its end; nothing on a read
// error (a folder, say). The size the file reports only sizes the buffer: a
// file that grows or shrinks meanwhile is read as far as it goes.
std::optional<Bytes> ReadOpenFile(int fd);

// Writes a temporary file "<name>.tmp<pid>-<n>" in the target's folder,
// flushes it to disk and renames it over the target, so that a failed save
// never damages the file that was there. The new file takes the mode of the
// file it replaces (never of a file that a link at the name points to; a
// link itself is replaced, its target untouched). False on any failure; the
// temporary file is then removed. Temporary files of the same name left by
// processes that no longer run (a save killed before its rename) go first.
bool ReplaceFileContents(const std::filesystem::path& path, const Bytes& bytes);

// Saves a document file the user named. A symbolic link at the name is
// followed (through any chain of links) and the file it leads to is
// replaced, atomically beside itself, so the link stays a link. Refused,
// false with nothing written, when that file is marked read-only or is not
// writable by this user, or is no regular file (a folder, a FIFO).
bool SaveDocumentFile(const std::filesystem::path& path, const Bytes& bytes);
