/*
 * Checks the fixed lookup tables against known rows. These are the variable table in both release
 * layouts, chosen through ScopedRelease, the port names per table and model, the motor names, and
 * the mapping from block kind to port table. Spot rows pin exact contents, and whole-table sweeps
 * check the rules that hold for every row: distinct names, byte limits, contiguous groups, and
 * named ports before empty slots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "program/BlockKinds.h"
#include "program/Gbk.h"
#include "program/Ports.h"
#include "program/Release.h"
#include "program/Variables.h"

namespace {

// ---- variables ----

struct VariableCase {
  // Row index into VariableAt. The last field is the group number that VariableGroupSizes counts.
  int row;
  const char* displayName;
  const char* cName;
  int typeCode;
  int group;
};

// The current release has 78 rows. The cases sample each group boundary, for example the general
// variables int_1 to int_10 at rows 52 to 61, all in group 28.
TEST(VariableTable, CurrentReleaseRows) {
  const VariableCase cases[] = {
      {0, "红外避障变量1", "red_1", 21, 0},     {4, "声音变量", "sound_1", 24, 1},
      {5, "光感变量", "light1_1", 19, 2},       {14, "湿度(水)变量", "humidity_1", 25, 8},
      {21, "接近变量4", "photoelectric_4", 22, 12}, {26, "光敏变量", "light_1", 18, 14},
      {27, "超声测距变量1", "dis_1", 1, 15},    {36, "色度变量", "chroma_1", 17, 21},
      {42, "空气质量", "air_1", 9, 24},         {47, "颜色变量1", "WRGB_1", 9, 26},
      {51, "时间变量", "time_1", 0, 27},        {52, "通用变量1", "int_1", 9, 28},
      {61, "通用变量10", "int_10", 9, 28},      {62, "串口输出变量1", "OutByte_1", 9, 29},
      {69, "串口输入变量4", "InByte_4", 9, 30}, {70, "通用模拟量1", "def_adc_1", 9, 31},
      {77, "通用开关量4", "def_io_4", 9, 32},
  };
  ASSERT_EQ(VariableTable().size(), 78u);
  for (const auto& c : cases) {
    const VariableRow& row = VariableAt(c.row);
    EXPECT_EQ(row.displayName, c.displayName) << c.row;
    EXPECT_EQ(row.cName, c.cName) << c.row;
    EXPECT_EQ(row.typeCode, c.typeCode) << c.row;
    EXPECT_EQ(row.group, c.group) << c.row;
  }
}

// ScopedRelease switches the table for this test only. Rows 46 and 77 match the current layout,
// while in between time_1 moves to 47, the general variables to 48–57, the serial outputs to 58–61
// and the colors to 62–65.
TEST(VariableTable, EarlierReleaseReordersRows47To65) {
  const ScopedRelease earlier(Release::Earlier);
  const VariableCase cases[] = {
      {46, "电容感应变量4", "capa_4", 9, 25},   {47, "时间变量", "time_1", 0, 26},
      {48, "通用变量1", "int_1", 9, 27},        {57, "通用变量10", "int_10", 9, 27},
      {58, "串口输出变量1", "OutByte_1", 9, 28}, {61, "串口输出变量4", "OutByte_4", 9, 28},
      {62, "颜色变量1", "WRGB_1", 9, 29},       {65, "颜色变量4", "WRGB_4", 9, 29},
      {66, "串口输入变量1", "InByte_1", 9, 30}, {77, "通用开关量4", "def_io_4", 9, 32},
  };
  for (const auto& c : cases) {
    const VariableRow& row = VariableAt(c.row);
    EXPECT_EQ(row.displayName, c.displayName) << c.row;
    EXPECT_EQ(row.cName, c.cName) << c.row;
    EXPECT_EQ(row.typeCode, c.typeCode) << c.row;
    EXPECT_EQ(row.group, c.group) << c.row;
  }
}

// The display names are measured in GBK bytes, where a CJK character counts two, so the limit of
// 14 is not a character count. Sorting and then adjacent_find detects any duplicate name.
TEST(VariableTable, NamesAreDistinctAndFitTheirSlots) {
  for (const Release release : {Release::Current, Release::Earlier}) {
    const ScopedRelease scoped(release);
    std::vector<std::string> cNames;
    std::vector<std::string> displayNames;
    for (const VariableRow& row : VariableTable()) {
      EXPECT_LE(GbkByteLength(row.displayName), 14u) << row.displayName;
      EXPECT_LE(row.cName.size(), 15u) << row.cName;
      cNames.emplace_back(row.cName);
      displayNames.emplace_back(row.displayName);
    }
    std::sort(cNames.begin(), cNames.end());
    std::sort(displayNames.begin(), displayNames.end());
    EXPECT_EQ(std::adjacent_find(cNames.begin(), cNames.end()), cNames.end());
    EXPECT_EQ(std::adjacent_find(displayNames.begin(), displayNames.end()), displayNames.end());
  }
}

// There are 33 group sizes summing to 78. Walking the rows in order, each run of sizes[g] rows
// must carry group g, so groups are contiguous and ascending, with no gaps or interleaving.
TEST(VariableTable, GroupsCoverTheRowsInOrder) {
  for (const Release release : {Release::Current, Release::Earlier}) {
    const ScopedRelease scoped(release);
    const auto sizes = VariableGroupSizes();
    ASSERT_EQ(sizes.size(), 33u);
    EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), 78);
    int row = 0;
    for (int group = 0; group < static_cast<int>(sizes.size()); ++group) {
      for (int i = 0; i < sizes[static_cast<std::size_t>(group)]; ++i, ++row) {
        EXPECT_EQ(VariableAt(row).group, group) << "row " << row;
      }
    }
  }
}

// Indices 0–25 walk the general rows in table order. In the current release that is 10 int, 4
// OutByte, 4 InByte, 4 def_adc and 4 def_io. In the earlier release the 4 WRGB rows come at index
// 14, so index 25 ends on def_adc_4 and def_io drops out.
TEST(VariableTable, GeneralVariableIndices) {
  struct Case {
    Release release;
    int index;
    const char* cName;
  };
  const Case cases[] = {
      {Release::Current, 0, "int_1"},      {Release::Current, 9, "int_10"},
      {Release::Current, 10, "OutByte_1"}, {Release::Current, 14, "InByte_1"},
      {Release::Current, 25, "def_io_4"},  {Release::Earlier, 0, "int_1"},
      {Release::Earlier, 9, "int_10"},     {Release::Earlier, 10, "OutByte_1"},
      {Release::Earlier, 14, "WRGB_1"},    {Release::Earlier, 25, "def_adc_4"},
  };
  for (const auto& c : cases) {
    const ScopedRelease scoped(c.release);
    EXPECT_EQ(VariableAt(GeneralVariableRow(c.index)).cName, c.cName) << c.index;
  }
}

// ---- ports ----

struct PortCase {
  // Which table, which model (0 to 2) and which slot. The expected name is "" for an unnamed slot.
  PortTable table;
  int model;
  int port;
  const char* name;
};

// The exact text is checked, padding included: short names carry a trailing blank to three
// characters and sub-ports are indented two blanks. The same slot can differ by model, as port 18
// does in models 0 and 1.
TEST(PortNames, NamesAsTheGeneratorWritesThem) {
  const PortCase cases[] = {
      {PortTable::Digital, 0, 0, "P1 "},     {PortTable::Digital, 0, 1, "  P1B"},
      {PortTable::Digital, 0, 17, "  P5B"},  {PortTable::Digital, 0, 18, "  P5D"},
      {PortTable::Digital, 0, 31, "P10"},    {PortTable::Digital, 0, 34, "P16"},
      {PortTable::Digital, 0, 35, ""},       {PortTable::Digital, 1, 18, "  P5C"},
      {PortTable::Digital, 1, 31, "  P8D"},  {PortTable::Digital, 1, 32, ""},
      {PortTable::Digital, 2, 28, "P8 "},    {PortTable::Digital, 2, 39, ""},
      {PortTable::Output, 0, 3, "P4 "},      {PortTable::Output, 1, 7, "P8 "},
      {PortTable::Output, 2, 0, "P1 "},      {PortTable::Output, 2, 8, ""},
      {PortTable::Analog, 0, 0, "P5B"},      {PortTable::Analog, 0, 7, "P9D"},
      {PortTable::Analog, 1, 2, "P6C"},      {PortTable::Analog, 1, 5, "P7C"},
      {PortTable::Analog, 2, 4, "P5 "},      {PortTable::Analog, 1, 8, ""},
      {PortTable::Extended, 0, 31, "P10"},   {PortTable::Extended, 0, 32, "P11"},
      {PortTable::Extended, 0, 38, "P13 "},  {PortTable::Extended, 0, 39, "  P13B"},
      {PortTable::Extended, 0, 43, "P16"},   {PortTable::Extended, 0, 44, ""},
      {PortTable::Extended, 1, 32, "P11"},   {PortTable::Extended, 1, 41, "P14 "},
      {PortTable::Extended, 1, 43, "  P14D"}, {PortTable::Extended, 2, 43, "  P14D"},
      {PortTable::Extended, 2, 49, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PortName(c.table, c.model, c.port), c.name)
        << static_cast<int>(c.table) << " model " << c.model << " port " << c.port;
  }
}

// Output slots 4 to 8 are empty for model 0, unlike models 1 and 2.
TEST(PortNames, ModelZeroHasFourOutputs) {
  for (int port = 4; port <= 8; ++port) EXPECT_EQ(PortName(PortTable::Output, 0, port), "") << port;
}

// For each table and model, the names fill a prefix of the slots and the rest are empty. For
// example, Digital has 40 slots, and model 0 names the first 35.
TEST(PortNames, NamedEntriesPerModel) {
  struct Case {
    PortTable table;
    int slots;
    int named[3];  // per model
  };
  const Case cases[] = {
      {PortTable::Digital, 40, {35, 32, 32}},
      {PortTable::Output, 9, {4, 8, 8}},
      {PortTable::Analog, 9, {8, 8, 8}},
      {PortTable::Extended, 50, {44, 44, 44}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PortSlotsPerModel(c.table), c.slots);
    for (int model = 0; model < 3; ++model) {
      int named = 0;
      for (int port = 0; port < c.slots; ++port) {
        const std::string_view name = PortName(c.table, model, port);
        // Seven characters plus the terminating NUL fill the eight bytes.
        EXPECT_LE(name.size(), 7u);  // an 8-byte slot with its NUL
        // Names come first, then only empty slots.
        EXPECT_EQ(!name.empty(), port < c.named[model]) << static_cast<int>(c.table) << " " << model << " " << port;
        named += !name.empty();
      }
      EXPECT_EQ(named, c.named[model]);
    }
  }
}

// An out-of-range port or model, including negative ones and model 3, yields an empty name rather
// than failing.
TEST(PortNames, OutOfRangeIsEmpty) {
  const PortCase cases[] = {
      {PortTable::Digital, 0, -1, ""}, {PortTable::Digital, 0, 40, ""}, {PortTable::Output, 1, 9, ""},
      {PortTable::Analog, 3, 0, ""},   {PortTable::Extended, -1, 0, ""}, {PortTable::Extended, 2, 50, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PortName(c.table, c.model, c.port), "") << c.model << " " << c.port;
}

// Only motor indices 0 to 3 have names; anything outside gives an empty name.
TEST(PortNames, MotorNames) {
  EXPECT_EQ(MotorPortName(0), "M1 ");
  EXPECT_EQ(MotorPortName(3), "M4 ");
  EXPECT_EQ(MotorPortName(4), "");
  EXPECT_EQ(MotorPortName(-1), "");
}

// Every kind listed maps to its table. Every other kind below kTableKindCount must map to no
// table, as must the motor and call kinds.
TEST(PortNames, TableOfEachKind) {
  struct Group {
    std::optional<PortTable> table;
    std::vector<std::int32_t> kinds;
  };
  const Group groups[] = {
      {PortTable::Digital, {0, 1, 2, 3, 31, 38, 41, 42, 43, 44, 45, 46, 48, 49, 53, 61, 71}},
      {PortTable::Output, {9, 33, 36, 54, 55, 57, 60, 66}},
      {PortTable::Analog, {34, 35, 47, 50, 51, 52, 56, 62, 64, 65, 67, 68, 69, 70}},
      {PortTable::Extended, {10, 11, 12, 32, 39, 40}},
  };
  // Marks the kinds already checked, so the second loop only tests the remaining kinds for
  // nullopt.
  std::vector<bool> hasTable(kTableKindCount, false);
  for (const auto& g : groups) {
    for (const std::int32_t kind : g.kinds) {
      EXPECT_EQ(PortTableForKind(kind), g.table) << kind;
      hasTable[static_cast<std::size_t>(kind)] = true;
    }
  }
  for (std::int32_t kind = 0; kind < kTableKindCount; ++kind) {
    if (!hasTable[static_cast<std::size_t>(kind)]) {
      EXPECT_EQ(PortTableForKind(kind), std::nullopt) << kind;
    }
  }
  EXPECT_EQ(PortTableForKind(BLOCK_MOTOR), std::nullopt);
  EXPECT_EQ(PortTableForKind(BLOCK_CALL), std::nullopt);
}

// The global device type starts at 2, the model whose makefile targets atmega64.
TEST(PortNames, DeviceTypeStartsAtTheM64Model) { EXPECT_EQ(g_deviceType, 2); }

}  // namespace
