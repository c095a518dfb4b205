#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "program/Archive.h"

// One stack file of the program undo or redo stack: created empty in the
// per-user data folder and held, under an advisory lock, for the life of its
// document, then removed. Another document (in this process or another
// running instance) that finds the name locked takes the next number.
class UndoStackFile {
 public:
  UndoStackFile() = default;
  ~UndoStackFile();
  UndoStackFile(UndoStackFile&& other) noexcept;
  UndoStackFile& operator=(UndoStackFile&& other) noexcept;
  UndoStackFile(const UndoStackFile&) = delete;
  UndoStackFile& operator=(const UndoStackFile&) = delete;

  // The file under that path, emptied, when no other document holds it and
  // the name is free or a plain file of this user's (never a link: see
  // UserFiles.h).
  static std::optional<UndoStackFile> Claim(const std::filesystem::path& path);

  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }
  std::uint64_t Size() const;
  bool Append(const Bytes& bytes);
  // Appends one snapshot record. A stack that is not open (there is no
  // data folder) keeps nothing and refuses nothing. False when the record
  // could not be written (a full disk): the file is as it was.
  bool Push(const Bytes& record);
  // Exactly `count` bytes from `offset`, or nothing.
  std::optional<Bytes> Read(std::uint64_t offset, std::size_t count) const;
  bool Truncate(std::uint64_t size);

 private:
  void Release();

  int fd_ = -1;
  std::filesystem::path path_;
};

// "Undo.tmp"/"Redo.tmp" for number 0, else "Undo%d.tmp"/"Redo%d.tmp";
// the field's stacks put "S" before these names.
std::string UndoStackFileName(bool redo, int number, std::string_view prefix = {});

// What the user is told when a stack file could not take a snapshot; the
// command that wanted it ends there, before it changes anything.
std::string UndoStackWriteFailedMessage(const UndoStackFile& file);

// The undo and redo files of one document: the first number whose two
// files can be claimed (a name held by another document, or taken by a
// link or anything else, moves on to the next number). Both stay closed
// when the data folder cannot hold them, or when the process leaves it
// unchanged (DataFolder.h); the document then keeps no undo.
struct UndoStackFiles {
  UndoStackFile undo;
  UndoStackFile redo;
  int number = 0;
};
UndoStackFiles ClaimUndoStackFiles(std::string_view prefix = {});
