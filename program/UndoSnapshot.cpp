/*
 * Encodes all programs as one snapshot and decodes the newest snapshot back from the end of a
 * stack. Each program is written as its block records followed by their count and byte size, then
 * the program count comes last, so reading walks backwards through the StackReader: the trailing
 * count, then each program's trailer, then its records. Each decoded program is rebuilt from its
 * records, relinked and must pass the consistency checks; any failed bound or check gives nothing.
 */
#include "program/UndoSnapshot.h"


#include "program/BlockLinks.h"
#include "program/Gbk.h"
#include "program/ProgramCheck.h"

namespace {

constexpr std::size_t kRecordBytes = sizeof(CBlock::UndoRecord);  // 48
constexpr std::size_t kMinBlockBytes = kRecordBytes + 4;          // a block with an empty name
constexpr std::size_t kMinProgramBlocks = 2;                      // start and end

// Little-endian: the lowest byte is written first.
void PutInt32(Bytes& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  out.insert(out.end(), bytes, bytes + 4);
}

std::int32_t Int32At(const Bytes& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  // Reads from the highest byte down, so the first byte ends up lowest; `bytes` must hold offset +
  // 4 bytes.
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> ReadInt32(const StackReader& read, std::uint64_t offset) {
  const std::optional<Bytes> bytes = read(offset, 4);
  if (!bytes) return std::nullopt;
  return Int32At(*bytes, 0);
}

// The block records of one program, exactly filling `bytes`.
std::optional<BlockList> DecodeBlocks(const Bytes& bytes, std::size_t count) {
  BlockList blocks;
  blocks.reserve(count);
  std::size_t offset = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Checked before any field is read; with 30 bytes left and 52 needed, decoding stops here.
    if (bytes.size() - offset < kMinBlockBytes) return std::nullopt;
    CBlock::UndoRecord record{};
    for (std::size_t field = 0; field < record.size(); ++field) record[field] = Int32At(bytes, offset + 4 * field);
    const std::int32_t nameLength = Int32At(bytes, offset + kRecordBytes);
    offset += kMinBlockBytes;
    // A negative or too long name length is refused before any name bytes are viewed.
    if (nameLength < 0 || static_cast<std::size_t>(nameLength) > bytes.size() - offset) return std::nullopt;
    const std::string_view gbk(reinterpret_cast<const char*>(bytes.data() + offset), static_cast<std::size_t>(nameLength));
    offset += static_cast<std::size_t>(nameLength);
    blocks.push_back(std::make_unique<CBlock>(record, GbkToUtf8(gbk)));
  }
  // Bytes left over mean the block count did not match the records.
  if (offset != bytes.size() || !DecodeBlockLinks(blocks) || !IsConsistentProgram(blocks)) return std::nullopt;
  return blocks;
}

}  // namespace

Bytes EncodeSnapshot(ProgramList& programs) {
  Bytes out;
  // 4 bytes for the program count and 8 per program trailer; names are counted by their UTF-8
  // length, so this only sizes the reservation.
  std::size_t size = 4;
  for (const auto& program : programs) {
    size += 8;
    for (const auto& block : *program) size += kMinBlockBytes + block->m_strName.size();  // no longer in GBK
  }
  out.reserve(size);
  for (auto& program : programs) {
    // The link indices are filled in before ToUndoRecord reads them.
    EncodeBlockLinks(*program);
    const std::size_t recordsStart = out.size();
    for (const auto& block : *program) {
      for (const std::int32_t field : block->ToUndoRecord()) PutInt32(out, field);
      const std::string name = Utf8ToGbk(block->m_strName);
      PutInt32(out, static_cast<std::int32_t>(name.size()));
      out.insert(out.end(), name.begin(), name.end());
    }
    PutInt32(out, static_cast<std::int32_t>(program->size()));
    // Everything written since recordsStart, except the block count just written, is this
    // program's records.
    PutInt32(out, static_cast<std::int32_t>(out.size() - 4 - recordsStart));
  }
  PutInt32(out, static_cast<std::int32_t>(programs.size()));
  return out;
}

std::optional<StoredSnapshot> ReadNewestSnapshot(std::uint64_t size, const StackReader& read) {
  if (size < 4) return std::nullopt;
  const std::optional<std::int32_t> programCount = ReadInt32(read, size - 4);
  std::uint64_t end = size - 4;
  // Every program needs at least its 8-byte trailer; for a size of 20, end is 16 and at most 2
  // programs fit.
  if (!programCount || *programCount <= 0 || static_cast<std::uint64_t>(*programCount) > end / 8) return std::nullopt;

  ProgramList newestLast(static_cast<std::size_t>(*programCount));
  // Filled from the back, because the last program in the stack is the last program of the list.
  for (auto slot = newestLast.rbegin(); slot != newestLast.rend(); ++slot) {
    if (end < 8) return std::nullopt;
    const std::optional<std::int32_t> count = ReadInt32(read, end - 8);
    const std::optional<std::int32_t> byteSize = ReadInt32(read, end - 4);
    end -= 8;
    if (!count || !byteSize || *count < static_cast<std::int32_t>(kMinProgramBlocks) || *byteSize < 0) return std::nullopt;
    const auto recordBytes = static_cast<std::uint64_t>(*byteSize);
    // Every block takes at least kMinBlockBytes, so a count above recordBytes / kMinBlockBytes
    // cannot fit.
    if (recordBytes > end || static_cast<std::uint64_t>(*count) > recordBytes / kMinBlockBytes) return std::nullopt;
    end -= recordBytes;
    const std::optional<Bytes> records = read(end, static_cast<std::size_t>(recordBytes));
    if (!records) return std::nullopt;
    std::optional<BlockList> blocks = DecodeBlocks(*records, static_cast<std::size_t>(*count));
    if (!blocks) return std::nullopt;
    *slot = std::make_unique<BlockList>(std::move(*blocks));
  }
  if (!IsWellFormedProgramList(newestLast)) return std::nullopt;
  // `end` has moved back to this snapshot's first byte; the older snapshots lie below it.
  return StoredSnapshot{std::move(newestLast), end};
}
