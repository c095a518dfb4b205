#pragma once

#include <QDialog>
#include <array>

#include "fieldview/SettingsDialogModels.h"

class ColourSwatch;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

// The field view's settings dialogs. Each edits a copy of the view's
// values; OK hands them back, Cancel changes nothing.

// 避障设置: the four obstacle sensors.
class CSetRed : public QDialog {
  Q_OBJECT

 public:
  explicit CSetRed(const ObstacleSettings& settings, QWidget* parent = nullptr);
  const ObstacleSettings& settings() const { return form_.settings; }
  void accept() override;

 private:
  ObstacleSettingsForm form_;
  std::array<QLineEdit*, kObstacleSensorCount> distances_{};
  std::array<QCheckBox*, kObstacleSensorCount> shown_{};
};

// 机器人角度: the five robots' start headings in degrees.
class CCarAngle : public QDialog {
  Q_OBJECT

 public:
  explicit CCarAngle(const std::array<float, kMaxMainPrograms>& degrees, QWidget* parent = nullptr);
  const std::array<float, kMaxMainPrograms>& degrees() const { return form_.degrees; }
  void accept() override;

 private:
  StartAnglesForm form_;
  std::array<QLineEdit*, kMaxMainPrograms> edits_{};
};

// 设置颜色: the field's and the pen's colours.
class CSetColor : public QDialog {
  Q_OBJECT

 public:
  explicit CSetColor(const SceneColours& colours, QWidget* parent = nullptr);
  const SceneColours& colours() const { return colours_; }

 private:
  void Choose(std::uint32_t& colour, ColourSwatch* swatch);

  SceneColours colours_;
  ColourSwatch* field_;
  ColourSwatch* pen_;
};

// 设置颜色 / 设置光敏: one or two sensors.
class CSetLight : public QDialog {
  Q_OBJECT

 public:
  explicit CSetLight(const SensorCountForm& form, QWidget* parent = nullptr);
  const SensorCountForm& form() const { return form_; }
  void accept() override;

 private:
  SensorCountForm form_;
  QButtonGroup* radios_;
};

// What the view's settings commands call; true on OK, with the values
// changed. The view then applies them (the obstacle settings are also
// written with WriteObstacleDefaults; new colours redraw the field).
bool RunObstacleSettingsDialog(QWidget* parent, ObstacleSettings& settings);
bool RunStartAnglesDialog(QWidget* parent, std::array<float, kMaxMainPrograms>& degrees);
bool RunSceneColoursDialog(QWidget* parent, SceneColours& colours);
bool RunSensorCountDialog(QWidget* parent, SensorCountForm::Sensor sensor, int& count);
