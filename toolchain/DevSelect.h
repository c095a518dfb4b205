#pragma once

#include <QDialog>

class QComboBox;

// The device dialog: which controller model the programs are built for.
// The list's index is the model number.
class DevSelect : public QDialog {
  Q_OBJECT

 public:
  DevSelect(int deviceType, QWidget* parent = nullptr);
  int DeviceType() const;
  QComboBox* List() const { return list_; }

 private:
  QComboBox* list_;
};

// Runs the dialog on the current model; OK makes the chosen model current.
void SelectDeviceType(QWidget* parent);
