/*
 * Maps each block kind number to its label, its category word, its C statement template and its
 * default integer and float parameters, all read from one constant table indexed by kind. A call
 * (1000) reads the subroutine row for its category, template and label, but its defaults are
 * answered directly as zero. Template lookup first asks the active release: under the earlier
 * release, three kinds take alternate texts, and every other kind falls back to the table. A kind
 * outside 0..71 and 1000 answers BCAT_NONE, empty views and zeros.
 */
#include "program/BlockKinds.h"

#include <array>

#include "program/Release.h"

namespace {

// One table row. The order of the rows must match the kind numbers, since the kind is used
// directly as the index.
struct KindRow {
  // The label shown for the kind; empty for the structural rows and the subroutine row.
  std::string_view displayName;
  // A single flag for ordinary kinds, 0 for the fixed statements, and the kind's own number for
  // the structural rows. Those numbers are below 0x100, so they share no bits with any flag.
  BlockCategory category;
  // A printf-style format whose %s and %d placeholders the code generator fills in order. The
  // empty templates produce no text.
  std::string_view cTemplate;
  std::int32_t defaultInt;
  float defaultFloat;
};

// Kinds 0..71 in order; a call (1000) reads the row of kind 58.
constexpr std::array<KindRow, kTableKindCount> kKinds{{
    {"轨迹识别", BCAT_SENSOR, "GetColor(%s,%d);\t//轨迹识别传感器\r\n", 0, 0.0f},  // 0 BLOCK_TRACK_SENSOR
    {"红外避障", BCAT_SENSOR, "GetRed(%s,%d);\t//红外避障传感器\r\n", 0, 0.0f},  // 1 BLOCK_IR_OBSTACLE
    {"声音", BCAT_SENSOR, "GetSound(%s);\t//声音传感器\r\n", 0, 0.0f},  // 2 BLOCK_SOUND_SENSOR
    {"光敏", BCAT_SENSOR, "GetLight(%s);\t//光敏传感器\r\n", 0, 0.0f},  // 3 BLOCK_PHOTO_SENSOR
    {"高速电机", BCAT_MOTOR, "HighMotor(%s,%s);\t//高速电机\r\n", 100, 100.0f},  // 4 BLOCK_FAST_MOTOR
    {"低速电机", BCAT_MOTOR, "LowMotor(%s,%s);\t//低速电机\r\n", 10, 10.0f},  // 5 BLOCK_SLOW_MOTOR
    {"电机停止", BCAT_NONE, "HighMotor(0,0);\t//电机停止\r\n", 0, 0.0f},  // 6 BLOCK_MOTOR_STOP
    {"直行", BCAT_MOVE, "Forward(%s,%s);\t//直行\r\n", 100, 10.0f},  // 7 BLOCK_FORWARD
    {"转向", BCAT_MOVE, "Turn(%s,%s);\t//转向\r\n", 100, 90.0f},  // 8 BLOCK_TURN
    {"音乐", BCAT_OUTPUT, "Music(%s,%d,%d,%d,%d);\t//音乐\r\n", 0, 0.25f},  // 9 BLOCK_MUSIC
    {"发光", BCAT_OUTPUT, "Light(%s,%d);\t//发光\r\n", 1, 0.0f},  // 10 BLOCK_LIGHT
    {"风扇", BCAT_OUTPUT, "Fan(%s,%d);\t//风扇\r\n", 1, 0.0f},  // 11 BLOCK_FAN
    {"蜂鸣器", BCAT_OUTPUT, "Sound(%s,%d);\t//蜂鸣器\r\n", 1, 0.0f},  // 12 BLOCK_BUZZER
    {"变量赋值", BCAT_ASSIGN, "%s=%s;\t//变量赋值\r\n", 0, 0.0f},  // 13 BLOCK_ASSIGN
    {"0.01秒延时", BCAT_NONE, "Delay1();\t//0.01秒延时\r\n", 0, 0.0f},  // 14 BLOCK_DELAY_10MS
    {"0.1秒延时", BCAT_NONE, "Delay2();\t//0.1秒延时\r\n", 0, 0.0f},  // 15 BLOCK_DELAY_100MS
    {"秒级延时", BCAT_DELAY, "Delay_ms(%s);\t//毫秒级延时\r\n", 0, 2.0f},  // 16 BLOCK_DELAY
    {"时间检测", BCAT_SENSOR, "GetTime();\t//时间检测\r\n", 0, 0.0f},  // 17 BLOCK_TIMER
    {"条件判断", BCAT_IF, "if(%s){//条件判断\r\n", 0, 0.0f},  // 18 BLOCK_IF
    {"条件循环", BCAT_LOOP, "while(%s){//条件循环\r\n", 0, 0.0f},  // 19 BLOCK_WHILE
    {"多次循环", BCAT_LOOP, "for(i%d=0;i%d<%s;i%d++){//多次循环\r\n", 10, 0.0f},  // 20 BLOCK_FOR
    {"永久循环", BCAT_LOOP, "while(1){//永久循环\r\n", 0, 0.0f},  // 21 BLOCK_FOREVER
    {"break", BCAT_NONE, "break;\r\n", 0, 0.0f},  // 22 BLOCK_BREAK
    {"continue", BCAT_NONE, "continue;\r\n", 0, 0.0f},  // 23 BLOCK_CONTINUE
    {"开始", static_cast<BlockCategory>(24), "int main(void){\r\n", 0, 0.0f},  // 24 BLOCK_START
    {"结束", static_cast<BlockCategory>(25), "", 0, 0.0f},  // 25 BLOCK_END
    {"", static_cast<BlockCategory>(26), "", 0, 0.0f},  // 26 BLOCK_JOIN
    {"", static_cast<BlockCategory>(27), "}\r\n", 0, 0.0f},  // 27 BLOCK_LOOP_END
    {"", static_cast<BlockCategory>(28), "", 0, 0.0f},  // 28 BLOCK_EMPTY
    {"do条件循环", BCAT_LOOP, "do{\r\n", 0, 0.0f},  // 29 BLOCK_DO
    {"", static_cast<BlockCategory>(27), "}while(%s);\t//\r\n", 0, 0.0f},  // 30 BLOCK_DO_END
    {"光感", BCAT_SENSOR, "GetLight1(%s);\t//光感传感器\r\n", 0, 0.0f},  // 31 BLOCK_LIGHT_SENSOR
    {"画笔", BCAT_OUTPUT, "Pen(%s);\t//画笔\r\n", 1, 0.0f},  // 32 BLOCK_PEN
    {"超声测距", BCAT_SENSOR, "GetDis(%s,%d);\t//超声测距 传感器\r\n", 0, 0.0f},  // 33 BLOCK_ULTRASONIC
    {"色度", BCAT_SENSOR, "GetChroma(%s);\t//色度传感器\r\n", 0, 0.0f},  // 34 BLOCK_CHROMA
    {"亮度(X)", BCAT_SENSOR, "GetBright(%s,%d);\t//亮度传感器\r\n", 0, 0.0f},  // 35 BLOCK_BRIGHTNESS_X
    {"电子罗盘", BCAT_SENSOR, "GetDirection(%s);\t//电子罗盘传感器\r\n", 0, 0.0f},  // 36 BLOCK_COMPASS
    {"通用电机", BCAT_GENERIC_MOTOR, "Motor(%d,%s);\t//通用电机\r\n", 100, 0.0f},  // 37 BLOCK_MOTOR
    {"触碰", BCAT_SENSOR, "GetTouch(%s,%d);\t//触碰传感器\r\n", 0, 0.0f},  // 38 BLOCK_TOUCH
    {"继电器", BCAT_OUTPUT, "Relay(%s,%d);\t//继电器\r\n", 1, 0.0f},  // 39 BLOCK_RELAY
    {"通用输出", BCAT_OUTPUT, "OtherOut(%s,%d);\t//通用端口\r\n", 1, 0.0f},  // 40 BLOCK_OUTPUT
    {"磁敏", BCAT_SENSOR, "GetMagnet(%s);\t//磁敏传感器\r\n", 0, 0.0f},  // 41 BLOCK_MAGNET
    {"倾斜", BCAT_SENSOR, "GetLean(%s);\t//倾斜传感器\r\n", 0, 0.0f},  // 42 BLOCK_TILT
    {"振动", BCAT_SENSOR, "GetShake(%s);\t//振动传感器\r\n", 0, 0.0f},  // 43 BLOCK_VIBRATION
    {"光闸", BCAT_SENSOR, "GetGate(%s);\t//光闸传感器\r\n", 0, 0.0f},  // 44 BLOCK_LIGHT_GATE
    {"湿度(水)", BCAT_SENSOR, "GetHumidity(%s);\t//湿度(水)传感器\r\n", 0, 0.0f},  // 45 BLOCK_WATER_SENSOR
    {"烟感", BCAT_SENSOR, "GetSmoke(%s);\t//烟感传感器\r\n", 0, 0.0f},  // 46 BLOCK_SMOKE
    {"温度", BCAT_SENSOR, "GetTemperature(%s);\t//温度传感器\r\n", 0, 0.0f},  // 47 BLOCK_TEMPERATURE
    {"火焰", BCAT_SENSOR, "GetFire(%s);\t//火焰传感器\r\n", 0, 0.0f},  // 48 BLOCK_FLAME
    {"人体红外", BCAT_SENSOR, "GetBody(%s);\t//人体红外传感器\r\n", 0, 0.0f},  // 49 BLOCK_BODY_IR
    {"湿度(土)", BCAT_SENSOR, "GetHumidity1(%s);\t//湿度(土)传感器\r\n", 0, 0.0f},  // 50 BLOCK_SOIL_HUMIDITY
    {"湿度(气)", BCAT_SENSOR, "GetHumidity2(%s);\t//湿度(气)传感器\r\n", 0, 0.0f},  // 51 BLOCK_AIR_HUMIDITY
    {"压力", BCAT_SENSOR, "GetPress(%s);\t//压力传感器\r\n", 0, 0.0f},  // 52 BLOCK_PRESSURE
    {"接近", BCAT_SENSOR, "GetPhotoelectric(%s,%d);\t//接近传感器\r\n", 0, 0.0f},  // 53 BLOCK_PROXIMITY
    {"LED显示", BCAT_DISPLAY, "ViewValue(%s,%s);\t//LED显示\r\n", 0, 0.0f},  // 54 BLOCK_LED_DISPLAY
    {"录放音", BCAT_DISPLAY, "PlayMp3(%s,%d,\"%s\");\t//录放音\r\n", 0, 1.0f},  // 55 BLOCK_AUDIO
    {"声强", BCAT_SENSOR, "GetSound1(%s);\t//声强传感器\r\n", 0, 0.0f},  // 56 BLOCK_SOUND_LEVEL
    {"LCD显示", BCAT_DISPLAY, "ViewValue1(%s,%d,%d,%s);\t//LCD显示\r\n", 0, 0.0f},  // 57 BLOCK_LCD_DISPLAY
    {"", BCAT_CALL, "sub%d();\t//代码段\r\n", 0, 0.0f},  // 58 BLOCK_SUBROUTINE
    {"代码段", BCAT_CODE, "", 0, 0.0f},  // 59 BLOCK_CODE
    {"彩灯", BCAT_OUTPUT, "SetLED(%s,%d);\t//设置LED颜色\r\n", 0, 0.0f},  // 60 BLOCK_COLOR_LED
    {"通用开关", BCAT_SENSOR, "GPIO_In(%s,%d);\t//通用开关\r\n", 0, 0.0f},  // 61 BLOCK_GPIO_IN
    {"通用模拟量", BCAT_SENSOR, "ReadADC(%s,%d);\t//通用模拟量\r\n", 0, 0.0f},  // 62 BLOCK_ADC
    {"串口初始化", BCAT_SENSOR, "UartInit(%d);\t//串口初始化\r\n", 0, 0.0f},  // 63 BLOCK_UART_INIT
    {"串口读", BCAT_SENSOR, "UartRead(%s,%d);\t//串口读\r\n", 0, 0.0f},  // 64 BLOCK_UART_READ
    {"串口写", BCAT_SENSOR, "UartWrite(%s,%d);\t//串口写\r\n", 0, 0.0f},  // 65 BLOCK_UART_WRITE
    {"颜色开关量", BCAT_SENSOR, "GetColorPIO(%s,%d);\t//颜色开关量\r\n", 0, 0.0f},  // 66 BLOCK_COLOR_PIO
    {"颜色三基色", BCAT_SENSOR, "GetColorUart(%s,%d);\t//颜色串口\r\n", 0, 0.0f},  // 67 BLOCK_COLOR_UART
    {"空气质量", BCAT_SENSOR, "GetAIR(%s);\t//空气质量\r\n", 0, 0.0f},  // 68 BLOCK_AIR_QUALITY
    {"遥控手势", BCAT_SENSOR, "GetInCmd(%s,%d);\t//遥控\r\n", 0, 0.0f},  // 69 BLOCK_REMOTE
    {"亮度", BCAT_SENSOR, "GetBright(%s,%d);\t//亮度传感器\r\n", 0, 0.0f},  // 70 BLOCK_BRIGHTNESS
    {"电容感应", BCAT_SENSOR, "GetCapa(%s,%d);\t//电容感应传感器\r\n", 0, 0.0f},  // 71 BLOCK_CAPACITIVE
}};

// The earlier release words three C comments differently.
std::string_view EarlierTemplate(std::int32_t kind) {
  // Returns empty for every other kind, which tells GetBlockTemplate to use the table row.
  switch (kind) {
    case BLOCK_ULTRASONIC: return "GetDis(%s,%d);\t//超声测距传感器\r\n";
    case BLOCK_AUDIO: return "PlayMp3(%s,%d,\"%s\");\t//语音播放\r\n";
    case BLOCK_BRIGHTNESS: return "GetBright(%s,%d);\t//色带亮度传感器\r\n";
    default: return {};
  }
}

const KindRow* RowOf(std::int32_t kind) {
  // The redirect comes before the bounds check, because 1000 lies outside the table.
  if (kind == BLOCK_CALL) return &kKinds[BLOCK_SUBROUTINE];
  // A negative kind, or one at 72 or above, has no row.
  if (kind < 0 || kind >= kTableKindCount) return nullptr;
  return &kKinds[static_cast<std::size_t>(kind)];
}

}  // namespace

// Accepts exactly the kinds RowOf finds a row for.
bool IsKnownBlockKind(std::int32_t kind) { return kind == BLOCK_CALL || (kind >= 0 && kind < kTableKindCount); }

std::int32_t GetBlockCategory(std::int32_t kind) {
  const KindRow* row = RowOf(kind);
  // Kinds without a row get BCAT_NONE, the same value the fixed statements carry.
  return row ? row->category : BCAT_NONE;
}

std::string_view GetBlockTemplate(std::int32_t kind) {
  // The release is read on every call, so a change of release takes effect on the next lookup.
  if (ActiveRelease().release == Release::Earlier) {
    const std::string_view earlier = EarlierTemplate(kind);
    // An empty alternate means the kind has none, so the table text is used.
    if (!earlier.empty()) return earlier;
  }
  const KindRow* row = RowOf(kind);
  return row ? row->cTemplate : std::string_view{};
}

std::string_view GetBlockDefaultName(std::int32_t kind) {
  // Only three kinds have a default name, and these do not come from the table. Every other kind
  // gets an empty name.
  switch (kind) {
    case BLOCK_ASSIGN: return "0";
    case BLOCK_START: return "主程序";
    case BLOCK_END: return "结束";
    default: return {};
  }
}

std::string_view GetBlockDisplayName(std::int32_t kind) {
  // A call reads the subroutine row, whose label is empty.
  const KindRow* row = RowOf(kind);
  return row ? row->displayName : std::string_view{};
}

std::int32_t GetBlockDefaultInt(std::int32_t kind) {
  // A call is answered 0 without reading the subroutine row; that row holds 0 as well, so both
  // paths give the same value.
  const KindRow* row = kind == BLOCK_CALL ? nullptr : RowOf(kind);
  return row ? row->defaultInt : 0;
}

float GetBlockDefaultFloat(std::int32_t kind) {
  // As with the integer default, a call gets 0.0f directly.
  const KindRow* row = kind == BLOCK_CALL ? nullptr : RowOf(kind);
  return row ? row->defaultFloat : 0.0f;
}
