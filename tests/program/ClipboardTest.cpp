#include <gtest/gtest.h>

#include "program/BlockGraph.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/GraphInvariants.h"
#include "tests/program/ProgramBuilder.h"

namespace {

using Ints = std::vector<std::int32_t>;

Ints Field(const BlockList& program, std::int32_t CBlock::*field) {
  Ints values;
  for (const auto& block : program) values.push_back((*block).*field);
  return values;
}

struct ClipFixture : DocumentFixture {
  MemoryBlockClipboard clipboard;
  BlockList* pasted = nullptr;

  void Select(BlockList& program, std::size_t first, std::size_t end) {
    doc.m_pSelProgram = &program;
    doc.m_posSelFirst = program[first].get();
    doc.m_posSelEnd = end < program.size() ? program[end].get() : nullptr;
  }
  bool Paste(int mode) {
    if (!doc.PushSnapshot(false, true)) return false;  // as the view does
    return doc.Paste(clipboard, mode, pasted);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& message : host.messages) texts.push_back(message.text);
    host.messages.clear();
    return texts;
  }
};

// 主程序1: start, if (then: forward, else: placeholder), join, turn, end; 主程序2 empty.
BlockList MainWithIf() {
  ProgramBuilder b("主程序1");
  b.If("a", [&] { b.Add(BLOCK_FORWARD); });
  b.Add(BLOCK_TURN);
  return b.Finish();
}

TEST(Clipboard, CopiedIfPastedIntoAnotherProgram) {
  ClipFixture f;
  ASSERT_TRUE(f.Open(ProgramsOf(MainWithIf(), ProgramBuilder("主程序2").Finish())));
  f.Select(f.Program(0), 1, 5);  // the if up to its join
  ASSERT_TRUE(f.doc.CopySelection(f.clipboard));
  // The stored run: the join's successor lay outside and is stored as -1.
  ArchiveReader ar(f.clipboard.data.at("CRVN70ClipFormat"), {&CBlock::kArchiveClass});
  BlockList stored = ReadObjectList<CBlock>(ar);
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[3]->m_nNextIndex, -1);
  EXPECT_EQ(stored[0]->m_nPrevIndex, -1);
  EXPECT_EQ(stored[0]->m_nElseIndex, 2);

  f.doc.SelectProgram(1, false);
  ASSERT_TRUE(f.Paste(INSERT_AFTER));
  const BlockList& target = f.Program(1);
  EXPECT_EQ(Field(target, &CBlock::m_nKind), (Ints{BLOCK_START, BLOCK_IF, BLOCK_FORWARD, BLOCK_EMPTY, BLOCK_JOIN, BLOCK_END}));
  EXPECT_EQ(Field(target, &CBlock::m_nRow), (Ints{0, 1, 2, 2, 3, 4}));
  EXPECT_EQ(Field(target, &CBlock::m_nBranch), (Ints{0, 0, 1, 2, 0, 0}));
  EXPECT_EQ(target[1]->m_strName, "a");
  EXPECT_EQ(f.pasted, nullptr);
  EXPECT_EQ(DocumentFault(f.doc.m_programs), "");
}

TEST(Clipboard, AnIfPastedIntoAnElseBranchIsRebased) {
  ClipFixture f;
  ASSERT_TRUE(f.Open(ProgramsOf(MainWithIf())));
  f.Select(f.Program(0), 1, 5);
  ASSERT_TRUE(f.doc.CopySelection(f.clipboard));
  f.doc.m_posInsert = f.Program(0)[3].get();  // the else placeholder: the run takes its place
  ASSERT_TRUE(f.Paste(INSERT_AFTER));
  const BlockList& program = f.Program(0);
  EXPECT_EQ(program[3]->m_nKind, BLOCK_IF);
  EXPECT_EQ(program[3]->m_nBranch, 2);
  EXPECT_EQ(program[4]->m_nBranch, 5);
  EXPECT_EQ(program[5]->m_nBranch, 6);
  EXPECT_EQ(program[6]->m_nBranch, 2);  // its join
  EXPECT_EQ(f.doc.m_posInsert, program[3].get());  // the insertion point followed into the run
  EXPECT_EQ(DocumentFault(f.doc.m_programs), "");
}

TEST(Clipboard, PastingBeforeAndInPlaceOfTheSelection) {
  ClipFixture f;
  ASSERT_TRUE(f.Open(ProgramsOf(MainWithIf())));
  f.Select(f.Program(0), 5, 6);  // the turn block
  ASSERT_TRUE(f.doc.CopySelection(f.clipboard));
  f.doc.m_posInsert = f.Program(0)[1].get();
  ASSERT_TRUE(f.Paste(INSERT_BEFORE));
  EXPECT_EQ(Field(f.Program(0), &CBlock::m_nKind)[1], BLOCK_TURN);
  f.Select(f.Program(0), 3, 4);  // the forward block of the then-branch, alone
  ASSERT_TRUE(f.Paste(INSERT_REPLACE));
  EXPECT_EQ(Field(f.Program(0), &CBlock::m_nKind),
            (Ints{BLOCK_START, BLOCK_TURN, BLOCK_IF, BLOCK_TURN, BLOCK_EMPTY, BLOCK_JOIN, BLOCK_TURN, BLOCK_END}));
  EXPECT_EQ(f.doc.m_posSelFirst, nullptr);
  EXPECT_EQ(DocumentFault(f.doc.m_programs), "");

  const Bytes before = f.doc.StoreProgramBytes();
  EXPECT_TRUE(f.Paste(INSERT_REPLACE));  // no selection: nothing happens
  EXPECT_EQ(f.doc.StoreProgramBytes(), before);
  EXPECT_TRUE(f.Messages().empty());
}

TEST(Clipboard, WholePrograms) {
  ClipFixture f;
  ASSERT_TRUE(f.Open(ProgramsOf(MainWithIf(), ProgramBuilder("Subr").Finish())));
  f.Select(f.Program(0), 0, 7);
  ASSERT_TRUE(f.doc.CopySelection(f.clipboard));
  // A main program shown: it becomes the last main program.
  ASSERT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"主程序1", "主程序2", "Subr"}));
  // A sub-program shown: it becomes a sub-program Subr_1, then Subr_2.
  f.doc.SelectProgram(2, true);
  ASSERT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.pasted, &f.Program(3));
  ASSERT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"主程序1", "主程序2", "Subr", "Subr_1", "Subr_2"}));
  EXPECT_EQ(DocumentFault(f.doc.m_programs), "");
}

TEST(Clipboard, FiveMainProgramsAreEnough) {
  ClipFixture f;
  f.Select(f.Program(0), 0, 2);
  ASSERT_TRUE(f.doc.CopySelection(f.clipboard));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_FALSE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"主程序数量已达到最大值，不能再添加主程序。"});
  EXPECT_EQ(f.doc.m_programs.size(), 5u);
}

TEST(Clipboard, CallsAreResolvedByName) {
  ClipFixture f;
  ProgramBuilder b("主程序1");
  CBlock& call = b.Add(BLOCK_CALL);
  call.m_nParam = 1;
  call.m_strName = "A";
  ASSERT_TRUE(f.Open(ProgramsOf(b.Finish(), ProgramBuilder("A").Finish(), ProgramBuilder("B").Finish())));
  f.Select(f.Program(0), 1, 2);
  ASSERT_TRUE(f.doc.CopySelection(f.clipboard));
  // A moved: the pasted call follows the name.
  f.doc.SelectProgram(1, true);
  f.doc.MoveProgram(&f.Program(2), &f.Program(1));
  f.doc.SelectProgram(0, true);
  ASSERT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Calls(0), (std::vector<int>{2, 2}));

  f.doc.SelectProgram(1, true);
  EXPECT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"包含程序调用，无法在子程序中粘贴！"});

  f.doc.SelectProgram(2, true);
  f.doc.RenameProgram("C");
  f.doc.SelectProgram(0, true);
  const Bytes before = f.doc.StoreProgramBytes();
  EXPECT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"未发现对应子程序，无法粘贴！"});
  EXPECT_EQ(f.doc.StoreProgramBytes(), before);
}

// A copied main program that calls a sub-program: pasted as a new main
// program, its call is resolved by name and then moves with the sub-programs
// that the new main program pushed down; pasted as a sub-program, it is
// refused like any run with a call.
TEST(Clipboard, WholeProgramsWithCalls) {
  ClipFixture f;
  ProgramBuilder b("主程序1");
  CBlock& call = b.Add(BLOCK_CALL);
  call.m_nParam = 2;
  call.m_strName = "B";
  ASSERT_TRUE(f.Open(ProgramsOf(b.Finish(), ProgramBuilder("A").Finish(), ProgramBuilder("B").Finish())));
  f.Select(f.Program(0), 0, 3);
  ASSERT_TRUE(f.doc.CopySelection(f.clipboard));

  ASSERT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"主程序1", "主程序2", "A", "B"}));
  EXPECT_EQ(f.Calls(0), std::vector<int>{3});
  EXPECT_EQ(f.Calls(1), std::vector<int>{3});
  EXPECT_EQ(f.doc.m_pCurrent, &f.Program(1));
  EXPECT_EQ(DocumentFault(f.doc.m_programs), "");

  f.doc.SelectProgram(2, true);
  const Bytes before = f.doc.StoreProgramBytes();
  EXPECT_TRUE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"包含程序调用，无法在子程序中粘贴！"});
  EXPECT_EQ(f.pasted, nullptr);
  EXPECT_EQ(f.doc.StoreProgramBytes(), before);
}

TEST(Clipboard, FailuresAndForeignBytes) {
  ClipFixture f;
  EXPECT_FALSE(f.doc.CopySelection(f.clipboard));
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"没有被选择"});
  f.Select(f.Program(0), 0, 2);
  f.clipboard.accepting = false;
  EXPECT_FALSE(f.doc.CopySelection(f.clipboard));
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"复制失败"});

  EXPECT_FALSE(f.Paste(INSERT_AFTER));  // nothing of the format
  EXPECT_TRUE(f.Messages().empty());
  f.clipboard.open = false;
  EXPECT_FALSE(f.Paste(INSERT_AFTER));
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"粘贴失败"});
  f.clipboard.open = true;

  // A run whose then-branch link leads outside it, and bytes that are no archive.
  ProgramBuilder b;
  b.If("a");
  BlockList broken = CopyBlockRun(b.Finish(), 1, 5);
  broken[0]->m_pNext = nullptr;
  EncodeBlockLinks(broken);
  ArchiveWriter ar;
  WriteObjectList(ar, broken);
  const Bytes before = f.doc.StoreProgramBytes();
  for (const Bytes& bytes : {ar.bytes(), Bytes{1, 0, 0xFF, 0xFF}, Bytes{}}) {
    f.clipboard.data["CRVN70ClipFormat"] = bytes;
    EXPECT_FALSE(f.Paste(INSERT_AFTER));
    EXPECT_EQ(f.Messages(), std::vector<std::string>{"粘贴失败"});
    EXPECT_EQ(f.doc.StoreProgramBytes(), before);
  }
}

}  // namespace
