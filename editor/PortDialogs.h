#pragma once

#include "editor/BlockDialog.h"
#include "editor/PortDialogModels.h"
#include "editor/SplitPortChoice.h"

class PortChoiceControls;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

// Sensors: the variable the reading goes into and the port.
class CSensor1Dialog : public BlockDialog {
  Q_OBJECT

 public:
  CSensor1Dialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  SensorModel model_;
  QComboBox* variable_;
  PortChoiceControls* port_;
};

// Light, fan, buzzer, relay and generic output: on or off, the active
// level ("高级" only for the relay and the generic output) and the port.
class COnoffDialog : public BlockDialog {
  Q_OBJECT

 public:
  COnoffDialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  void OnAdvanced(bool ticked);
  void OnLevelChanged();

  OutputModel model_;
  QButtonGroup* onOff_;
  QComboBox* level_;
  QLabel* levelLabel_;
  QCheckBox* advanced_;
  PortChoiceControls* port_;
};

// Adds the port row shared by both dialogs at the given row: "选择端口:",
// the main combo, the secondary box and combo and the label "二级端口".
PortChoiceControls* AddPortChoice(QWidget* dialog, int y, int mainId, int secondaryId, SplitPortChoice choice,
                                  bool offersSecondary);
