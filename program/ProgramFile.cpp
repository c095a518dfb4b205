#include "program/ProgramFile.h"

#include "program/BlockLinks.h"
#include "program/ProgramCheck.h"

namespace {

constexpr std::int32_t kFileVersion = 1;
constexpr std::string_view kTrailerTag = "Expand";
constexpr std::int32_t kTrailerFieldPath = 1;

}  // namespace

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
      if (!DecodeBlockLinks(*program)) return std::nullopt;
      contents.programs.push_back(std::move(program));
    }
    if (ar.GetRaw(kTrailerTag.size()) == kTrailerTag && ar.GetInt32() == kTrailerFieldPath) {
      contents.fieldPath = ar.GetString();
    }
  } catch (const ArchiveError&) {
    return std::nullopt;
  }
  if (!IsWellFormedProgramList(contents.programs)) return std::nullopt;
  return contents;
}
