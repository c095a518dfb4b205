#pragma once

#include "editor/BlockDialog.h"
#include "editor/ParameterDialogModels.h"

class COwnSlider;
class QComboBox;
class QLabel;
class ValueOrVariableControls;

// The fast and slow motor: a speed for each of the two motors.
class CMotor1Dialog : public BlockDialog {
  Q_OBJECT

 public:
  CMotor1Dialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  MotorPairModel model_;
  ValueOrVariableControls* left_;
  ValueOrVariableControls* right_;
};

// Forward and turn: a speed, and the time or the angle.
class CMotor2Dialog : public BlockDialog {
  Q_OBJECT

 public:
  CMotor2Dialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  MoveModel model_;
  ValueOrVariableControls* speed_;
  ValueOrVariableControls* amount_;
};

// The generic motor: a speed and the motor port.
class CMotor3Dialog : public BlockDialog {
  Q_OBJECT

 public:
  CMotor3Dialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  GenericMotorModel model_;
  ValueOrVariableControls* speed_;
  QComboBox* motorPort_;
};
