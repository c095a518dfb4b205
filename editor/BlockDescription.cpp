/*
 * Builds the one-line text for a block. Describe picks a wording by the block's kind, and the
 * earlier release adds longer prefixes. Small helpers turn the integer and real parameters into
 * decimal text or, when the block's variable flags are set, into a general variable's display
 * name. Names are looked up in fixed tables, where an index out of range gives empty text. Every
 * sensor-reading kind in ReadsIntoVariable shares one form, and BlockDescription only reads the
 * active release and passes it on.
 */
#include "editor/BlockDescription.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include "program/Generator.h"
#include "program/Release.h"
#include "program/Variables.h"

namespace {

// Indexed by the UART init block's parameter, which Describe clamps to 0..5 first.
constexpr std::array<int, 6> kBaudRates{4800, 9600, 19200, 38400, 57600, 115200};
constexpr std::array<std::string_view, 8> kColourNames{"全灭", "红色", "绿色", "黄色", "蓝色", "紫色", "青色", "白色"};
// The earlier release names the LCD's back-light level.
constexpr std::array<std::string_view, 4> kBackLightNames{"背光关", "低亮", "中亮", "高亮"};

// A negative index, or one of N or more, gives an empty view rather than reading past the array.
template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, long long index) {
  return index >= 0 && index < static_cast<long long>(N) ? names[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string Decimal(long long value) { return std::to_string(value); }

// Truncation towards zero that stays defined for any float a file may hold.
long long Trunc(double value) {
  // NaN gives 0, and values at or beyond the int range clamp to INT_MIN or INT_MAX, so the cast
  // never overflows; for example 3.9 gives 3, -3.9 gives -3 and 1e20 gives INT_MAX.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<long long>(value);
}

// As "%.2f" writes it.
std::string TwoDecimals(float value) {
  // 64 chars are enough for any float in fixed notation with two decimals, which needs at most
  // about 39 integer digits plus the sign, point and decimals.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 2);
  // If to_chars fails, the text is empty; 2.5f gives "2.50".
  return std::string(text, written.ec == std::errc() ? written.ptr : text);
}

std::string_view GeneralVariableName(long long index) {
  // The index counts general variables only, and GeneralVariableRow maps it to its row in the
  // whole variable table.
  if (index < 0 || index >= kGeneralVariableCount) return {};
  return VariableAt(GeneralVariableRow(static_cast<int>(index))).displayName;
}

std::string_view VariableSlotName(long long row) {
  return row >= 0 && row < kVariableCount ? VariableAt(static_cast<int>(row)).displayName : std::string_view{};
}

// The integer parameter, or the general variable it names.
std::string ParamOrVariable(const CBlock& block) {
  // With kVarFlagParam set, m_nParam is a general variable index and the text is that variable's
  // name, which is empty if the index is out of range.
  if (block.m_nVarFlags & kVarFlagParam) return std::string(GeneralVariableName(block.m_nParam));
  return Decimal(block.m_nParam);
}

// The real parameter truncated, or the general variable it names.
std::string FloatOrVariable(const CBlock& block) {
  // Both uses are truncated first, so 2.7 shows as "2" or names general variable 2.
  const long long value = Trunc(block.m_fParam);
  if (block.m_nVarFlags & kVarFlagFloat) return std::string(GeneralVariableName(value));
  return Decimal(value);
}

// "a|b|c|d,a|b|c|d,...": one note per comma-separated item.
long long NoteCount(std::string_view notes) {
  // One more than the commas: "a|b,c|d" gives 2, an empty text gives 0, and a trailing comma
  // counts one extra note.
  return notes.empty() ? 0 : 1 + std::ranges::count(notes, ',');
}

// These kinds are all described the same way, as the port name followed by the variable number.
bool ReadsIntoVariable(std::int32_t kind) {
  switch (kind) {
    case BLOCK_TRACK_SENSOR: case BLOCK_IR_OBSTACLE: case BLOCK_SOUND_SENSOR: case BLOCK_PHOTO_SENSOR:
    case BLOCK_LIGHT_SENSOR: case BLOCK_TOUCH: case BLOCK_MAGNET: case BLOCK_TILT: case BLOCK_VIBRATION:
    case BLOCK_LIGHT_GATE: case BLOCK_WATER_SENSOR: case BLOCK_SMOKE: case BLOCK_FLAME: case BLOCK_BODY_IR:
    case BLOCK_PROXIMITY: case BLOCK_GPIO_IN: case BLOCK_CAPACITIVE:
    case BLOCK_ULTRASONIC: case BLOCK_COLOR_PIO:
    case BLOCK_CHROMA: case BLOCK_BRIGHTNESS_X: case BLOCK_TEMPERATURE: case BLOCK_SOIL_HUMIDITY:
    case BLOCK_AIR_HUMIDITY: case BLOCK_PRESSURE: case BLOCK_SOUND_LEVEL: case BLOCK_ADC: case BLOCK_UART_READ:
    case BLOCK_UART_WRITE: case BLOCK_COLOR_UART: case BLOCK_AIR_QUALITY: case BLOCK_REMOTE: case BLOCK_BRIGHTNESS:
      return true;
    default:
      return false;
  }
}

std::string Describe(const CBlock& block, int model, bool earlier) {
  const std::optional<PortTable> table = PortTableForKind(block.m_nKind);
  // Kinds without a port table get an empty port name.
  const std::string port(table ? PortName(*table, model, block.m_nPort) : std::string_view{});
  // Ports are shown counted from one, and adding 1LL keeps INT_MAX from overflowing.
  const std::string portNumber = Decimal(block.m_nPort + 1LL);
  const std::string_view outputPrefix = earlier ? "输出端口" : "";

  if (ReadsIntoVariable(block.m_nKind)) {
    // The variable is shown as m_nParam + 1, so a parameter of 0 reads as variable 1.
    return (earlier ? "传感器输入" : "") + port + ",变量" + Decimal(block.m_nParam + 1LL);
  }
  switch (block.m_nKind) {
    case BLOCK_CALL:
    case BLOCK_SUBROUTINE:
      return "子程序：" + block.m_strName;
    case BLOCK_COMPASS:
      return earlier ? "传感器输入" + port : port + "，变量1";
    case BLOCK_UART_INIT: {
      // As the generator reads it: an index past the table takes its nearest end.
      const int rate = kBaudRates[static_cast<std::size_t>(std::clamp(block.m_nParam, 0, 5))];
      return (earlier ? "串口波特率:" : "波特率:") + Decimal(rate);
    }
    case BLOCK_FAST_MOTOR:
    case BLOCK_SLOW_MOTOR:
      return (earlier ? "左电机：" : "左：") + ParamOrVariable(block) + (earlier ? ",右电机：" : ",右：") +
             FloatOrVariable(block);
    case BLOCK_FORWARD:
      // The time shows two decimals unless kVarFlagFloat makes the real parameter a variable
      // index.
      return "速度：" + ParamOrVariable(block) + ",时间：" +
             ((block.m_nVarFlags & kVarFlagFloat) ? std::string(GeneralVariableName(Trunc(block.m_fParam)))
                                                  : TwoDecimals(block.m_fParam));
    case BLOCK_TURN:
      return "速度：" + ParamOrVariable(block) + ",角度：" +
             ((block.m_nVarFlags & kVarFlagFloat) ? std::string(GeneralVariableName(Trunc(block.m_fParam)))
                                                  : Decimal(Trunc(static_cast<double>(block.m_fParam) + 0.5)));
    case BLOCK_MUSIC:
      return std::string(outputPrefix) + port + "," + Decimal(NoteCount(block.m_strName)) + "个音符";
    case BLOCK_PEN:
      // Zero and one have their own words, and every other value gets the third.
      return block.m_nParam == 0 ? "停止" : block.m_nParam == 1 ? "上抬" : "下落";
    case BLOCK_COLOR_LED:
      return std::string(outputPrefix) + port + (earlier ? ",输出为[" : ",[") +
             std::string(NameAt(kColourNames, block.m_nParam)) + "]";
    case BLOCK_LIGHT:
    case BLOCK_FAN:
    case BLOCK_BUZZER:
    case BLOCK_RELAY:
    case BLOCK_OUTPUT:
      // Says what the generated C does with the port: a state the
      // generator turns into level 0 reads as off.
      return std::string(outputPrefix) + port + (OutputBlockLevel(block.m_nParam) == 0 ? ",关" : ",开");
    case BLOCK_DELAY:
      // The flag and variable index come from the integer parameter, but the shown time comes from
      // the real parameter.
      return "延时：" + ((block.m_nVarFlags & kVarFlagParam) ? std::string(GeneralVariableName(block.m_nParam))
                                                            : TwoDecimals(block.m_fParam));
    case BLOCK_IF:
    case BLOCK_WHILE:
    case BLOCK_LOOP_END:
    case BLOCK_DO_END:
      return block.m_strName;
    case BLOCK_FOR:
      return "次数：" + ParamOrVariable(block);
    case BLOCK_ASSIGN:
      return std::string(GeneralVariableName(block.m_nParam)) + "=" + block.m_strName;
    case BLOCK_MOTOR:
      return (earlier ? "电机输出" : "") + std::string(MotorPortName(block.m_nPort)) + ",速度:" + ParamOrVariable(block);
    case BLOCK_LED_DISPLAY:
      // This uses the whole variable table, not only the general variables.
      return (earlier ? "输出端口" + portNumber + ",显示：" : "P" + portNumber + ",") +
             std::string(VariableSlotName(block.m_nParam));
    case BLOCK_LCD_DISPLAY:
      if (earlier) {
        // The back-light level is the truncated real parameter.
        return "输出端口" + portNumber + "," + std::string(NameAt(kBackLightNames, Trunc(block.m_fParam))) + ",显示：" +
               std::string(VariableSlotName(block.m_nParam));
      }
      return "P" + portNumber + "," + std::string(VariableSlotName(block.m_nParam));
    case BLOCK_AUDIO:
      if (earlier) return "端口P" + portNumber + ",音量：" + Decimal(block.m_nParam) + "0%,文件名：" + block.m_strName;
      // The volume is stored in tens, so 7 gives "70%"; this wording writes 0 as "0%", while the
      // earlier one appends "0" unconditionally.
      return "P" + portNumber + "," + (block.m_nParam == 0 ? "0" : Decimal(block.m_nParam) + "0") + "%," +
             block.m_strName;
    default:
      // Kinds with no case here get an empty description.
      return {};
  }
}

}  // namespace

std::string BlockDescription(const CBlock& block, int model) {
  return Describe(block, model, ActiveRelease().release == Release::Earlier);
}
