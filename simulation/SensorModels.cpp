#include "simulation/SensorModels.h"

// Placeholders until the sensor models are written: each leaves its slot
// as it is (0 from the start of the run).

void ReadTrackSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadObstacleSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadSoundSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadPhotoSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadLightSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadUltrasonicSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadChromaSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadBrightnessXSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadCompass(const SensorContext&, int, int, RobotVariables&) {}
void ReadTouchSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadMagnetSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadTiltSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadVibrationSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadLightGateSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadWaterSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadSmokeSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadTemperatureSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadFlameSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadBodySensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadSoilHumiditySensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadAirHumiditySensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadPressureSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadProximitySensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadSoundLevelSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadColorPioSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadColorUartSensor(const SensorContext&, int, int, RobotVariables&) {}
void ReadBrightnessSensor(const SensorContext&, int, int, RobotVariables&) {}
