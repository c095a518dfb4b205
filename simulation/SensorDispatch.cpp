/*
 * Maps interpreter block kinds to the functions that read their sensors. A list of 27 rows pairs
 * each sensor block kind with its reading function and a numbered flag. At compile time those rows
 * are spread into an array indexed by kind. SensorModelForKind then answers each lookup with one
 * range check and one index.
 */
#include <array>

#include "program/BlockKinds.h"
#include "simulation/SensorModels.h"

namespace {

struct SensorKindRow {
  std::int32_t kind;
  SensorModel model;
  bool numbered;
};

constexpr std::array<SensorKindRow, 27> kSensorKinds{{
    {BLOCK_TRACK_SENSOR, ReadTrackSensor, true},
    {BLOCK_IR_OBSTACLE, ReadObstacleSensor, true},
    {BLOCK_SOUND_SENSOR, ReadSoundSensor, false},
    {BLOCK_PHOTO_SENSOR, ReadPhotoSensor, false},
    {BLOCK_LIGHT_SENSOR, ReadLightSensor, false},
    {BLOCK_ULTRASONIC, ReadUltrasonicSensor, true},
    {BLOCK_CHROMA, ReadChromaSensor, false},
    {BLOCK_BRIGHTNESS_X, ReadBrightnessXSensor, true},
    {BLOCK_COMPASS, ReadCompass, false},
    {BLOCK_TOUCH, ReadTouchSensor, true},
    {BLOCK_MAGNET, ReadMagnetSensor, false},
    {BLOCK_TILT, ReadTiltSensor, false},
    {BLOCK_VIBRATION, ReadVibrationSensor, false},
    {BLOCK_LIGHT_GATE, ReadLightGateSensor, false},
    {BLOCK_WATER_SENSOR, ReadWaterSensor, false},
    {BLOCK_SMOKE, ReadSmokeSensor, false},
    {BLOCK_TEMPERATURE, ReadTemperatureSensor, false},
    {BLOCK_FLAME, ReadFlameSensor, false},
    {BLOCK_BODY_IR, ReadBodySensor, false},
    {BLOCK_SOIL_HUMIDITY, ReadSoilHumiditySensor, false},
    {BLOCK_AIR_HUMIDITY, ReadAirHumiditySensor, false},
    {BLOCK_PRESSURE, ReadPressureSensor, false},
    {BLOCK_PROXIMITY, ReadProximitySensor, true},
    {BLOCK_SOUND_LEVEL, ReadSoundLevelSensor, false},
    {BLOCK_COLOR_PIO, ReadColorPioSensor, true},
    {BLOCK_COLOR_UART, ReadColorUartSensor, true},
    {BLOCK_BRIGHTNESS, ReadBrightnessSensor, true},
}};

// The rows by kind: the interpreter looks a model up at every sensor
// block it steps. The sensor kinds are all below this.
constexpr std::int32_t kKindsInTable = 72;
// Kinds that have no row keep a value-initialised entry.
constexpr std::array<SensorBlockModel, kKindsInTable> kModelByKind = [] {
  std::array<SensorBlockModel, kKindsInTable> byKind{};
  // A later row with the same kind would overwrite an earlier one.
  for (const SensorKindRow& row : kSensorKinds) byKind[static_cast<std::size_t>(row.kind)] = {row.model, row.numbered};
  return byKind;
}();

}  // namespace

SensorBlockModel SensorModelForKind(std::int32_t kind) {
  // Negative kinds and kinds of 72 or more give the default model, just as kinds in range that
  // have no row do.
  if (kind < 0 || kind >= kKindsInTable) return {};
  return kModelByKind[static_cast<std::size_t>(kind)];
}
