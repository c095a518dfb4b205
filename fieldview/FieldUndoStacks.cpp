#include "fieldview/FieldUndoStacks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "field/Thing.h"

namespace {

constexpr std::size_t kLengthSize = 4;
// A record goes onto its stack in parts of about this size, so that a large
// field's snapshot needs no memory of its size: on a virtual machine the
// first touch of each page of a fresh buffer costs more than the encoding.
constexpr std::size_t kPartSize = std::size_t{64} << 10;

// The snapshot's bytes in order, in parts of at least `partSize` bytes (the
// last one shorter) handed to `take`; false as soon as it refuses one.
bool WriteFieldSnapshot(const FieldObjectLists& field, std::size_t partSize,
                        const std::function<bool(const Bytes&)>& take) {
  ArchiveWriter part;
  for (const ThingList& list : field.lists) {
    part.PutInt32(static_cast<std::int32_t>(list.size()));
    for (const auto& thing : list) {
      thing->Serialize(part);
      if (part.bytes().size() < partSize) continue;
      // The stored forms are plain numbers: a part may end after any of them.
      if (!take(part.bytes())) return false;
      part = ArchiveWriter();
    }
  }
  return take(part.bytes());
}

// A large field's snapshot is encoded by several threads at once, each
// taking runs of this many objects of one list into buffers of their own,
// which then go onto the stack in order: encoding the objects one after
// another held up the first edit of a large field.
constexpr std::size_t kObjectsPerRun = 2048;
constexpr unsigned kMostEncoders = 8;

// Objects of one list from `from` to `to`; the run that starts the list
// writes its count first.
struct Run {
  const ThingList* list = nullptr;
  std::size_t from = 0;
  std::size_t to = 0;
};

// As WriteFieldSnapshot, encoded in runs by up to `threads` threads.
bool WriteFieldSnapshotInRuns(const FieldObjectLists& field, unsigned threads,
                              const std::function<bool(const Bytes&)>& take) {
  std::vector<Run> runs;
  for (const ThingList& list : field.lists) {
    std::size_t from = 0;
    do {
      const std::size_t to = std::min(list.size(), from + kObjectsPerRun);
      runs.push_back({&list, from, to});
      from = to;
    } while (from < list.size());
  }
  std::vector<Bytes> encoded(runs.size());
  std::atomic<std::size_t> next{0};
  const auto encode = [&] {
    for (std::size_t r = next++; r < runs.size(); r = next++) {
      const Run& run = runs[r];
      ArchiveWriter part;
      if (run.from == 0) part.PutInt32(static_cast<std::int32_t>(run.list->size()));
      for (std::size_t i = run.from; i < run.to; ++i) (*run.list)[i]->Serialize(part);
      encoded[r] = part.TakeBytes();
    }
  };
  {
    std::vector<std::jthread> helpers;
    try {
      for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(encode);
    } catch (const std::system_error&) {
      // Fewer threads than asked for: the runs are shared by those there are.
    }
    encode();
  }
  return std::ranges::all_of(encoded, take);
}

std::size_t ObjectCount(const FieldObjectLists& field) {
  std::size_t count = 0;
  for (const ThingList& list : field.lists) count += list.size();
  return count;
}

}  // namespace

Bytes EncodeFieldSnapshot(const FieldObjectLists& field) {
  Bytes bytes;
  WriteFieldSnapshot(field, SIZE_MAX, [&bytes](const Bytes& part) {
    bytes = part;
    return true;
  });
  return bytes;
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
    const std::uint64_t start = stack.Size();
    std::uint64_t length = 0;
    const auto append = [&](const Bytes& part) {
      length += part.size();
      return stack.Append(part);
    };
    const std::size_t runs = ObjectCount(field) / kObjectsPerRun;
    const unsigned threads = std::min({std::max(std::thread::hardware_concurrency(), 1u), kMostEncoders,
                                       static_cast<unsigned>(std::min<std::size_t>(runs, kMostEncoders))});
    const bool written = threads > 1 ? WriteFieldSnapshotInRuns(field, threads, append)
                                     : WriteFieldSnapshot(field, kPartSize, append);
    Bytes tail;
    for (std::size_t i = 0; i < kLengthSize; ++i) tail.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    if (!written || !stack.Append(tail)) {
      stack.Truncate(start);  // no part of a snapshot stays behind
      return false;
    }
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
