/*
 * Holds the table of program variables in two row orders, one for each release, and returns
 * whichever one the active release selects. The current table is written out row by row. The
 * earlier table is built from it at compile time: rows 47-65 are moved, then every row's group is
 * renumbered from kEarlierGroupSizes. Each accessor checks the active release when it is called,
 * so a change of release takes effect on the next call. The returned spans point at constexpr
 * arrays that last for the whole run.
 */
#include "program/Variables.h"

#include <array>

#include "program/Release.h"

namespace {

// Row i is variable i of the current release, as the index comments show. The group numbers run
// from 0 to 32 in order, and each one repeats for every row of its group.
constexpr std::array<VariableRow, kVariableCount> kCurrent{{
    {"红外避障变量1", "red_1", 21, 0},  // 0
    {"红外避障变量2", "red_2", 21, 0},  // 1
    {"红外避障变量3", "red_3", 21, 0},  // 2
    {"红外避障变量4", "red_4", 21, 0},  // 3
    {"声音变量", "sound_1", 24, 1},  // 4
    {"光感变量", "light1_1", 19, 2},  // 5
    {"触碰变量1", "touch_1", 28, 3},  // 6
    {"触碰变量2", "touch_2", 28, 3},  // 7
    {"触碰变量3", "touch_3", 28, 3},  // 8
    {"触碰变量4", "touch_4", 28, 3},  // 9
    {"磁敏变量", "magnet_1", 29, 4},  // 10
    {"倾斜变量", "lean_1", 30, 5},  // 11
    {"振动变量", "shake_1", 31, 6},  // 12
    {"光闸变量", "gate_1", 32, 7},  // 13
    {"湿度(水)变量", "humidity_1", 25, 8},  // 14
    {"烟感变量", "smoke_1", 26, 9},  // 15
    {"火焰变量", "fire_1", 27, 10},  // 16
    {"人体红外变量", "body_1", 23, 11},  // 17
    {"接近变量1", "photoelectric_1", 22, 12},  // 18
    {"接近变量2", "photoelectric_2", 22, 12},  // 19
    {"接近变量3", "photoelectric_3", 22, 12},  // 20
    {"接近变量4", "photoelectric_4", 22, 12},  // 21
    {"轨迹变量1", "color_1", 20, 13},  // 22
    {"轨迹变量2", "color_2", 20, 13},  // 23
    {"轨迹变量3", "color_3", 20, 13},  // 24
    {"轨迹变量4", "color_4", 20, 13},  // 25
    {"光敏变量", "light_1", 18, 14},  // 26
    {"超声测距变量1", "dis_1", 1, 15},  // 27
    {"超声测距变量2", "dis_2", 1, 15},  // 28
    {"超声测距变量3", "dis_3", 1, 15},  // 29
    {"超声测距变量4", "dis_4", 1, 15},  // 30
    {"电子罗盘变量", "direction_1", 7, 16},  // 31
    {"温度变量", "temperature_1", 5, 17},  // 32
    {"湿度(土)变量", "humidity1_1", 4, 18},  // 33
    {"湿度(气)变量", "humidity2_1", 8, 19},  // 34
    {"压力变量", "press_1", 6, 20},  // 35
    {"色度变量", "chroma_1", 17, 21},  // 36
    {"亮度变量1", "bright_1", 2, 22},  // 37
    {"亮度变量2", "bright_2", 2, 22},  // 38
    {"亮度变量3", "bright_3", 2, 22},  // 39
    {"亮度变量4", "bright_4", 2, 22},  // 40
    {"声强变量", "sound1_1", 3, 23},  // 41
    {"空气质量", "air_1", 9, 24},  // 42
    {"电容感应变量1", "capa_1", 9, 25},  // 43
    {"电容感应变量2", "capa_2", 9, 25},  // 44
    {"电容感应变量3", "capa_3", 9, 25},  // 45
    {"电容感应变量4", "capa_4", 9, 25},  // 46
    {"颜色变量1", "WRGB_1", 9, 26},  // 47
    {"颜色变量2", "WRGB_2", 9, 26},  // 48
    {"颜色变量3", "WRGB_3", 9, 26},  // 49
    {"颜色变量4", "WRGB_4", 9, 26},  // 50
    {"时间变量", "time_1", 0, 27},  // 51
    {"通用变量1", "int_1", 9, 28},  // 52
    {"通用变量2", "int_2", 9, 28},  // 53
    {"通用变量3", "int_3", 9, 28},  // 54
    {"通用变量4", "int_4", 9, 28},  // 55
    {"通用变量5", "int_5", 9, 28},  // 56
    {"通用变量6", "int_6", 9, 28},  // 57
    {"通用变量7", "int_7", 9, 28},  // 58
    {"通用变量8", "int_8", 9, 28},  // 59
    {"通用变量9", "int_9", 9, 28},  // 60
    {"通用变量10", "int_10", 9, 28},  // 61
    {"串口输出变量1", "OutByte_1", 9, 29},  // 62
    {"串口输出变量2", "OutByte_2", 9, 29},  // 63
    {"串口输出变量3", "OutByte_3", 9, 29},  // 64
    {"串口输出变量4", "OutByte_4", 9, 29},  // 65
    {"串口输入变量1", "InByte_1", 9, 30},  // 66
    {"串口输入变量2", "InByte_2", 9, 30},  // 67
    {"串口输入变量3", "InByte_3", 9, 30},  // 68
    {"串口输入变量4", "InByte_4", 9, 30},  // 69
    {"通用模拟量1", "def_adc_1", 9, 31},  // 70
    {"通用模拟量2", "def_adc_2", 9, 31},  // 71
    {"通用模拟量3", "def_adc_3", 9, 31},  // 72
    {"通用模拟量4", "def_adc_4", 9, 31},  // 73
    {"通用开关量1", "def_io_1", 9, 32},  // 74
    {"通用开关量2", "def_io_2", 9, 32},  // 75
    {"通用开关量3", "def_io_3", 9, 32},  // 76
    {"通用开关量4", "def_io_4", 9, 32},  // 77
}};

// Groups of consecutive rows, in row order.
constexpr std::array<int, kVariableGroupCount> kCurrentGroupSizes{
    4, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 1, 4, 1, 1, 1, 1, 1, 1, 4, 1, 1, 4, 4, 1, 10, 4, 4, 4, 4};
// These are the same 33 groups, again summing to 78. Groups 0-25 match the current release and
// cover rows 0-46. After them the earlier release has time (1), general (10) and then five groups
// of 4. The current release instead has colour (4), time (1), general (10) and then four groups of
// 4.
constexpr std::array<int, kVariableGroupCount> kEarlierGroupSizes{
    4, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 1, 4, 1, 1, 1, 1, 1, 1, 4, 1, 1, 4, 1, 10, 4, 4, 4, 4, 4};

// The earlier release orders rows 47-65 differently: time, the ten general
// variables, serial output, then the colour variables.
constexpr std::array<VariableRow, kVariableCount> MakeEarlier() {
  // Starting from a full copy keeps rows 0-46 and 66-77 where they are.
  std::array<VariableRow, kVariableCount> rows = kCurrent;
  // Trace: row 47 takes row 51 (time), rows 48-61 take rows 52-65, and rows 62-65 take rows 47-50
  // (colour). That leaves `to` at 66.
  int to = 47;
  rows[static_cast<std::size_t>(to++)] = kCurrent[51];
  for (int from = 52; from <= 65; ++from) rows[static_cast<std::size_t>(to++)] = kCurrent[static_cast<std::size_t>(from)];
  for (int from = 47; from <= 50; ++from) rows[static_cast<std::size_t>(to++)] = kCurrent[static_cast<std::size_t>(from)];
  // Group numbers follow the new row order.
  std::size_t row = 0;
  // The copied rows still carry their current group numbers; the time row, for example, would
  // still say 27. So every row's group is rewritten from kEarlierGroupSizes. Time at row 47
  // becomes group 26, and the colour rows 62-65 become group 29.
  for (int group = 0; group < kVariableGroupCount; ++group) {
    for (int i = 0; i < kEarlierGroupSizes[static_cast<std::size_t>(group)]; ++i) rows[row++].group = group;
  }
  return rows;
}

// This is evaluated at compile time, so no table is built at run time.
constexpr std::array<VariableRow, kVariableCount> kEarlier = MakeEarlier();

// The release is read anew on every call; it is never cached.
bool Earlier() { return ActiveRelease().release == Release::Earlier; }

}  // namespace

std::span<const VariableRow> VariableTable() { return Earlier() ? kEarlier : kCurrent; }

// `row` must lie in 0..77, because the index is not range-checked here.
const VariableRow& VariableAt(int row) { return VariableTable()[static_cast<std::size_t>(row)]; }

std::span<const int> VariableGroupSizes() { return Earlier() ? kEarlierGroupSizes : kCurrentGroupSizes; }

// The base row comes from the active release, so the same index can name a different row in each
// release.
int GeneralVariableRow(int index) { return ActiveRelease().generalVariableRow + index; }
