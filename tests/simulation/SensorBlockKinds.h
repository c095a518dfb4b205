#pragma once

#include <cstdint>

#include "program/BlockKinds.h"

// Every sensor block the engine reads, in the order the every-sensor
// programs of the tests and the benchmarks read them.
inline constexpr std::int32_t kEverySensorBlockKind[] = {
    BLOCK_TRACK_SENSOR, BLOCK_IR_OBSTACLE, BLOCK_SOUND_SENSOR, BLOCK_PHOTO_SENSOR, BLOCK_LIGHT_SENSOR,
    BLOCK_ULTRASONIC,   BLOCK_CHROMA,      BLOCK_BRIGHTNESS_X, BLOCK_COMPASS,      BLOCK_TOUCH,
    BLOCK_MAGNET,       BLOCK_TILT,        BLOCK_VIBRATION,    BLOCK_LIGHT_GATE,   BLOCK_WATER_SENSOR,
    BLOCK_SMOKE,        BLOCK_TEMPERATURE, BLOCK_FLAME,        BLOCK_BODY_IR,      BLOCK_SOIL_HUMIDITY,
    BLOCK_AIR_HUMIDITY, BLOCK_PRESSURE,    BLOCK_PROXIMITY,    BLOCK_SOUND_LEVEL,  BLOCK_COLOR_PIO,
    BLOCK_COLOR_UART,   BLOCK_BRIGHTNESS};
