#pragma once

#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

#include "editor/SplitPortChoice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

QStringList ToQStrings(const std::vector<std::string>& items);

// Fills a combo and shows the stored index in it; an index outside the
// list shows no choice (and an empty name).
void FillCombo(QComboBox* combo, const std::vector<std::string>& items, int index);
// The combo's choice, or the stored value when it shows none.
int ComboChoice(const QComboBox* combo, int previous);

// A number edit and a "使用变量" box with a combo of general variables
// lying over the edit, and for speeds a slider whose position and the
// edit's number stay equal. With the box ticked the combo shows and the
// edit hides (the slider is disabled); toggling the box puts "0" in the
// edit, the first variable in the combo and the slider at 0.
class ValueOrVariableControls : public QObject {
  Q_OBJECT

 public:
  ValueOrVariableControls(QLineEdit* edit, QCheckBox* useVariable, QComboBox* variables, QSlider* slider = nullptr);

  // The variable (-1 shows none) and the number's text and slider position.
  void Show(bool useVariable, int variable, const QString& text, int sliderPosition = 0);

  bool UseVariable() const;
  // The chosen variable, or `previous` when the combo shows none.
  int Variable(int previous) const;
  // The slider's position (speeds).
  int SliderPosition() const;
  QLineEdit* Edit() const { return edit_; }

 private:
  void OnToggled(bool useVariable);
  void OnSliderMoved(int position);
  void OnEditChanged(const QString& text);
  void ShowOrHide(bool useVariable);

  QLineEdit* edit_;
  QCheckBox* box_;
  QComboBox* combo_;
  QSlider* slider_;
  bool syncing_ = false;
};

// The port chosen as main port and secondary letter (SplitPortChoice.h):
// a main combo, a box that shows the letter combo in place of the label
// "二级端口", over the model's full list of port names.
class PortChoiceControls : public QObject {
  Q_OBJECT

 public:
  PortChoiceControls(QComboBox* main, QCheckBox* box, QComboBox* secondary, QLabel* secondaryLabel,
                     SplitPortChoice choice, bool offersSecondary);

  const SplitPortChoice& Choice() const { return choice_; }
  // The port to store: the chosen one when it names an entry of the full
  // list, else the port held before.
  int StoredPort(int previous) const { return choice_.HasEntry() ? choice_.PortIndex() : previous; }

 private:
  void Refresh();

  QComboBox* main_;
  QCheckBox* box_;
  QComboBox* secondary_;
  QLabel* label_;
  SplitPortChoice choice_;
  bool offersSecondary_;
  bool refreshing_ = false;
};
