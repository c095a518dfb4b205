#pragma once

#include <cstdint>
#include <string_view>

// Block kinds. The numbers are stored in files and on the clipboard.
enum BlockKind : std::int32_t {
  BLOCK_TRACK_SENSOR = 0,
  BLOCK_IR_OBSTACLE = 1,
  BLOCK_SOUND_SENSOR = 2,
  BLOCK_PHOTO_SENSOR = 3,
  BLOCK_FAST_MOTOR = 4,
  BLOCK_SLOW_MOTOR = 5,
  BLOCK_MOTOR_STOP = 6,
  BLOCK_FORWARD = 7,
  BLOCK_TURN = 8,
  BLOCK_MUSIC = 9,
  BLOCK_LIGHT = 10,
  BLOCK_FAN = 11,
  BLOCK_BUZZER = 12,
  BLOCK_ASSIGN = 13,
  BLOCK_DELAY_10MS = 14,
  BLOCK_DELAY_100MS = 15,
  BLOCK_DELAY = 16,
  BLOCK_TIMER = 17,
  BLOCK_IF = 18,
  BLOCK_WHILE = 19,
  BLOCK_FOR = 20,
  BLOCK_FOREVER = 21,
  BLOCK_BREAK = 22,
  BLOCK_CONTINUE = 23,
  BLOCK_START = 24,
  BLOCK_END = 25,
  BLOCK_JOIN = 26,
  BLOCK_LOOP_END = 27,
  BLOCK_EMPTY = 28,
  BLOCK_DO = 29,
  BLOCK_DO_END = 30,
  BLOCK_LIGHT_SENSOR = 31,
  BLOCK_PEN = 32,
  BLOCK_ULTRASONIC = 33,
  BLOCK_CHROMA = 34,
  BLOCK_BRIGHTNESS_X = 35,
  BLOCK_COMPASS = 36,
  BLOCK_MOTOR = 37,
  BLOCK_TOUCH = 38,
  BLOCK_RELAY = 39,
  BLOCK_OUTPUT = 40,
  BLOCK_MAGNET = 41,
  BLOCK_TILT = 42,
  BLOCK_VIBRATION = 43,
  BLOCK_LIGHT_GATE = 44,
  BLOCK_WATER_SENSOR = 45,
  BLOCK_SMOKE = 46,
  BLOCK_TEMPERATURE = 47,
  BLOCK_FLAME = 48,
  BLOCK_BODY_IR = 49,
  BLOCK_SOIL_HUMIDITY = 50,
  BLOCK_AIR_HUMIDITY = 51,
  BLOCK_PRESSURE = 52,
  BLOCK_PROXIMITY = 53,
  BLOCK_LED_DISPLAY = 54,
  BLOCK_AUDIO = 55,
  BLOCK_SOUND_LEVEL = 56,
  BLOCK_LCD_DISPLAY = 57,
  BLOCK_SUBROUTINE = 58,
  BLOCK_CODE = 59,
  BLOCK_COLOR_LED = 60,
  BLOCK_GPIO_IN = 61,
  BLOCK_ADC = 62,
  BLOCK_UART_INIT = 63,
  BLOCK_UART_READ = 64,
  BLOCK_UART_WRITE = 65,
  BLOCK_COLOR_PIO = 66,
  BLOCK_COLOR_UART = 67,
  BLOCK_AIR_QUALITY = 68,
  BLOCK_REMOTE = 69,
  BLOCK_BRIGHTNESS = 70,
  BLOCK_CAPACITIVE = 71,
  BLOCK_CALL = 1000,
};

inline constexpr int kTableKindCount = 72;  // kinds 0..71; 1000 reads the row of 58

// One category word per kind. Exactly one flag for the ordinary kinds, 0 for
// the fixed statements, the kind's own number for the structural kinds 24
// to 28 (30 shares 27).
enum BlockCategory : std::int32_t {
  BCAT_NONE = 0,
  BCAT_SENSOR = 0x100,
  BCAT_MOTOR = 0x200,
  BCAT_MOVE = 0x400,
  BCAT_OUTPUT = 0x800,
  BCAT_DELAY = 0x1000,
  BCAT_IF = 0x2000,
  BCAT_LOOP = 0x4000,
  BCAT_ASSIGN = 0x8000,
  BCAT_CALL = 0x10000,
  BCAT_GENERIC_MOTOR = 0x20000,
  BCAT_DISPLAY = 0x40000,
  BCAT_CODE = 0x80000,
};

bool IsKnownBlockKind(std::int32_t kind);  // 0..71 or 1000

// Per-kind lookups. A kind outside the tables answers category 0, empty
// texts and zero defaults.
std::int32_t GetBlockCategory(std::int32_t kind);
std::string_view GetBlockTemplate(std::int32_t kind);     // for the active release
std::string_view GetBlockDefaultName(std::int32_t kind);  // m_strName of a new block
std::string_view GetBlockDisplayName(std::int32_t kind);  // palette and chart label
std::int32_t GetBlockDefaultInt(std::int32_t kind);
float GetBlockDefaultFloat(std::int32_t kind);
