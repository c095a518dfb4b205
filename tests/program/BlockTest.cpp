/*
 * Checks the block model: per-kind defaults from construction, reset and insertion; the kind
 * tables for category, code template and release wording; and the archived byte form. A block is
 * built with a kind, row, column, branch, previous block and one more link, and `UndoRecord` holds
 * every stored field except the name. Stored-form tests write a `BlockList` with `WriteObjectList`
 * and read it back with `ReadObjectList`, registering `CBlock::kArchiveClass`. They compare stored
 * fields, then write again and expect identical bytes. Fixed hex images pin the exact layout,
 * including the placeholder used for an unknown marker and GBK name prefixes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <string>
#include <vector>

#include "program/Archive.h"
#include "program/Block.h"
#include "program/BlockKinds.h"
#include "program/Gbk.h"
#include "program/Release.h"

namespace {

// "6B 18 00 ..." -> bytes; blanks are ignored.
Bytes FromHex(std::string_view hex) {
  // Each pair of hex digits becomes one byte, so "6B" gives 6 * 16 + 11 = 107. `high` holds the
  // first digit of a pair, or -1 while no digit is pending, and a lone digit at the end is
  // dropped.
  Bytes bytes;
  int high = -1;
  for (const char c : hex) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (high < 0) {
      high = nibble;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
      high = -1;
    }
  }
  return bytes;
}

// Lists the table range 0..kTableKindCount-1 and then appends BLOCK_CALL, so every test that walks
// this list also covers the call kind.
std::vector<std::int32_t> AllKinds() {
  std::vector<std::int32_t> kinds;
  for (std::int32_t k = 0; k < kTableKindCount; ++k) kinds.push_back(k);
  kinds.push_back(BLOCK_CALL);
  return kinds;
}

Bytes WriteList(const BlockList& blocks) {
  ArchiveWriter ar;
  WriteObjectList(ar, blocks);
  return ar.TakeBytes();
}

BlockList ReadList(const Bytes& bytes) {
  // Only `CBlock` is registered, so the class record in the bytes must name it.
  ArchiveReader ar(bytes, {&CBlock::kArchiveClass});
  BlockList blocks = ReadObjectList<CBlock>(ar);
  // A reader that stops early or runs past a record leaves bytes over, so a length mismatch shows
  // up here even when the fields compare equal.
  EXPECT_EQ(ar.Remaining(), 0u);
  return blocks;
}

void ExpectSameStoredFields(const CBlock& a, const CBlock& b) {
  // The undo record carries every stored field but the name, so the name is compared on its own.
  EXPECT_EQ(a.ToUndoRecord(), b.ToUndoRecord());
  EXPECT_EQ(a.m_strName, b.m_strName);
}

// ---- kind defaults ----

struct KindDefaults {
  std::int32_t kind;
  std::int32_t param;
  float fparam;
  const char* name;
};

// Every kind not listed here starts with 0, 0.0 and an empty name.
constexpr KindDefaults kNonZeroDefaults[] = {
    {4, 100, 100.0f, ""}, {5, 10, 10.0f, ""},   {7, 100, 10.0f, ""}, {8, 100, 90.0f, ""},
    {9, 0, 0.25f, ""},    {10, 1, 0.0f, ""},    {11, 1, 0.0f, ""},   {12, 1, 0.0f, ""},
    {13, 0, 0.0f, "0"},   {16, 0, 2.0f, ""},    {20, 10, 0.0f, ""},  {24, 0, 0.0f, "主程序"},
    {25, 0, 0.0f, "结束"}, {32, 1, 0.0f, ""},    {37, 100, 0.0f, ""}, {39, 1, 0.0f, ""},
    {40, 1, 0.0f, ""},    {55, 0, 1.0f, ""},
};

// Kinds missing from `kNonZeroDefaults` fall back to zero values and an empty name, which matches
// the comment on the table.
KindDefaults ExpectedDefaults(std::int32_t kind) {
  for (const auto& d : kNonZeroDefaults) {
    if (d.kind == kind) return d;
  }
  return {kind, 0, 0.0f, ""};
}

TEST(Block, EveryKindStartsWithItsDefaults) {
  for (const std::int32_t kind : AllKinds()) {
    // Row, column and branch are distinct non-zero values, so a swapped constructor argument fails
    // the checks below.
    const CBlock block(kind, 3, -4, 5, nullptr, nullptr);
    const KindDefaults want = ExpectedDefaults(kind);
    EXPECT_EQ(block.m_nKind, kind);
    EXPECT_EQ(block.m_nParam, want.param) << kind;
    EXPECT_EQ(block.m_fParam, want.fparam) << kind;
    EXPECT_EQ(block.m_strName, want.name) << kind;
    EXPECT_EQ(block.m_nVarFlags, 0);
    EXPECT_EQ(block.m_nPort, 0);
    EXPECT_EQ(block.m_nRow, 3);
    EXPECT_EQ(block.m_nColumn, -4);
    EXPECT_EQ(block.m_nBranch, 5);
    EXPECT_EQ(block.m_pNext, nullptr);
    EXPECT_EQ(block.m_pElse, nullptr);
  }
}

TEST(Block, DefaultConstructionIsAnEmptyKindZero) {
  const CBlock block;
  EXPECT_EQ(block.m_nKind, 0);
  EXPECT_EQ(block.m_nParam, 0);
  EXPECT_EQ(block.m_fParam, 0.0f);
  EXPECT_EQ(block.m_strName, "");
  EXPECT_EQ(block.m_nRow, 0);
  EXPECT_EQ(block.m_pPrev, nullptr);
}

// A loop end whose previous block is a do is rewritten to BLOCK_DO_END when it is built. A loop
// end after a while, or with no previous block, keeps its kind.
TEST(Block, LoopEndBehindADoBecomesADoEnd) {
  CBlock doBlock(BLOCK_DO, 1, 0, 0, nullptr, nullptr);
  CBlock whileBlock(BLOCK_WHILE, 1, 0, 0, nullptr, nullptr);
  const CBlock afterDo(BLOCK_LOOP_END, 2, 0, 0, &doBlock, nullptr);
  const CBlock afterWhile(BLOCK_LOOP_END, 2, 0, 0, &whileBlock, nullptr);
  const CBlock alone(BLOCK_LOOP_END, 2, 0, 0, nullptr, nullptr);
  EXPECT_EQ(afterDo.m_nKind, BLOCK_DO_END);
  EXPECT_EQ(afterDo.m_pPrev, &doBlock);
  EXPECT_EQ(afterWhile.m_nKind, BLOCK_LOOP_END);
  EXPECT_EQ(alone.m_nKind, BLOCK_LOOP_END);
  // Only a loop end turns: other kinds behind a do keep their kind.
  EXPECT_EQ(CBlock(BLOCK_EMPTY, 2, 0, 0, &doBlock, nullptr).m_nKind, BLOCK_EMPTY);
}

// The kind is changed by hand to BLOCK_FORWARD first. The reset then gives that kind's defaults,
// here param 100 and float 10.0, and clears port and variable flags. Row, column, branch and both
// links stay as they were.
TEST(Block, ResetToKindDefaultsKeepsPlaceAndLinks) {
  CBlock prev(BLOCK_START, 0, 0, 0, nullptr, nullptr);
  CBlock next(BLOCK_END, 2, 0, 0, nullptr, nullptr);
  CBlock block(BLOCK_EMPTY, 1, -4, 1, &prev, nullptr);
  block.m_pNext = &next;
  block.m_nKind = BLOCK_FORWARD;
  block.m_nParam = 7;
  block.m_fParam = 1.5f;
  block.m_strName = "x";
  block.m_nPort = 3;
  block.m_nVarFlags = kVarFlagParam | kVarFlagFloat;
  block.ResetToKindDefaults();
  EXPECT_EQ(block.m_nKind, BLOCK_FORWARD);
  EXPECT_EQ(block.m_nParam, 100);
  EXPECT_EQ(block.m_fParam, 10.0f);
  EXPECT_EQ(block.m_strName, "");
  EXPECT_EQ(block.m_nPort, 0);
  EXPECT_EQ(block.m_nVarFlags, 0);
  EXPECT_EQ(block.m_nRow, 1);
  EXPECT_EQ(block.m_nColumn, -4);
  EXPECT_EQ(block.m_nBranch, 1);
  EXPECT_EQ(block.m_pPrev, &prev);
  EXPECT_EQ(block.m_pNext, &next);
}

// `ApplyInsertionDefaults` runs after construction. In these cases some kinds get port 7,
// BLOCK_AUDIO also gets param 8, and BLOCK_UART_INIT gets param 1. BLOCK_FORWARD keeps its
// constructed 100, and the rest end with 0 in both fields.
TEST(Block, InsertionDefaults) {
  struct Case {
    std::int32_t kind;
    std::int32_t port;
    std::int32_t param;
  };
  const Case cases[] = {
      {BLOCK_AUDIO, 7, 8},      {BLOCK_UART_READ, 7, 0}, {BLOCK_UART_WRITE, 7, 0}, {BLOCK_COLOR_UART, 7, 0},
      {BLOCK_REMOTE, 7, 0},     {BLOCK_UART_INIT, 0, 1}, {BLOCK_FORWARD, 0, 100},  {BLOCK_ADC, 0, 0},
      {BLOCK_BRIGHTNESS, 0, 0}, {BLOCK_CAPACITIVE, 0, 0}, {BLOCK_CALL, 0, 0},
  };
  for (const auto& c : cases) {
    CBlock block(c.kind, 1, 0, 0, nullptr, nullptr);
    block.ApplyInsertionDefaults();
    EXPECT_EQ(block.m_nPort, c.port) << c.kind;
    EXPECT_EQ(block.m_nParam, c.param) << c.kind;
  }
}

TEST(Block, UndoRecordCarriesEveryStoredFieldButTheName) {
  // The float field travels as its raw bits in an int32 slot, so -12.5f must come back exactly.
  // The four link indexes are restored, but the link pointers stay null.
  const CBlock::UndoRecord record{BLOCK_TURN, -5, std::bit_cast<std::int32_t>(-12.5f), 3, 7, 4, -8, 6, 9, 10, 11, 12};
  CBlock block(record, "a+b");
  EXPECT_EQ(block.m_nKind, BLOCK_TURN);
  EXPECT_EQ(block.m_nParam, -5);
  EXPECT_EQ(block.m_fParam, -12.5f);
  EXPECT_EQ(block.m_strName, "a+b");
  EXPECT_EQ(block.m_nVarFlags, 3);
  EXPECT_EQ(block.m_nPort, 7);
  EXPECT_EQ(block.m_nRow, 4);
  EXPECT_EQ(block.m_nColumn, -8);
  EXPECT_EQ(block.m_nBranch, 6);
  EXPECT_EQ(block.m_nNextIndex, 9);
  EXPECT_EQ(block.m_nElseIndex, 10);
  EXPECT_EQ(block.m_nPrevIndex, 11);
  EXPECT_EQ(block.m_nPrev2Index, 12);
  EXPECT_EQ(block.m_pNext, nullptr);
  EXPECT_EQ(block.m_pPrev, nullptr);
  EXPECT_EQ(block.ToUndoRecord(), record);
}

// ---- kind tables ----

TEST(BlockKinds, Categories) {
  struct Group {
    std::int32_t category;
    std::vector<std::int32_t> kinds;
  };
  const Group groups[] = {
      {0, {6, 14, 15, 22, 23}},
      {BCAT_SENSOR, {0, 1, 2, 3, 17, 31, 33, 34, 35, 36, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                     50, 51, 52, 53, 56, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71}},
      {BCAT_MOTOR, {4, 5}},
      {BCAT_MOVE, {7, 8}},
      {BCAT_OUTPUT, {9, 10, 11, 12, 32, 39, 40, 60}},
      {BCAT_DELAY, {16}},
      {BCAT_IF, {18}},
      {BCAT_LOOP, {19, 20, 21, 29}},
      {BCAT_ASSIGN, {13}},
      {BCAT_CALL, {58, 1000}},
      {BCAT_GENERIC_MOTOR, {37}},
      {BCAT_DISPLAY, {54, 55, 57}},
      {BCAT_CODE, {59}},
      {24, {24}},
      {25, {25}},
      {26, {26}},
      {27, {27, 30}},
      {28, {28}},
  };
  std::size_t listed = 0;
  for (const auto& g : groups) {
    for (const std::int32_t kind : g.kinds) EXPECT_EQ(GetBlockCategory(kind), g.category) << kind;
    listed += g.kinds.size();
  }
  // Each kind in the groups is checked once, and the total must equal the size of AllKinds, so no
  // kind is left out of the table.
  EXPECT_EQ(listed, AllKinds().size());  // every kind is in exactly one group
}

TEST(BlockKinds, TemplatesEndTheLineAndFitTheirBuffer) {
  for (const std::int32_t kind : AllKinds()) {
    // An empty template means the kind writes no code line, so it is skipped. Only the four kinds
    // checked below are required to be empty.
    const std::string_view text = GetBlockTemplate(kind);
    if (text.empty()) continue;
    EXPECT_TRUE(text.ends_with("\r\n")) << kind;
    EXPECT_LE(GbkByteLength(text), 59u) << kind;
  }
  for (const std::int32_t kind : {BLOCK_END, BLOCK_JOIN, BLOCK_EMPTY, BLOCK_CODE}) {
    EXPECT_EQ(GetBlockTemplate(kind), "") << kind;
  }
}

TEST(BlockKinds, CallReadsTheSubroutineRow) {
  EXPECT_EQ(GetBlockTemplate(BLOCK_CALL), "sub%d();\t//代码段\r\n");
  EXPECT_EQ(GetBlockDefaultName(BLOCK_CALL), "");
  EXPECT_EQ(GetBlockDefaultInt(BLOCK_CALL), 0);
  EXPECT_FALSE(IsKnownBlockKind(72));
  EXPECT_FALSE(IsKnownBlockKind(-1));
  EXPECT_TRUE(IsKnownBlockKind(BLOCK_CALL));
}

TEST(BlockKinds, EarlierReleaseWordsThreeCommentsDifferently) {
  struct Case {
    std::int32_t kind;
    const char* current;
    const char* earlier;
  };
  const Case cases[] = {
      {BLOCK_ULTRASONIC, "GetDis(%s,%d);\t//超声测距 传感器\r\n", "GetDis(%s,%d);\t//超声测距传感器\r\n"},
      {BLOCK_AUDIO, "PlayMp3(%s,%d,\"%s\");\t//录放音\r\n", "PlayMp3(%s,%d,\"%s\");\t//语音播放\r\n"},
      {BLOCK_BRIGHTNESS, "GetBright(%s,%d);\t//亮度传感器\r\n", "GetBright(%s,%d);\t//色带亮度传感器\r\n"},
      {BLOCK_BRIGHTNESS_X, "GetBright(%s,%d);\t//亮度传感器\r\n", "GetBright(%s,%d);\t//亮度传感器\r\n"},
      {BLOCK_FORWARD, "Forward(%s,%s);\t//直行\r\n", "Forward(%s,%s);\t//直行\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetBlockTemplate(c.kind), c.current) << c.kind;
    // The guard is scoped to one loop pass, so the current release is back in force when the next
    // case checks its current wording.
    const ScopedRelease earlier(Release::Earlier);
    EXPECT_EQ(GetBlockTemplate(c.kind), c.earlier) << c.kind;
  }
}

// ---- stored form ----

TEST(BlockStoredForm, EveryKindRoundTripsByteExactly) {
  BlockList blocks;
  std::int32_t i = 0;
  for (const std::int32_t kind : AllKinds()) {
    // Row i, column -4 * (i % 3) and branch i % 5 vary the placement fields. The else index
    // alternates between i + 2 and -1, so both a set link and an absent one are stored.
    auto block = std::make_unique<CBlock>(kind, i, -4 * (i % 3), i % 5, nullptr, nullptr);
    block->m_nPort = i % 9;
    block->m_nVarFlags = i % 4;
    block->m_nNextIndex = i + 1;
    block->m_nElseIndex = i % 2 ? i + 2 : -1;
    block->m_nPrevIndex = i - 1;
    block->m_nPrev2Index = -1;
    blocks.push_back(std::move(block));
    ++i;
  }
  const Bytes first = WriteList(blocks);
  const BlockList loaded = ReadList(first);
  ASSERT_EQ(loaded.size(), blocks.size());
  for (std::size_t k = 0; k < blocks.size(); ++k) ExpectSameStoredFields(*loaded[k], *blocks[k]);
  // Writing the loaded list must reproduce the first bytes, so reading neither loses nor adds any
  // stored data.
  EXPECT_EQ(WriteList(loaded), first);
}

TEST(BlockStoredForm, OneEmptyMainProgram) {
  BlockList blocks;
  blocks.push_back(std::make_unique<CBlock>(BLOCK_START, 0, 0, 0, nullptr, nullptr));
  // The end block is built behind the start block, but the index fields are set by hand below,
  // because the stored form holds those indexes.
  blocks.push_back(std::make_unique<CBlock>(BLOCK_END, 1, 0, 0, blocks[0].get(), nullptr));
  // The start block's default name is replaced, so the stored name here is the 7-byte "主程序1" and
  // not the kind default.
  blocks[0]->m_strName = "主程序1";
  blocks[0]->m_nNextIndex = 1;
  blocks[1]->m_nPrevIndex = 0;

  const Bytes want = FromHex(
      "02 00"                          // two blocks
      "FF FF 00 00 06 00 43 42 6C 6F 63 6B"  // class record: schema 0, "CBlock"
      "6B 18000000 00000000 00000000"  // marker, kind 24, param 0, float 0
      "07 D6F7 B3CC D0F2 31"           // "主程序1" as 7 GBK bytes
      "00000000 00000000"              // var flags, port
      "00000000 00000000 00000000"     // row 0, column 0, branch 0
      "01000000 FFFFFFFF FFFFFFFF FFFFFFFF"  // next 1, else, prev, prev2 none
      "01 80"                          // class tag of the known class
      "6B 19000000 00000000 00000000"  // marker, kind 25
      "04 BDE1 CAF8"                   // "结束"
      "00000000 00000000"
      "01000000 00000000 00000000"     // row 1
      "FFFFFFFF FFFFFFFF 00000000 FFFFFFFF");  // prev 0
  EXPECT_EQ(WriteList(blocks), want);

  const BlockList loaded = ReadList(want);
  ASSERT_EQ(loaded.size(), 2u);
  ExpectSameStoredFields(*loaded[0], *blocks[0]);
  ExpectSameStoredFields(*loaded[1], *blocks[1]);
}

TEST(BlockStoredForm, AnyOtherMarkerLoadsAsAPlaceholder) {
  // Values on either side of 0x6B are included, so only that exact marker is taken as a real
  // block.
  for (const std::uint8_t marker : {0x00, 0x4B, 0x6A, 0x6C, 0xFF}) {
    Bytes bytes = FromHex(
        "01 00 FF FF 00 00 06 00 43 42 6C 6F 63 6B"
        "6B 07000000 2A000000 0000C040"  // kind 7, param 42, float 6.0
        "02 61 62"                       // "ab"
        "01000000 03000000 04000000 FCFFFFFF 01000000"
        "05000000 06000000 07000000 08000000");
    // Offset 14 is the marker: 2 bytes of count plus 12 bytes of class record. The kind becomes
    // BLOCK_EMPTY, but every later field is still read in order.
    bytes[14] = marker;
    const BlockList loaded = ReadList(bytes);
    ASSERT_EQ(loaded.size(), 1u);
    const CBlock& b = *loaded[0];
    EXPECT_EQ(b.m_nKind, BLOCK_EMPTY) << int{marker};
    EXPECT_EQ(b.m_nParam, 42);
    EXPECT_EQ(b.m_fParam, 6.0f);
    EXPECT_EQ(b.m_strName, "ab");
    EXPECT_EQ(b.m_nVarFlags, 1);
    EXPECT_EQ(b.m_nPort, 3);
    EXPECT_EQ(b.m_nRow, 4);
    EXPECT_EQ(b.m_nColumn, -4);
    EXPECT_EQ(b.m_nBranch, 1);
    EXPECT_EQ(b.m_nNextIndex, 5);
    EXPECT_EQ(b.m_nElseIndex, 6);
    EXPECT_EQ(b.m_nPrevIndex, 7);
    EXPECT_EQ(b.m_nPrev2Index, 8);
  }
}

TEST(BlockStoredForm, GbkNamesRoundTrip) {
  std::string long255;
  // Each "乗" is two GBK bytes, so 127 * 2 = 254, and "x" makes 255, the length that takes the long
  // prefix.
  for (int i = 0; i < 127; ++i) long255 += "乗";  // 254 GBK bytes ...
  long255 += "x";                                 // ... and one more
  struct Case {
    std::string name;
    const char* storedStart;  // the name's first stored bytes, prefix included
  };
  const Case cases[] = {
      {"乗\\", "03 81 5C 5C"},         // a trail byte 0x5C, then a real backslash
      {long255, "FF FF 00 81 5C 81 5C"},  // 255 GBK bytes take the long prefix
  };
  // count, class record, marker and three numbers come before the name
  constexpr std::size_t kNameAt = 2 + 12 + 1 + 12;
  for (const auto& c : cases) {
    BlockList blocks;
    blocks.push_back(std::make_unique<CBlock>(BLOCK_CODE, 1, 0, 0, nullptr, nullptr));
    blocks[0]->m_strName = c.name;
    const Bytes bytes = WriteList(blocks);
    const Bytes start = FromHex(c.storedStart);
    ASSERT_GE(bytes.size(), kNameAt + start.size());
    // The first bytes of the stored name are compared at offset 27, and the full list is then read
    // back and written again.
    EXPECT_EQ(Bytes(bytes.begin() + kNameAt, bytes.begin() + static_cast<long>(kNameAt + start.size())), start);
    const BlockList loaded = ReadList(bytes);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->m_strName, c.name);
    EXPECT_EQ(WriteList(loaded), bytes);
  }
}

TEST(BlockStoredForm, CutShortIsAnArchiveError) {
  BlockList blocks;
  blocks.push_back(std::make_unique<CBlock>(BLOCK_FORWARD, 1, 0, 0, nullptr, nullptr));
  const Bytes whole = WriteList(blocks);
  // Every prefix from zero bytes up to one byte short of the whole archive must raise ArchiveError
  // instead of yielding a partial list.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(n));
    ArchiveReader ar(cut, {&CBlock::kArchiveClass});
    EXPECT_THROW(ReadObjectList<CBlock>(ar), ArchiveError) << n;
  }
}

}  // namespace
