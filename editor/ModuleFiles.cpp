/*
 * Writes and reads the two single-program files. Both writers copy the program, name the copy's
 * start block, encode its links and write the list after their own header. Both readers parse
 * their header and then share one path: decode the links, check the program's shape, and bind each
 * call by name to a sub-program of the current list. Any archive error while reading becomes the
 * invalid-format refusal.
 */
#include "editor/ModuleFiles.h"

#include <algorithm>

#include "program/BlockGraph.h"
#include "program/BlockLinks.h"
#include "program/ProgramCheck.h"
#include "program/ProgramFile.h"

namespace {

void WriteProgram(ArchiveWriter& ar, const BlockList& program, std::string_view name) {
  // A copy carries the name, so that nothing can leave the document's
  // program renamed.
  BlockList copy = CopyBlockRun(program, 0, program.size());
  // An empty program has no start block to carry the name.
  if (!copy.empty()) copy.front()->m_strName = std::string(name);
  // Links are encoded on the copy only, so the document's own blocks are left as they were.
  EncodeBlockLinks(copy);
  WriteObjectList(ar, copy);
}

// Each call names the sub-program it calls; the name is what counts.
bool ResolveCalls(BlockList& program, const ProgramList& programs) {
  // Only programs after the leading main programs are candidates, but the stored index counts from
  // the list's start: with two main programs, a call naming the program at index 3 holds 3.
  const auto firstSub = programs.begin() + CountLeadingMainPrograms(programs);
  for (auto& block : program) {
    if (!IsCallBlock(*block)) continue;
    // With duplicate names the first match wins.
    const auto called = std::find_if(firstSub, programs.end(),
                                     [&block](const auto& candidate) { return ProgramName(*candidate) == block->m_strName; });
    // One unknown name refuses the whole file.
    if (called == programs.end()) return false;
    block->m_nParam = static_cast<std::int32_t>(called - programs.begin());
  }
  return true;
}

// The block list at the reader's position, linked and checked.
ReadProgram ReadProgramList(ArchiveReader& ar, const ProgramList& programs, bool strictCount) {
  auto program = std::make_unique<BlockList>(ReadObjectList<CBlock>(ar));
  if (strictCount) {
    // Only module templates are held to this; a list of fewer than two blocks is refused before
    // front() is reached, so an empty list is never indexed.
    if (program->size() <= 1) return {nullptr, kTooFewBlocks};
    if (program->front()->m_nKind != BLOCK_START) return {nullptr, kBadFirstBlock};
  }
  // Each step runs only if the one before succeeded, so calls are bound only in a linked,
  // well-formed list.
  if (!DecodeBlockLinks(*program) || !IsWellFormedProgram(*program) || !ResolveCalls(*program, programs)) {
    return {nullptr, kInvalidFileFormat};
  }
  return {std::move(program), {}};
}

bool IsSubProgramFileHead(std::span<const std::uint8_t> head) { return OpensBlockList(head, 4); }

// The name and its zero byte; the rest of the header is reserved.
bool IsModuleTemplateHead(std::span<const std::uint8_t> head) {
  return std::equal(kModuleTemplateHeader.begin(), kModuleTemplateHeader.end(), head.begin()) &&
         head[kModuleTemplateHeader.size()] == 0;
}

}  // namespace

const FileKind kSubProgramFileKind{kMaxProgramFileBytes, 4 + kBlockListHeadBytes, IsSubProgramFileHead};
const FileKind kModuleTemplateFileKind{kMaxProgramFileBytes, kModuleTemplateHeader.size() + 1, IsModuleTemplateHead};

Bytes WriteSubProgramFile(const BlockList& program, std::string_view name) {
  ArchiveWriter ar;
  ar.PutInt32(kModuleFileVersion);
  WriteProgram(ar, program, name);
  return ar.TakeBytes();
}

Bytes WriteModuleTemplateFile(const BlockList& program, std::string_view name) {
  ArchiveWriter ar;
  std::string header(kModuleTemplateHeader);
  // The name is padded with zero bytes to the full 64-byte header.
  header.resize(kModuleTemplateHeaderSize, '\0');
  ar.PutRaw(header);
  ar.PutInt32(kModuleFileVersion);
  WriteProgram(ar, program, name);
  return ar.TakeBytes();
}

ReadProgram ReadSubProgramFile(std::span<const std::uint8_t> bytes, const ProgramList& programs) {
  try {
    ArchiveReader ar(bytes, {&CBlock::kArchiveClass});
    ar.GetInt32();  // the version is not looked at
    // Sub-program files skip the block-count and first-block checks, but the link, shape and call
    // checks still apply.
    return ReadProgramList(ar, programs, false);
  } catch (const ArchiveError&) {
    return {nullptr, kInvalidFileFormat};
  }
}

ReadProgram ReadModuleTemplateFile(std::span<const std::uint8_t> bytes, const ProgramList& programs) {
  try {
    ArchiveReader ar(bytes, {&CBlock::kArchiveClass});
    const std::string header = ar.GetRaw(kModuleTemplateHeaderSize);
    // The name and its zero byte; the rest of the header is reserved.
    if (header.compare(0, kModuleTemplateHeader.size() + 1, std::string(kModuleTemplateHeader) + '\0') != 0) {
      return {nullptr, kInvalidFileFormat};
    }
    // Only version 1 is accepted here, unlike the sub-program reader, which ignores the version.
    if (ar.GetInt32() != kModuleFileVersion) return {nullptr, kUnsupportedVersion};
    return ReadProgramList(ar, programs, true);
  } catch (const ArchiveError&) {
    return {nullptr, kInvalidFileFormat};
  }
}

bool HoldsCall(const BlockList& program) {
  return std::any_of(program.begin(), program.end(), [](const auto& block) { return IsCallBlock(*block); });
}
