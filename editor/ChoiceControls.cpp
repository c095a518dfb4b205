/*
 * Binds dialog widgets to stored block values. Free helpers map stored indices to combo rows and
 * back. ValueOrVariableControls keeps a number edit, a variable combo and an optional slider in
 * step. PortChoiceControls mirrors a SplitPortChoice into its combos and box. Both classes take
 * one of their widgets as QObject parent, so Qt deletes them with it. Each guards its signal
 * handlers with a flag that is set while it writes the widgets itself, so its own updates do not
 * feed back into the handlers.
 */
#include "editor/ChoiceControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <cstdlib>

#include "editor/DialogLists.h"

QStringList ToQStrings(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list.append(QString::fromStdString(item));
  return list;
}

void FillCombo(QComboBox* combo, const std::vector<std::string>& items, int index) {
  combo->clear();
  combo->addItems(ToQStrings(items));
  // ListChoice turns an out-of-range stored index into -1, so index 12 in a list of 10 shows no
  // row rather than a wrong one.
  combo->setCurrentIndex(ListChoice(index, combo->count()));
}

// A combo at -1 keeps the old value: currentIndex -1 with previous 4 stores 4.
int ComboChoice(const QComboBox* combo, int previous) { return StoredChoice(combo->currentIndex(), previous); }

ValueOrVariableControls::ValueOrVariableControls(QLineEdit* edit, QCheckBox* useVariable, QComboBox* variables,
                                                 QSlider* slider)
    : QObject(edit), edit_(edit), box_(useVariable), combo_(variables), slider_(slider) {
  // Filled with -1, so no variable shows until Show picks the stored one.
  FillCombo(combo_, GeneralVariableList(), -1);
  connect(box_, &QCheckBox::toggled, this, &ValueOrVariableControls::OnToggled);
  connect(edit_, &QLineEdit::textChanged, this, &ValueOrVariableControls::OnEditChanged);
  if (slider_ != nullptr) {
    // QSlider clamps values outside -100..100, so a larger number typed in the edit pins the
    // slider at the end.
    slider_->setRange(-100, 100);
    slider_->setSingleStep(1);
    connect(slider_, &QSlider::valueChanged, this, &ValueOrVariableControls::OnSliderMoved);
  }
}

void ValueOrVariableControls::Show(bool useVariable, int variable, const QString& text, int sliderPosition) {
  // The flag keeps OnToggled from resetting the values about to be shown, and keeps the slider and
  // edit handlers from rewriting each other. ShowOrHide runs afterwards because the toggled
  // handler was skipped.
  syncing_ = true;
  box_->setChecked(useVariable);
  combo_->setCurrentIndex(ListChoice(variable, combo_->count()));
  if (slider_ != nullptr) slider_->setValue(sliderPosition);
  edit_->setText(text);
  syncing_ = false;
  ShowOrHide(useVariable);
}

bool ValueOrVariableControls::UseVariable() const { return box_->isChecked(); }

int ValueOrVariableControls::Variable(int previous) const { return ComboChoice(combo_, previous); }

int ValueOrVariableControls::SliderPosition() const { return slider_ != nullptr ? slider_->value() : 0; }

void ValueOrVariableControls::OnToggled(bool useVariable) {
  if (syncing_) return;
  // Not guarded: this setText reaches OnEditChanged, which already moves the slider to 0.
  edit_->setText(QStringLiteral("0"));
  combo_->setCurrentIndex(combo_->count() > 0 ? 0 : -1);
  if (slider_ != nullptr) slider_->setValue(0);
  ShowOrHide(useVariable);
}

void ValueOrVariableControls::OnSliderMoved(int position) {
  if (syncing_) return;
  // Stops the edit's textChanged from writing a value back into the slider that is being dragged.
  syncing_ = true;
  edit_->setText(QString::number(position));
  syncing_ = false;
}

void ValueOrVariableControls::OnEditChanged(const QString& text) {
  if (syncing_ || slider_ == nullptr) return;
  // Guarded so the slider's valueChanged does not rewrite text the user is typing: "-" sets the
  // slider to 0 but stays "-" in the edit.
  syncing_ = true;
  // The text's integer as the C library reads it: leading digits, else 0.
  slider_->setValue(std::atoi(text.toUtf8().constData()));
  syncing_ = false;
}

void ValueOrVariableControls::ShowOrHide(bool useVariable) {
  combo_->setVisible(useVariable);
  edit_->setVisible(!useVariable);
  if (slider_ != nullptr) slider_->setEnabled(!useVariable);
}

PortChoiceControls::PortChoiceControls(QComboBox* main, QCheckBox* box, QComboBox* secondary, QLabel* secondaryLabel,
                                       SplitPortChoice choice, bool offersSecondary)
    : QObject(main), main_(main), box_(box), secondary_(secondary), label_(secondaryLabel), choice_(choice),
      offersSecondary_(offersSecondary) {
  // addItems fires currentIndexChanged before the connections below exist, so the first row cannot
  // overwrite choice_. Refresh then shows the stored choice.
  main_->addItems(ToQStrings(MainPortList()));
  secondary_->addItems(ToQStrings(SecondaryPortList()));
  Refresh();
  connect(main_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Each change goes into the model first. Refresh then redraws every control from it, so the
    // widgets show whatever the model holds after the change.
    if (refreshing_) return;
    choice_.SetMain(index);
    Refresh();
  });
  connect(secondary_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (refreshing_) return;
    choice_.SetSecondary(index);
    Refresh();
  });
  connect(box_, &QCheckBox::toggled, this, [this](bool ticked) {
    if (refreshing_) return;
    choice_.SetSecondaryTicked(ticked);
    Refresh();
  });
}

void PortChoiceControls::Refresh() {
  // Set while the setters below run, so their signals return early in the handlers instead of
  // writing back into choice_.
  refreshing_ = true;
  main_->setCurrentIndex(choice_.Main());
  secondary_->setCurrentIndex(choice_.Secondary());
  box_->setChecked(choice_.SecondaryTicked());
  box_->setVisible(offersSecondary_);
  // The letter combo and the label take turns: the combo shows when the box is ticked, the label
  // otherwise, and neither shows when no secondary port is offered.
  secondary_->setVisible(offersSecondary_ && choice_.SecondaryTicked());
  label_->setVisible(offersSecondary_ && !choice_.SecondaryTicked());
  refreshing_ = false;
}
