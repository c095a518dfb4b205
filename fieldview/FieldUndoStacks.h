#pragma once

#include <optional>

#include "field/FieldLists.h"
#include "program/Archive.h"
#include "program/UndoStackFile.h"

// A snapshot of the whole field: for each of the thirteen lists in file
// order its object count and each object's stored form. On a stack it is
// followed by its own length, so that the newest record can be found from
// the end.
Bytes EncodeFieldSnapshot(const FieldObjectLists& field);
// The lists of a snapshot; none when the bytes are not a whole snapshot.
std::optional<FieldObjectLists> DecodeFieldSnapshot(std::span<const std::uint8_t> bytes);

// The field view's undo and redo stacks: "SUndo.tmp" and "SRedo.tmp" (or
// numbered names when another view holds those) in the data folder, each a
// run of snapshot records, newest last. Without a data folder there is no
// undo, and pushing does nothing.
class FieldUndoStacks {
 public:
  FieldUndoStacks();

  // Appends a snapshot of the field to one stack; pushing onto the undo
  // stack with clearRedo then empties the redo stack. False when the stack
  // file could not take it (a full disk): both stacks are as they were.
  [[nodiscard]] bool PushSnapshot(const FieldObjectLists& field, bool toRedo, bool clearRedo);
  enum class Restore {
    Done,
    Nothing,    // the stack is empty, or its newest record was damaged (the stack is then emptied)
    NotStored,  // the field as it was could not go onto the other stack
  };
  // Undo (fromRedo false) or redo: the newest record of that stack replaces
  // the field, the field as it was going onto the other stack. Unless Done,
  // the field is left as it was.
  Restore RestoreSnapshot(FieldObjectLists& field, bool fromRedo);
  bool HasSnapshot(bool redo) const;
  const UndoStackFile& StackFile(bool redo) const { return redo ? files_.redo : files_.undo; }
  // Both stacks emptied: nothing before this can be undone or redone.
  void Clear();
  int number() const { return files_.number; }

 private:
  UndoStackFile& Stack(bool redo) { return redo ? files_.redo : files_.undo; }

  UndoStackFiles files_;
};
