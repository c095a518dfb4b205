/*
 * Builds the field view's four settings dialogs on top of the window-free forms. Each constructor
 * places its controls at fixed positions with their control ids and fills them from its copy of
 * the values. Its accept reads them back through the form. A refused edit goes to RefuseEdit and
 * the dialog stays open. The Run functions run each dialog modally and copy its values out only on
 * OK.
 */
#include "fieldview/SettingsDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "fieldview/FieldDialogSupport.h"
#include "platform/ColourDialogs.h"
#include "platform/DialogTemplate.h"

namespace {

// Collects each edit's text in edit order, so index i of the result matches the edit index a
// form's refusal names.
template <std::size_t N>
std::array<std::string, N> TextsOf(const std::array<QLineEdit*, N>& edits) {
  std::array<std::string, N> texts;
  for (std::size_t i = 0; i < N; ++i) texts[i] = edits[i]->text().toStdString();
  return texts;
}

}  // namespace

// ---- CSetRed -----------------------------------------------------------------------

CSetRed::CSetRed(const ObstacleSettings& settings, QWidget* parent) : QDialog(parent), form_{settings} {
  SetUpDialog(this, QStringLiteral("避障设置"), 240, 112);
  // Ids are given to Place with each row's controls, one per sensor in the order of distances_ and
  // shown_.
  constexpr int kEditIds[] = {1009, 1010, 1024, 1011};
  constexpr int kBoxIds[] = {1038, 1088, 1105, 1102};
  const auto texts = form_.DistanceTexts();
  for (std::size_t i = 0; i < distances_.size(); ++i) {
    // Rows are 20 apart from 12, so the fourth sensor (i = 3) sits at y = 72, above the range note
    // at 94.
    const int y = 12 + static_cast<int>(i) * 20;
    Place(new QLabel(QStringLiteral("探测距离(%1):").arg(static_cast<int>(i) + 1), this), 12, y + 2, 56, 8);
    distances_[i] = Place(new QLineEdit(Qt8(texts[i]), this), 70, y, 44, 12, kEditIds[i]);
    shown_[i] = Place(new QCheckBox(QStringLiteral("显示范围"), this), 122, y + 1, 48, 10, kBoxIds[i]);
    shown_[i]->setChecked(form_.settings.showRange[i] != 0);
  }
  Place(new QLabel(QStringLiteral("单位:厘米     范围:0-100"), this), 12, 94, 150, 8);
  AddOkButton(this, 182, 12);
  AddCancelButton(this, 182, 30);
}

void CSetRed::accept() {
  std::array<bool, kObstacleSensorCount> shown{};
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = shown_[i]->isChecked();
  const auto texts = TextsOf(distances_);
  // A refusal names the edit by index. That edit goes to RefuseEdit and the dialog is not closed,
  // while form_ keeps its earlier values.
  if (const auto refusal = form_.Read(texts, shown)) {
    RefuseEdit(distances_[static_cast<std::size_t>(refusal->edit)], *refusal);
    return;
  }
  QDialog::accept();
}

// ---- CCarAngle ---------------------------------------------------------------------

CCarAngle::CCarAngle(const std::array<float, kMaxMainPrograms>& degrees, QWidget* parent)
    : QDialog(parent), form_{degrees} {
  SetUpDialog(this, QStringLiteral("机器人角度"), 200, 116);
  // This array is indexed with the same i as edits_, so it needs at least kMaxMainPrograms
  // entries.
  constexpr int kEditIds[] = {1009, 1165, 1166, 1167, 1013};
  const auto texts = form_.Texts();
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const int y = 12 + static_cast<int>(i) * 20;
    Place(new QLabel(QStringLiteral("机器人%1角度(度):").arg(static_cast<int>(i) + 1), this), 12, y + 2, 72, 8);
    edits_[i] = Place(new QLineEdit(Qt8(texts[i]), this), 86, y, 44, 12, kEditIds[i]);
  }
  AddOkButton(this, 142, 12);
  AddCancelButton(this, 142, 30);
}

void CCarAngle::accept() {
  const auto texts = TextsOf(edits_);
  if (const auto refusal = form_.Read(texts)) {
    RefuseEdit(edits_[static_cast<std::size_t>(refusal->edit)], *refusal);
    return;
  }
  QDialog::accept();
}

// ---- CSetColor ---------------------------------------------------------------------

CSetColor::CSetColor(const SceneColours& colours, QWidget* parent) : QDialog(parent), colours_(colours) {
  SetUpDialog(this, QStringLiteral("设置颜色"), 224, 60);
  Place(new QLabel(QStringLiteral("背景颜色"), this), 12, 14, 38, 8);
  field_ = Place(new ColourSwatch(this), 54, 10, 40, 16, 1092);
  field_->SetColour(colours_.field);
  auto* fieldButton = Place(new QPushButton(QStringLiteral("设置颜色"), this), 100, 11, 54, 14, 1090);
  Place(new QLabel(QStringLiteral("画笔颜色"), this), 12, 38, 38, 8);
  pen_ = Place(new ColourSwatch(this), 54, 34, 40, 16, 1095);
  pen_->SetColour(colours_.pen);
  auto* penButton = Place(new QPushButton(QStringLiteral("设置颜色"), this), 100, 35, 54, 14, 1094);
  // Each button writes straight into colours_, so a chosen colour stays in the dialog's copy until
  // OK, and Cancel discards it with the dialog.
  connect(fieldButton, &QPushButton::clicked, this, [this] { Choose(colours_.field, field_); });
  connect(penButton, &QPushButton::clicked, this, [this] { Choose(colours_.pen, pen_); });
  AddOkButton(this, 166, 10);
  AddCancelButton(this, 166, 28);
}

void CSetColor::Choose(std::uint32_t& colour, ColourSwatch* swatch) {
  // When the chooser gives no colour, both the colour and its swatch stay as they were.
  if (const auto chosen = ColourDialogs().Choose(SceneColours::kChooserStart)) {
    colour = *chosen;
    swatch->SetColour(colour);
  }
}

// ---- CSetLight ---------------------------------------------------------------------

CSetLight::CSetLight(const SensorCountForm& form, QWidget* parent)
    : QDialog(parent), form_(form), radios_(new QButtonGroup(this)) {
  SetUpDialog(this, Qt8(form_.Caption()), 160, 52);
  // Button ids 0 and 1 match SensorCountForm::Radio, which is count - 1.
  radios_->addButton(Place(new QRadioButton(QStringLiteral("一个传感器"), this), 14, 12, 60, 10, 1007), 0);
  radios_->addButton(Place(new QRadioButton(QStringLiteral("两个传感器"), this), 14, 30, 60, 10, 1008), 1);
  // A count outside 1..2 gives an id with no button, so no radio starts checked.
  if (QAbstractButton* chosen = radios_->button(form_.Radio())) chosen->setChecked(true);
  AddOkButton(this, 102, 10);
  AddCancelButton(this, 102, 28);
}

void CSetLight::accept() {
  // checkedId is -1 when no radio is checked, and then count keeps its incoming value.
  if (radios_->checkedId() >= 0) form_.SetRadio(radios_->checkedId());
  QDialog::accept();
}

// ---- the view's entries ----------------------------------------------------------------

bool RunObstacleSettingsDialog(QWidget* parent, ObstacleSettings& settings) {
  CSetRed dialog(settings, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog lives on the stack, so its values are copied out before it is destroyed on return.
  settings = dialog.settings();
  return true;
}

bool RunStartAnglesDialog(QWidget* parent, std::array<float, kMaxMainPrograms>& degrees) {
  CCarAngle dialog(degrees, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  degrees = dialog.degrees();
  return true;
}

bool RunSceneColoursDialog(QWidget* parent, SceneColours& colours) {
  CSetColor dialog(colours, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  colours = dialog.colours();
  return true;
}

bool RunSensorCountDialog(QWidget* parent, SensorCountForm::Sensor sensor, int& count) {
  // The sensor only picks the caption; only the count comes back.
  CSetLight dialog(SensorCountForm{sensor, count}, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  count = dialog.form().count;
  return true;
}
