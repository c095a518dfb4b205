#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What a reader takes for a file of its kind before it reads the file
// whole: a size that no file of the kind comes near, and a test of the
// first bytes. A file that fails either is refused after at most its first
// bytes, so that a huge file picked by mistake (a disk image, a sparse
// file, a log) costs neither time nor memory. Each file format defines its
// kind beside its reader.
struct FileKind {
  // Larger files are refused unread.
  std::uint64_t maxBytes;
  // How many bytes `headMatches` looks at; 0 when the kind has no head to
  // test.
  std::size_t headBytes = 0;
  // False when these first bytes show that the file is none of the kind.
  // It must never be false for a file the kind's full reader would take,
  // and refuse only what that reader would refuse with the message it
  // gives a file that is no file of the kind.
  bool (*headMatches)(std::span<const std::uint8_t> head) = nullptr;

  // True when the file's first bytes (or all of it) show that it is none
  // of the kind. A file shorter than the head is left to the full reader,
  // which refuses it as the short file it is.
  bool RefusesHead(std::span<const std::uint8_t> bytes) const {
    return headMatches != nullptr && bytes.size() >= headBytes && !headMatches(bytes.first(headBytes));
  }
  bool RefusesSize(std::uint64_t size) const { return size > maxBytes; }
};
