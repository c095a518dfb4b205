/*
 * Qt dialogs built from the AddObjectChoice tables. AddKindDialog lays out its group's kinds in
 * two columns and maps the checked index back to a kind. CSetThing creates every radio once, as a
 * child of the dialog rather than of a tab page. On each tab change it hides them all and then
 * moves and shows only that page's radios. The Run functions return nullopt when the dialog is
 * cancelled.
 */
#include "fieldview/AddObjectDialogs.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "fieldview/AddObjectChoice.h"
#include "fieldview/FieldDialogSupport.h"
#include "platform/DialogTemplate.h"

namespace {

constexpr int kRadioWidth = 64;
constexpr int kRowHeight = 14;

}  // namespace

AddKindDialog::AddKindDialog(ThingDialog group, QWidget* parent)
    : QDialog(parent), group_(group), radios_(new QButtonGroup(this)) {
  const auto kinds = AddDialogKinds(group);
  // Two columns, filled row by row.
  const int rows = static_cast<int>((kinds.size() + 1) / 2);
  // For example, 4 rows give 14 + 56 + 8 = 78; the dialog is never shorter than 56.
  const int height = 14 + rows * kRowHeight + 8;
  SetUpDialog(this, Qt8(ThingDialogCaption(group)), 214, std::max(height, 56));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    auto* radio = new QRadioButton(Qt8(ThingButtonText(kinds[i])), this);
    const int row = static_cast<int>(i / 2);
    const int column = static_cast<int>(i % 2);
    // Only the first radio gets control id 1007; the others get 0.
    Place(radio, 14 + column * (kRadioWidth + 8), 12 + row * kRowHeight, kRadioWidth, 10,
          i == 0 ? 1007 : 0);
    // The button id is the index into AddDialogKinds, so checkedId can go straight to
    // AddDialogKind.
    radios_->addButton(radio, static_cast<int>(i));
  }
  radios_->button(0)->setChecked(true);
  AddOkButton(this, 157, 10);
  AddCancelButton(this, 157, 28);
}

std::int32_t AddKindDialog::ChosenKind() const { return AddDialogKind(group_, radios_->checkedId()); }

CSetThing::CSetThing(QWidget* parent) : QDialog(parent), tabs_(new QTabWidget(this)), radios_(new QButtonGroup(this)) {
  SetUpDialog(this, QStringLiteral("添加"), 196, 146);
  for (const std::string_view tab : kSetThingTabs) tabs_->addTab(new QWidget(), Qt8(tab));
  Place(tabs_, 7, 7, 182, 110, 1087);
  for (const SetThingRadio& radio : SetThingRadios()) {
    // Placed with no size, then sized to its text; ShowPage sets the position.
    auto* button = Place(new QRadioButton(Qt8(ThingButtonText(radio.kind)), this), 0, 0, 0, 0, radio.id);
    button->resize(button->sizeHint());
    // Here the button id is the control id, so SetThingPageSpots' ids and SetThingKind's checked
    // ids find the button directly.
    radios_->addButton(button, radio.id);
  }
  radios_->button(kSetThingFirstRadio)->setChecked(true);
  connect(tabs_, &QTabWidget::currentChanged, this, &CSetThing::ShowPage);
  AddOkButton(this, 82, 125);
  AddCancelButton(this, 139, 125);
  // The tabs were added before currentChanged was connected, so page 0 has to be laid out here.
  ShowPage(0);
}

void CSetThing::ShowPage(int page) {
  const QRect tab = tabs_->geometry();
  const int header = tabs_->tabBar()->sizeHint().height();
  // The page area starts below the tab headers, with kSetThingPageMargin off the top and the
  // bottom.
  const PageArea area{tab.left(), tab.top() + header + kSetThingPageMargin, tab.right(),
                      tab.bottom() - kSetThingPageMargin};
  // Radios of every page share the dialog as parent, so the radios of other pages must be hidden
  // first.
  for (QAbstractButton* button : radios_->buttons()) button->hide();
  for (const RadioSpot& spot : SetThingPageSpots(page, area)) {
    QAbstractButton* button = radios_->button(spot.id);
    button->move(spot.x, spot.centreY - button->height() / 2);
    button->show();
    // Raising keeps the radio above the tab widget, which is its sibling.
    button->raise();
  }
}

void CSetThing::accept() {
  std::vector<int> checked;
  // With nothing checked the list stays empty and the kind becomes 0.
  if (radios_->checkedId() != -1) checked.push_back(radios_->checkedId());
  kind_ = SetThingKind(checked);
  QDialog::accept();
}

std::optional<std::int32_t> RunAddKindDialog(QWidget* parent, ThingDialog group) {
  std::unique_ptr<AddKindDialog> dialog;
  switch (group) {
    case ThingDialog::Obstacle:
      dialog = std::make_unique<CEditWall>(parent);
      break;
    case ThingDialog::Band:
      dialog = std::make_unique<CEditRoad>(parent);
      break;
    case ThingDialog::Source:
      dialog = std::make_unique<CEditSensor>(parent);
      break;
    case ThingDialog::None:
      return std::nullopt;
  }
  // Modal; a rejected or closed dialog gives no kind.
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  return dialog->ChosenKind();
}

std::optional<std::int32_t> RunSetThingDialog(QWidget* parent) {
  CSetThing dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ChosenKind();
}
