// The sub-program file and the module template: their bytes, and every way
// a file from outside is refused before it reaches a document.
#include <gtest/gtest.h>

#include <functional>

#include "editor/ModuleFiles.h"
#include "program/ProgramCheck.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"

namespace {

Bytes FromHex(std::initializer_list<const char*> parts) {
  Bytes bytes;
  for (const char* part : parts) {
    for (const char* p = part; *p != '\0';) {
      if (*p == ' ') {
        ++p;
        continue;
      }
      bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
      p += 2;
    }
  }
  return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// An empty program named "move": its start block and its end block.
const Bytes kMoveBlocks = FromHex({
    "02 00",                                // two blocks
    "FF FF 00 00 06 00 43 42 6C 6F 63 6B",  // new class "CBlock", schema 0
    "6B",                                   // start block
    "18 00 00 00 00 00 00 00 00 00 00 00",  // kind 24, int 0, float 0
    "04 6D 6F 76 65",                       // "move"
    "00 00 00 00 00 00 00 00",              // var flags, port
    "00 00 00 00 00 00 00 00 00 00 00 00",  // row, column, branch
    "01 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF",  // next 1
    "01 80",                                // class tag of "CBlock"
    "6B",                                   // end block
    "19 00 00 00 00 00 00 00 00 00 00 00",  // kind 25
    "04 BD E1 CA F8",                       // "结束"
    "00 00 00 00 00 00 00 00",
    "01 00 00 00 00 00 00 00 00 00 00 00",  // row 1
    "FF FF FF FF FF FF FF FF 00 00 00 00 FF FF FF FF",  // prev 0
});
const Bytes kVersion1 = FromHex({"01 00 00 00"});

Bytes TemplateHeader() {
  Bytes header{'C', 'o', 'r', 'v', 'a', 'n', ' ', 'M', 'o', 'd', 'u', 'l', 'e', ' ', 'T', 'e', 'm', 'p', 'l', 'a', 't', 'e'};
  header.resize(64, 0);
  return header;
}

BlockList EmptyProgram(std::string_view name) { return ProgramBuilder(name).Finish(); }

// The bytes with one changed.
Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

TEST(ModuleFiles, SubProgramFileBytes) {
  const Bytes file = Concat({kVersion1, kMoveBlocks});
  EXPECT_EQ(WriteSubProgramFile(EmptyProgram("move"), "move"), file);
  ProgramList none;
  ReadProgram read = ReadSubProgramFile(file, none);
  ASSERT_NE(read.program, nullptr);
  const BlockList& program = *read.program;
  ASSERT_EQ(program.size(), 2u);
  EXPECT_EQ(ProgramName(program), "move");
  EXPECT_EQ(program[0]->m_pNext, program[1].get());
  EXPECT_EQ(program[1]->m_pPrev, program[0].get());
  // The version of a sub-program file is not looked at.
  EXPECT_NE(ReadSubProgramFile(Concat({FromHex({"07 00 00 00"}), kMoveBlocks}), none).program, nullptr);
}

TEST(ModuleFiles, TemplateFileBytes) {
  const Bytes file = Concat({TemplateHeader(), kVersion1, kMoveBlocks});
  EXPECT_EQ(WriteModuleTemplateFile(EmptyProgram("主程序1"), "move"), file);
  ProgramList none;
  ReadProgram read = ReadModuleTemplateFile(file, none);
  ASSERT_NE(read.program, nullptr);
  EXPECT_EQ(ProgramName(*read.program), "move");
  // The reserved bytes of the header are not looked at.
  EXPECT_NE(ReadModuleTemplateFile(With(file, 40, 'x'), none).program, nullptr);
}

TEST(ModuleFiles, WritingUnderANameLeavesTheProgramAsItWas) {
  BlockList program = EmptyProgram("主程序2");
  WriteSubProgramFile(program, "move");
  WriteModuleTemplateFile(program, "move");
  EXPECT_EQ(ProgramName(program), "主程序2");
}

// Files that must be refused, as template files; the sub-program file
// refuses the same block lists (with "无效的文件格式" for each).
TEST(ModuleFiles, DamagedFilesAreRefused) {
  const std::size_t blocks = 64 + 4;
  const std::size_t startNext = blocks + 2 + 12 + 1 + 12 + 5 + 8 + 12;  // the start block's next index
  const std::size_t endKind = blocks + 2 + 12 + 1 + 12 + 5 + 8 + 12 + 16 + 2 + 1;
  const Bytes good = Concat({TemplateHeader(), kVersion1, kMoveBlocks});
  ASSERT_EQ(good[startNext], 1);
  ASSERT_EQ(good[endKind], 25);
  BlockList onlyStart;
  onlyStart.push_back(std::make_unique<CBlock>(BLOCK_START, 0, 0, 0, nullptr, nullptr));
  onlyStart.front()->m_strName = "move";
  BlockList endFirst = EmptyProgram("move");
  std::swap(endFirst.front()->m_nKind, endFirst.back()->m_nKind);
  ProgramBuilder caller("move");
  caller.Add(BLOCK_CALL).m_strName = "Turn";
  const BlockList calling = caller.Finish();

  struct Case {
    const char* name;
    Bytes bytes;
    std::string_view refusal;
  };
  const Case cases[] = {
      {"nothing", {}, kInvalidFileFormat},
      {"a short header", Bytes(good.begin(), good.begin() + 30), kInvalidFileFormat},
      {"another header", With(good, 0, 'K'), kInvalidFileFormat},
      {"no zero after the header text", With(good, 22, ' '), kInvalidFileFormat},
      {"version 2", With(good, 64, 2), kUnsupportedVersion},
      {"only the start block", WriteModuleTemplateFile(onlyStart, "move"), kTooFewBlocks},
      {"the end block first", WriteModuleTemplateFile(endFirst, "move"), kBadFirstBlock},
      {"a link past the list", With(good, startNext, 7), kInvalidFileFormat},
      {"no end block", With(good, endKind, BLOCK_FORWARD), kInvalidFileFormat},
      {"a call of no program", WriteModuleTemplateFile(calling, "move"), kInvalidFileFormat},
      {"cut short", Bytes(good.begin(), good.end() - 5), kInvalidFileFormat},
  };
  ProgramList programs;
  programs.push_back(std::make_unique<BlockList>(EmptyProgram("主程序1")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadProgram read = ReadModuleTemplateFile(c.bytes, programs);
    EXPECT_EQ(read.program, nullptr);
    EXPECT_EQ(read.refusal, c.refusal);
    if (c.bytes.size() > blocks && c.refusal != kUnsupportedVersion && c.bytes[0] == 'C' && c.bytes[22] == 0) {
      const Bytes sub(c.bytes.begin() + 64, c.bytes.end());
      const ReadProgram subRead = ReadSubProgramFile(sub, programs);
      EXPECT_EQ(subRead.program, nullptr);
      EXPECT_EQ(subRead.refusal, kInvalidFileFormat);
    }
  }
}

TEST(ModuleFiles, CallsTakeTheIndexOfTheProgramTheyName) {
  ProgramList programs;
  programs.push_back(std::make_unique<BlockList>(EmptyProgram("主程序1")));
  programs.push_back(std::make_unique<BlockList>(EmptyProgram("主程序2")));
  programs.push_back(std::make_unique<BlockList>(EmptyProgram("Go")));
  programs.push_back(std::make_unique<BlockList>(EmptyProgram("Turn")));
  ProgramBuilder caller("move");
  CBlock& call = caller.Add(BLOCK_CALL);
  call.m_strName = "Turn";
  call.m_nParam = 99;  // whatever the file says
  const BlockList calling = caller.Finish();
  for (const bool isTemplate : {true, false}) {
    const ReadProgram read = isTemplate ? ReadModuleTemplateFile(WriteModuleTemplateFile(calling, "move"), programs)
                                        : ReadSubProgramFile(WriteSubProgramFile(calling, "move"), programs);
    ASSERT_NE(read.program, nullptr);
    EXPECT_EQ((*read.program)[1]->m_nParam, 3);
  }
  // A main program is never called.
  call.m_strName = "主程序2";
  EXPECT_EQ(ReadSubProgramFile(WriteSubProgramFile(calling, "move"), programs).program, nullptr);
}

}  // namespace

namespace {

// The built-in templates shipped beside the program read back whole, each
// named like its file, with nothing that needs a sub-program.
TEST(ModuleFiles, EveryBuiltInTemplateLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CORVAN_SYSTEM_TEMPLATES)) {
    const std::optional<Bytes> bytes = ReadFileBytes(entry.path());
    ASSERT_TRUE(bytes.has_value());
    ProgramList none;
    const ReadProgram read = ReadModuleTemplateFile(*bytes, none);
    ASSERT_NE(read.program, nullptr) << entry.path();
    const std::u8string stem = entry.path().stem().u8string();
    EXPECT_EQ(ProgramName(*read.program), std::string(stem.begin(), stem.end()));
    EXPECT_TRUE(IsConsistentProgram(*read.program)) << entry.path();
    EXPECT_FALSE(HoldsCall(*read.program));
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
