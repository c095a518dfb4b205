#pragma once

#include <filesystem>
#include <optional>

#include "program/Archive.h"
#include "program/FileKind.h"

// Whole-file reads and writes for the document files.

// What a reader found at a path.
struct FileRead {
  enum class Outcome {
    Read,        // `bytes` holds the whole file
    Unreadable,  // nothing could be read: a missing file, no permission, a
                 // read error, or no regular file (a folder, a device, a FIFO)
    NotOfKind,   // readable, but its first bytes or its size show that it is
                 // none of the kind asked for; it was not read whole
  };
  Outcome outcome = Outcome::Unreadable;
  Bytes bytes;

  explicit operator bool() const { return outcome == Outcome::Read; }
};

// The whole of a regular file of the kind (a link to one is followed),
// refused as NotOfKind after its first bytes when they or its size show
// that it is none of the kind. Anything but a regular file is refused at
// once, unread: a folder, a device, or a FIFO, whose open would otherwise
// wait for a writer. Every file a user names is read through this.
FileRead ReadFileOfKind(const std::filesystem::path& path, const FileKind& kind);

// The same for a regular file open on `fd`, read from its start.
FileRead ReadOpenFileOfKind(int fd, const FileKind& kind);

// The whole of a regular file of any size; nothing for anything else.
// Only for files the program itself made or ships.
std::optional<Bytes> ReadFileBytes(const std::filesystem::path& path);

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
