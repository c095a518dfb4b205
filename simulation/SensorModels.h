#pragma once

#include <cstdint>

#include "simulation/CachedTurn.h"
#include "simulation/EchoCones.h"
#include "simulation/FieldIndex.h"
#include "simulation/RecentAnswers.h"
#include "simulation/RobotRunArrays.h"
#include "simulation/RobotVariables.h"
#include "simulation/RunWorld.h"

// The sensor models: what a real sensor mounted on the robot would read on
// the drawn field. Each writes the robot's variable slot of its sensor.
// The interpreter calls them for the sensor blocks, passing the block's
// sensor number (0-3, already checked) to the numbered models; the others
// ignore it.

// What a sensor reads from: the world, the robots, and the world's field
// through the run's index of it; and, in a run, where the robots keep the
// cosines and sines of their sensors' directions between reads, and the
// walls their ultrasonic and obstacle sensors found.
struct SensorContext {
  const RunWorld& world;
  const RobotRunArrays& robots;
  const FieldIndex& field;
  SensorTurns* turns = nullptr;
  // By sensor point and direction: a robot that stands or pushes against
  // something reads from the very same place again, and the walk along
  // the cone is the dearest reading of all.
  RecentAnswers* echoes = nullptr;
  // The obstacle sensors' sightings of walls (1 seen, 0 not), by sensor
  // point, direction and range, for the same reason.
  RecentAnswers* sightings = nullptr;
  // The robots' ultrasonic cones, kept while their directions stay.
  EchoCones* cones = nullptr;
};

using SensorModel = void (*)(const SensorContext& context, int robot, int sensor, RobotVariables& variables);

void ReadTrackSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadObstacleSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadSoundSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadPhotoSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadLightSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadUltrasonicSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadChromaSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadBrightnessXSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadCompass(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadTouchSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadMagnetSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadTiltSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadVibrationSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadLightGateSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadWaterSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadSmokeSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadTemperatureSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadFlameSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadBodySensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadSoilHumiditySensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadAirHumiditySensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadPressureSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadProximitySensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadSoundLevelSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadColorPioSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadColorUartSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);
void ReadBrightnessSensor(const SensorContext& context, int robot, int sensor, RobotVariables& variables);

// How a sensor block kind is read: its model, and whether the block's
// parameter is a sensor number (0-3). A kind that is no sensor has no model.
struct SensorBlockModel {
  SensorModel model = nullptr;
  bool numbered = false;
};
SensorBlockModel SensorModelForKind(std::int32_t kind);
