/*
 * Holds the palette's lookup data and turns it into image file names. KindIconTable is indexed
 * directly by block kind, and each row gives an image group and a file word. KindIconName combines
 * a row with an icon state to make a name. PaletteDrawerTable gives each drawer the kinds of its
 * items, as spans over the fixed arrays below, while the program items use group 1 with fixed
 * words instead of table rows.
 */
#include "editor/PaletteTables.h"

#include "program/BlockKinds.h"

// The position of a row is its kind number, so rows must stay in kind order with no gaps; a kind
// without images keeps a row with group 0 and an empty word.
const std::array<KindIconRow, kKindIconRowCount> KindIconTable{{
    {2, "轨迹识别"},    // 0
    {2, "红外避障"},    // 1
    {2, "声音传感器"},  // 2
    {2, "光敏传感器"},  // 3
    {5, "高速电机"},    // 4
    {0, ""},            // 5
    {5, "电机停止"},    // 6
    {5, "直行"},        // 7
    {5, "转向"},        // 8
    {5, "音乐"},        // 9
    {0, ""},            // 10
    {5, "风扇"},        // 11
    {5, "蜂鸣器"},      // 12
    {3, "变量赋值"},    // 13
    {6, "001延时"},     // 14
    {6, "01延时"},      // 15
    {6, "秒级延时"},    // 16
    {3, "时间检测"},    // 17
    {7, "条件判断"},    // 18
    {7, "条件循环"},    // 19
    {7, "多次循环"},    // 20
    {7, "永久循环"},    // 21
    {7, "break"},       // 22
    {7, "continue"},    // 23
    {0, ""},            // 24
    {0, ""},            // 25
    {0, ""},            // 26
    {0, ""},            // 27
    {0, ""},            // 28
    {7, "do条件循环"},  // 29
    {0, ""},            // 30
    {2, "光感传感器"},  // 31
    {5, "画笔"},        // 32
    {3, "超声测距"},    // 33
    {4, "色度传感器"},  // 34
    {4, "亮度传感器"},  // 35
    {3, "电子罗盘"},    // 36
    {5, "通用电机"},    // 37
    {2, "触碰传感器"},  // 38
    {5, "继电器"},      // 39
    {5, "通用输出"},    // 40
    {2, "磁敏感"},      // 41
    {2, "倾斜度"},      // 42
    {2, "振动传感"},    // 43
    {2, "光闸传感器"},  // 44
    {2, "湿度水"},      // 45
    {2, "烟感"},        // 46
    {3, "温度"},        // 47
    {2, "火焰"},        // 48
    {2, "人体红外"},    // 49
    {4, "湿度土"},      // 50
    {4, "湿度气"},      // 51
    {4, "压力传感器"},  // 52
    {2, "接近传感器"},  // 53
    {5, "LED"},         // 54
    {5, "语音播放"},    // 55
    {4, "声强传感器"},  // 56
    {5, "LCD"},         // 57
    {0, ""},            // 58
    {7, "代码段"},      // 59
    {5, "彩灯"},        // 60
    {2, "通用开关"},    // 61
    {4, "通用模拟量"},  // 62
    {3, "串口初始化"},  // 63
    {3, "串口读"},      // 64
    {3, "串口写"},      // 65
    {0, ""},            // 66
    {3, "颜色三基色"},  // 67
    {4, "空气质量"},    // 68
    {3, "遥控手势"},    // 69
    {4, "亮度传感器"},  // 70
    {3, "电容"},        // 71
    {0, ""},            // 72
    {0, ""},            // 73
}};

namespace {

// Group and state are each written as one character, which fits groups 0 to 7 and states 0 to 2.
// Example: group 5, "音乐" and state 1 give "left-icon5-音乐-1.png".
std::string IconName(int group, std::string_view stem, int state) {
  std::string name = "left-icon";
  name += static_cast<char>('0' + group);
  name += '-';
  name += stem;
  name += '-';
  name += static_cast<char>('0' + state);
  name += ".png";
  return name;
}

// The three names are built in IconState order, the order in which a drawer item takes its images.
IconNames AllStates(int group, std::string_view stem) {
  return {IconName(group, stem, ICON_NORMAL), IconName(group, stem, ICON_HOVER), IconName(group, stem, ICON_PRESSED)};
}

// The order of each array is the order of its drawer's items.
constexpr std::int32_t kDigitalSensors[] = {
    BLOCK_IR_OBSTACLE, BLOCK_SOUND_SENSOR, BLOCK_LIGHT_SENSOR, BLOCK_TOUCH,   BLOCK_MAGNET,     BLOCK_TILT,
    BLOCK_VIBRATION,   BLOCK_LIGHT_GATE,   BLOCK_WATER_SENSOR, BLOCK_SMOKE,   BLOCK_FLAME,      BLOCK_BODY_IR,
    BLOCK_PROXIMITY,   BLOCK_TRACK_SENSOR, BLOCK_PHOTO_SENSOR, BLOCK_GPIO_IN, BLOCK_CAPACITIVE,
};
constexpr std::int32_t kDigitisedSensors[] = {
    BLOCK_ULTRASONIC, BLOCK_COMPASS,    BLOCK_TIMER,      BLOCK_ASSIGN, BLOCK_UART_INIT,
    BLOCK_UART_READ,  BLOCK_UART_WRITE, BLOCK_COLOR_UART, BLOCK_REMOTE,
};
constexpr std::int32_t kAnalogSensors[] = {
    BLOCK_BRIGHTNESS, BLOCK_CHROMA,      BLOCK_TEMPERATURE, BLOCK_SOIL_HUMIDITY, BLOCK_AIR_HUMIDITY,
    BLOCK_PRESSURE,   BLOCK_SOUND_LEVEL, BLOCK_ADC,         BLOCK_AIR_QUALITY,
};
constexpr std::int32_t kOutputs[] = {
    BLOCK_FAST_MOTOR,  BLOCK_MOTOR_STOP,  BLOCK_FORWARD, BLOCK_TURN,   BLOCK_PEN,
    BLOCK_COLOR_LED,   BLOCK_FAN,         BLOCK_MUSIC,   BLOCK_BUZZER, BLOCK_AUDIO,
    BLOCK_LED_DISPLAY, BLOCK_LCD_DISPLAY, BLOCK_OUTPUT,  BLOCK_MOTOR,  BLOCK_RELAY,
};
constexpr std::int32_t kDelays[] = {BLOCK_DELAY_10MS, BLOCK_DELAY_100MS, BLOCK_DELAY};
constexpr std::int32_t kFlowControl[] = {
    BLOCK_IF, BLOCK_WHILE, BLOCK_DO, BLOCK_FOR, BLOCK_FOREVER, BLOCK_BREAK, BLOCK_CONTINUE, BLOCK_CODE,
};
// The program drawer starts with this single entry.
constexpr std::int32_t kProgramPlaceholder[] = {BLOCK_SUBROUTINE};

}  // namespace

std::string KindIconName(std::int32_t kind, int state) {
  // A kind outside the table, a state outside the three IconStates, or a row of group 0 all give
  // an empty name instead of a file name.
  if (kind < 0 || kind >= kKindIconRowCount || state < 0 || state >= kIconStateCount) return {};
  const KindIconRow& row = KindIconTable[static_cast<std::size_t>(kind)];
  if (row.group == 0) return {};
  return IconName(row.group, row.stem, state);
}

// The name is built per state, so a kind without images gives three empty names.
IconNames KindIconNames(std::int32_t kind) {
  return {KindIconName(kind, ICON_NORMAL), KindIconName(kind, ICON_HOVER), KindIconName(kind, ICON_PRESSED)};
}

// Both program items take group 1 directly and have no table row.
IconNames MainProgramIconNames() { return AllStates(1, "主程序"); }
IconNames SubProgramIconNames() { return AllStates(1, "子程序"); }

// A drawer's position here is the drawer index that AddKindItems receives; the program drawer is
// the seventh, matching kProgramDrawer.
const std::array<PaletteDrawer, kPaletteDrawerCount> PaletteDrawerTable{{
    {"数字传感器", kDigitalSensors},
    {"数字化传感器", kDigitisedSensors},
    {"模拟传感器", kAnalogSensors},
    {"输出模块", kOutputs},
    {"时间模块", kDelays},
    {"流程控制模块", kFlowControl},
    {"程序模块", kProgramPlaceholder},
}};
