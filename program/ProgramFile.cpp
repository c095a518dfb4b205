#include "program/ProgramFile.h"

#include <algorithm>
#include <vector>

#include "program/BlockLinks.h"
#include "program/ProgramCheck.h"

namespace {

constexpr std::int32_t kFileVersion = 1;
constexpr std::string_view kTrailerTag = "Expand";
constexpr std::int32_t kTrailerFieldPath = 1;

// The document keeps its main programs before its sub-programs, and a file
// that lists them in another order holds the same program. So the programs
// are put into that order here, each group in the order of the file, and
// every call renumbered to the new place of the program it called. Refused:
// a first program that is no main program, more main programs than a
// document holds, and a call that names no sub-program of the file.
bool PutMainProgramsFirst(ProgramList& programs) {
  if (!IsMainProgram(*programs.front())) return false;
  const std::size_t count = programs.size();
  std::vector<bool> isMain(count);
  std::size_t mainCount = 0;
  for (std::size_t i = 0; i < count; ++i) {
    isMain[i] = IsMainProgram(*programs[i]);
    mainCount += isMain[i] ? 1 : 0;
  }
  if (mainCount > static_cast<std::size_t>(kMaxMainPrograms)) return false;
  std::vector<std::int32_t> place(count);
  std::size_t nextMain = 0;
  std::size_t nextSub = mainCount;
  for (std::size_t i = 0; i < count; ++i) place[i] = static_cast<std::int32_t>(isMain[i] ? nextMain++ : nextSub++);
  for (const auto& program : programs) {
    for (const auto& block : *program) {
      if (!IsCallBlock(*block)) continue;
      const std::int32_t called = block->m_nParam;
      if (called < 0 || static_cast<std::size_t>(called) >= count || isMain[static_cast<std::size_t>(called)]) return false;
    }
  }
  if (std::is_sorted(place.begin(), place.end())) return true;  // the usual order: nothing moves
  for (const auto& program : programs) {
    for (auto& block : *program) {
      if (IsCallBlock(*block)) block->m_nParam = place[static_cast<std::size_t>(block->m_nParam)];
    }
  }
  ProgramList ordered(count);
  for (std::size_t i = 0; i < count; ++i) ordered[static_cast<std::size_t>(place[i])] = std::move(programs[i]);
  programs = std::move(ordered);
  return true;
}

bool IsProgramFileHead(std::span<const std::uint8_t> head) {
  ArchiveReader ar(head, {});
  ar.GetInt32();  // the version, which is not checked
  return ar.GetInt32() > 0 && OpensBlockList(head, ar.Position());
}

}  // namespace

const FileKind kProgramFileKind{kMaxProgramFileBytes, 8 + kBlockListHeadBytes, IsProgramFileHead};

bool OpensBlockList(std::span<const std::uint8_t> head, std::size_t offset) {
  try {
    ArchiveReader ar(head.subspan(offset), {&CBlock::kArchiveClass});
    if (ar.GetCount() == 0) return false;
    ar.BeginNewObject(CBlock::kArchiveClass);
    return true;
  } catch (const ArchiveError&) {
    return false;
  }
}

Bytes WriteProgramFile(ProgramList& programs, std::string_view fieldPath) {
  ArchiveWriter ar;
  // A block takes its tag, marker and twelve numbers, and its text (no
  // longer in GBK than in UTF-8) with up to seven bytes of length.
  std::size_t estimate = 8 + fieldPath.size() + 16;
  for (const auto& program : programs) {
    estimate += 6;
    for (const auto& block : *program) estimate += 2 + 1 + 12 * 4 + 7 + block->m_strName.size();
  }
  ar.Reserve(estimate);
  ar.PutInt32(kFileVersion);
  ar.PutInt32(static_cast<std::int32_t>(programs.size()));
  for (auto& program : programs) {
    EncodeBlockLinks(*program);
    WriteObjectList(ar, *program);
  }
  if (!fieldPath.empty()) {
    ar.PutRaw(kTrailerTag);
    ar.PutInt32(kTrailerFieldPath);
    ar.PutString(fieldPath);
  }
  return ar.TakeBytes();
}

std::optional<ProgramFileContents> ReadProgramFile(std::span<const std::uint8_t> bytes) {
  ProgramFileContents contents;
  ArchiveReader ar(bytes, {&CBlock::kArchiveClass});
  try {
    ar.GetInt32();  // the version is not checked
    const std::int32_t count = ar.GetInt32();
    if (count <= 0) return std::nullopt;
    for (std::int32_t i = 0; i < count; ++i) {
      auto program = std::make_unique<BlockList>(ReadObjectList<CBlock>(ar));
      if (!DecodeBlockLinks(*program) || !IsWellFormedDecodedProgram(*program)) return std::nullopt;
      contents.programs.push_back(std::move(program));
    }
    if (ar.GetRaw(kTrailerTag.size()) == kTrailerTag && ar.GetInt32() == kTrailerFieldPath) {
      contents.fieldPath = ar.GetString();
    }
  } catch (const ArchiveError&) {
    return std::nullopt;
  }
  if (!PutMainProgramsFirst(contents.programs)) return std::nullopt;
  return contents;
}
