// A document of ten thousand blocks: its file and its C text stay the bytes
// they were when recorded, and the file reads back into the same document.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "program/Generator.h"
#include "program/Ports.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/LargeProgram.h"

namespace {

// FNV-1a, 64 bits.
std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

std::uint64_t Fingerprint(const Bytes& bytes) {
  return Fingerprint(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Every program's C text, sub-programs numbered as the document numbers them.
std::string GenerateAll(ProgramList& programs) {
  std::string text;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    int start = -1;
    int end = -1;
    text += GenerateProgramC(*programs[i], 1, static_cast<int>(i), nullptr, start, end);
  }
  return text;
}

// Recorded from the document as written before the readers and writers
// were made fast.
constexpr std::size_t kFileSize = 574989;
constexpr std::uint64_t kFileFingerprint = 4465158398399217506ull;
constexpr std::size_t kTextSize = 358299;
constexpr std::uint64_t kTextFingerprint = 136187301875964107ull;

TEST(LargeProgram, FileAndTextKeepTheirRecordedBytes) {
  const int savedModel = g_deviceType;
  g_deviceType = 2;
  ProgramList programs = large_program::Make(10'000);
  EXPECT_GE(large_program::BlockCount(programs), 10'000u);

  const Bytes file = WriteProgramFile(programs, "场地\\地图1.map");
  EXPECT_EQ(file.size(), kFileSize);
  EXPECT_EQ(Fingerprint(file), kFileFingerprint);
  const std::string text = GenerateAll(programs);
  EXPECT_EQ(text.size(), kTextSize);
  EXPECT_EQ(Fingerprint(text), kTextFingerprint);

  std::optional<ProgramFileContents> read = ReadProgramFile(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->fieldPath, "场地\\地图1.map");
  EXPECT_EQ(WriteProgramFile(read->programs, read->fieldPath), file);
  EXPECT_EQ(GenerateAll(read->programs), text);
  g_deviceType = savedModel;
}

// Through the document and the disk: open, save under another name, and
// the bytes on disk are the bytes read.
TEST(LargeProgram, DocumentSavesTheBytesItOpened) {
  ProgramList programs = large_program::Make(10'000);
  DocumentFixture f;
  const Bytes file = WriteProgramFile(programs, "");
  WriteBytes(f.folder.File("big.rbt"), file);
  ASSERT_TRUE(f.doc.OpenProgramFile(f.folder.File("big.rbt")));
  ASSERT_TRUE(f.doc.OnSaveDocument(f.folder.File("again.rbt")));
  EXPECT_EQ(ReadFileBytes(f.folder.File("again.rbt")), file);
}

}  // namespace
