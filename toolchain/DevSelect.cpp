/*
 * Shows the three controller models in a combo box whose index is the model number; when the
 * dialog is accepted, the chosen index becomes g_deviceType.
 */
#include "toolchain/DevSelect.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>

#include "program/Ports.h"

DevSelect::DevSelect(int deviceType, QWidget* parent) : QDialog(parent), list_(new QComboBox) {
  setWindowTitle(QStringLiteral("设备选择"));
  list_->addItems({QStringLiteral("VX-5PORT"), QStringLiteral("VX-8PORT"), QStringLiteral("VX-8PORT-M64")});
  list_->setCurrentIndex(deviceType);
  auto* ok = new QPushButton(QStringLiteral("确定"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(ok);
}

int DevSelect::DeviceType() const { return list_->currentIndex(); }

void SelectDeviceType(QWidget* parent) {
  DevSelect dialog(g_deviceType, parent);
  // Cancel or closing the dialog leaves g_deviceType as it was.
  if (dialog.exec() == QDialog::Accepted) g_deviceType = dialog.DeviceType();
}
