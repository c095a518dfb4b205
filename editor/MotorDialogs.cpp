/*
 * Builds the three motor dialogs from fixed control positions. Each dialog loads a parameter model
 * from the block and shows its values through value-or-variable controls. ReadControls reads them
 * back into the model, and WriteTo copies the model onto the block. The shared helpers lay out the
 * scale labels and speed rows and move speeds between the model and the controls.
 */
#include "editor/MotorDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/OwnSlider.h"
#include "editor/ChoiceControls.h"
#include "platform/DialogTemplate.h"
#include "program/BlockKinds.h"
#include "program/Ports.h"

namespace {

// The slider spans x 70 to 220; the scale labels stand at its ends and
// centre.
constexpr int kSliderX = 70;
constexpr int kSliderWidth = 150;

QLabel* AddLabel(QWidget* dialog, const QString& text, int x, int y, int width, int id = 0,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  // Labels are 8 units high, one line of text.
  auto* label = Place(new QLabel(text, dialog), x, y, width, 8, id);
  label->setAlignment(alignment);
  return label;
}

// Three labels above a slider, centred where the thumb stands at either
// end and in the middle.
void AddScale(QWidget* dialog, int y, const QString& left, const QString& middle, const QString& right, int leftId = 0,
              int rightId = 0) {
  constexpr int kThumbHalf = 4;
  constexpr int kWidth = 30;
  // Each 30-unit label is centred on where the thumb's centre stands: at the left end 70 + 4 - 15
  // = 59, in the middle 70 + 75 - 15 = 130, at the right end 70 + 150 - 4 - 15 = 201.
  AddLabel(dialog, left, kSliderX + kThumbHalf - kWidth / 2, y, kWidth, leftId, Qt::AlignCenter);
  AddLabel(dialog, middle, kSliderX + kSliderWidth / 2 - kWidth / 2, y, kWidth, 0, Qt::AlignCenter);
  AddLabel(dialog, right, kSliderX + kSliderWidth - kThumbHalf - kWidth / 2, y, kWidth, rightId, Qt::AlignCenter);
}

// A speed row: its label, the slider, the edit with the variable combo over
// it and the "使用变量" box below the slider.
struct SpeedIds {
  int slider, edit, box, combo, label;
};
ValueOrVariableControls* AddSpeed(QWidget* dialog, const QString& label, int y, SpeedIds ids) {
  auto* caption = Place(new QLabel(label, dialog), 8, y, 58, 20, ids.label);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* slider = Place(new COwnSlider(dialog), kSliderX, y, kSliderWidth, 20, ids.slider);
  // The edit and the combo share one place; which of them shows is left to
  // ValueOrVariableControls.
  auto* edit = Place(new QLineEdit(dialog), 226, y + 4, 32, 12, ids.edit);
  auto* combo = Place(new QComboBox(dialog), 226, y + 4, 60, 80, ids.combo);
  auto* box = Place(new QCheckBox(QStringLiteral("使用变量"), dialog), kSliderX, y + 22, 50, 10, ids.box);
  // The returned object holds the four widgets; the widgets themselves are children of the dialog.
  return new ValueOrVariableControls(edit, box, combo, slider);
}

void ShowSpeed(ValueOrVariableControls* controls, const ValueOrVariable<int>& speed) {
  // With a variable in use the slider is put at 0; otherwise the slider and the edit both show the
  // number.
  controls->Show(speed.useVariable, speed.variable, QString::number(speed.value), speed.useVariable ? 0 : speed.value);
}

// A speed as the slider holds it, or the chosen variable.
void ReadSpeed(const ValueOrVariableControls* controls, ValueOrVariable<int>& speed) {
  // Only the chosen side is written: choosing a variable leaves the model's number as it was, and
  // choosing a number leaves its variable as it was.
  speed.useVariable = controls->UseVariable();
  if (speed.useVariable) {
    speed.variable = controls->Variable(speed.variable);
  } else {
    speed.value = controls->SliderPosition();
  }
}

}  // namespace

CMotor1Dialog::CMotor1Dialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(MotorPairModel::FromBlock(block)) {
  // The title follows the block's kind: the fast motor gets 高速电机, every other kind 低速电机.
  SetUpDialog(this, model_.kind == BLOCK_FAST_MOTOR ? QStringLiteral("高速电机") : QStringLiteral("低速电机"), 300, 118);
  // Two scales are stacked, numbers at y 6 and directions at y 15, both above the left motor's
  // slider.
  AddScale(this, 6, QStringLiteral("-100"), QStringLiteral("0"), QStringLiteral("100"), 1097, 1098);
  AddScale(this, 15, QStringLiteral("反转"), QStringLiteral("停止"), QStringLiteral("正转"));
  // Both rows use the same layout, at y 26 and 62, each with its own control ids and no label id.
  left_ = AddSpeed(this, QStringLiteral("左电机转速:\n (M1端口)"), 26, {1003, 1009, 1038, 1006, 0});
  right_ = AddSpeed(this, QStringLiteral("右电机转速:\n (M2端口)"), 62, {1005, 1010, 1088, 1033, 0});
  ShowSpeed(left_, model_.left);
  ShowSpeed(right_, model_.right);
  AddOkButton(this, 172, 98);
  AddCancelButton(this, 236, 98);
}

bool CMotor1Dialog::ReadControls() {
  ReadSpeed(left_, model_.left);
  ReadSpeed(right_, model_.right);
  return true;
}

CMotor2Dialog::CMotor2Dialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(MoveModel::FromBlock(block)) {
  // Forward blocks get the straight-line captions and a time; any other kind gets the turn
  // captions and an angle.
  const bool forward = model_.kind == BLOCK_FORWARD;
  SetUpDialog(this, forward ? QStringLiteral("直行") : QStringLiteral("转向"), 300, 108);
  AddScale(this, 8, forward ? QStringLiteral("后退") : QStringLiteral("左转"), QString(),
           forward ? QStringLiteral("前进") : QStringLiteral("右转"), 1035, 1036);
  speed_ = AddSpeed(this, forward ? QStringLiteral("直行速度:") : QStringLiteral("转动速度:"), 20,
                    {1003, 1009, 1038, 1006, 1099});
  ShowSpeed(speed_, model_.speed);

  AddLabel(this, forward ? QStringLiteral("直行时间(秒):") : QStringLiteral("转动角度(度):"), 8, 62, 62, 1043);
  // The amount row has no slider, so its controls are built from the edit, box and combo only.
  auto* edit = Place(new QLineEdit(this), kSliderX, 60, 50, 12, 1010);
  auto* combo = Place(new QComboBox(this), kSliderX, 60, 60, 80, 1033);
  auto* box = Place(new QCheckBox(QStringLiteral("使用变量"), this), 136, 61, 50, 10, 1088);
  amount_ = new ValueOrVariableControls(edit, box, combo);
  amount_->Show(model_.amount.useVariable, model_.amount.variable,
                QString::fromStdString(FormatFloat(model_.amount.value)));
  AddOkButton(this, 172, 88);
  AddCancelButton(this, 236, 88);
}

bool CMotor2Dialog::ReadControls() {
  ReadSpeed(speed_, model_.speed);
  // The speed is read before the amount is checked, so a refused amount still leaves the new speed
  // in the model.
  model_.amount.useVariable = amount_->UseVariable();
  if (model_.amount.useVariable) {
    model_.amount.variable = amount_->Variable(model_.amount.variable);
    return true;
  }
  // The typed text must fall in the model's range for its kind; a refused text leaves the amount's
  // value unchanged, and Refuse's result becomes ReadControls' answer.
  const NumberRange range = model_.AmountRange();
  const auto value = range.Accept(amount_->Edit()->text().toStdString());
  if (!value) return Refuse(amount_->Edit(), range.Refusal());
  model_.amount.value = *value;
  return true;
}

CMotor3Dialog::CMotor3Dialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(GenericMotorModel::FromBlock(block)) {
  SetUpDialog(this, QStringLiteral("通用电机"), 300, 102);
  AddScale(this, 8, QStringLiteral("-100"), QStringLiteral("0"), QStringLiteral("100"));
  speed_ = AddSpeed(this, QStringLiteral("速度:"), 20, {1003, 1009, 1038, 1006, 0});
  ShowSpeed(speed_, model_.speed);
  AddLabel(this, QStringLiteral("电机端口:"), 8, 60, 58);
  motorPort_ = Place(new QComboBox(this), kSliderX, 58, 60, 80, 1033);
  std::vector<std::string> ports;
  // The port combo lists M1 to M4, with the model's port chosen.
  for (int i = 0; i < 4; ++i) ports.push_back("M" + std::to_string(i + 1));
  FillCombo(motorPort_, ports, model_.motorPort);
  AddOkButton(this, 172, 82);
  AddCancelButton(this, 236, 82);
}

bool CMotor3Dialog::ReadControls() {
  ReadSpeed(speed_, model_.speed);
  // The previous port is passed along with the combo.
  model_.motorPort = ComboChoice(motorPort_, model_.motorPort);
  return true;
}
