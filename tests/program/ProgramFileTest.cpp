/*
 * Tests how program files are read and written, at the level of bytes and through the document and
 * the disk. Fixed byte tables and programs made with ProgramBuilder are written, read back and
 * saved again, and the test checks that the bytes match. A table of damaged files must each be
 * refused and leave a new document with one message. Further tests cover the optional field-path
 * trailer, the reordering that puts main programs first while keeping calls pointed at the same
 * names, the head test, the size limit, and how saving treats the field path, failures and old
 * files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "program/ProgramCheck.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"

namespace {

// Turns strings of hex digits into bytes and joins the parts in order. Each byte takes exactly two
// digits, and a space is allowed only between pairs. For example, {"01 80", "6B"} gives the bytes
// 0x01, 0x80, 0x6B.
Bytes FromHex(std::initializer_list<const char*> parts) {
  Bytes bytes;
  for (const char* part : parts) {
    for (const char* p = part; *p != '\0';) {
      if (*p == ' ') {
        ++p;
        continue;
      }
      // Reads the two characters at p as one base-16 number, then moves past both of them.
      bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
      p += 2;
    }
  }
  return bytes;
}

// A new document: one empty main program, no linked field.
const Bytes kNewDocumentFile = FromHex({
    "01 00 00 00",                    // version
    "01 00 00 00",                    // one program
    "02 00",                          // two blocks
    "FF FF 00 00 06 00 43 42 6C 6F 63 6B",  // new class "CBlock", schema 0
    "6B",                             // start block
    "18 00 00 00 00 00 00 00 00 00 00 00",  // kind 24, int 0, float 0
    "07 D6 F7 B3 CC D0 F2 31",        // "主程序1"
    "00 00 00 00 00 00 00 00",        // var flags, port
    "00 00 00 00 00 00 00 00 00 00 00 00",  // row, column, branch
    "01 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF",  // next 1, else, prev, prev2
    "01 80",                          // class tag of "CBlock"
    "6B",                             // end block
    "19 00 00 00 00 00 00 00 00 00 00 00",  // kind 25
    "04 BD E1 CA F8",                 // "结束"
    "00 00 00 00 00 00 00 00",
    "01 00 00 00 00 00 00 00 00 00 00 00",  // row 1
    "FF FF FF FF FF FF FF FF 00 00 00 00 FF FF FF FF",  // prev 0
});

// The writer's output must match the table byte for byte, both in memory and in the file saved to
// disk. Any change to the layout or to a default field fails here.
TEST(ProgramFile, NewDocumentWritesTheKnownBytes) {
  DocumentFixture f;
  EXPECT_EQ(f.doc.StoreProgramBytes(), kNewDocumentFile);
  ASSERT_TRUE(f.doc.OnSaveDocument(f.folder.File("new.rbt")));
  EXPECT_EQ(ReadFileBytes(f.folder.File("new.rbt")), kNewDocumentFile);
}

// The table read through the document must rebuild the pointers from the stored positions. The
// start block's next position 1 becomes a pointer to block 1, and the end block's previous
// position 0 becomes a pointer back to block 0.
TEST(ProgramFile, KnownBytesReadBackIntoTheSameDocument) {
  DocumentFixture f;
  WriteBytes(f.folder.File("in.rbt"), kNewDocumentFile);
  ASSERT_TRUE(f.doc.OpenProgramFile(f.folder.File("in.rbt")));
  ASSERT_EQ(f.doc.m_programs.size(), 1u);
  const BlockList& program = f.Program(0);
  ASSERT_EQ(program.size(), 2u);
  EXPECT_EQ(program[0]->m_strName, "主程序1");
  EXPECT_EQ(program[0]->m_pNext, program[1].get());
  EXPECT_EQ(program[1]->m_pPrev, program[0].get());
  EXPECT_EQ(program[1]->m_strName, "结束");
  // After a successful open, the first program is the current one and the insertion point is its
  // start block.
  EXPECT_EQ(f.doc.m_pCurrent, &program);
  EXPECT_EQ(f.doc.m_posInsert, program[0].get());
  EXPECT_EQ(f.doc.GetPathName(), f.folder.File("in.rbt"));
  ASSERT_TRUE(f.doc.OnSaveDocument(f.folder.File("out.rbt")));
  EXPECT_EQ(ReadFileBytes(f.folder.File("out.rbt")), kNewDocumentFile);
}

// Two main programs and two sub-programs with ifs, loops, calls, texts and
// every kind of link, and a linked field inside the program's folder.
std::vector<BlockList> RichPrograms() {
  // List positions here are 0 主程序1, 1 主程序2, 2 Patrol and 3 Turn. A call's m_nParam is a position
  // in this list.
  std::vector<BlockList> programs;
  {
    ProgramBuilder b("主程序1");
    // Position 3 is Turn, which matches the name given on the next line.
    b.Add(BLOCK_CALL).m_nParam = 3;
    b.Tail().m_strName = "Turn";
    // The then-branch holds a do loop. The else-branch holds a nested if whose then-branch is left
    // empty, so the builder fills it with a placeholder block.
    b.If("通用变量1>3", [&] { b.Loop(BLOCK_DO, [&] { b.Add(BLOCK_FORWARD).m_fParam = 1.5f; }); },
         [&] { b.If("时间变量<2", {}, [&] { b.Add(BLOCK_DELAY_100MS); }); });
    // Position 2 is Patrol.
    b.Loop(BLOCK_FOR, [&] { b.Add(BLOCK_CALL).m_nParam = 2; });
    b.Add(BLOCK_CODE).m_strName = "int x = 1;\r\nx++;";
    programs.push_back(b.Finish());
  }
  {
    ProgramBuilder b("主程序2");
    b.Loop(BLOCK_FOREVER, [&] { b.Add(BLOCK_MUSIC).m_strName = "1|2|3|4,5|6|7|8"; });
    programs.push_back(b.Finish());
  }
  {
    ProgramBuilder b("Patrol");
    // Loop returns the while block itself, so the condition is stored on the loop and not on its
    // end block.
    b.Loop(BLOCK_WHILE, [&] { b.Add(BLOCK_BREAK); }).m_strName = "通用变量2==0";
    programs.push_back(b.Finish());
  }
  {
    ProgramBuilder b("Turn");
    b.Add(BLOCK_TURN).m_nVarFlags = kVarFlagFloat;
    programs.push_back(b.Finish());
  }
  return programs;
}

// This is a round trip through the disk with a relative field path. The test reads the document's
// own file and saves it under another name.
TEST(ProgramFile, LoadThenSaveReproducesTheBytes) {
  DocumentFixture f;
  ProgramList list = MakeProgramList(RichPrograms());
  const Bytes original = WriteProgramFile(list, "maps\\arena.map");
  WriteBytes(f.folder.File("rich.rbt"), original);

  ASSERT_TRUE(f.doc.OpenProgramFile(f.folder.File("rich.rbt")));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"主程序1", "主程序2", "Patrol", "Turn"}));
  EXPECT_EQ(f.doc.m_strFieldPath, "maps\\arena.map");
  // The stored relative path is resolved against the folder of the file that was opened.
  EXPECT_EQ(f.doc.GetFieldFilePath(), f.folder.File("maps\\arena.map"));
  ASSERT_TRUE(f.doc.OnSaveDocument(f.folder.File("again.rbt")));
  EXPECT_EQ(ReadFileBytes(f.folder.File("again.rbt")), original);
}

// Only the first four bytes change. Reading still gives the same single program for every value,
// including all ones.
TEST(ProgramFile, TheVersionNumberIsNotChecked) {
  for (const char* version : {"00 00 00 00", "02 00 00 00", "FF FF FF FF"}) {
    SCOPED_TRACE(version);
    Bytes bytes = kNewDocumentFile;
    const Bytes number = FromHex({version});
    // Writes the new version number over the start of the file.
    std::copy(number.begin(), number.end(), bytes.begin());
    const auto contents = ReadProgramFile(bytes);
    ASSERT_TRUE(contents.has_value());
    ASSERT_EQ(contents->programs.size(), 1u);
    EXPECT_EQ(ProgramName(*contents->programs[0]), "主程序1");
  }
}

// Each case adds bytes after a file that has no trailer. The field path is taken only when the
// six-byte tag matches and the number after it is 1. A different tag, a short tag or number 2
// still opens, with no field path. A matching tag followed by a cut-off number or path makes the
// whole file fail to read.
TEST(ProgramFile, TrailerIsOptionalAndOnlyTakenWhenWellFormed) {
  ProgramList list = MakeProgramList(ProgramsOf(ProgramBuilder().Finish()));
  const Bytes plain = WriteProgramFile(list, "");
  struct Case {
    const char* name;
    Bytes trailer;
    bool opens;
    const char* fieldPath;
  };
  const Bytes number1 = FromHex({"01 00 00 00"});
  const Case cases[] = {
      {"no trailer", {}, true, ""},
      {"field path", FromHex({"45 78 70 61 6E 64", "01 00 00 00", "05 61 2E 6D 61 70"}), true, "a.map"},
      {"trailer number 2", FromHex({"45 78 70 61 6E 64", "02 00 00 00", "05 61 2E 6D 61 70"}), true, ""},
      {"other tag", FromHex({"45 78 70 61 6E 65", "01 00 00 00", "05 61 2E 6D 61 70"}), true, ""},
      {"short tag", FromHex({"45 78 70"}), true, ""},
      {"number cut short", FromHex({"45 78 70 61 6E 64", "01 00"}), false, ""},
      {"path cut short", FromHex({"45 78 70 61 6E 64", "01 00 00 00", "05 61 2E"}), false, ""},
  };
  for (const Case& c : cases) {
    Bytes bytes = plain;
    bytes.insert(bytes.end(), c.trailer.begin(), c.trailer.end());
    const auto contents = ReadProgramFile(bytes);
    EXPECT_EQ(contents.has_value(), c.opens) << c.name;
    if (contents) {
      EXPECT_EQ(contents->fieldPath, c.fieldPath) << c.name;
    }
  }
}

// The run holds only the end block, and its previous block is outside the list. Encoding must
// therefore store -1 for that link.
TEST(BlockLinks, LinksOutOfTheListAreStoredAsNone) {
  BlockList program = ProgramBuilder().Finish();
  BlockList run;
  run.push_back(std::move(program.back()));  // the end block alone: its predecessor stays behind
  EncodeBlockLinks(run);
  EXPECT_EQ(run[0]->m_nPrevIndex, -1);
  // Position 1 is past a one-block list, so decoding has to refuse it.
  run[0]->m_nPrevIndex = 1;
  EXPECT_FALSE(DecodeBlockLinks(run));
  EXPECT_NE(run[0]->m_pPrev, nullptr);  // a refused decoding changes no link
}

// ---- malformed files ----

// Writes programs as they stand, stored link positions included: the
// damage a case makes to them reaches the file unchanged.
Bytes StoreAsIs(const std::vector<BlockList>& programs) {
  // Writes the version 1 and the program count, then each block list with its stored link
  // positions exactly as they are. Nothing is encoded again here.
  ArchiveWriter ar;
  ar.PutInt32(1);
  ar.PutInt32(static_cast<std::int32_t>(programs.size()));
  for (const auto& program : programs) WriteObjectList(ar, program);
  return ar.TakeBytes();
}

// Fills in every stored link position from the pointers. A damage step can then change only the
// stored positions and keep the rest consistent.
std::vector<BlockList> Encoded(std::vector<BlockList> programs) {
  for (auto& program : programs) EncodeBlockLinks(program);
  return programs;
}

// A main program named by MainProgramName(n) that holds only its start and end blocks.
BlockList EmptyMain(int n = 1) { return ProgramBuilder(MainProgramName(n)).Finish(); }

// Both branches are empty, so each gets a placeholder. Positions: 0 start, 1 if, 2 then
// placeholder, 3 else placeholder, 4 join, 5 end. The damage cases index into these positions.
BlockList WithOneIf() {
  ProgramBuilder b;
  b.If("1");
  return b.Finish();  // start, if, then, else, join, end
}

// The body is empty, so the loop end follows the while directly.
BlockList WithOneLoop() {
  ProgramBuilder b;
  b.Loop(BLOCK_WHILE);
  return b.Finish();  // start, while, loop end, end
}

// The call stores the called program's position in m_nParam and its name in m_strName.
BlockList Calling(std::string_view name, std::int32_t index, std::string_view called) {
  ProgramBuilder b(name);
  CBlock& call = b.Add(BLOCK_CALL);
  call.m_nParam = index;
  call.m_strName = std::string(called);
  return b.Finish();
}

// Positions are 0 start, 1 call, 2 end. The call's name stays at the block's default.
BlockList CallingMain(std::int32_t index) {
  ProgramBuilder b;
  b.Add(BLOCK_CALL).m_nParam = index;
  return b.Finish();
}

// Each case builds its bytes only when it is called, so every run gets fresh programs.
struct MalformedCase {
  const char* name;
  std::function<Bytes()> bytes;
};

// Encodes first and damages second. Storing without encoding again keeps the damage in the file.
Bytes Damaged(std::vector<BlockList> programs, const std::function<void(std::vector<BlockList>&)>& damage) {
  programs = Encoded(std::move(programs));
  damage(programs);
  return StoreAsIs(programs);
}

// Builds each program in the order the makers are listed.
std::vector<BlockList> Programs(std::initializer_list<std::function<BlockList()>> makers) {
  std::vector<BlockList> programs;
  for (const auto& make : makers) programs.push_back(make());
  return programs;
}

// The reader must refuse every entry. The test below checks what the document looks like after
// each refusal.
const MalformedCase kMalformed[] = {
    {"empty file", [] { return Bytes{}; }},
    {"no programs", [] { return FromHex({"01 00 00 00 00 00 00 00"}); }},
    {"negative program count", [] { return FromHex({"01 00 00 00 FF FF FF FF"}); }},
    {"more programs announced than stored", [] { return FromHex({"01 00 00 00 02 00 00 00 00 00"}); }},
    {"empty block list", [] { return FromHex({"01 00 00 00 01 00 00 00 00 00"}); }},
    {"another class", [] {
       // Going by the commented layout of the table, offset 16 is the first letter of the class
       // name. Offsets 0–3 hold the version, 4–7 the count, 8–9 the block count, 10–11 the
       // new-class marker, 12–13 the schema and 14–15 the name length.
       Bytes b = kNewDocumentFile;
       b[16] = 'X';
       return b;
     }},
    {"another schema", [] {
       Bytes b = kNewDocumentFile;
       // Offset 12 is the low byte of the schema, which changes it from 0 to 1.
       b[12] = 1;
       return b;
     }},
    {"cut inside a block", [] { return Bytes(kNewDocumentFile.begin(), kNewDocumentFile.end() - 3); }},
    {"first program is a sub-program",
     [] { return StoreAsIs(Encoded(Programs({[] { return ProgramBuilder("子程序").Finish(); }}))); }},
    {"first block not a start block",
     [] { return Damaged(Programs({[] { return EmptyMain(); }}), [](auto& p) { p[0][0]->m_nKind = BLOCK_DELAY; });
     }},
    {"last block not an end block",
     [] {
       // Position 3 is the end block of WithOneLoop, and it becomes a placeholder.
       return Damaged(Programs({[] { return WithOneLoop(); }}), [](auto& p) { p[0].back()->m_nKind = BLOCK_EMPTY; });
     }},
    {"link past the list",
     [] { return Damaged(Programs({[] { return EmptyMain(); }}), [](auto& p) { p[0][1]->m_nPrevIndex = 2; }); }},
    {"link below -1",
     [] { return Damaged(Programs({[] { return EmptyMain(); }}), [](auto& p) { p[0][0]->m_nElseIndex = -2; }); }},
    {"next link onto itself",
     [] {
       // Position 1 is the call, and its next link now points at itself.
       return Damaged(Programs({[] { return CallingMain(1); }, [] { return ProgramBuilder("s").Finish(); }}),
                      [](auto& p) { p[0][1]->m_nNextIndex = 1; });
     }},
    {"cycle outside the flow",
     [] {
       // Every position stays inside the list. The file is damaged only in the shape its links
       // give the flow.
       return Damaged(Programs({[] { return WithOneLoop(); }}), [](auto& p) {
         p[0][0]->m_nNextIndex = 3;  // start straight to the end; the loop is left over ...
         p[0][2]->m_nNextIndex = 1;  // ... and its end leads back to its head
       });
     }},
    {"if without its else link",
     [] { return Damaged(Programs({[] { return WithOneIf(); }}), [](auto& p) { p[0][1]->m_nElseIndex = -1; }); }},
    {"if without its join",
     [] {
       // The then placeholder (2) and the else placeholder (3) both skip the join at position 4.
       return Damaged(Programs({[] { return WithOneIf(); }}), [](auto& p) {
         p[0][2]->m_nNextIndex = 5;  // the then-branch runs to the end block
         p[0][3]->m_nNextIndex = 5;
       });
     }},
    {"join without an if",
     [] {
       // The start block leads straight to the join at position 4, so the if never opens.
       return Damaged(Programs({[] { return WithOneIf(); }}), [](auto& p) { p[0][0]->m_nNextIndex = 4; });
     }},
    {"loop end without a loop",
     [] {
       // The start block leads straight to the loop end at position 2, past the while.
       return Damaged(Programs({[] { return WithOneLoop(); }}), [](auto& p) { p[0][0]->m_nNextIndex = 2; });
     }},
    {"loop end closing an if",
     [] {
       // The then placeholder turns into a loop end inside an if.
       return Damaged(Programs({[] { return WithOneIf(); }}), [](auto& p) { p[0][2]->m_nKind = BLOCK_LOOP_END; });
     }},
    {"else-branch shared with the then-branch",
     [] { return Damaged(Programs({[] { return WithOneIf(); }}), [](auto& p) { p[0][1]->m_nElseIndex = 2; }); }},
    {"flow ending before the end block",
     [] {
       // The call's next link is empty, so the flow stops before reaching the end block.
       return Damaged(Programs({[] { return CallingMain(1); }, [] { return ProgramBuilder("s").Finish(); }}),
                      [](auto& p) { p[0][1]->m_nNextIndex = -1; });
     }},
    {"six main programs among sub-programs",
     [] {
       // Six main programs alternate with six sub-programs, twelve programs in all.
       std::vector<BlockList> programs;
       for (int n = 1; n <= 6; ++n) {
         programs.push_back(EmptyMain(n));
         programs.push_back(ProgramBuilder("s" + std::to_string(n)).Finish());
       }
       return StoreAsIs(Encoded(std::move(programs)));
     }},
    {"call of a main program after a sub-program",
     [] {
       // File positions are 0 main, 1 sub, 2 main. The call targets the main program at position
       // 2.
       return StoreAsIs(Encoded(Programs({[] { return CallingMain(2); }, [] { return ProgramBuilder("s").Finish(); },
                                          [] { return EmptyMain(2); }})));
     }},
    {"negative call",
     [] {
       // The call position is -1.
       return StoreAsIs(
           Encoded(Programs({[] { return CallingMain(-1); }, [] { return ProgramBuilder("s").Finish(); }})));
     }},
    {"six main programs",
     [] {
       // Six main programs with no sub-programs are refused as well.
       std::vector<BlockList> programs;
       for (int n = 1; n <= 6; ++n) programs.push_back(EmptyMain(n));
       return StoreAsIs(Encoded(std::move(programs)));
     }},
    {"call past the list",
     [] {
       // The list holds only positions 0 and 1, so 2 is past its end.
       return StoreAsIs(
           Encoded(Programs({[] { return CallingMain(2); }, [] { return ProgramBuilder("s").Finish(); }})));
     }},
    {"call of a main program",
     [] {
       // Position 0 is the calling main program itself.
       return StoreAsIs(
           Encoded(Programs({[] { return CallingMain(0); }, [] { return ProgramBuilder("s").Finish(); }})));
     }},
};

// Every refused file must leave exactly a new document. That means one stop message, one main
// program with two blocks, no path, no field path, one drawer caption, and the new document's
// bytes.
TEST(ProgramFile, MalformedFilesLeaveANewDocument) {
  for (const MalformedCase& c : kMalformed) {
    SCOPED_TRACE(c.name);
    DocumentFixture f;
    f.doc.AddProgram("leftover");  // something the failed open must not keep
    WriteBytes(f.folder.File("bad.rbt"), c.bytes());
    // Clears earlier messages so that only the open's own message is counted.
    f.host.messages.clear();

    EXPECT_FALSE(f.doc.OpenProgramFile(f.folder.File("bad.rbt")));
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text, "无法识别的文件格式。");
    EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(f.Names(), std::vector<std::string>{"主程序1"});
    EXPECT_EQ(f.Program(0).size(), 2u);
    EXPECT_EQ(f.doc.m_pCurrent, &f.Program(0));
    EXPECT_EQ(f.doc.GetPathName(), "");
    EXPECT_EQ(f.doc.m_strFieldPath, "");
    EXPECT_EQ(f.host.drawerCaptions, std::vector<std::string>{"主程序1"});
    EXPECT_EQ(f.doc.StoreProgramBytes(), kNewDocumentFile);
  }
}

// 主程序1, the sub-program "A", then 主程序2 calling A (list index 1 in
// the file), built by hand: a main program after a sub-program.
const Bytes kMainAfterSubFile = FromHex({
    "01 00 00 00", "03 00 00 00",
    "02 00", "FF FF 00 00 06 00 43 42 6C 6F 63 6B",  // 主程序1, with the class record
    "6B 18 00 00 00 00 00 00 00 00 00 00 00", "07 D6 F7 B3 CC D0 F2 31",
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
    "01 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF",
    "01 80 6B 19 00 00 00 00 00 00 00 00 00 00 00", "04 BD E1 CA F8",
    "00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00",
    "FF FF FF FF FF FF FF FF 00 00 00 00 FF FF FF FF",
    "02 00",  // A
    "01 80 6B 18 00 00 00 00 00 00 00 00 00 00 00", "01 41",
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
    "01 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF",
    "01 80 6B 19 00 00 00 00 00 00 00 00 00 00 00", "04 BD E1 CA F8",
    "00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00",
    "FF FF FF FF FF FF FF FF 00 00 00 00 FF FF FF FF",
    "03 00",  // 主程序2: start, a call of program 1, end
    "01 80 6B 18 00 00 00 00 00 00 00 00 00 00 00", "07 D6 F7 B3 CC D0 F2 32",
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
    "01 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF",
    "01 80 6B E8 03 00 00 01 00 00 00 00 00 00 00", "01 41",
    "00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00",
    "02 00 00 00 FF FF FF FF 00 00 00 00 FF FF FF FF",
    "01 80 6B 19 00 00 00 00 00 00 00 00 00 00 00", "04 BD E1 CA F8",
    "00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00",
    "FF FF FF FF FF FF FF FF 01 00 00 00 FF FF FF FF",
});

// The file order is 主程序1, A, 主程序2. Main programs move ahead of sub-programs, so A goes from
// position 1 to 2. The call in 主程序2 must follow it, changing from 1 to 2.
TEST(ProgramFile, AMainProgramAfterASubProgramTakesItsPlaceAmongTheMainPrograms) {
  DocumentFixture f;
  WriteBytes(f.folder.File("order.rbt"), kMainAfterSubFile);
  ASSERT_TRUE(f.doc.OpenProgramFile(f.folder.File("order.rbt")));
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"主程序1", "主程序2", "A"}));
  EXPECT_EQ(f.doc.GetMainProgramCount(), 2);
  EXPECT_EQ(f.Calls(1), std::vector<int>{2});
  EXPECT_EQ(f.host.drawerCaptions, (std::vector<std::string>{"主程序1", "主程序2", "A"}));
  // The C text of 主程序2 shows the call as sub1().
  f.doc.SelectProgram(1, true);
  EXPECT_EQ(f.host.paneText, "void sub1(){\r\n}\r\nint main(void){\r\n init_devices();\r\n sub1();\t//代码段\r\n}\r\n");

  // Saved in the order of the program list, which then reads back unchanged.
  ASSERT_TRUE(f.doc.OnSaveDocument(f.folder.File("saved.rbt")));
  const Bytes saved = *ReadFileBytes(f.folder.File("saved.rbt"));
  // The expected file holds the programs in the new list order, with the call already stored as
  // position 2.
  ProgramList expected = MakeProgramList(ProgramsOf(EmptyMain(1), Calling("主程序2", 2, "A"), ProgramBuilder("A").Finish()));
  EXPECT_EQ(saved, WriteProgramFile(expected, ""));
  // Opening the saved file and saving it again gives the same bytes, so the reordering happens
  // once and then stays fixed.
  ASSERT_TRUE(f.doc.OpenProgramFile(f.folder.File("saved.rbt")));
  ASSERT_TRUE(f.doc.OnSaveDocument(f.folder.File("again.rbt")));
  EXPECT_EQ(ReadFileBytes(f.folder.File("again.rbt")), saved);
}

// Whatever the order of the file, main programs come first in the list,
// each group keeps the file's order, and every call still calls the
// program of the same name.
TEST(ProgramFile, ProgramsInAnyOrderLoadMainProgramsFirst) {
  // Each order string also fixes the expected list. For example, MSSM is read as 主程序1, S1, S2,
  // 主程序2 and listed as 主程序1, 主程序2, S1, S2.
  struct Case {
    const char* order;  // M: a main program, S: a sub-program, in file order
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"MMSS", {"主程序1", "主程序2", "S1", "S2"}},
      {"MSMS", {"主程序1", "主程序2", "S1", "S2"}},
      {"MSSM", {"主程序1", "主程序2", "S1", "S2"}},
      {"MSMSMSM", {"主程序1", "主程序2", "主程序3", "主程序4", "S1", "S2", "S3"}},
      {"MSSSSM", {"主程序1", "主程序2", "S1", "S2", "S3", "S4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // Every program calls every sub-program of the file but itself.
    const std::string order = c.order;
    std::vector<std::string> fileNames;
    int mains = 0;
    int subs = 0;
    // Main programs are named by their own count and sub-programs by theirs, both in file order.
    for (char kind : order) fileNames.push_back(kind == 'M' ? MainProgramName(++mains) : "S" + std::to_string(++subs));
    std::vector<BlockList> programs;
    for (std::size_t i = 0; i < order.size(); ++i) {
      ProgramBuilder b(fileNames[i]);
      for (std::size_t k = 0; k < order.size(); ++k) {
        // Calls go only to sub-programs and never to the caller itself. Each call stores the file
        // position k together with that program's name.
        if (order[k] != 'S' || k == i) continue;
        CBlock& call = b.Add(BLOCK_CALL);
        call.m_nParam = static_cast<std::int32_t>(k);
        call.m_strName = fileNames[k];
      }
      programs.push_back(b.Finish());
    }
    DocumentFixture f;
    ASSERT_TRUE(f.Open(std::move(programs)));
    EXPECT_EQ(f.Names(), c.names);
    EXPECT_TRUE(IsWellFormedProgramList(f.doc.m_programs));
    for (const auto& program : f.doc.m_programs) {
      for (const auto& block : *program) {
        if (block->m_nKind != BLOCK_CALL) continue;
        // The list position in the call must land on the program of the stored name. This shows
        // that positions were remapped after the reordering.
        EXPECT_EQ(ProgramName(f.Program(block->m_nParam)), block->m_strName);
      }
    }
  }
}

// These undamaged fixtures do open, so each malformed case fails only because of its own damage.
TEST(ProgramFile, TheUndamagedFixturesOpen) {
  const std::function<BlockList()> makers[] = {WithOneIf, WithOneLoop, [] { return CallingMain(1); }};
  for (const auto& make : makers) {
    std::vector<BlockList> programs;
    programs.push_back(make());
    programs.push_back(ProgramBuilder("s").Finish());
    EXPECT_TRUE(ReadProgramFile(StoreAsIs(Encoded(std::move(programs)))).has_value());
  }
}

// The open command asks to save before it opens; once a failed load has
// emptied the document, nothing may ask again and save the empty document
// over a file.
TEST(ProgramFile, AFailedLoadLeavesNothingToSave) {
  // The edit marks the document as modified. The failed open must clear that mark, so no prompt
  // can save the emptied document over a file.
  DocumentFixture f;
  f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
  ASSERT_TRUE(f.host.modified);
  WriteBytes(f.folder.File("bad.rbt"), Bytes{1, 2, 3});
  EXPECT_FALSE(f.doc.OnOpenDocument(f.folder.File("bad.rbt")));
  EXPECT_FALSE(f.host.modified);
}

// Nothing was read, so nothing is let go: the programs and their changes
// stay, with the one message about the file.
TEST(ProgramFile, AnUnreadableFileLeavesTheDocumentAsItWas) {
  // The file does not exist, so nothing is read. The load-failed flag stays false, and the edited
  // programs, the modified mark and one message naming the path remain.
  DocumentFixture f;
  f.doc.EditBlock(BLOCK_FORWARD, CVendrelDoc::EDIT_INSERT_AFTER);
  const Bytes before = f.doc.StoreProgramBytes();
  f.host.messages.clear();
  const std::string missing = f.folder.File("missing.rbt");
  EXPECT_FALSE(f.doc.OpenProgramFile(missing));
  EXPECT_FALSE(f.doc.m_bLoadFailed);
  EXPECT_EQ(f.doc.StoreProgramBytes(), before);
  EXPECT_TRUE(f.host.modified);
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].text, "无法打开文件“" + missing + "”。");
}

// The head test refuses only what reading the whole file would refuse:
// every file the program writes passes it, and each file it refuses fails
// to load as well.
TEST(ProgramFile, TheHeadTestTakesEveryProgramFile) {
  // Valid files pass the head test. Each single-byte change below is refused by both the head test
  // and the full read.
  DocumentFixture f;
  ProgramList large = MakeProgramList(ProgramsOf(ProgramBuilder("主程序1").Finish(), ProgramBuilder("s").Finish()));
  const Bytes written[] = {kNewDocumentFile, WriteProgramFile(large, "f.map")};
  for (const Bytes& bytes : written) EXPECT_FALSE(kProgramFileKind.RefusesHead(bytes));
  Bytes noPrograms = kNewDocumentFile;
  // Offset 4 is the low byte of the program count, which drops from 1 to 0.
  noPrograms[4] = 0;
  Bytes emptyFirstProgram = kNewDocumentFile;
  // Offset 8 is the low byte of the first program's block count, which drops from 2 to 0.
  emptyFirstProgram[8] = 0;
  Bytes otherClass = kNewDocumentFile;
  otherClass[16] = 'X';
  Bytes otherSchema = kNewDocumentFile;
  otherSchema[12] = 1;
  for (const Bytes& bytes : {noPrograms, emptyFirstProgram, otherClass, otherSchema}) {
    EXPECT_TRUE(kProgramFileKind.RefusesHead(bytes));
    EXPECT_FALSE(ReadProgramFile(bytes));
  }
}

// A file larger than any program file: refused as no program file,
// without reading it, and the document is new.
TEST(ProgramFile, AFileLargerThanAnyProgramFileLeavesANewDocument) {
  // Resizing pads the file with zeros until it is one byte past the limit. The file is refused on
  // its size, with the same message as any unknown format.
  DocumentFixture f;
  const std::string path = f.folder.File("huge.rbt");
  WriteBytes(path, kNewDocumentFile);
  std::filesystem::resize_file(path, kMaxProgramFileBytes + 1);
  f.doc.AddProgram("leftover");
  f.host.messages.clear();
  EXPECT_FALSE(f.doc.OpenProgramFile(path));
  EXPECT_EQ(f.Names(), std::vector<std::string>{"主程序1"});
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].text, "无法识别的文件格式。");
}

// ---- saving ----

TEST(ProgramFile, SavingMovesTheFieldPathToTheNewFolder) {
  // The field path is absolute because it was set before the document had a path.
  DocumentFixture f;
  const std::string a = f.folder.File("a");
  const std::string b = f.folder.File("b");
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  f.doc.m_strFieldPath = a + "/f.map";  // linked while the document had no path

  ASSERT_TRUE(f.doc.OnSaveDocument(a + "/p.rbt"));
  // Saving into the folder that holds the map stores the map's name relative to that folder.
  EXPECT_EQ(f.doc.m_strFieldPath, "f.map");
  EXPECT_EQ(ReadProgramFile(*ReadFileBytes(a + "/p.rbt"))->fieldPath, "f.map");

  ASSERT_TRUE(f.doc.OnSaveDocument(b + "/p.rbt"));
  // Folder b does not hold the map, so the path goes back to absolute form, both in the document
  // and in the file.
  EXPECT_EQ(f.doc.m_strFieldPath, a + "/f.map");
  EXPECT_EQ(ReadProgramFile(*ReadFileBytes(b + "/p.rbt"))->fieldPath, a + "/f.map");
  EXPECT_EQ(f.doc.GetPathName(), b + "/p.rbt");
}

// The first save gives the document a path. The second save aims at a folder that does not exist.
TEST(ProgramFile, AFailedSaveChangesNothing) {
  DocumentFixture f;
  ASSERT_TRUE(f.doc.OnSaveDocument(f.folder.File("p.rbt")));
  f.doc.m_strFieldPath = "f.map";
  f.host.modified = true;

  EXPECT_FALSE(f.doc.OnSaveDocument(f.folder.File("no-such-folder/p.rbt")));
  EXPECT_EQ(f.doc.m_strFieldPath, "f.map");
  EXPECT_EQ(f.doc.GetPathName(), f.folder.File("p.rbt"));
  EXPECT_TRUE(f.host.modified);
  // Only p.rbt remains in the folder, so the failed save left no other file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.folder.path()), {}), 1);  // no temporary left
}

// The 5000-byte old file is longer than the new document. The saved file must equal the table
// exactly, with none of the old bytes left after it and no extra file in the folder.
TEST(ProgramFile, SavingReplacesTheOldFileWhole) {
  DocumentFixture f;
  const std::string path = f.folder.File("p.rbt");
  WriteBytes(path, Bytes(5000, 0xAA));
  ASSERT_TRUE(f.doc.OnSaveDocument(path));
  EXPECT_EQ(ReadFileBytes(path), kNewDocumentFile);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.folder.path()), {}), 1);
}

}  // namespace
