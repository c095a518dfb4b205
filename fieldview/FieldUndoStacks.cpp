#include "fieldview/FieldUndoStacks.h"

#include <cstring>

#include "field/Thing.h"

namespace {

constexpr std::size_t kLengthSize = 4;

}  // namespace

Bytes EncodeFieldSnapshot(const FieldObjectLists& field) {
  ArchiveWriter ar;
  for (const ThingList& list : field.lists) {
    ar.PutInt32(static_cast<std::int32_t>(list.size()));
    for (const auto& thing : list) thing->Serialize(ar);
  }
  return ar.TakeBytes();
}

std::optional<FieldObjectLists> DecodeFieldSnapshot(std::span<const std::uint8_t> bytes) {
  try {
    ArchiveReader ar(bytes, {});
    FieldObjectLists field;
    for (ThingList& list : field.lists) {
      const std::int32_t count = ar.GetInt32();
      if (count < 0) return std::nullopt;
      for (std::int32_t i = 0; i < count; ++i) {
        auto thing = std::make_unique<CThing>();
        thing->Serialize(ar);
        list.push_back(std::move(thing));
      }
    }
    if (ar.Remaining() != 0) return std::nullopt;
    return field;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

FieldUndoStacks::FieldUndoStacks() : files_(ClaimUndoStackFiles("S")) {}

bool FieldUndoStacks::PushSnapshot(const FieldObjectLists& field, bool toRedo, bool clearRedo) {
  UndoStackFile& stack = Stack(toRedo);
  if (stack.IsOpen()) {
    Bytes record = EncodeFieldSnapshot(field);
    const auto length = static_cast<std::uint32_t>(record.size());
    for (std::size_t i = 0; i < kLengthSize; ++i) record.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    if (!stack.Push(record)) return false;
  }
  if (!toRedo && clearRedo) files_.redo.Truncate(0);
  return true;
}

void FieldUndoStacks::Clear() {
  files_.undo.Truncate(0);
  files_.redo.Truncate(0);
}

bool FieldUndoStacks::HasSnapshot(bool redo) const { return StackFile(redo).IsOpen() && StackFile(redo).Size() > 0; }

FieldUndoStacks::Restore FieldUndoStacks::RestoreSnapshot(FieldObjectLists& field, bool fromRedo) {
  UndoStackFile& source = Stack(fromRedo);
  if (!HasSnapshot(fromRedo)) return Restore::Nothing;
  const std::uint64_t size = source.Size();
  // The whole record is read and checked before anything changes.
  std::optional<FieldObjectLists> restored;
  std::uint64_t start = 0;
  if (size >= kLengthSize) {
    if (const auto tail = source.Read(size - kLengthSize, kLengthSize)) {
      std::uint32_t length = 0;
      for (std::size_t i = 0; i < kLengthSize; ++i) length |= static_cast<std::uint32_t>((*tail)[i]) << (8 * i);
      if (length <= size - kLengthSize) {
        start = size - kLengthSize - length;
        if (const auto body = source.Read(start, length)) restored = DecodeFieldSnapshot(*body);
      }
    }
  }
  if (!restored) {
    source.Truncate(0);
    return Restore::Nothing;
  }
  if (!PushSnapshot(field, !fromRedo, false)) return Restore::NotStored;
  field = std::move(*restored);
  source.Truncate(start);
  return Restore::Done;
}
