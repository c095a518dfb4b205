/*
 * Builds the LED and LCD display dialogs on fixed layouts. Each dialog copies the block into a
 * model when it is constructed, changes that model as the user picks a variable, reads the other
 * controls in ReadControls and writes the model to the block in WriteTo. The LCD dialog reuses the
 * LED constructor for the port and the variable. It keeps its own LcdDisplayModel for the
 * back-light and combines the two when writing.
 */
#include "editor/DisplayDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include "editor/ChoiceControls.h"
#include "editor/DialogLists.h"
#include "editor/LinkStatic.h"
#include "editor/VariablePopup.h"
#include "platform/DialogTemplate.h"
#include "program/Release.h"
#include "program/Variables.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The display name of a slot; an empty name outside the table.
QString SlotName(int slot) {
  // A stored slot outside 0..kVariableCount-1 gives a blank link instead of reading past the
  // table.
  return slot >= 0 && slot < kVariableCount ? Text(std::string(VariableAt(slot).displayName)) : QString();
}

}  // namespace

CViewVar::CViewVar(const CBlock& block, QWidget* parent) : CViewVar(block, parent, QStringLiteral("显示数据"), 76) {}

CViewVar::CViewVar(const CBlock& block, QWidget* parent, const QString& caption, int height)
    : BlockDialog(parent), model_(LedDisplayModel::FromBlock(block)), variables_(VariableMenu::Build()) {
  SetUpDialog(this, caption, 196, height);
  Place(new QLabel(QStringLiteral("选择端口:"), this), 12, 14, 46, 8);
  port_ = Place(new QComboBox(this), 60, 12, 50, 100, 1033);
  FillCombo(port_, MainPortList(), model_.portIndex);
  Place(new QLabel(QStringLiteral("显示变量:"), this), 12, 34, 46, 8);
  // The link and the full combo share one spot; the release check below hides one of them.
  link_ = Place(new CWWWStatic(SlotName(model_.varSlot), this), 60, 34, 80, 8, 1175);
  allVariables_ = Place(new QComboBox(this), 60, 32, 100, 120, 1006);
  if (ActiveRelease().release == Release::Earlier) {
    // The earlier release chooses from a combo of every variable.
    FillCombo(allVariables_, VariableDisplayNames(), model_.varSlot);
    link_->hide();
  } else {
    allVariables_->hide();
    // menu_ is built only in this branch, and the link handler that dereferences it is connected
    // only here. In the earlier release menu_ stays null.
    menu_ = MakeVariablePopup(variables_, this, [this](int id) { OnVariableChosen(id); });
    connect(link_, &CWWWStatic::clicked, this, &CViewVar::OnLinkClicked);
  }
  // The buttons sit 22 above the bottom: at y 54 for the LED height of 76, and at y 90 for the LCD
  // height of 112.
  AddOkButton(this, 38, height - 22);
  AddCancelButton(this, 108, height - 22);
}

CViewVar::~CViewVar() = default;

void CViewVar::OnLinkClicked() { PopUpBelow(*menu_, *link_); }

void CViewVar::OnVariableChosen(int id) {
  // Ignores ids outside the variable commands and ids the menu has no text for. Otherwise the slot
  // is the offset from the first command: kFirstVariableCommand + 3 gives slot 3.
  if (id < kFirstVariableCommand || id > kLastVariableCommand) return;
  const auto text = variables_.TextOf(id);
  if (!text) return;
  link_->setText(Text(*text));
  model_.varSlot = id - kFirstVariableCommand;
}

bool CViewVar::ReadControls() {
  // A port combo that shows no port keeps the stored port.
  model_.portIndex = ComboChoice(port_, model_.portIndex);
  // In the later release OnVariableChosen has already set the slot; only the earlier release reads
  // it from the combo.
  if (ActiveRelease().release == Release::Earlier) model_.varSlot = ComboChoice(allVariables_, model_.varSlot);
  return true;
}

void CViewVar::WriteTo(CBlock& block) const { model_.WriteTo(block); }

CViewVar1::CViewVar1(const CBlock& block, QWidget* parent)
    : CViewVar(block, parent, QStringLiteral("显示数据"), 112), lcd_(LcdDisplayModel::FromBlock(block)),
      backlight_(new QButtonGroup(this)) {
  Place(new QGroupBox(QStringLiteral("背光调节"), this), 7, 50, 182, 36);
  const struct {
    const char* caption;
    int id;
  } kLevels[] = {{"背光关", 1007}, {"低亮", 1008}, {"中亮", 1080}, {"高亮", 1081}};
  for (int level = 0; level < 4; ++level) {
    // The group ids are the levels 0 to 3, so checkedId gives the level directly. The radios are
    // placed 44 apart, starting at x 14.
    backlight_->addButton(Place(new QRadioButton(QString::fromUtf8(kLevels[level].caption), this), 14 + 44 * level, 68,
                                42, 10, kLevels[level].id),
                          level);
  }
  // A stored level outside 0..3 has no button, so no radio is checked. checkedId is then -1, and
  // ReadControls keeps the stored level.
  if (QAbstractButton* chosen = backlight_->button(lcd_.backlight)) chosen->setChecked(true);
}

bool CViewVar1::ReadControls() {
  // The base reads the port and the variable into model_.
  CViewVar::ReadControls();
  lcd_.backlight = StoredChoice(backlight_->checkedId(), lcd_.backlight);
  return true;
}

void CViewVar1::WriteTo(CBlock& block) const {
  // model_ holds the port and the variable, and lcd_ the back-light. They are merged so that
  // LcdDisplayModel::WriteTo sees all three and leaves an unchanged level as stored.
  LcdDisplayModel lcd = lcd_;
  lcd.varSlot = model_.varSlot;
  lcd.portIndex = model_.portIndex;
  lcd.WriteTo(block);
}
