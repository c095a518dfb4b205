/*
 * Builds the sensor and on/off output dialogs on top of the port models. Each dialog loads its
 * model from the block, lays out its controls, and on OK reads them back before WriteTo copies the
 * model into the block. Both dialogs share the port row made by AddPortChoice, whose
 * PortChoiceControls turns the main and secondary choice into the stored port index.
 */
#include "editor/PortDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "editor/ChoiceControls.h"
#include "editor/DialogLists.h"
#include "platform/DialogTemplate.h"

PortChoiceControls* AddPortChoice(QWidget* dialog, int y, int mainId, int secondaryId, SplitPortChoice choice,
                                  bool offersSecondary) {
  Place(new QLabel(QStringLiteral("选择端口:"), dialog), 12, y + 2, 46, 8);
  auto* main = Place(new QComboBox(dialog), 60, y, 42, 100, mainId);
  auto* box = Place(new QCheckBox(dialog), 110, y + 1, 12, 10, 1038);
  // The secondary combo and the "二级端口" label are placed on the same spot.
  auto* secondary = Place(new QComboBox(dialog), 124, y, 42, 80, secondaryId);
  auto* label = Place(new QLabel(QStringLiteral("二级端口"), dialog), 124, y + 2, 42, 8, 1161);
  return new PortChoiceControls(main, box, secondary, label, choice, offersSecondary);
}

CSensor1Dialog::CSensor1Dialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(SensorModel::FromBlock(block)) {
  SetUpDialog(this, QStringLiteral("传感器"), 186, 82);
  Place(new QLabel(QStringLiteral("选择变量:"), this), 12, 14, 46, 8, 1035);
  variable_ = Place(new QComboBox(this), 60, 12, 106, 100, 1006);
  FillCombo(variable_, SensorVariableNames(model_.kind), model_.varIndex);

  // The port split depends on how many ports the kind's full list has under the current controller
  // model; single-index kinds get no secondary choice.
  const int fullList = static_cast<int>(SensorPortNames(model_.kind, g_deviceType).size());
  const bool single = IsSingleIndexPortKind(model_.kind);
  port_ = AddPortChoice(this, 34, 1154, 1155, SplitPortChoice(single, fullList, model_.portIndex), !single);
  // The serial kinds always use the eighth port.
  findChild<QComboBox*>(QStringLiteral("1154"))->setEnabled(!HasFixedSerialPort(model_.kind));
  AddOkButton(this, 30, 60);
  AddCancelButton(this, 106, 60);
}

bool CSensor1Dialog::ReadControls() {
  model_.varIndex = ComboChoice(variable_, model_.varIndex);
  model_.portIndex = port_->StoredPort(model_.portIndex);
  return true;
}

COnoffDialog::COnoffDialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(OutputModel::FromBlock(block)), onOff_(new QButtonGroup(this)) {
  SetUpDialog(this, QStringLiteral("通用输出"), 186, 104);
  onOff_->addButton(Place(new QRadioButton(QStringLiteral("[关]"), this), 60, 12, 40, 10, 1007), 0);
  onOff_->addButton(Place(new QRadioButton(QStringLiteral("[开]"), this), 110, 12, 40, 10, 1008), 1);
  // Radio ids 0 and 1 equal the model's on/off bit, so the stored state picks the checked button.
  onOff_->button(model_.OnOff())->setChecked(true);

  const int fullList = static_cast<int>(PortNameList(PortTable::Extended, g_deviceType).size());
  port_ = AddPortChoice(this, 32, 1154, 1155, SplitPortChoice(false, fullList, model_.portIndex), true);

  advanced_ = Place(new QCheckBox(QStringLiteral("高级"), this), 12, 56, 40, 10, 1039);
  advanced_->setVisible(model_.OffersLevel());
  levelLabel_ = Place(new QLabel(QStringLiteral("有效电压:"), this), 60, 57, 46, 8, 1099);
  level_ = Place(new QComboBox(this), 106, 55, 66, 60, 1033);
  FillCombo(level_, {"高电压有效", "低电压有效"}, model_.Level());
  // The level row starts hidden even when the stored level is low; ticking "高级" shows it.
  OnAdvanced(false);

  connect(advanced_, &QCheckBox::toggled, this, &COnoffDialog::OnAdvanced);
  connect(onOff_, &QButtonGroup::idClicked, this, &COnoffDialog::OnLevelChanged);
  connect(level_, &QComboBox::currentIndexChanged, this, &COnoffDialog::OnLevelChanged);
  AddOkButton(this, 30, 82);
  AddCancelButton(this, 106, 82);
}

void COnoffDialog::OnAdvanced(bool ticked) {
  level_->setVisible(ticked);
  levelLabel_->setVisible(ticked);
}

void COnoffDialog::OnLevelChanged() {
  // Both choices are written as soon as either changes, with the current values as fallbacks: on
  // with the low level gives 1 + 2 * 1 = 3.
  model_.Choose(StoredChoice(onOff_->checkedId(), model_.OnOff()), ComboChoice(level_, model_.Level()));
}

bool COnoffDialog::ReadControls() {
  // On/off and level are already in the model, so only the port is read here.
  model_.portIndex = port_->StoredPort(model_.portIndex);
  return true;
}
