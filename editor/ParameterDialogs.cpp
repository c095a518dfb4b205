/*
 * Builds the block dialogs for a code snippet, the pen, serial initialisation, the colour lamp, a
 * delay and a repeat count. Each constructor copies the block into a model or a string, lays out
 * its controls with Place and fills them from that copy. ReadControls reads the controls back into
 * the model and refuses a number that its range rejects. The delay and repeat dialogs share the
 * number-or-variable controls that AddValueOrVariable builds.
 */
#include "editor/ParameterDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "editor/ChoiceControls.h"
#include "editor/DialogLists.h"
#include "editor/TextDialogModels.h"
#include "platform/DialogTemplate.h"
#include "program/Ports.h"
#include "program/Release.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The edit shows the stored text with its line ends as the edit keeps them.
QString ShownCode(const std::string& code) {
  // Example: stored "a\r\nb" is shown as "a\nb".
  return Text(code).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A number edit with its "使用变量" box and general-variable combo.
ValueOrVariableControls* AddValueOrVariable(QDialog* dialog, const QString& label, int y) {
  Place(new QLabel(label, dialog), 12, y + 2, 48, 8);
  // The edit and the combo sit at the same position; ValueOrVariableControls decides which of them
  // the user sees.
  auto* edit = Place(new QLineEdit(dialog), 62, y, 50, 12, 1009);
  auto* combo = Place(new QComboBox(dialog), 62, y, 60, 80, 1006);
  auto* box = Place(new QCheckBox(QStringLiteral("使用变量"), dialog), 130, y + 1, 50, 10, 1038);
  return new ValueOrVariableControls(edit, box, combo);
}

}  // namespace

CCodeSegmentDlg::CCodeSegmentDlg(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), m_strCode(block.m_strName) {
  SetUpDialog(this, QStringLiteral("代码片段"), 300, 200);
  edit_ = Place(new QPlainTextEdit(this), 7, 7, 286, 164, 1151);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setTabChangesFocus(true);
  // The shown text is kept so that ReadControls can tell whether the user edited anything.
  shown_ = ShownCode(m_strCode);
  edit_->setPlainText(shown_);
  AddOkButton(this, 186, 179);
  AddCancelButton(this, 243, 179);
}

bool CCodeSegmentDlg::ReadControls() {
  const QString edited = edit_->toPlainText();
  // Unedited text leaves m_strCode exactly as stored, line ends included; only an edited text goes
  // through NormaliseLineEnds.
  changed_ = edited != shown_;
  if (changed_) m_strCode = NormaliseLineEnds(edited.toStdString());
  return true;
}

void CCodeSegmentDlg::WriteTo(CBlock& block) const {
  // Without an edit, the block's text is left untouched.
  if (changed_) block.m_strName = m_strCode;
}

CPenDialog::CPenDialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(PenModel::FromBlock(block)), radios_(new QButtonGroup(this)) {
  SetUpDialog(this, QStringLiteral("画笔"), 160, 62);
  // "停止" is offered in the earlier release only; the shown radios share the row.
  const bool offersStop = ActiveRelease().release == Release::Earlier;
  const struct {
    const char* caption;
    int id;
  } kRadios[] = {{"停止", 1007}, {"上抬", 1008}, {"下落", 1080}};
  // Only visible radios take a column across 132 units. Example: two shown radios sit at x 14 and
  // 80; three sit at 14, 58 and 102.
  const int shown = offersStop ? 3 : 2;
  int column = 0;
  for (int index = 0; index < 3; ++index) {
    auto* radio = new QRadioButton(QString::fromUtf8(kRadios[index].caption), this);
    // Button ids are the indices 0 to 2, which equal the stored pen values, so checkedId and
    // button(pen) map straight onto the model.
    radios_->addButton(radio, index);
    const bool visible = offersStop || index > 0;
    const int x = 14 + column * (132 / shown);
    Place(radio, x, 14, 40, 10, kRadios[index].id);
    // The stop radio is created in every release and only hidden, so the ids stay aligned with the
    // pen values.
    radio->setVisible(visible);
    if (visible) ++column;
  }
  // A pen outside 0..2 has no button, so no radio starts checked.
  if (QAbstractButton* chosen = radios_->button(model_.pen)) chosen->setChecked(true);
  AddOkButton(this, 22, 40);
  AddCancelButton(this, 88, 40);
}

bool CPenDialog::ReadControls() {
  // StoredChoice gets the old pen as well as checkedId, which is -1 when no radio is checked.
  model_.pen = StoredChoice(radios_->checkedId(), model_.pen);
  return true;
}

UartInit::UartInit(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(UartInitModel::FromBlock(block)) {
  SetUpDialog(this, QStringLiteral("串口初始化"), 170, 80);
  Place(new QLabel(QStringLiteral("波特率(bps):"), this), 12, 14, 56, 8);
  baud_ = Place(new QComboBox(this), 72, 12, 80, 80, 1033);
  // The combo index is the stored baud index. Example: index 1 is "9600".
  FillCombo(baud_, {"4800", "9600", "19200", "38400", "57600", "115200"}, model_.baudIndex);
  Place(new QLabel(QStringLiteral("端口:"), this), 12, 34, 56, 8);
  auto* port = Place(new QComboBox(this), 72, 32, 80, 40, 1006);
  // This combo offers only P8 and is never read back.
  FillCombo(port, {"P8"}, 0);
  AddOkButton(this, 26, 58);
  AddCancelButton(this, 94, 58);
}

bool UartInit::ReadControls() {
  model_.baudIndex = ComboChoice(baud_, model_.baudIndex);
  return true;
}

CColorLED::CColorLED(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(ColorLedModel::FromBlock(block)) {
  SetUpDialog(this, QStringLiteral("彩灯"), 170, 80);
  Place(new QLabel(QStringLiteral("选择端口:"), this), 12, 14, 48, 8);
  port_ = Place(new QComboBox(this), 62, 12, 90, 80, 1006);
  // Port names come from the output-port list for the current g_deviceType, selected by the stored
  // port index.
  FillCombo(port_, PortNameList(PortTable::Output, g_deviceType), model_.portIndex);
  Place(new QLabel(QStringLiteral("颜色选择："), this), 12, 34, 48, 8);
  colour_ = Place(new QComboBox(this), 62, 32, 90, 100, 1033);
  // Colour indices run from 0 "全灭" to 7 "白色", the same as the stored colour.
  FillCombo(colour_, {"全灭", "红色", "绿色", "黄色", "蓝色", "紫色", "青色", "白色"}, model_.colour);
  AddOkButton(this, 26, 58);
  AddCancelButton(this, 94, 58);
}

bool CColorLED::ReadControls() {
  model_.colour = ComboChoice(colour_, model_.colour);
  model_.portIndex = ComboChoice(port_, model_.portIndex);
  return true;
}

CTimeDialog::CTimeDialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(DelayModel::FromBlock(block)) {
  SetUpDialog(this, QStringLiteral("延时"), 190, 62);
  seconds_ = AddValueOrVariable(this, QStringLiteral("延时(秒):"), 14);
  seconds_->Show(model_.seconds.useVariable, model_.seconds.variable, Text(FormatFloat(model_.seconds.value)));
  AddOkButton(this, 32, 40);
  AddCancelButton(this, 104, 40);
}

bool CTimeDialog::ReadControls() {
  model_.seconds.useVariable = seconds_->UseVariable();
  // A variable returns at once, so the edit's number is neither checked nor stored, and the model
  // keeps its old seconds.
  if (model_.seconds.useVariable) {
    model_.seconds.variable = seconds_->Variable(model_.seconds.variable);
    return true;
  }
  // The text must pass kRange; a rejected text sends Refuse to the edit with kRange's message.
  const auto value = DelayModel::kRange.Accept(seconds_->Edit()->text().toStdString());
  if (!value) return Refuse(seconds_->Edit(), DelayModel::kRange.Refusal());
  model_.seconds.value = *value;
  return true;
}

CForDialog::CForDialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(RepeatModel::FromBlock(block)) {
  SetUpDialog(this, QStringLiteral("多次循环"), 190, 62);
  count_ = AddValueOrVariable(this, QStringLiteral("循环次数:"), 14);
  count_->Show(model_.count.useVariable, model_.count.variable, QString::number(model_.count.value));
  AddOkButton(this, 32, 40);
  AddCancelButton(this, 104, 40);
}

bool CForDialog::ReadControls() {
  model_.count.useVariable = count_->UseVariable();
  if (model_.count.useVariable) {
    model_.count.variable = count_->Variable(model_.count.variable);
    return true;
  }
  const auto value = RepeatModel::kRange.Accept(count_->Edit()->text().toStdString());
  if (!value) return Refuse(count_->Edit(), RepeatModel::kRange.Refusal());
  // The accepted value is narrowed to int to become the count.
  model_.count.value = static_cast<int>(*value);
  return true;
}
